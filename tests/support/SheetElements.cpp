/*
 * Gives the sheet's elements their names and makes UTF-16 texts readable in test messages. The
 * ElementName overloads look an enum value up by its position in a list.
 */
#include "SheetElements.h"

#include "IntText.h"

#include <cstdio>

namespace {

// The names must stand in the order of the enum's values, counted from 0. A value past the end
// makes at() throw instead of reading beyond the array.
template <class Element, std::size_t N>
const char *NameIn(const std::array<const char *, N> &names, Element element)
{
    return names.at(static_cast<std::size_t>(element));
}

} // namespace

const char *ElementName(Table table)
{
    constexpr std::array names{"stg_dni", "stg_zarplata", "stg_nalog", "stg_number"};
    return NameIn(names, table);
}

const char *ElementName(Field field)
{
    constexpr std::array names{"edt_zarpl", "edt_nalog", "edt_zar1", "edt_zar2", "edt_srzar1",
        "edt_srzar2", "edt_nnal1", "edt_nnal2"};
    return NameIn(names, field);
}

const char *ElementName(Page page)
{
    constexpr std::array names{"ts_1", "ts_2", "ts_3"};
    return NameIn(names, page);
}

const char *ElementName(Button button)
{
    constexpr std::array names{"bbt_dnirand", "bbt_zar", "bbt_nal", "bbt_ost"};
    return NameIn(names, button);
}

const char *ElementName(Label label)
{
    constexpr std::array names{"lbl_errozarp", "lbl_errror", "lbl_erronalog", "lbl_error2"};
    return NameIn(names, label);
}

// Cuts only when a character beyond the limit exists: "abcd" with a limit of 3 shows abc and the
// total of 4, while "abc" appears whole.
std::string Shown(const std::u16string &text, std::size_t shown)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == shown)
            return out + "\"... (" + std::to_string(text.size()) + " characters in all)";
        const char16_t c = text[i];
        // Quotes and backslashes are escaped too, so they cannot be confused with the closing
        // quote or an escape.
        const bool plain = c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\';
        const bool cyrillic = c >= 0x400 && c < 0x500; // reads best as itself
        if (plain || cyrillic) {
            out += ToUtf8(std::u16string_view(&text[i], 1));
        } else {
            // A backslash, the u, four hex digits and the terminator take 7 of the 8 bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out + '"';
}
