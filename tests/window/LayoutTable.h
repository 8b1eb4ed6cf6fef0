/*
 * Pairs a constant description of the controls with small helpers that read the matching facts
 * from a live widget. A test takes a row, finds the widget by the row's name and compares the
 * fields with what the widget, LayoutParent, ShownText and TextRole report; InstalledFace first
 * turns the row's font face into the one expected on the test machine. LayoutParent searches the
 * same table, so a container counts as a parent when it has a row of its own. The helpers change
 * no widget and keep no state between calls.
 */
#pragma once

// The form's layout as a table: every control by its name, class, parent,
// place, text and face, from which the layout tests check the window; and
// the ways those tests read a control. Included by LayoutTest.cpp alone.

#include "TFixedGrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <cstring>

namespace {

// The values are bits, so BoldItalic (3) is Bold (1) with Italic (2), and the tests mask one bit
// at a time: for Italic, 2 & Bold gives 0, not bold.
enum TStyle { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct TFont
{
    const char *face;
    // Compared with QFont::pixelSize(), which is -1 for a font sized in points, so the form has to
    // set its fonts in pixels.
    int pixelSize;
    TStyle style;
    QRgb colour;
};

// Packed as 0xAARRGGBB. The alpha byte must be FF, because the tests compare the whole value with
// QColor::rgba().
constexpr QRgb clBlue = 0xFF0000FF;
constexpr QRgb clNavy = 0xFF000080;
constexpr QRgb clRed = 0xFFFF0000;

constexpr TFont kForm{"Lucida Sans Unicode", 19, BoldItalic, clBlue};
constexpr TFont kGrid{"Trebuchet MS", 13, Regular, clBlue};
constexpr TFont kNumbers{"Trebuchet MS", 15, Bold, clBlue};
constexpr TFont kButton{"Lucida Sans Unicode", 16, Italic, clBlue};
constexpr TFont kAnswers{"Verdana", 15, BoldItalic, clBlue};
constexpr TFont kError{"Lucida Sans Unicode", 19, BoldItalic, clRed};
constexpr TFont kBigError{"Lucida Sans Unicode", 24, BoldItalic, clRed};

// Separate bits, so a row can join several with |: AutoSize | Hidden is 1 + 8 = 9. Joining yields
// a plain integer, which is why TRow keeps the flags as unsigned.
enum TFlag : unsigned {
    None = 0,
    AutoSize = 1, // the size given is the one measured with the original face
    WordWrap = 2,
    ReadOnly = 4,
    Hidden = 8,
};

struct TRow
{
    // The widget's objectName, and also the tag under which the data-driven tests report the row.
    const char *name;
    // Checked with inherits(), so a widget of a derived class passes as well.
    const char *className;
    // The nearest ancestor that has a row, which need not be the direct Qt parent.
    const char *parent;
    // Relative to the widget's direct parent, as QWidget::geometry() is.
    QRect place; // null: placed by its parent (the pages)
    // Null means the text is not compared; u"" demands that it be empty.
    const char16_t *text;
    TFont font; // the font the control shows, its own or inherited
    unsigned flags;
    // Compared with UserLimit() on the limited edits; ignored for the other controls.
    int maxLength;
};

// A new row joins the controls and everyControlIsNamed tests by itself, and textsFit too if it has
// a text and is no page. A container needs a row of its own here, or LayoutParent passes over it
// and reports its children under the next named ancestor. Lookups go by name, so the order of the
// rows sets just the order of the test cases.
const TRow kLayout[] = {
    {"pc_main", "TCyclingPageControl", "frm_tulvo", {0, 0, 777, 681}, nullptr, kForm, None, 0},
    {"ts_1", "TLockablePage", "pc_main", {}, u"Рабочие дни", kForm, None, 0},
    {"Label11", "QLabel", "ts_1", {8, 16, 721, 169},
        u"В двух отделах 20 сотрудников работали, не покладая рук, в течение месяца. Каждый отдел "
        u"стремился обогнать своего соседа-конкурента.На этом деле сотрудники решили заработать "
        u"немалый капитал, но все проклятые налоги... Чтобы узнать некоторую информацию о "
        u"результатах работы, заполните таблицу.",
        {"Tahoma", 21, Italic, clNavy}, WordWrap, 0},
    {"gb_tables", "QGroupBox", "ts_1", {0, 159, 737, 250}, u"", kForm, None, 0},
    {"Label1", "QLabel", "gb_tables", {24, 16, 439, 23}, u"Количество отработанных дней за месяц:",
        kForm, AutoSize, 0},
    {"stg_dni", "TDaysGrid", "gb_tables", {8, 40, 721, 81}, nullptr, kGrid, None, 0},
    {"bbt_dnirand", "TCaptionButton", "ts_1", {376, 312, 353, 57}, u"Заполнение случайным образом",
        kForm, None, 0},

    {"ts_2", "TLockablePage", "pc_main", {}, u"Зарплата", kForm, None, 0},
    {"Label2", "QLabel", "ts_2", {8, 216, 273, 41}, u"Введите оплату труда в у.е.:",
        {"Lucida Sans Unicode", 16, BoldItalic, clBlue}, None, 0},
    {"lbl_errozarp", "QLabel", "ts_2", {40, 424, 639, 23},
        u"Уж такую зарплату нашим сотрудникам точно не заплатят!...", kError, AutoSize | Hidden, 0},
    {"lbl_errror", "QLabel", "ts_2", {200, 264, 137, 33}, u"ОШИБКА!", kBigError, Hidden, 0},
    {"GroupBox1", "QGroupBox", "ts_2", {0, 16, 737, 177},
        u"Зарплата,которую получил каждый работник:", kForm, None, 0},
    {"stg_zarplata", "TFixedGrid", "GroupBox1", {8, 80, 721, 81}, nullptr, kGrid, None, 0},
    {"bbt_zar", "TCaptionButton", "GroupBox1", {440, 24, 281, 33}, u"считаем персональную зарплату",
        kButton, None, 0},
    {"GroupBox3", "QGroupBox", "ts_2", {400, 192, 337, 225}, u"", kAnswers, None, 0},
    {"Label4", "QLabel", "GroupBox3", {8, 80, 217, 49}, u"Наибольшая зарплата во втором отделе:",
        kAnswers, WordWrap, 0},
    {"Label5", "QLabel", "GroupBox3", {16, 24, 201, 49}, u"Наибольшая зарплата в первом отделе:",
        kAnswers, WordWrap, 0},
    {"Label6", "QLabel", "GroupBox3", {8, 128, 193, 57}, u"Средняя зарплата в первом отделе:",
        kAnswers, WordWrap, 0},
    {"Label7", "QLabel", "GroupBox3", {8, 176, 233, 41}, u"Средняя зарплата во втором отделе:",
        kAnswers, WordWrap, 0},
    {"edt_zar2", "TUserLimitedEdit", "GroupBox3", {232, 80, 97, 33}, u"", kAnswers, ReadOnly, 0},
    {"edt_zar1", "TUserLimitedEdit", "GroupBox3", {232, 28, 97, 37}, u"", kAnswers, ReadOnly, 0},
    {"edt_srzar2", "TUserLimitedEdit", "GroupBox3", {232, 184, 97, 33}, u"", kAnswers, ReadOnly, 0},
    {"edt_srzar1", "TUserLimitedEdit", "GroupBox3", {232, 132, 97, 37}, u"", kAnswers, ReadOnly, 0},
    {"edt_zarpl", "TUserLimitedEdit", "ts_2", {40, 252, 121, 37}, u"", kForm, None, 6},
    {"bbt_zarplata", "TCaptionButton", "ts_2", {136, 320, 241, 41}, u"Ответить на задания справа",
        kButton, None, 0},

    {"ts_3", "TLockablePage", "pc_main", {}, u"Налоги", kForm, None, 0},
    {"Label3", "QLabel", "ts_3", {8, 200, 190, 23}, u"Налоговая ставка;", kForm, AutoSize, 0},
    {"lbl_erronalog", "QLabel", "ts_3", {56, 432, 568, 23},
        u"Ну, зачем же такими налогами мучить сотрудников!...", kError, AutoSize | Hidden, 0},
    {"lbl_error2", "QLabel", "ts_3", {64, 392, 145, 33}, u"ОШИБКА!", kBigError, Hidden, 0},
    {"GroupBox2", "QGroupBox", "ts_3", {0, 16, 737, 161},
        u"Налоги, которые должны заплатить каждый работник по отдельности:",
        {"Tahoma", 19, BoldItalic, clBlue}, None, 0},
    {"stg_nalog", "TFixedGrid", "GroupBox2", {8, 72, 721, 81}, nullptr, kGrid, None, 0},
    {"bbt_nal", "TCaptionButton", "GroupBox2", {464, 32, 257, 33}, u"считаем персональный налог",
        kButton, None, 0},
    {"gb_vivod", "QGroupBox", "ts_3", {232, 183, 505, 250}, u"", kForm, None, 0},
    {"Label8", "QLabel", "gb_vivod", {24, 13, 409, 44}, u"Наименьший налог в первом отделе:", kForm,
        None, 0},
    {"Label9", "QLabel", "gb_vivod", {24, 72, 401, 23}, u"Наименьший налог во втором отделе:",
        kForm, None, 0},
    {"Label10", "QLabel", "gb_vivod", {16, 128, 377, 49},
        u"Номера сотрудников, получивших наименьший налог ", kForm, WordWrap, 0},
    {"Label12", "QLabel", "gb_vivod", {8, 190, 73, 20}, u"Отдел №1", kNumbers, AutoSize, 0},
    {"Label13", "QLabel", "gb_vivod", {8, 222, 73, 20}, u"Отдел №2", kNumbers, AutoSize, 0},
    {"edt_nnal2", "TUserLimitedEdit", "gb_vivod", {144, 100, 145, 31}, u"", kForm,
        AutoSize | ReadOnly, 0},
    {"edt_nnal1", "TUserLimitedEdit", "gb_vivod", {144, 44, 145, 31}, u"", kForm,
        AutoSize | ReadOnly, 0},
    {"stg_number", "TFixedGrid", "gb_vivod", {88, 184, 417, 57}, nullptr, kNumbers, None, 0},
    {"edt_nalog", "TUserLimitedEdit", "ts_3", {8, 228, 129, 37}, u"", kForm, None, 4},
    {"bbt_ost", "TCaptionButton", "ts_3", {0, 288, 233, 40}, u"Ответить на задания справа", kButton,
        WordWrap, 0},
};

// Maps Tahoma to the condensed face and any other name, such as Verdana or Trebuchet MS, to DejaVu
// Sans. The match is exact, including case.
QString InstalledFace(const char *windowsFace)
{
    return QString::fromLatin1(
        std::strcmp(windowsFace, "Tahoma") == 0 ? "DejaVu Sans Condensed" : "DejaVu Sans");
}

// The nearest ancestor that the layout names; the client area stands for
// the form.
QString LayoutParent(const QWidget *widget)
{
    // Starts above the widget, so a control is not its own parent. Climbing passes over unnamed or
    // helper widgets: a page sits in a stack inside the tab widget, yet ts_1 still yields pc_main.
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("frm_tulvo_client"))
            return QStringLiteral("frm_tulvo");
        for (const TRow &row : kLayout)
            if (w->objectName() == QLatin1String(row.name))
                return w->objectName();
    }
    // No named ancestor: the empty result differs from the parent of every row, so the comparison
    // fails.
    return {};
}

// Tries the widget's kind by casts. The argument pages is used when no cast fits, so it may be
// null for a label, group box, button or edit and for nothing else.
QString ShownText(QWidget *widget, QTabWidget *pages)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    // A page's caption belongs to the tab widget, which finds it by index; indexOf gives -1 for a
    // widget that is not a page.
    if (pages->indexOf(widget) >= 0)
        return pages->tabText(pages->indexOf(widget));
    return {};
}

// Picks the palette entry whose colour is compared with the row's font colour. Labels, pages and
// the tab control fall through to WindowText.
QPalette::ColorRole TextRole(QWidget *widget)
{
    if (qobject_cast<QAbstractButton *>(widget))
        return QPalette::ButtonText;
    if (qobject_cast<QLineEdit *>(widget) || qobject_cast<TFixedGrid *>(widget)
        || qobject_cast<QGroupBox *>(widget))
        return QPalette::Text;
    return QPalette::WindowText;
}

QString AccessibleName(QWidget *widget)
{
    // Qt owns the interface, so it is not deleted here. Without one the name comes back empty,
    // which everyControlIsNamed treats as a failure.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace
