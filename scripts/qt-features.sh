# The Qt features the form does without, in one place for every Qt this
# project builds from source (scripts/windows-qt.sh, scripts/web-qt.sh).
# Sourced, not run. Every feature left out is code that the Windows installer
# no longer carries and that every visitor of the web page no longer
# downloads; a feature whose condition fails goes with it (no item views, so
# no combo box, completer or file dialog).
#
# What the form and its tests do use, and so stays (CBOR too: Qt reads its
# plugins' metadata with it; the slider, which scroll bars are built on; the
# tool bar, whose header Qt includes whatever the features say): the main window, its menu
# bar and menus, the tab widget, labels, line edits with a validator and their
# context menu, push and tool buttons, group boxes, QMessageBox (the error box
# wherever the system has none, and the in-process tests' box everywhere),
# the "Windows" style, drag and drop, the clipboard, input methods,
# accessibility, translations, PNG and XPM images (the style's own icons are
# XPM).

qt_features_off=(
    # Model/view: the tables are the program's own widgets.
    itemviews
    # Dialogs other than the message box.
    colordialog filedialog fontdialog inputdialog progressdialog errormessage wizard
    # Controls that are not on the form.
    commandlinkbutton datetimeedit calendarwidget spinbox combobox fontcombobox
    dial lcdnumber progressbar splashscreen splitter toolbox radiobutton
    keysequenceedit
    # The main window's parts that the form leaves empty.
    dockwidget statusbar statustip sizegrip mdiarea rubberband
    # Rich text editing; the labels and fields are plain text (but labels and
    # line edits are built on the widget text control).
    textedit syntaxhighlighter textbrowser
    textodfwriter textmarkdownreader textmarkdownwriter
    # The look is the "Windows" style with a palette of its own, set in code.
    style-fusion style-stylesheet effects
    # Scenes, effects and kinetic scrolling.
    graphicsview graphicseffect scroller gestures
    # Undo is the days editor's own; Qt's undo framework serves no control.
    undocommand
    whatsthis
    # Documents and services the program never touches.
    pdf picture movie systemtrayicon desktopservices sessionmanager
    # Image formats other than PNG and XPM, built in or as plugins.
    imageformat_ppm imageformat_xbm gif ico jpeg imageformat_jpeg
    # Core services nothing asks for.
    sharedmemory systemsemaphore filesystemwatcher
    sortfilterproxymodel identityproxymodel transposeproxymodel
    concatenatetablesproxymodel stringlistmodel proxymodel
    xmlstream
    jalalicalendar islamiccivilcalendar hijricalendar timezone
    sha3-fast
)

# Only for Windows: the WebAssembly platform plugin includes QMimeDatabase's
# header whatever the features say, and a static link there drops the
# database anyway when nothing asks for it. The Vista style, a plugin the
# program never loads (it sets the "Windows" style) and the installer does
# not carry, draws the controls left out above and no longer compiles.
qt_features_off_windows=(
    mimetype style-windowsvista
)

# The -no-feature-* arguments of Qt's configure for one list or more.
qt_feature_args() {
    local feature
    for feature in "$@"; do
        printf -- '-no-feature-%s\n' "$feature"
    done
}
