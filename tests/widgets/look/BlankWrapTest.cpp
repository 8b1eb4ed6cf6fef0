// Lines broken at blanks alone, measured in a real font: the widths come
// from the font itself, so the cases hold whatever face is installed.

#include "TBlankWrap.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

class BlankWrapTest : public QObject
{
    Q_OBJECT

    static QFont Font()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(21);
        font.setItalic(true);
        return font;
    }

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        // The box is exactly as wide as this text, and one pixel more when
        // the flag is set.
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("lines");

        QTest::newRow("a hyphen does not end a line")
            << "своего соседа-конкурента.На этом"
            << "своего соседа-" << 0 << "своего\nсоседа-конкурента.На\nэтом";
        QTest::newRow("a full stop without a blank does not end a line")
            << "ab cd.efgh" << "ab cd." << 0 << "ab\ncd.efgh";
        QTest::newRow("a line exactly as wide as the box stays whole")
            << "ab cd ef" << "ab cd" << 0 << "ab cd\nef";
        QTest::newRow("one pixel short breaks before the last word")
            << "ab cd ef" << "ab cd" << -1 << "ab\ncd ef";
        QTest::newRow("a word wider than the box stays whole")
            << "a длинноеслово b" << "a" << 0 << "a\nдлинноеслово\nb";
        QTest::newRow("everything fits: no break") << "ab cd" << "ab cd ef" << 0 << "ab cd";
        QTest::newRow("a trailing blank stays with its line")
            << "ab cd " << "ab cd " << 0 << "ab cd ";
        QTest::newRow("a line break in the text is kept") << "ab\ncd ef" << "cd ef" << 0
                                                          << "ab\ncd ef";
        QTest::newRow("empty text") << "" << "x" << 0 << "";
    }

    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(int, extra);
        QFETCH(QString, lines);
        const QFontMetrics metrics(Font());
        const int width = metrics.horizontalAdvance(widthOf) + extra;
        QCOMPARE(TBlankWrap::Break(text, metrics, width), lines);
    }
};

QTEST_MAIN(BlankWrapTest)
#include "BlankWrapTest.moc"
