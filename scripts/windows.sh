#!/usr/bin/env bash
# The Windows program, its tests and its installer, built here with MinGW-w64
# and tested under Wine on a private Xvfb. Prints how long each stage took.
#
#   1. qt         Qt for Windows, cross-built once and cached (about an hour
#                 the first time)                 (scripts/windows-qt.sh)
#   2. build      Pr_Tulvo.exe and the tests      (cmake --preset windows),
#                 and the Linux Pr_Tulvo the install stage compares with
#   3. installer  tulvo-VERSION-win64.exe, CPack's NSIS generator, and the
#                 portable tulvo-VERSION-win64.zip, its ZIP generator
#   4. wine-tests the sheet's GoogleTest cases and the in-process window
#                 tests as Windows programs, each executable one Wine process
#   5. install    the installer under Wine: silent installs only for the user
#                 and for all users, their entries and version resources
#                 read back, a second copy's window, the program from its
#                 Start-menu entry, a typed pass read back against the Linux
#                 build's, a drawn pass, ВЫХОД, each uninstaller, the wizard,
#                 and the portable zip   (tests/windows/installer.sh)
#
# BUILD_DIR picks the build directory (default build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-windows}

# The cross-compiler and ninja come with the first stage: scripts/windows-qt.sh
# installs them, cached Qt or not.
bash scripts/install-deps.sh wine wine64 nsis unzip

# shellcheck source=scripts/stages.sh
source scripts/stages.sh "windows: " "Windows stage times:"

build_qt() {
    TULVO_WINDOWS_QT=$(bash scripts/windows-qt.sh | tail -n 1)
    export TULVO_WINDOWS_QT
    echo "Qt for Windows: $TULVO_WINDOWS_QT"
    # Qt's Russian texts where that Qt looks for them, as Debian's
    # qt6-translations-l10n puts them where Debian's Qt does, for the tests
    # run from the build; the installer carries its own copy.
    if [[ ! -f $TULVO_WINDOWS_QT/translations/qtbase_ru.qm ]]; then
        mkdir -p "$TULVO_WINDOWS_QT/translations"
        cp /usr/share/qt6/translations/qtbase_ru.qm "$TULVO_WINDOWS_QT/translations/"
    fi
    # The offscreen platform, which the in-process tests use, draws with the
    # faces in that Qt's lib/fonts; on Linux it takes the system's through
    # fontconfig. The same DejaVu faces.
    [[ -e $TULVO_WINDOWS_QT/lib/fonts ]] ||
        ln -s /usr/share/fonts/truetype/dejavu "$TULVO_WINDOWS_QT/lib/fonts"
}

# The in-process tests that apply to Windows, and what Wine's tests need.
wine_test_targets=(sheet_tests TulvoNativeErrorBoxTest tulvo_window_facts tulvo_version_facts
    desktop_AccessibilityTest desktop_KeyboardPassTest desktop_icon_test)

build_windows() {
    cmake --preset windows -B "$build" >/dev/null
    # Everything the build makes by default (the program, the floor, the
    # tests), and the desktop folder's in-process tests, whose folder is
    # otherwise the Linux desktop's.
    cmake --build "$build" -j"$(nproc)"
    cmake --build "$build" -j"$(nproc)" --target "${wine_test_targets[@]}"
    build_linux
}

# The Linux program, which the installed one is compared with key for key.
linux_build=${LINUX_BUILD_DIR:-build}
build_linux() {
    [[ -f $linux_build/CMakeCache.txt ]] ||
        cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$linux_build" -j"$(nproc)" --target Pr_Tulvo
}

make_installer() {
    (cd "$build" && cpack -G "NSIS;ZIP" >/dev/null)
    installer=$(ls "$build"/tulvo-*-win64.exe)
    portable_zip=$(ls "$build"/tulvo-*-win64.zip)
    echo "$installer: $(du -h "$installer" | cut -f1)"
    echo "$portable_zip: $(du -h "$portable_zip" | cut -f1)"
}

# Each executable is one Wine process (seconds to start), so the sheet's
# cases run as one program rather than one process each. Not run here, as
# they are the Linux desktop's or drive the program from outside through
# X11 (the installer test does that under Wine): window.EndToEnd,
# hostile.CommandLine and the desktop folder's other tests. Nor
# window.LayoutTest, which measures the form against the widths of the faces
# it was laid out with: where Windows lacks its own faces, as under Wine, the
# stand-ins are drawn through GDI, which scales a face asked for at a narrower
# width where fontconfig picks a narrower cut, so two of its rows miss by a
# few pixels (docs/WINDOWS.md). Wine hands QT_QPA_PLATFORM to no Windows
# program, so a test that needs the system's own platform asks for it with
# -platform windows.
wine_tests() {
    (
        # shellcheck source=scripts/wine-session.sh
        source scripts/wine-session.sh
        # QtTest writes its report through OutputDebugString when it has no
        # console, and Wine shows those as its debugstr messages.
        export WINEDEBUG=-all,warn+debugstr
        # Each step of the model test costs more under Wine; 500 scenarios
        # (of 2,000 on Linux, 1,000 under the sanitizers) stay inside
        # QtTest's five minutes on a busy machine.
        export TULVO_MODEL_SCENARIOS=${TULVO_MODEL_SCENARIOS:-500}
        ctest --test-dir "$build" --output-on-failure -j"$(nproc)" \
            -R '^(sheet_tests|widgets\.|window\.|model\.|hostile\.|windows\.|desktop\.(AccessibilityTest|KeyboardPassTest|icon)$)' \
            -E '^(window\.EndToEnd|window\.LayoutTest|hostile\.CommandLine)$'
    ) || wine_tests_failed=1
}
wine_tests_failed=0

install_test() {
    bash tests/windows/installer.sh "$installer" "$build/tulvo_window_facts.exe" \
        "$linux_build/Pr_Tulvo" "$build/tulvo_version_facts.exe" "$portable_zip"
}

stage qt build_qt
stage build build_windows
stage installer make_installer
stage wine-tests wine_tests
stage install install_test
if [[ $wine_tests_failed -eq 1 ]]; then
    echo "windows: some tests under Wine failed (see wine-tests above)" >&2
    exit 1
fi
