// What Windows itself says of the program's visible top-level windows, one
// line each, for the installer test to read from outside the program:
//
//   TITLE<TAB>CLIENT_X,CLIENT_Y<TAB>CLIENT_WxCLIENT_H<TAB>FLAGS<TAB>FRAME_X,FRAME_Y
//
// The title in UTF-8; the client area's top left in screen coordinates and
// its size; FLAGS lists the frame's buttons and borders (caption, sysmenu,
// minimize, maximize, sizing) that the window has; the frame's top left.
// Only windows of the toolkit's classes are listed.
//
// With --system-place it prints instead where Windows puts a new top-level
// window that leaves its place to the system (CW_USEDEFAULT), as X,Y; with
// --processes, the executable's name of every process, one a line.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

BOOL CALLBACK Describe(HWND window, LPARAM)
{
    wchar_t className[128] = {};
    GetClassNameW(window, className, 128);
    if (!IsWindowVisible(window) || std::wstring(className).rfind(L"Qt", 0) != 0)
        return TRUE;
    std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(
        GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    std::string flags;
    const auto flag = [&](LONG_PTR bit, const char *name) {
        if ((style & bit) == bit)
            flags += flags.empty() ? name : std::string(",") + name;
    };
    flag(WS_CAPTION, "caption");
    flag(WS_SYSMENU, "sysmenu");
    flag(WS_MINIMIZEBOX, "minimize");
    flag(WS_MAXIMIZEBOX, "maximize");
    flag(WS_THICKFRAME, "sizing");
    RECT frame{};
    GetWindowRect(window, &frame);
    std::printf("%s\t%ld,%ld\t%ldx%ld\t%s\t%ld,%ld\n", Utf8(title).c_str(), origin.x, origin.y,
        client.right - client.left, client.bottom - client.top, flags.c_str(), frame.left,
        frame.top);
    return TRUE;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::string(argv[1]) == "--system-place") {
        HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
            CW_USEDEFAULT, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (probe == nullptr)
            return 1;
        RECT frame{};
        GetWindowRect(probe, &frame);
        DestroyWindow(probe);
        std::printf("%ld,%ld\n", frame.left, frame.top);
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--processes") {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return 1;
        PROCESSENTRY32W process{};
        process.dwSize = sizeof process;
        for (BOOL more = Process32FirstW(snapshot, &process); more;
             more = Process32NextW(snapshot, &process))
            std::printf("%s\n", Utf8(process.szExeFile).c_str());
        CloseHandle(snapshot);
        return 0;
    }
    EnumWindows(Describe, 0);
    return 0;
}
