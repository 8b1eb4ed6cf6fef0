#include "TDesktopIdentity.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtTest>

// The classic icon is a 32 x 32 picture in at most 16 colours with plain
// on/off transparency; every other size is the same design, and the program,
// the icon theme and the window all show the same pictures.
class IconTest : public QObject
{
    Q_OBJECT

private slots:
    void classicIsSmallPaletteIcon_data();
    void classicIsSmallPaletteIcon();
    void everySizeIsTheSameDesign_data();
    void everySizeIsTheSameDesign();
    void windowIconHasEverySize();
};

namespace {

const QString classicFile = QStringLiteral(TULVO_CLASSIC_ICON);
const QString renderedDir = QStringLiteral(TULVO_RENDERED_ICONS);

QString Rendered(int size)
{
    return renderedDir + QStringLiteral("/%1.png").arg(size);
}

QImage Argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Every fully transparent pixel counts as one colour, whatever its RGB.
QSet<QRgb> ColoursOf(const QImage &image)
{
    const QImage argb = Argb(image);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            colours.insert(qAlpha(pixel) == 0 ? 0U : pixel);
        }
    return colours;
}

// The picture as a desktop would show it at 32 pixels on a white panel.
QImage OnWhiteAt32(const QImage &image)
{
    QImage canvas(32, 32, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, 32, 32), image);
    return canvas;
}

// How far apart two pictures look at a glance: both on white at 32 pixels,
// averaged over 4 x 4 blocks so that a line drawn a pixel to the side or a
// shade of antialiasing does not count, then the mean difference per channel,
// 0-255.
double MeanDifference(const QImage &a, const QImage &b)
{
    const QImage left = OnWhiteAt32(a);
    const QImage right = OnWhiteAt32(b);
    double sum = 0;
    for (int by = 0; by < 32; by += 4)
        for (int bx = 0; bx < 32; bx += 4) {
            int block[3] = {0, 0, 0};
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x) {
                    const QRgb p = left.pixel(x, y);
                    const QRgb q = right.pixel(x, y);
                    block[0] += qRed(p) - qRed(q);
                    block[1] += qGreen(p) - qGreen(q);
                    block[2] += qBlue(p) - qBlue(q);
                }
            for (const int channel : block)
                sum += std::abs(channel) / 16.0;
        }
    return sum / (8.0 * 8.0 * 3.0);
}

} // namespace

void IconTest::classicIsSmallPaletteIcon_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("classic drawing") << QImage(classicFile);
    QTest::newRow("theme's 32-pixel file") << QImage(Rendered(32));
    QTest::newRow("program's icon at 32") << TDesktopIdentity::Icon().pixmap(32, 32).toImage();
}

void IconTest::classicIsSmallPaletteIcon()
{
    QFETCH(QImage, image);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(32, 32));

    const QSet<QRgb> colours = ColoursOf(image);
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size()) + " colours"));
    // A blank or two-tone square is not a drawing.
    QVERIFY(colours.size() >= 4);
    for (const QRgb colour : colours)
        QVERIFY2(qAlpha(colour) == 0 || qAlpha(colour) == 255, "partly transparent pixel");
    QVERIFY2(colours.contains(0U), "no transparent background");
    QCOMPARE(Argb(image), Argb(QImage(classicFile)));
}

void IconTest::everySizeIsTheSameDesign_data()
{
    QTest::addColumn<int>("size");
    for (const int size : TDesktopIdentity::IconSizes())
        QTest::addRow("%d pixels", size) << size;
}

void IconTest::everySizeIsTheSameDesign()
{
    QFETCH(int, size);
    const QImage file(Rendered(size));
    QCOMPARE(file.size(), QSize(size, size));
    // The program shows the theme's own picture at that size, not a scaled one.
    const QImage shown = TDesktopIdentity::Icon().pixmap(size, size).toImage();
    QCOMPARE(Argb(shown), Argb(file));

    // Scaled to 32 on a panel, it looks like the classic drawing. The
    // rendered sizes differ from it by 6 to 13, the smallest most; the
    // 256-pixel picture differs by 26 with its coin painted out, by 30 with
    // its top half painted out, by 49 mirrored and by 66 when blank.
    const double difference = MeanDifference(file, QImage(classicFile));
    QVERIFY2(difference < 16.0, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
    QVERIFY2(qAlpha(Argb(file).pixel(0, size - 1)) == 0, "no transparent corner");
}

void IconTest::windowIconHasEverySize()
{
    QList<QSize> expected;
    for (const int size : TDesktopIdentity::IconSizes())
        expected.append(QSize(size, size));
    QCOMPARE(TDesktopIdentity::Icon().availableSizes(), expected);
}

QTEST_MAIN(IconTest)
#include "IconTest.moc"
