#include "TDesktopIdentity.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <memory>

// Under X11 every window of the program, the error box too, carries the
// program's id as its class, whatever the application's name; the instance
// part stays the executable's name.
class WindowClassTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowHasTheId_data();
    void everyWindowHasTheId();
    void idIsTheDesktopFileName();
    void iconNameIsTheTitle();
    void windowDestroyedFromOutsideCloses_data();
    void windowDestroyedFromOutsideCloses();
};

namespace {

// A property of the window as its X server holds it, by the names of the
// property and its type.
QByteArray PropertyOf(const QWindow &window, const char *name, const char *type)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    const auto atom = [connection](const char *atomName) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection,
                xcb_intern_atom(connection, 0, uint16_t(qstrlen(atomName)), atomName), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom(name),
                atom(type), 0, 256),
            nullptr),
        &std::free);
    if (!reply)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get())};
}

// WM_CLASS as the window manager reads it: "instance\0class\0".
QByteArray WindowClassOf(const QWindow &window)
{
    return PropertyOf(window, "WM_CLASS", "STRING");
}

QByteArray Expected()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit() + '\0'
        + TDesktopIdentity::AppId().toLatin1() + '\0';
}

} // namespace

void WindowClassTest::initTestCase()
{
    QVERIFY2(qGuiApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr,
        "needs an X server (QT_QPA_PLATFORM=xcb)");
    // The program's name is its title, which is not the id.
    QCoreApplication::setApplicationName(QStringLiteral("Pr_tulvo"));
    new TDesktopIdentity(*qApp);
}

void WindowClassTest::everyWindowHasTheId_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main";
    QTest::newRow("error box") << "box";
    QTest::newRow("window made again after its native window went") << "remade";
}

void WindowClassTest::everyWindowHasTheId()
{
    QFETCH(QString, window);
    QWidget main;
    main.resize(200, 100);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWindow *shown = main.windowHandle();

    QMessageBox box(QMessageBox::Critical, QStringLiteral("Pr_tulvo"), QStringLiteral("x."),
        QMessageBox::Ok, &main);
    if (window == QLatin1String("box")) {
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        shown = box.windowHandle();
    } else if (window == QLatin1String("remade")) {
        shown->destroy();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    QCOMPARE(WindowClassOf(*shown), Expected());
}

void WindowClassTest::idIsTheDesktopFileName()
{
    QCOMPARE(QGuiApplication::desktopFileName(), TDesktopIdentity::AppId());
    QVERIFY(TDesktopIdentity::AppId().count(u'.') >= 2);
}

// Window lists and iconified windows show the program's title, while the
// title bar shows the caption. The toolkit sets _NET_WM_ICON_NAME from the
// form's icon text; older window managers read WM_ICON_NAME, which every
// window gets here.
void WindowClassTest::iconNameIsTheTitle()
{
    QWidget main;
    main.setWindowTitle(QString::fromUtf8("Мерволан"));
    main.resize(200, 100);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(PropertyOf(*main.windowHandle(), "WM_ICON_NAME", "STRING"), QByteArray("Pr_tulvo"));
    QCOMPARE(
        PropertyOf(*main.windowHandle(), "_NET_WM_NAME", "UTF8_STRING"), QByteArray("Мерволан"));
}

void WindowClassTest::windowDestroyedFromOutsideCloses_data()
{
    QTest::addColumn<bool>("lastWindow");
    QTest::newRow("the main window") << true;
    QTest::newRow("a box over it, which closes alone") << false;
}

// Another client (a task manager, "xdotool windowclose") destroys a window
// of the program: it closes as by its close button, which for the main
// window ends the program (the end-to-end test sees its exit code).
void WindowClassTest::windowDestroyedFromOutsideCloses()
{
    QFETCH(bool, lastWindow);
    QWidget main;
    main.resize(200, 100);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Pr_tulvo"), QStringLiteral("x."),
        QMessageBox::Ok, &main);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QWidget &victim = lastWindow ? static_cast<QWidget &>(main) : box;
    if (lastWindow)
        box.hide();

    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    QVERIFY(xcb_connection_has_error(other) == 0);
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(
            other, xcb_destroy_window_checked(other, static_cast<xcb_window_t>(victim.winId()))),
        &std::free);
    xcb_disconnect(other);
    QVERIFY(error == nullptr);

    QTRY_VERIFY(!victim.isVisible());
    QCOMPARE(main.isVisible(), !lastWindow);
}

QTEST_MAIN(WindowClassTest)
#include "WindowClassTest.moc"
