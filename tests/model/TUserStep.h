#pragma once

// One thing a person does to the window, in terms both the window player and
// the model understand.

#include "PayrollSheet.h"
#include "SheetElements.h"

#include <QString>

#include <optional>
#include <string>

// The five buttons, bbt_zarplata among them, which has no flag of its own.
enum class TPress { bbt_dnirand, bbt_zar, bbt_zarplata, bbt_nal, bbt_ost };

// How a text goes in after a click: every old character selected with
// Ctrl+A, then the text typed key by key or pasted with Ctrl+V. An empty text
// is entered by deleting the selection with Backspace.
enum class TEntry { None, Type, Paste };

struct TUserStep
{
    enum class TKind {
        ClickDayCell, // a data cell of stg_dni, then an optional entry
        ClickDayHeader, // a header cell of stg_dni, then an optional entry
        EnterRate, // a click on edt_zarpl or edt_nalog, then an entry
        Press, // a mouse click on a button
        ClickTab, // a click on the tab of page `page`
        CtrlTab, // Ctrl+Tab, or Ctrl+Shift+Tab when !forward
        StartOver, // "Правка" > "Все с начала" with the mouse
    };

    TKind kind = TKind::StartOver;
    int col = 0;
    int row = 0;
    TEntry entry = TEntry::None;
    std::u16string text;
    Field field = Field::edt_zarpl;
    TPress button = TPress::bbt_dnirand;
    int page = 0;
    bool forward = true;

    static TUserStep DayCell(int col, int row, TEntry entry, std::u16string text);
    static TUserStep DayHeader(int col, int row, TEntry entry = TEntry::None);
    static TUserStep Rate(Field field, TEntry entry, std::u16string text);
    static TUserStep Pressing(TPress button);
    static TUserStep Tab(int page);
    static TUserStep CtrlTabbing(bool forward);
    static TUserStep NewStart();

    QString Describe() const;
};

QString Name(TPress button);

template <class Element>
requires requires(Element element)
{
    ElementName(element);
}
QString Name(Element element)
{
    return QString::fromLatin1(ElementName(element));
}
// The sheet's flag of the button; bbt_zarplata has none.
std::optional<Button> FlagOf(TPress button);
// The page the button stands on, 0 to 2.
int PageOf(TPress button);
int PageOf(Field rateField);
// The field's own limit on what the user enters: 6 or 4 characters.
int UserLimit(Field rateField);
