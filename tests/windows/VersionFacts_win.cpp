// What a Windows program's version resource says, as the Details tab of its
// properties reads it, one line each, for the installer test:
//
//   fixed<TAB>FILE_VERSION<TAB>PRODUCT_VERSION     the four numbers of each
//   NAME<TAB>TEXT                                  each text of the block
//
// The texts are those of the first language the resource lists, in UTF-8.
// Exits 1 when the file has no version resource.
// Usage: tulvo_version_facts.exe FILE

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

std::string Quad(DWORD high, DWORD low)
{
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned{HIWORD(high)}, unsigned{LOWORD(high)},
        unsigned{HIWORD(low)}, unsigned{LOWORD(low)});
    return text;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2)
        return 2;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
    if (size == 0)
        return 1;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(argv[1], 0, size, block.data()))
        return 1;

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length)
        && fixed != nullptr) {
        std::printf("fixed\t%s\t%s\n", Quad(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str(),
            Quad(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());
    }

    struct TLanguage
    {
        WORD language;
        WORD codePage;
    };
    TLanguage *languages = nullptr;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
            reinterpret_cast<void **>(&languages), &length)
        || length < sizeof(TLanguage))
        return 1;
    for (const wchar_t *name : {L"ProductName", L"ProductVersion", L"FileDescription",
             L"FileVersion", L"CompanyName", L"LegalCopyright", L"OriginalFilename"}) {
        wchar_t path[128];
        std::swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", languages->language,
            languages->codePage, name);
        wchar_t *text = nullptr;
        if (VerQueryValueW(block.data(), path, reinterpret_cast<void **>(&text), &length)
            && text != nullptr)
            std::printf("%s\t%s\n", Utf8(name).c_str(), Utf8(text).c_str());
    }
    return 0;
}
