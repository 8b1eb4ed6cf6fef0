#include "TFormLayout.h"

#include "TAlertLabel.h"
#include "TCaptionButton.h"
#include "TClassicLook.h"
#include "TCyclingPageControl.h"
#include "TDaysGrid.h"
#include "TFixedGrid.h"
#include "TFormLinks.h"
#include "TLockablePage.h"
#include "TUserLimitedEdit.h"
#include "TWrappedLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QTabBar>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int kClientWidth = 742;
constexpr int kClientHeight = 491;

QString Text(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

void SetFont(QWidget *control, const TFontChoice &font)
{
    TClassicLook::SetFont(
        control, TClassicLook::Font(font.face, font.pixelSize, font.style), font.colour);
}

void SetControlFont(const TFormRow &row, QWidget *control)
{
    if (row.font)
        SetFont(control, *row.font);
}

void FitControl(const TFormRow &row, QWidget *control)
{
    if (!(row.options & TOption::AutoSize))
        return;
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->adjustSize();
    } else {
        // An edit's height follows its font: the text's height and the
        // border, as the classic edit measures it.
        control->resize(row.geometry.width(), control->fontMetrics().height() + 8);
    }
}

QWidget *CreateControl(const TFormRow &row, QWidget *parent)
{
    switch (row.kind) {
    case TKind::PageControl:
        return new TCyclingPageControl(parent);
    case TKind::Page:
        return new TLockablePage();
    case TKind::GroupBox:
        return new QGroupBox(Text(row.text), parent);
    case TKind::Label: {
        // The sheet's error labels must be heard when they show.
        QLabel *label = std::holds_alternative<Label>(row.element)
            ? static_cast<QLabel *>(new TAlertLabel(Text(row.text), parent))
            : new TWrappedLabel(Text(row.text), parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(row.options & TOption::WordWrap);
        return label;
    }
    case TKind::Grid:
        return new TFixedGrid(*row.cells, parent);
    case TKind::DaysGrid:
        return new TDaysGrid(*row.cells, parent);
    case TKind::Edit: {
        auto *edit = new TUserLimitedEdit(parent);
        edit->SetUserLimit(row.maxLength);
        edit->setReadOnly(row.options & TOption::ReadOnly);
        edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return edit;
    }
    case TKind::Button: {
        auto *button = new TCaptionButton(Text(row.text), parent);
        button->SetWordWrap(row.options & TOption::WordWrap);
        return button;
    }
    }
    return nullptr;
}

// The first measuring of a text in a new font opens a font engine, a
// fontconfig look-up of a few milliseconds. The controls of a page that is
// not in view get their fonts, and are fitted to their texts, the first time
// the page is shown, so that start-up pays only for what the user sees.
class TFirstShowStyler : public QObject
{
public:
    explicit TFirstShowStyler(QWidget *page)
        : QObject(page)
    {
        page->installEventFilter(this);
    }

    void Add(const TFormRow &row, QWidget *control) { controls_.push_back({&row, control}); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            // Parents come before their children, and every font is set
            // before any text is measured.
            for (const auto &[row, control] : controls_)
                SetControlFont(*row, control);
            for (const auto &[row, control] : controls_)
                FitControl(*row, control);
            controls_.clear();
        }
        return false;
    }

private:
    std::vector<std::pair<const TFormRow *, QWidget *>> controls_;
};

template <class T, std::size_t N, class E>
void Fill(std::array<T *, N> &array, E element, QWidget *control)
{
    array[static_cast<std::size_t>(element)] = qobject_cast<T *>(control);
}

void FillSlot(TFormLayout::TControls &controls, const TFormRow &row, QWidget *control)
{
    const TElement &element = row.element;
    if (row.kind == TKind::PageControl) {
        controls.pc_main = qobject_cast<TCyclingPageControl *>(control);
    } else if (const auto *table = std::get_if<Table>(&element)) {
        Fill(controls.grids, *table, control);
        if (*table == Table::stg_dni)
            controls.stg_dni = qobject_cast<TDaysGrid *>(control);
    } else if (const auto *field = std::get_if<Field>(&element)) {
        Fill(controls.fields, *field, control);
    } else if (const auto *page = std::get_if<Page>(&element)) {
        Fill(controls.pages, *page, control);
    } else if (const auto *button = std::get_if<Button>(&element)) {
        Fill(controls.buttons, *button, control);
    } else if (const auto *label = std::get_if<Label>(&element)) {
        Fill(controls.labels, *label, control);
    } else if (std::holds_alternative<TUnflaggedButton>(element)) {
        controls.bbt_zarplata = qobject_cast<TCaptionButton *>(control);
    }
}

bool AllFilled(const TFormLayout::TControls &controls)
{
    const auto filled = [](const auto &array) {
        return std::all_of(array.begin(), array.end(), [](const auto *control) { return control; });
    };
    return controls.pc_main && controls.stg_dni && controls.bbt_zarplata && filled(controls.grids)
        && filled(controls.fields) && filled(controls.pages) && filled(controls.buttons)
        && filled(controls.labels);
}

// Blanks around a text are not read out.
void NameIfTrimmed(QWidget *control, const char16_t *shown)
{
    const QString text = Text(shown);
    if (text.trimmed() != text)
        control->setAccessibleName(text.trimmed());
}

} // namespace

TFormLayout::TControls TFormLayout::Build(QMainWindow *form)
{
    form->setObjectName(QString::fromLatin1(kFormName));
    form->setWindowTitle(QStringLiteral("Мерволан"));
    // Window lists and the iconified window show the program's title; only
    // the title bar shows the caption.
    form->setWindowIconText(QCoreApplication::applicationName());
    // On Windows a fixed size is not enough for a fixed frame: without the
    // dialog border the frame keeps its sizing edge and its arrows.
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    SetFont(form, kFormFont);
    TClassicLook::SetBackground(form, TClassicLook::clGradientActiveCaption);

    auto *client = new QWidget(form);
    client->setObjectName(QStringLiteral("frm_tulvo_client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    form->setCentralWidget(client);

    TControls controls;
    std::array<QWidget *, kFormRows> made{};
    std::array<TFirstShowStyler *, kFormRows> stylers{}; // by the page's row
    std::vector<QLabel *> labels;
    for (int i = 0; i < kFormRows; ++i) {
        const TFormRow &row = FormRow(i);
        const TFormLinks &links = FormLinks(i);
        QWidget *control
            = CreateControl(row, links.parent == kTheForm ? client : made[FormIndex(links.parent)]);
        made[FormIndex(i)] = control;
        control->setObjectName(QString::fromLatin1(row.name));
        FillSlot(controls, row, control);
        if (row.kind == TKind::Page) {
            TClassicLook::SetBackground(control, TClassicLook::clGradientActiveCaption);
            controls.pc_main->addTab(control, Text(row.text));
            // Qt gives a page no name of its own; it is read by its tab.
            control->setAccessibleName(Text(row.text));
        } else {
            control->setGeometry(row.geometry);
        }

        if (links.page >= 0 && made[FormIndex(links.page)] != controls.pc_main->currentWidget()) {
            TFirstShowStyler *&styler = stylers[FormIndex(links.page)];
            if (!styler)
                styler = new TFirstShowStyler(made[FormIndex(links.page)]);
            styler->Add(row, control);
        } else {
            SetControlFont(row, control);
            FitControl(row, control);
        }
        if (row.options & TOption::Hidden)
            control->hide();

        if (auto *label = qobject_cast<QLabel *>(control)) {
            labels.push_back(label);
            NameIfTrimmed(control, row.text);
        }
        if (links.label >= 0) {
            qobject_cast<QLabel *>(made[FormIndex(links.label)])->setBuddy(control);
            NameIfTrimmed(control, FormRow(links.label).text);
        }
        if (links.namedAfter != kNoRow)
            control->setAccessibleName(links.namedAfter == kTheForm
                    ? form->windowTitle()
                    : Text(FormRow(links.namedAfter).text).trimmed());
    }
    if (!AllFilled(controls))
        throw std::logic_error(
            "the form's layout leaves an element of the sheet without a control");

    // Labels are drawn on their parent's own surface, under every windowed
    // sibling, whatever their place in the list.
    std::for_each(labels.rbegin(), labels.rend(), [](QLabel *label) { label->lower(); });

    QWidget *previous = controls.pc_main->TabRow();
    for (int k = 0; k < kFormTabStops.count; ++k) {
        QWidget *stop = made[FormIndex(kFormTabStops.rows[FormIndex(k)])];
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    return controls;
}
