// The toolkit's own texts in the window: in Russian from Qt's translations,
// and in English, with the program still working, where none are installed.

#include "TApplicationTitle.h"
#include "TToolkitTexts.h"
#include "TWindowDriver.h"
#include "Tulvo.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <memory>

class TToolkitTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QStringList>("scrollButtons");
        QTest::newRow("Qt's Russian translation")
            << true << "&Отменить действие\tCtrl+Z"
            << QStringList{"Прокрутить влево", "Прокрутить вправо"};
        QTest::newRow("no translation files")
            << false << "&Undo\tCtrl+Z" << QStringList{"Scroll Left", "Scroll Right"};
    }

    void texts()
    {
        QFETCH(bool, installed);
        QFETCH(QString, undo);
        QFETCH(QStringList, scrollButtons);
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QString directory = installed ? TToolkitTexts::Directory() : empty.path();
        const std::unique_ptr<QTranslator> translator(
            TToolkitTexts::InstallRussian(*qApp, directory));
        QCOMPARE(translator != nullptr, installed);

        // The controls take some texts when they are made: the form comes
        // after the translation, as in the program.
        Tfrm_tulvo form;
        TWindowDriver driver(form);
        QVERIFY(driver.ShowAndActivate());

        const std::unique_ptr<QMenu> menu(
            driver.Find<QLineEdit>("edt_zarpl")->createStandardContextMenu());
        QCOMPARE(menu->actions().value(0)->text(), undo);

        QStringList names;
        for (const QToolButton *button :
            driver.Find("pc_main")->findChild<QTabBar *>()->findChildren<QToolButton *>())
            names << button->accessibleName();
        names.sort();
        scrollButtons.sort();
        QCOMPARE(names, scrollButtons);

        // The program works either way: a rate typed and a salary computed.
        driver.ClickTab(1);
        driver.Click("edt_zarpl");
        driver.Type(QStringLiteral("7"));
        driver.Click("bbt_zar");
        QCOMPARE(form.GetCell(Table::stg_zarplata, 1, 1), std::u16string(u"0"));
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        TApplicationTitle::FromExecutablePath(QApplication::applicationFilePath()));
    TToolkitTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ToolkitTextsTest.moc"
