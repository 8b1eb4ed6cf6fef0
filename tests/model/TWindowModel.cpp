#include "TWindowModel.h"

#include <array>

namespace {

// The first stop of each page in Tab order: where Ctrl+Tab puts the focus.
const std::array<QString, 3> kFirstStop{
    QStringLiteral("stg_dni"), QStringLiteral("stg_zarplata"), QStringLiteral("stg_nalog")};

} // namespace

const QString TWindowModel::kTabRow = QStringLiteral("pc_main");
const QString TWindowModel::kNoFocus = QStringLiteral("(form)");

TWindowModel::TWindowModel(Clock clock)
    : TMemorySheet(std::move(clock))
{
    FormCreate();
}

void TWindowModel::SetCell(Table table, int col, int row, const std::u16string &text)
{
    TMemorySheet::SetCell(table, col, row, text);
    if (table == Table::stg_dni && QPoint(col, row) == current_)
        BindEditor();
}

void TWindowModel::BindEditor()
{
    editorMade_ = true;
    stg_dniGetEditText(current_.x(), current_.y());
}

void TWindowModel::Apply(const TUserStep &step)
{
    switch (step.kind) {
    case TUserStep::TKind::ClickDayCell:
    case TUserStep::TKind::ClickDayHeader:
        ClickDays(step);
        break;
    case TUserStep::TKind::EnterRate:
        EnterRate(step);
        break;
    case TUserStep::TKind::Press:
        Press(step.button);
        break;
    case TUserStep::TKind::ClickTab:
        page_ = step.page;
        focus_ = kTabRow;
        break;
    case TUserStep::TKind::CtrlTab:
        CtrlTab(step.forward);
        break;
    case TUserStep::TKind::StartOver:
        StartOver();
        break;
    }
}

void TWindowModel::ClickDays(const TUserStep &step)
{
    // A locked page lets the click through to nothing; and since locking
    // took the focus off the page, what is typed next reaches no control
    // that takes text.
    if (!IsPageEnabled(Page::ts_1))
        return;
    focus_ = QStringLiteral("stg_dni");
    const QPoint cell(step.col, step.row);
    const bool intoEditor
        = step.kind == TUserStep::TKind::ClickDayCell && editorMade_ && cell == current_;
    if (!intoEditor) {
        if (step.kind == TUserStep::TKind::ClickDayCell)
            current_ = cell;
        BindEditor();
    }
    EnterDays(step);
}

void TWindowModel::EnterDays(const TUserStep &step)
{
    // What is typed goes into the current cell as it is, and binds nothing.
    if (step.entry != TEntry::None)
        TMemorySheet::SetCell(Table::stg_dni, current_.x(), current_.y(), step.text);
}

void TWindowModel::EnterRate(const TUserStep &step)
{
    if (!IsPageEnabled(static_cast<Page>(PageOf(step.field))))
        return;
    focus_ = ::Name(step.field);
    if (step.entry == TEntry::None)
        return;
    const auto limit = static_cast<std::size_t>(UserLimit(step.field));
    SetFieldText(step.field, step.text.substr(0, limit));
}

void TWindowModel::Press(TPress button)
{
    const auto page = static_cast<Page>(PageOf(button));
    const std::optional<Button> flag = FlagOf(button);
    const auto usable = [&] { return IsPageEnabled(page) && (!flag || IsButtonEnabled(*flag)); };
    if (!usable())
        return;
    focus_ = ::Name(button);
    switch (button) {
    case TPress::bbt_dnirand:
        bbt_dnirandClick();
        break;
    case TPress::bbt_zar:
        bbt_zarClick();
        break;
    case TPress::bbt_zarplata:
        bbt_zarplataClick();
        break;
    case TPress::bbt_nal:
        bbt_nalClick();
        break;
    case TPress::bbt_ost:
        bbt_ostClick();
        break;
    }
    // A button disabled, or its page locked, while it has the focus sends
    // the focus to the form itself.
    if (!usable())
        focus_ = kNoFocus;
}

void TWindowModel::CtrlTab(bool forward)
{
    if (focus_ == kNoFocus)
        return; // the key reaches no control that could act on it
    const bool fromPage = focus_ != kTabRow;
    page_ = (page_ + (forward ? 1 : 2)) % 3;
    if (!fromPage)
        return;
    if (!IsPageEnabled(static_cast<Page>(page_))) {
        focus_ = kTabRow;
        return;
    }
    focus_ = kFirstStop[static_cast<std::size_t>(page_)];
    if (page_ == 0 && !editorMade_)
        BindEditor();
}

void TWindowModel::StartOver()
{
    // The write into the current days cell switches the random fill off for
    // a moment; if its button had the focus, the focus goes to the form.
    if (focus_ == QStringLiteral("bbt_dnirand"))
        focus_ = kNoFocus;
    m_newClick();
}
