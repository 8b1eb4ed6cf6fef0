#include "TNativeWindows.h"

#include <QGuiApplication>
#include <QWindow>

#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Windows knows the program by its executable and its icon resource, so it
// needs no id. What the toolkit does not do is leave the window's place to
// Windows: it centres a new window on the screen, so a second copy of the
// program opens exactly over the first and looks as if nothing happened. The
// form is given only its size, never a place, and Windows chooses the place
// as for any new window; where that is exactly where another copy's window
// stands (Wine puts every new window at the top left), it goes a step down
// and to the right, as Windows' own cascade does, until it stands clear.

namespace {

// Where Windows puts a new top-level window of this style and size when the
// program leaves the place to it: a window made with CW_USEDEFAULT, never
// shown, asked where it went. That also honours a place the launching shell
// asked for.
POINT SystemPlace(DWORD style, SIZE size)
{
    HWND probe = CreateWindowExW(0, L"STATIC", L"", style & ~WS_VISIBLE, CW_USEDEFAULT,
        CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (probe == nullptr)
        return {CW_USEDEFAULT, CW_USEDEFAULT};
    RECT frame{};
    GetWindowRect(probe, &frame);
    DestroyWindow(probe);
    return {frame.left, frame.top};
}

// The executable a window's process runs, or nothing when it cannot be told.
std::wstring Executable(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return {};
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const BOOL known = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    return known ? std::wstring(path, size) : std::wstring();
}

struct TCopySearch
{
    HWND self;
    std::wstring executable;
    POINT place;
    bool found;
};

// A shown, framed window of another copy of the program (the same
// executable) whose frame begins at the place.
BOOL CALLBACK FindCopyAt(HWND other, LPARAM data)
{
    auto &search = *reinterpret_cast<TCopySearch *>(data);
    if (other == search.self || !IsWindowVisible(other)
        || (GetWindowLongPtrW(other, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
        return TRUE;
    RECT frame{};
    GetWindowRect(other, &frame);
    if (frame.left != search.place.x || frame.top != search.place.y)
        return TRUE;
    const std::wstring executable = Executable(other);
    if (CompareStringOrdinal(executable.c_str(), static_cast<int>(executable.size()),
            search.executable.c_str(), static_cast<int>(search.executable.size()), TRUE)
        != CSTR_EQUAL)
        return TRUE;
    search.found = true;
    return FALSE;
}

bool CopyAt(TCopySearch &search, POINT place)
{
    search.place = place;
    search.found = false;
    EnumWindows(FindCopyAt, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

TNativeWindows::TNativeWindows(const QString &, const QString &)
{
}

void TNativeWindows::Claim(QWindow &window) const
{
    // The form alone: dialogs, menus and tips are placed by what owns them.
    if (QGuiApplication::platformName() != QLatin1String("windows") || window.type() != Qt::Window
        || window.transientParent() != nullptr)
        return;
    HWND self = reinterpret_cast<HWND>(window.winId());
    RECT frame{};
    GetWindowRect(self, &frame);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    POINT place = SystemPlace(static_cast<DWORD>(GetWindowLongPtrW(self, GWL_STYLE)), size);
    if (place.x == CW_USEDEFAULT)
        return;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(place, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    const POINT step{GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXFRAME),
        GetSystemMetrics(SM_CYSIZE) + GetSystemMetrics(SM_CYFRAME)};
    TCopySearch search{self, Executable(self), place, false};
    // As many steps as there are places on the screen, at most: when every
    // one is taken, the last stays.
    for (int tries = 0; tries < 64 && CopyAt(search, place); ++tries) {
        place.x += step.x;
        place.y += step.y;
        // The whole window stays on the screen; past its edge the cascade
        // starts again from the top left.
        if (place.x + size.cx > work.right || place.y + size.cy > work.bottom)
            place = {work.left, work.top};
    }
    SetWindowPos(self, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TNativeWindows::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}
