#include "AppIcon.h"

#include <QImage>
#include <QSet>
#include <QtTest>

// The icon must be a 32 x 32 picture in at most 16 colours with plain on/off
// transparency, the same picture wherever the program or the desktop takes it.
class IconTest : public QObject
{
    Q_OBJECT

private slots:
    void isSmallPaletteIcon_data();
    void isSmallPaletteIcon();
    void builtInIconIsTheInstalledFile();
};

namespace {

const QString installedFile = QStringLiteral(TULVO_ICON_FILE);

QImage Loaded(const QString &source)
{
    if (source == QLatin1String("AppIcon"))
        return AppIcon().pixmap(32, 32).toImage();
    return QImage(source);
}

// Every fully transparent pixel counts as one colour, whatever its RGB.
QSet<QRgb> ColoursOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            colours.insert(qAlpha(pixel) == 0 ? 0u : pixel);
        }
    return colours;
}

} // namespace

void IconTest::isSmallPaletteIcon_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("file installed into the icon theme") << installedFile;
    QTest::newRow("resource built into the program") << QStringLiteral(":/tulvo/tulvo.xpm");
    QTest::newRow("window icon the program sets") << QStringLiteral("AppIcon");
}

void IconTest::isSmallPaletteIcon()
{
    QFETCH(QString, source);
    const QImage image = Loaded(source);
    QVERIFY2(!image.isNull(), qPrintable(source + " does not load"));
    QCOMPARE(image.size(), QSize(32, 32));

    const QSet<QRgb> colours = ColoursOf(image);
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size()) + " colours"));
    // A blank or two-tone square is not a drawing.
    QVERIFY(colours.size() >= 4);
    for (QRgb colour : colours)
        QVERIFY2(qAlpha(colour) == 0 || qAlpha(colour) == 255, "partly transparent pixel");
    QVERIFY2(colours.contains(0u), "no transparent background");
}

void IconTest::builtInIconIsTheInstalledFile()
{
    const QImage file = QImage(installedFile).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(Loaded(QStringLiteral("AppIcon")).convertToFormat(QImage::Format_ARGB32), file);
    QCOMPARE(AppIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

QTEST_MAIN(IconTest)
#include "IconTest.moc"
