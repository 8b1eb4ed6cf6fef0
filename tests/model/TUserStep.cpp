/*
 * Builds the steps to be played, words them for messages, and maps buttons and rate fields to
 * pages, flags and limits. Each factory starts from a default step and sets the members its kind
 * uses, so the rest keep their defaults. TStepPlayer and TWindowModel both branch on kind and read
 * those members, so one step drives the window and the model alike.
 */
#include "TUserStep.h"

TUserStep TUserStep::DayCell(int col, int row, TEntry entry, std::u16string text)
{
    TUserStep step;
    step.kind = TKind::ClickDayCell;
    step.col = col;
    step.row = row;
    step.entry = entry;
    step.text = std::move(text);
    return step;
}

// As the text is empty, an entry other than None clears: TWindowModel writes the empty text into
// the current cell, which a header click does not move.
TUserStep TUserStep::DayHeader(int col, int row, TEntry entry)
{
    TUserStep step = DayCell(col, row, entry, u"");
    step.kind = TKind::ClickDayHeader;
    return step;
}

// The text is stored whole; TWindowModel cuts it to UserLimit when it applies the step.
TUserStep TUserStep::Rate(Field field, TEntry entry, std::u16string text)
{
    TUserStep step;
    step.kind = TKind::EnterRate;
    step.field = field;
    step.entry = entry;
    step.text = std::move(text);
    return step;
}

TUserStep TUserStep::Pressing(TPress button)
{
    TUserStep step;
    step.kind = TKind::Press;
    step.button = button;
    return step;
}

TUserStep TUserStep::Tab(int page)
{
    TUserStep step;
    step.kind = TKind::ClickTab;
    step.page = page;
    return step;
}

TUserStep TUserStep::CtrlTabbing(bool forward)
{
    TUserStep step;
    step.kind = TKind::CtrlTab;
    step.forward = forward;
    return step;
}

TUserStep TUserStep::NewStart()
{
    // The default kind is StartOver, so an empty initializer is the whole step; another default
    // would change what this returns.
    return {};
}

QString TUserStep::Describe() const
{
    const auto entered = [this] {
        switch (entry) {
        case TEntry::None:
            return QString();
        case TEntry::Type:
            return text.empty()
                ? QStringLiteral(", Ctrl+A, Backspace")
                : QStringLiteral(", Ctrl+A, type ") + QString::fromStdString(Shown(text));
        case TEntry::Paste:
            return QStringLiteral(", Ctrl+A, paste ") + QString::fromStdString(Shown(text));
        }
        return QString();
    };
    switch (kind) {
    case TKind::ClickDayCell:
    case TKind::ClickDayHeader:
        return QStringLiteral("click stg_dni(%1,%2)").arg(col).arg(row) + entered();
    case TKind::EnterRate:
        return QStringLiteral("click ") + ::Name(field) + entered();
    case TKind::Press:
        return QStringLiteral("click ") + ::Name(button);
    case TKind::ClickTab:
        return QStringLiteral("click the tab of ") + ::Name(static_cast<Page>(page));
    case TKind::CtrlTab:
        return forward ? QStringLiteral("Ctrl+Tab") : QStringLiteral("Ctrl+Shift+Tab");
    case TKind::StartOver:
        return QStringLiteral("Правка > Все с начала");
    }
    return {};
}

QString Name(TPress button)
{
    static const char *const names[]
        = {"bbt_dnirand", "bbt_zar", "bbt_zarplata", "bbt_nal", "bbt_ost"};
    return QString::fromLatin1(names[static_cast<std::size_t>(button)]);
}

// bbt_zarplata stands in the middle of TPress, which makes bbt_nal number 3 there but 2 in the
// names of Button, so a cast would pick the wrong flag. On nullopt, TWindowModel lets the page
// alone decide.
std::optional<Button> FlagOf(TPress button)
{
    switch (button) {
    case TPress::bbt_dnirand:
        return Button::bbt_dnirand;
    case TPress::bbt_zar:
        return Button::bbt_zar;
    case TPress::bbt_zarplata:
        return std::nullopt;
    case TPress::bbt_nal:
        return Button::bbt_nal;
    case TPress::bbt_ost:
        return Button::bbt_ost;
    }
    return std::nullopt;
}

int PageOf(TPress button)
{
    switch (button) {
    case TPress::bbt_dnirand:
        return 0;
    case TPress::bbt_zar:
    case TPress::bbt_zarplata:
        return 1;
    case TPress::bbt_nal:
    case TPress::bbt_ost:
        return 2;
    }
    return 0;
}

// Tells edt_zarpl from edt_nalog and no more: any other field, such as edt_zar1, also gives 2.
int PageOf(Field rateField)
{
    return rateField == Field::edt_zarpl ? 1 : 2;
}

// The model cuts at this length, so 12345 entered into edt_nalog is kept as 1234.
int UserLimit(Field rateField)
{
    return rateField == Field::edt_zarpl ? 6 : 4;
}
