// What Windows itself says of the program's visible top-level windows, one
// line each, for the installer test to read from outside the program:
//
//   TITLE<TAB>CLIENT_X,CLIENT_Y<TAB>CLIENT_WxCLIENT_H<TAB>FLAGS
//
// The title in UTF-8; the client area's top left in screen coordinates and
// its size; FLAGS lists the frame's buttons and borders (caption, sysmenu,
// minimize, maximize, sizing) that the window has. Only windows of the
// toolkit's classes are listed.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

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
    std::printf("%s\t%ld,%ld\t%ldx%ld\t%s\n", Utf8(title).c_str(), origin.x, origin.y,
        client.right - client.left, client.bottom - client.top, flags.c_str());
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(Describe, 0);
    return 0;
}
