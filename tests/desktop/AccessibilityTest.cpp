// What a screen reader finds when it walks the window: every control it can
// reach from the window's accessible object, named by its caption or by the
// label beside it, as the form shows them.

#include "TCellEditor.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// Every interface under the root, depth first, keyed by the object name of
// its widget; interfaces of parts without a widget of their own (tabs) are
// only counted.
struct TTree
{
    QHash<QString, QAccessibleInterface *> byName;
    QList<QAccessibleInterface *> all;
};

void Walk(QAccessibleInterface *node, TTree &tree, int depth = 0)
{
    QVERIFY2(depth < 32, "the tree does not end");
    tree.all << node;
    if (QObject *object = node->object(); object && !object->objectName().isEmpty())
        tree.byName.insert(object->objectName(), node);
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QVERIFY2(child,
            qPrintable(QStringLiteral("child %1 of %2 is missing")
                           .arg(i)
                           .arg(node->text(QAccessible::Name))));
        Walk(child, tree, depth + 1);
    }
}

// The text the form shows for a label, group box or button.
QString ShownText(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return {};
}

} // namespace

class TAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form_ = std::make_unique<Tfrm_tulvo>();
        driver_ = std::make_unique<TWindowDriver>(*form_);
        QVERIFY(driver_->ShowAndActivate());
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(form_.get());
        QVERIFY(root);
        tree_ = {};
        Walk(root, tree_);
    }

    void cleanup()
    {
        driver_.reset();
        form_.reset();
    }

    // Each control, what names it on the form (itself or the label, group
    // box or text beside it), and the name that text gives, as shown.
    void namedAsShown_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("namedBy");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const auto row = [](const char *control, const char *namedBy, QAccessible::Role role,
                             const char16_t *name) {
            QTest::newRow(control) << QString::fromLatin1(control) << QString::fromLatin1(namedBy)
                                   << int(role) << QString::fromUtf16(name);
        };
        const QAccessible::Role button = QAccessible::Button;
        const QAccessible::Role edit = QAccessible::EditableText;
        // The inputs.
        row("stg_dni", "Label1", QAccessible::NoRole, u"Количество отработанных дней за месяц:");
        row("edt_zarpl", "Label2", edit, u"Введите оплату труда в у.е.:");
        row("edt_nalog", "Label3", edit, u"Налоговая ставка;");
        // The buttons, by their captions; two read the same.
        row("bbt_dnirand", "bbt_dnirand", button, u"Заполнение случайным образом");
        row("bbt_zar", "bbt_zar", button, u"считаем персональную зарплату");
        row("bbt_zarplata", "bbt_zarplata", button, u"Ответить на задания справа");
        row("bbt_nal", "bbt_nal", button, u"считаем персональный налог");
        row("bbt_ost", "bbt_ost", button, u"Ответить на задания справа");
        // The answers, each by the label to its left or above it.
        row("edt_zar1", "Label5", edit, u"Наибольшая зарплата в первом отделе:");
        row("edt_zar2", "Label4", edit, u"Наибольшая зарплата во втором отделе:");
        row("edt_srzar1", "Label6", edit, u"Средняя зарплата в первом отделе:");
        row("edt_srzar2", "Label7", edit, u"Средняя зарплата во втором отделе:");
        row("edt_nnal1", "Label8", edit, u"Наименьший налог в первом отделе:");
        row("edt_nnal2", "Label9", edit, u"Наименьший налог во втором отделе:");
        // The other tables, by the caption of their group box or the label
        // above them (without the trailing blank the label shows).
        row("stg_zarplata", "GroupBox1", QAccessible::NoRole,
            u"Зарплата,которую получил каждый работник:");
        row("stg_nalog", "GroupBox2", QAccessible::NoRole,
            u"Налоги, которые должны заплатить каждый работник по отдельности:");
        row("stg_number", "Label10", QAccessible::NoRole,
            u"Номера сотрудников, получивших наименьший налог");
        // The messages of a refusal read as alerts, spoken when they show.
        const QAccessible::Role alert = QAccessible::AlertMessage;
        row("lbl_errozarp", "lbl_errozarp", alert,
            u"Уж такую зарплату нашим сотрудникам точно не заплатят!...");
        row("lbl_errror", "lbl_errror", alert, u"ОШИБКА!");
        row("lbl_erronalog", "lbl_erronalog", alert,
            u"Ну, зачем же такими налогами мучить сотрудников!...");
        row("lbl_error2", "lbl_error2", alert, u"ОШИБКА!");
    }

    void namedAsShown()
    {
        QFETCH(QString, control);
        QFETCH(QString, namedBy);
        QFETCH(int, role);
        QFETCH(QString, name);
        QAccessibleInterface *node = tree_.byName.value(control);
        QVERIFY2(node, "not reachable from the window");
        QCOMPARE(node->text(QAccessible::Name), name);
        if (role != QAccessible::NoRole)
            QCOMPARE(node->role(), QAccessible::Role(role));
        // The name is the text the form shows beside the control.
        QWidget *source = driver_->Find(qPrintable(namedBy));
        QVERIFY(source);
        QCOMPARE(ShownText(source).trimmed(), name);
    }

    // Nothing the keyboard can reach is left without a name: a new control
    // added without one fails here.
    void everyFocusableControlIsNamed()
    {
        QStringList unnamed;
        int focusable = 0;
        for (QAccessibleInterface *node : std::as_const(tree_.all)) {
            auto *widget = qobject_cast<QWidget *>(node->object());
            if (!widget || widget->focusPolicy() == Qt::NoFocus)
                continue;
            ++focusable;
            if (node->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << widget->objectName() + QLatin1Char(' ')
                        + QString::fromLatin1(widget->metaObject()->className());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // The tab row, four tables, eight fields, five buttons at least.
        QVERIFY2(focusable >= 18, qPrintable(QString::number(focusable)));
    }

    // The three pages are read by their tab texts, each tab found where it
    // shows.
    void pagesAreNamedByTheirTabs()
    {
        const char16_t *const tabs[] = {u"Рабочие дни", u"Зарплата", u"Налоги"};
        for (int i = 0; i < 3; ++i) {
            const QString page = QStringLiteral("ts_%1").arg(i + 1);
            QAccessibleInterface *node = tree_.byName.value(page);
            QVERIFY2(node, qPrintable(page));
            QCOMPARE(node->text(QAccessible::Name), QString::fromUtf16(tabs[i]));
        }
        QStringList tabNames;
        auto *tabRow = driver_->Find<QWidget>("pc_main")->findChild<QTabBar *>();
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(tabRow);
        QVERIFY(row);
        for (int i = 0; i < row->childCount(); ++i) {
            QAccessibleInterface *tab = row->child(i);
            if (tab->role() != QAccessible::PageTab)
                continue;
            tabNames << tab->text(QAccessible::Name);
            QCOMPARE(tab->rect().size(), tabRow->tabRect(i).size());
            QCOMPARE(tabRow->tabAt(tabRow->mapFromGlobal(tab->rect().center())), i);
        }
        QCOMPARE(tabNames,
            (QStringList{QString::fromUtf16(tabs[0]), QString::fromUtf16(tabs[1]),
                QString::fromUtf16(tabs[2])}));
    }

    // A reader reads an answer's value and knows it cannot be changed; the
    // rate fields are editable.
    void answersAreReadWithTheirValues_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("edt_zarpl") << int(Field::edt_zarpl) << "edt_zarpl" << false;
        QTest::newRow("edt_nalog") << int(Field::edt_nalog) << "edt_nalog" << false;
        QTest::newRow("edt_zar1") << int(Field::edt_zar1) << "edt_zar1" << true;
        QTest::newRow("edt_srzar2") << int(Field::edt_srzar2) << "edt_srzar2" << true;
        QTest::newRow("edt_nnal2") << int(Field::edt_nnal2) << "edt_nnal2" << true;
    }

    void answersAreReadWithTheirValues()
    {
        QFETCH(int, field);
        QFETCH(QString, control);
        QFETCH(bool, readOnly);
        form_->SetFieldText(static_cast<Field>(field), u"-162");
        QAccessibleInterface *node = tree_.byName.value(control);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("-162"));
        QCOMPARE(bool(node->state().readOnly), readOnly);
    }

    // A reader finds each character of a field where it shows, and the
    // character under a point; a value too long for its field shows its
    // end, the rest scrolled off the left. A range it selects is read back
    // as it was set.
    void fieldCharactersAreWhereTheyShow_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("value");
        QTest::newRow("a rate") << int(Field::edt_zarpl) << "edt_zarpl" << 1 << "123456";
        QTest::newRow("an answer longer than its field")
            << int(Field::edt_zar1) << "edt_zar1" << 1 << "-2147483648";
        QTest::newRow("a lowest tax") << int(Field::edt_nnal2) << "edt_nnal2" << 2 << "-162";
    }

    void fieldCharactersAreWhereTheyShow()
    {
        QFETCH(int, field);
        QFETCH(QString, control);
        QFETCH(int, page);
        QFETCH(QString, value);
        form_->SetFieldText(static_cast<Field>(field), value.toStdU16String());
        driver_->ClickTab(page);
        auto *edit = driver_->Find<QLineEdit>(qPrintable(control));
        // Painted once, so that the field has scrolled to its caret.
        edit->grab();
        QAccessibleTextInterface *text = tree_.byName.value(control)->textInterface();
        QVERIFY(text);
        const QRect shown(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        int inView = 0;
        for (int i = 0; i < value.size(); ++i) {
            const QRect character = text->characterRect(i);
            QVERIFY(character.width() > 0);
            const QPoint inside(character.left() + character.width() / 3, character.center().y());
            if (!shown.contains(inside))
                continue;
            ++inView;
            QCOMPARE(text->offsetAtPoint(inside), i);
        }
        // The end shows, where the caret is after the program's text.
        QVERIFY(shown.contains(text->characterRect(int(value.size()) - 1).center()));
        QVERIFY2(inView >= 4, qPrintable(QString::number(inView)));

        text->setSelection(0, 1, 3);
        QCOMPARE(edit->selectedText(), value.mid(1, 2));
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(QPoint(start, end), QPoint(1, 3));
    }

    // While days are typed the focus is in the table's editor, which is
    // read by the table's name and the cell it stands on.
    void daysEditorIsNamedLikeItsTable()
    {
        driver_->Key(Qt::Key_Tab);
        auto *editor = qobject_cast<TCellEditor *>(driver_->Focus());
        QVERIFY(editor);
        QCOMPARE(driver_->FocusName(), QStringLiteral("stg_dni"));
        TTree tree;
        Walk(QAccessible::queryAccessibleInterface(form_.get()), tree);
        QAccessibleInterface *node = tree.byName.value(editor->objectName());
        QVERIFY2(node, "the editor is not reachable from the window");
        QCOMPARE(node->text(QAccessible::Name),
            QStringLiteral("Количество отработанных дней за месяц: Отдел №1, сотрудник 1"));
        QCOMPARE(node->role(), QAccessible::EditableText);
        QVERIFY(node->state().editable);
        QVERIFY(node->state().focused);
    }

    // The editor is read with the text of the cell it stands on, whichever
    // way that text came: typed, written by the program, or deleted.
    void daysEditorIsReadWithItsCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("erase");
        QTest::newRow("typed") << "12 Ж" << QString() << false;
        QTest::newRow("typed over what the program wrote") << "4"
                                                           << "31" << false;
        QTest::newRow("written, longer than a line edit's default limit")
            << QString() << QString(40000, u'9') << false;
        QTest::newRow("written, then erased") << QString() << "17" << true;
    }

    void daysEditorIsReadWithItsCell()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, erase);
        driver_->Key(Qt::Key_Tab);
        if (!written.isNull())
            form_->SetCell(Table::stg_dni, 1, 1, written.toStdU16String());
        // Typing replaces what the binding selected.
        driver_->Type(typed);
        if (erase) {
            driver_->Key(Qt::Key_A, Qt::ControlModifier);
            driver_->Key(Qt::Key_Backspace);
        }
        auto *editor = qobject_cast<TCellEditor *>(driver_->Focus());
        QVERIFY(editor);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(editor);
        QVERIFY(node);
        const QString cell = QString::fromStdU16String(form_->GetCell(Table::stg_dni, 1, 1));
        QCOMPARE(cell, erase ? QString() : typed.isEmpty() ? written : typed);
        QCOMPARE(node->text(QAccessible::Value), cell);
    }

private:
    std::unique_ptr<Tfrm_tulvo> form_;
    std::unique_ptr<TWindowDriver> driver_;
    TTree tree_;
};

TULVO_WINDOW_TEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"
