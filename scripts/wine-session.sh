# Sourced by the scripts that run the Windows program: a private Xvfb (from
# xvfb-session.sh, with its scratch folder $work) and a private Wine prefix
# inside that folder, made at once and removed on exit together with its
# wineserver. Windows programs find the MinGW runtime and Qt's DLLs through
# WINEPATH, as they would beside an installed program.
#   TULVO_WINDOWS_QT   the cross-built Qt (scripts/windows-qt.sh prints it)

# shellcheck source=scripts/xvfb-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.sh"

export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer on a prefix's first start: nothing here needs
# .NET or an HTML engine. No menu builder either, which would copy the
# Start-menu entries into this machine's own menus and icon theme.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mingw_runtime=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
export WINEPATH="$mingw_runtime;/usr/x86_64-w64-mingw32/lib${TULVO_WINDOWS_QT:+;$TULVO_WINDOWS_QT/bin}"

wine_cleanup() {
    wineserver -k 2>/dev/null || true
    cleanup
}
trap wine_cleanup EXIT

# A persistent server, so that each program started does not pay for a new
# one, and the prefix made before anything is timed or compared.
mkdir -p "$WINEPREFIX"
wineserver -p
timeout 180 wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the prefix"
