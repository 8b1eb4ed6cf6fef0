#include "Tulvo.h"

#include "TCaptionButton.h"
#include "TClassicLook.h"
#include "TCyclingPageControl.h"
#include "TDaysGrid.h"
#include "TFixedGrid.h"
#include "TFocusChain.h"
#include "TLockablePage.h"
#include "TUserLimitedEdit.h"

#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Look = TClassicLook;

enum class TKind { PageControl, Page, GroupBox, Label, Grid, DaysGrid, Edit, Button };

enum TOption : unsigned {
    None = 0,
    AutoSize = 1,
    WordWrap = 2,
    ReadOnly = 4,
    Hidden = 8,
};

struct TFontChoice
{
    const char *face;
    int pixelSize;
    Look::TStyle style;
    QRgb colour;
};

constexpr TFontChoice kFormFont{"Lucida Sans Unicode", 19, Look::BoldItalic, Look::clBlue};
constexpr TFontChoice kGridFont{"Trebuchet MS", 13, Look::Regular, Look::clBlue};
constexpr TFontChoice kNumberFont{"Trebuchet MS", 15, Look::Bold, Look::clBlue};
constexpr TFontChoice kButtonFont{"Lucida Sans Unicode", 16, Look::Italic, Look::clBlue};
constexpr TFontChoice kErrorFont{"Lucida Sans Unicode", 19, Look::BoldItalic, Look::clRed};
constexpr TFontChoice kBigErrorFont{"Lucida Sans Unicode", 24, Look::BoldItalic, Look::clRed};
constexpr TFontChoice kAnswerFont{"Verdana", 15, Look::BoldItalic, Look::clBlue};

constexpr TFixedGrid::TGeometry kDataGrid{11, 3, 1, 1, 64, 24};
constexpr TFixedGrid::TGeometry kNumberGrid{10, 2, 0, 0, 40, 24};

struct TControlRow
{
    const char *name;
    TKind kind;
    const char *parent;
    int left, top, width, height;
    const char16_t *text;
    std::optional<TFontChoice> font;
    unsigned options;
    int maxLength;
    int tabOrder; // among the windowed children of the parent; -1 for labels
    // The control whose text names this one for assistive tools, when it has
    // no caption of its own.
    const char *namedBy;
};

constexpr const char16_t *kIntroduction
    = u"В двух отделах 20 сотрудников работали, не покладая рук, в течение месяца. Каждый "
      u"отдел стремился обогнать своего соседа-конкурента.На этом деле сотрудники решили "
      u"заработать немалый капитал, но все проклятые налоги... Чтобы узнать некоторую "
      u"информацию о результатах работы, заполните таблицу.";

// The form, control by control, in creation order; a group box's children
// follow it directly.
const TControlRow kControls[] = {
    {"pc_main", TKind::PageControl, "frm_tulvo", 0, 0, 777, 681, nullptr, {}, None, 0, 0,
        "frm_tulvo"},
    {"ts_1", TKind::Page, "pc_main", 0, 0, 0, 0, u"Рабочие дни", {}, None, 0, 0, nullptr},
    {"Label11", TKind::Label, "ts_1", 8, 16, 721, 169, kIntroduction,
        TFontChoice{"Tahoma", 21, Look::Italic, Look::clNavy}, WordWrap, 0, -1, nullptr},
    {"gb_tables", TKind::GroupBox, "ts_1", 0, 159, 737, 250, nullptr, {}, None, 0, 0, "Label1"},
    {"Label1", TKind::Label, "gb_tables", 24, 16, 439, 23,
        u"Количество отработанных дней за месяц:", {}, AutoSize, 0, -1, nullptr},
    {"stg_dni", TKind::DaysGrid, "gb_tables", 8, 40, 721, 81, nullptr, kGridFont, None, 0, 0,
        "Label1"},
    {"bbt_dnirand", TKind::Button, "ts_1", 376, 312, 353, 57, u"Заполнение случайным образом",
        kFormFont, None, 0, 1, nullptr},

    {"ts_2", TKind::Page, "pc_main", 0, 0, 0, 0, u"Зарплата", {}, None, 0, 1, nullptr},
    {"Label2", TKind::Label, "ts_2", 8, 216, 273, 41, u"Введите оплату труда в у.е.:",
        TFontChoice{"Lucida Sans Unicode", 16, Look::BoldItalic, Look::clBlue}, None, 0, -1,
        nullptr},
    {"lbl_errozarp", TKind::Label, "ts_2", 40, 424, 639, 23,
        u"Уж такую зарплату нашим сотрудникам точно не заплатят!...", kErrorFont, AutoSize | Hidden,
        0, -1, nullptr},
    {"lbl_errror", TKind::Label, "ts_2", 200, 264, 137, 33, u"ОШИБКА!", kBigErrorFont, Hidden, 0,
        -1, nullptr},
    {"GroupBox1", TKind::GroupBox, "ts_2", 0, 16, 737, 177,
        u"Зарплата,которую получил каждый работник:", {}, None, 0, 0, nullptr},
    {"stg_zarplata", TKind::Grid, "GroupBox1", 8, 80, 721, 81, nullptr, kGridFont, None, 0, 0,
        "GroupBox1"},
    {"bbt_zar", TKind::Button, "GroupBox1", 440, 24, 281, 33, u"считаем персональную зарплату",
        kButtonFont, None, 0, 1, nullptr},
    {"GroupBox3", TKind::GroupBox, "ts_2", 400, 192, 337, 225, nullptr, kAnswerFont, None, 0, 1,
        "ts_2"},
    {"Label4", TKind::Label, "GroupBox3", 8, 80, 217, 49, u"Наибольшая зарплата во втором отделе:",
        kAnswerFont, WordWrap, 0, -1, nullptr},
    {"Label5", TKind::Label, "GroupBox3", 16, 24, 201, 49, u"Наибольшая зарплата в первом отделе:",
        {}, WordWrap, 0, -1, nullptr},
    {"Label6", TKind::Label, "GroupBox3", 8, 128, 193, 57, u"Средняя зарплата в первом отделе:", {},
        WordWrap, 0, -1, nullptr},
    {"Label7", TKind::Label, "GroupBox3", 8, 176, 233, 41, u"Средняя зарплата во втором отделе:",
        {}, WordWrap, 0, -1, nullptr},
    {"edt_zar2", TKind::Edit, "GroupBox3", 232, 80, 97, 33, nullptr, {}, ReadOnly, 0, 0, "Label4"},
    {"edt_zar1", TKind::Edit, "GroupBox3", 232, 28, 97, 37, nullptr, {}, ReadOnly, 0, 1, "Label5"},
    {"edt_srzar2", TKind::Edit, "GroupBox3", 232, 184, 97, 33, nullptr, {}, ReadOnly, 0, 2,
        "Label7"},
    {"edt_srzar1", TKind::Edit, "GroupBox3", 232, 132, 97, 37, nullptr, {}, ReadOnly, 0, 3,
        "Label6"},
    {"edt_zarpl", TKind::Edit, "ts_2", 40, 252, 121, 37, nullptr, {}, None, 6, 2, "Label2"},
    {"bbt_zarplata", TKind::Button, "ts_2", 136, 320, 241, 41, u"Ответить на задания справа",
        kButtonFont, None, 0, 3, nullptr},

    {"ts_3", TKind::Page, "pc_main", 0, 0, 0, 0, u"Налоги", {}, None, 0, 2, nullptr},
    {"Label3", TKind::Label, "ts_3", 8, 200, 190, 23, u"Налоговая ставка;", {}, AutoSize, 0, -1,
        nullptr},
    {"lbl_erronalog", TKind::Label, "ts_3", 56, 432, 568, 23,
        u"Ну, зачем же такими налогами мучить сотрудников!...", kErrorFont, AutoSize | Hidden, 0,
        -1, nullptr},
    {"lbl_error2", TKind::Label, "ts_3", 64, 392, 145, 33, u"ОШИБКА!", kBigErrorFont, Hidden, 0, -1,
        nullptr},
    {"GroupBox2", TKind::GroupBox, "ts_3", 0, 16, 737, 161,
        u"Налоги, которые должны заплатить каждый работник по отдельности:",
        TFontChoice{"Tahoma", 19, Look::BoldItalic, Look::clBlue}, None, 0, 0, nullptr},
    {"stg_nalog", TKind::Grid, "GroupBox2", 8, 72, 721, 81, nullptr, kGridFont, None, 0, 0,
        "GroupBox2"},
    {"bbt_nal", TKind::Button, "GroupBox2", 464, 32, 257, 33, u"считаем персональный налог",
        kButtonFont, None, 0, 1, nullptr},
    {"gb_vivod", TKind::GroupBox, "ts_3", 232, 183, 505, 250, nullptr, {}, None, 0, 1, "ts_3"},
    {"Label8", TKind::Label, "gb_vivod", 24, 13, 409, 44, u"Наименьший налог в первом отделе:", {},
        None, 0, -1, nullptr},
    {"Label9", TKind::Label, "gb_vivod", 24, 72, 401, 23, u"Наименьший налог во втором отделе:", {},
        None, 0, -1, nullptr},
    {"Label10", TKind::Label, "gb_vivod", 16, 128, 377, 49,
        u"Номера сотрудников, получивших наименьший налог ", {}, WordWrap, 0, -1, nullptr},
    {"Label12", TKind::Label, "gb_vivod", 8, 190, 73, 20, u"Отдел №1", kNumberFont, AutoSize, 0, -1,
        nullptr},
    {"Label13", TKind::Label, "gb_vivod", 8, 222, 73, 20, u"Отдел №2", kNumberFont, AutoSize, 0, -1,
        nullptr},
    {"edt_nnal2", TKind::Edit, "gb_vivod", 144, 100, 145, 31, nullptr, {}, AutoSize | ReadOnly, 0,
        0, "Label9"},
    {"edt_nnal1", TKind::Edit, "gb_vivod", 144, 44, 145, 31, nullptr, {}, AutoSize | ReadOnly, 0, 1,
        "Label8"},
    {"stg_number", TKind::Grid, "gb_vivod", 88, 184, 417, 57, nullptr, kNumberFont, None, 0, 2,
        "Label10"},
    {"edt_nalog", TKind::Edit, "ts_3", 8, 228, 129, 37, nullptr, {}, None, 4, 2, "Label3"},
    {"bbt_ost", TKind::Button, "ts_3", 0, 288, 233, 40, u"Ответить на задания справа", kButtonFont,
        WordWrap, 0, 3, nullptr},
};

constexpr const char *kTableNames[] = {"stg_dni", "stg_zarplata", "stg_nalog", "stg_number"};
constexpr const char *kFieldNames[] = {"edt_zarpl", "edt_nalog", "edt_zar1", "edt_zar2",
    "edt_srzar1", "edt_srzar2", "edt_nnal1", "edt_nnal2"};
constexpr const char *kPageNames[] = {"ts_1", "ts_2", "ts_3"};
constexpr const char *kButtonNames[]
    = {"bbt_dnirand", "bbt_zar", "bbt_nal", "bbt_ost", "bbt_zarplata"};
constexpr const char *kLabelNames[] = {"lbl_errozarp", "lbl_errror", "lbl_erronalog", "lbl_error2"};

constexpr int kClientWidth = 742;
constexpr int kClientHeight = 491;

QString Text(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

QWidget *CreateControl(const TControlRow &row, QWidget *parent)
{
    switch (row.kind) {
    case TKind::PageControl:
        return new TCyclingPageControl(parent);
    case TKind::Page:
        return new TLockablePage();
    case TKind::GroupBox:
        return new QGroupBox(Text(row.text), parent);
    case TKind::Label: {
        auto *label = new QLabel(Text(row.text), parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(row.options & WordWrap);
        return label;
    }
    case TKind::Grid:
        return new TFixedGrid(
            std::strcmp(row.name, "stg_number") == 0 ? kNumberGrid : kDataGrid, parent);
    case TKind::DaysGrid:
        return new TDaysGrid(kDataGrid, parent);
    case TKind::Edit: {
        auto *edit = new TUserLimitedEdit(parent);
        edit->SetUserLimit(row.maxLength);
        edit->setReadOnly(row.options & ReadOnly);
        edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return edit;
    }
    case TKind::Button: {
        auto *button = new TCaptionButton(Text(row.text), parent);
        button->SetWordWrap(row.options & WordWrap);
        return button;
    }
    }
    return nullptr;
}

void PlaceControl(const TControlRow &row, QWidget *control)
{
    if (row.kind == TKind::Page)
        return; // the page control places its pages
    control->setGeometry(row.left, row.top, row.width, row.height);
}

void SetControlFont(const TControlRow &row, QWidget *control)
{
    if (row.font)
        TClassicLook::SetFont(control,
            Look::Font(row.font->face, row.font->pixelSize, row.font->style), row.font->colour);
}

void FitControl(const TControlRow &row, QWidget *control)
{
    if (!(row.options & AutoSize))
        return;
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->adjustSize();
    } else {
        // An edit's height follows its font: the text's height and the
        // border, as the classic edit measures it.
        control->resize(row.width, control->fontMetrics().height() + 8);
    }
}

// The Tab order: the page control's tab row, then each page's controls by
// their order among their siblings, a group box's children in its place.
void AppendTabStops(
    QWidget *parent, const QHash<QWidget *, int> &tabOrder, std::vector<QWidget *> &stops)
{
    std::vector<QWidget *> children;
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (tabOrder.contains(child))
            children.push_back(child);
    std::stable_sort(children.begin(), children.end(),
        [&](QWidget *a, QWidget *b) { return tabOrder[a] < tabOrder[b]; });
    for (QWidget *child : children) {
        if (qobject_cast<QGroupBox *>(child))
            AppendTabStops(child, tabOrder, stops);
        else
            stops.push_back(child);
    }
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

    void Add(const TControlRow &row, QWidget *control) { controls_.push_back({&row, control}); }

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
    std::vector<std::pair<const TControlRow *, QWidget *>> controls_;
};

// The page that holds the control; null for the page control and the pages.
QWidget *PageOf(QWidget *control)
{
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<TLockablePage *>(w))
            return w;
    return nullptr;
}

} // namespace

Tfrm_tulvo::Tfrm_tulvo(TPayrollSheet::Clock clock, QWidget *parent)
    : QMainWindow(parent)
    , TPayrollSheet(std::move(clock))
    , boundary_(this)
{
    TClassicLook::Apply();
    BuildForm();
    BuildMenu();
    FindControls();
    ConnectEvents();
    // OnCreate: every control exists and the window has not been shown.
    Handle([this] { FormCreate(); });
}

Tfrm_tulvo::~Tfrm_tulvo() = default;

void Tfrm_tulvo::BuildForm()
{
    setObjectName(QStringLiteral("frm_tulvo"));
    setWindowTitle(QStringLiteral("Мерволан"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    TClassicLook::SetFont(
        this, Look::Font(kFormFont.face, kFormFont.pixelSize, kFormFont.style), kFormFont.colour);
    TClassicLook::SetBackground(this, Look::clGradientActiveCaption);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frm_tulvo_client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    QHash<QString, QWidget *> byName{{QStringLiteral("frm_tulvo"), client}};
    QHash<QWidget *, int> tabOrder;
    std::vector<QLabel *> labels;
    QHash<QWidget *, TFirstShowStyler *> stylers;
    for (const TControlRow &row : kControls) {
        QWidget *parent = byName.value(QString::fromLatin1(row.parent));
        QWidget *control = CreateControl(row, parent);
        control->setObjectName(QString::fromLatin1(row.name));
        if (row.kind == TKind::Page) {
            TClassicLook::SetBackground(control, Look::clGradientActiveCaption);
            pc_main_->addTab(control, Text(row.text));
        }
        PlaceControl(row, control);
        QWidget *page = PageOf(control);
        if (page && pc_main_->indexOf(page) != pc_main_->currentIndex()) {
            if (!stylers.contains(page))
                stylers.insert(page, new TFirstShowStyler(page));
            stylers.value(page)->Add(row, control);
        } else {
            SetControlFont(row, control);
            FitControl(row, control);
        }
        if (row.options & Hidden)
            control->hide();
        if (row.kind == TKind::PageControl)
            pc_main_ = static_cast<TCyclingPageControl *>(control);
        if (auto *label = qobject_cast<QLabel *>(control))
            labels.push_back(label);
        else if (row.tabOrder >= 0)
            tabOrder.insert(control, row.tabOrder);
        byName.insert(control->objectName(), control);
    }

    // Labels are drawn on their parent's own surface, under every windowed
    // sibling, whatever their place in the list.
    std::for_each(labels.rbegin(), labels.rend(), [](QLabel *label) { label->lower(); });

    for (const TControlRow &row : kControls) {
        QWidget *control = byName.value(QString::fromLatin1(row.name));
        QString name = Text(row.text);
        if (row.namedBy) {
            QWidget *source = byName.value(QString::fromLatin1(row.namedBy));
            if (auto *label = qobject_cast<QLabel *>(source))
                name = label->text();
            else if (auto *box = qobject_cast<QGroupBox *>(source))
                name = box->title();
            else if (source == client)
                name = windowTitle();
            else if (source)
                name = pc_main_->tabText(pc_main_->indexOf(source));
        }
        control->setAccessibleName(name.trimmed());
    }

    std::vector<QWidget *> stops{pc_main_->TabRow()};
    for (int i = 0; i < pc_main_->count(); ++i)
        AppendTabStops(pc_main_->widget(i), tabOrder, stops);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void Tfrm_tulvo::BuildMenu()
{
    auto *mn_main = new QMenuBar(this);
    mn_main->setObjectName(QStringLiteral("mn_main"));
    mn_main->setNativeMenuBar(false);
    TClassicLook::SetSystemLook(mn_main);
    setMenuBar(mn_main);

    QMenu *N2 = mn_main->addMenu(QStringLiteral("Файл"));
    N2->setObjectName(QStringLiteral("N2"));
    m_exit_ = N2->addAction(QStringLiteral("ВЫХОД"));
    m_exit_->setObjectName(QStringLiteral("m_exit"));

    QMenu *N1 = mn_main->addMenu(QStringLiteral("Правка"));
    N1->setObjectName(QStringLiteral("N1"));
    m_new_ = N1->addAction(QStringLiteral("Все с начала"));
    m_new_->setObjectName(QStringLiteral("m_new"));

    // The window's size is the client area's plus the menu bar's.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Tfrm_tulvo::FindControls()
{
    const auto find = [this]<class T>(T *&slot, const char *name) {
        slot = findChild<T *>(QString::fromLatin1(name));
        Q_ASSERT(slot);
    };
    for (std::size_t i = 0; i < grids_.size(); ++i)
        find(grids_[i], kTableNames[i]);
    stg_dni_ = static_cast<TDaysGrid *>(Grid(Table::stg_dni));
    for (std::size_t i = 0; i < fields_.size(); ++i)
        find(fields_[i], kFieldNames[i]);
    for (std::size_t i = 0; i < pages_.size(); ++i)
        find(pages_[i], kPageNames[i]);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        find(buttons_[i], kButtonNames[i]);
    for (std::size_t i = 0; i < labels_.size(); ++i)
        find(labels_[i], kLabelNames[i]);
}

void Tfrm_tulvo::Handle(const std::function<void()> &handler)
{
    boundary_.Run(handler);
}

void Tfrm_tulvo::ConnectEvents()
{
    const auto onClick = [this](Button button, void (TPayrollSheet::*operation)()) {
        connect(buttons_[static_cast<std::size_t>(button)], &QPushButton::clicked, this,
            [this, operation] { Handle([this, operation] { (this->*operation)(); }); });
    };
    onClick(Button::bbt_dnirand, &TPayrollSheet::bbt_dnirandClick);
    onClick(Button::bbt_zar, &TPayrollSheet::bbt_zarClick);
    onClick(Button::bbt_nal, &TPayrollSheet::bbt_nalClick);
    onClick(Button::bbt_ost, &TPayrollSheet::bbt_ostClick);
    connect(buttons_[4], &QPushButton::clicked, this,
        [this] { Handle([this] { bbt_zarplataClick(); }); });
    connect(stg_dni_, &TDaysGrid::EditTextRequested, this,
        [this](int col, int row) { Handle([this, col, row] { stg_dniGetEditText(col, row); }); });
    connect(m_new_, &QAction::triggered, this, [this] { Handle([this] { m_newClick(); }); });
    connect(m_exit_, &QAction::triggered, this, [this] { Handle([this] { m_exitClick(); }); });
}

void Tfrm_tulvo::m_exitClick()
{
    close();
}

bool Tfrm_tulvo::focusNextPrevChild(bool next)
{
    return TFocusChain::Step(this, next);
}

int Tfrm_tulvo::ColCount(Table table) const
{
    return Grid(table)->ColCount();
}

int Tfrm_tulvo::RowCount(Table table) const
{
    return Grid(table)->RowCount();
}

std::u16string Tfrm_tulvo::GetCell(Table table, int col, int row) const
{
    return Grid(table)->Cell(col, row).toStdU16String();
}

void Tfrm_tulvo::SetCell(Table table, int col, int row, const std::u16string &text)
{
    Grid(table)->SetCell(col, row, QString::fromStdU16String(text));
    // An error of the days grid's nested handler belongs to the operation
    // that wrote the cell.
    boundary_.RethrowPending();
}

std::u16string Tfrm_tulvo::GetFieldText(Field field) const
{
    return fields_[static_cast<std::size_t>(field)]->text().toStdU16String();
}

void Tfrm_tulvo::SetFieldText(Field field, const std::u16string &text)
{
    fields_[static_cast<std::size_t>(field)]->SetProgramText(QString::fromStdU16String(text));
}

bool Tfrm_tulvo::IsPageEnabled(Page page) const
{
    return !pages_[static_cast<std::size_t>(page)]->IsLocked();
}

void Tfrm_tulvo::SetPageEnabled(Page page, bool enabled)
{
    pages_[static_cast<std::size_t>(page)]->SetLocked(!enabled);
}

bool Tfrm_tulvo::IsButtonEnabled(Button button) const
{
    // The button's own flag, whatever its page's.
    return !buttons_[static_cast<std::size_t>(button)]->testAttribute(Qt::WA_ForceDisabled);
}

void Tfrm_tulvo::SetButtonEnabled(Button button, bool enabled)
{
    TCaptionButton *control = buttons_[static_cast<std::size_t>(button)];
    // Qt would hand the focus on to the next control; it leaves for the
    // window itself instead.
    if (!enabled && control->hasFocus())
        control->clearFocus();
    control->setEnabled(enabled);
}

bool Tfrm_tulvo::IsLabelVisible(Label label) const
{
    return !labels_[static_cast<std::size_t>(label)]->isHidden();
}

void Tfrm_tulvo::SetLabelVisible(Label label, bool visible)
{
    labels_[static_cast<std::size_t>(label)]->setVisible(visible);
}
