// Build-time tool: renders the scalable icon into the theme's fixed sizes. The
// 32-pixel size is the classic drawing itself, turned into PNG, since not
// every desktop's image loader still reads XPM.
//
//   tulvo_render_icons SVG XPM OUTDIR SIZE...
//
// writes OUTDIR/SIZE.png for the icon theme, and OUTDIR/SIZE.argb, the same
// pixels as the program holds them (32-bit ARGB, this machine's byte order,
// row after row), for the program to carry: decoding the PNGs at start-up
// cost as much as a tenth of it.
//
//   tulvo_render_icons --ico ICO XPM PNG...
//
// writes the Windows icon file: the classic drawing as the 32 x 32 image in
// 16 colours, as Windows has always read icons, then each PNG as it is, the
// form Windows reads for the larger sizes.

#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kClassicSize = 32;

QImage Render(QSvgRenderer &svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool WriteRaw(const QImage &image, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto rowBytes = static_cast<qint64>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        if (file.write(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes)
            != rowBytes)
            return false;
    }
    return file.flush();
}

void PutLe(QByteArray &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// A 32 x 32 image as a 4-bit device-independent bitmap with its mask: the
// palette, the colour rows and the transparency rows, all bottom-up. Empty
// when the image has more than 15 opaque colours.
QByteArray SixteenColourBitmap(const QImage &image)
{
    const int size = image.width();
    // Black first: where the mask lets the screen through, the colour is
    // XORed onto it, and only black leaves it unchanged.
    QList<QRgb> palette{0xFF000000};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0 && !palette.contains(pixel | 0xFF000000))
                palette.append(pixel | 0xFF000000);
        }
    if (palette.size() > 16)
        return {};

    QByteArray out;
    PutLe(out, 40, 4); // BITMAPINFOHEADER
    PutLe(out, static_cast<std::uint32_t>(size), 4);
    PutLe(out, static_cast<std::uint32_t>(2 * size), 4); // colours, then mask
    PutLe(out, 1, 2);
    PutLe(out, 4, 2);
    PutLe(out, 0, 4);
    const int colourRow = (size * 4 / 8 + 3) / 4 * 4;
    const int maskRow = (size / 8 + 3) / 4 * 4;
    PutLe(out, static_cast<std::uint32_t>(size * (colourRow + maskRow)), 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    PutLe(out, 16, 4);
    PutLe(out, 0, 4);
    for (int i = 0; i < 16; ++i) {
        const QRgb colour = i < palette.size() ? palette.at(i) : 0xFF000000;
        out.append(static_cast<char>(qBlue(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qRed(colour)));
        out.append('\0');
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const auto index = qAlpha(pixel) == 0 ? 0 : palette.indexOf(pixel | 0xFF000000);
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

struct TIconImage
{
    int size;
    int bitsPerPixel;
    QByteArray data;
};

int WriteIco(const QStringList &args)
{
    const QImage classic = QImage(args.at(3)).convertToFormat(QImage::Format_ARGB32);
    if (classic.size() != QSize(kClassicSize, kClassicSize)) {
        std::fprintf(stderr, "the classic drawing is not %d pixels square\n", kClassicSize);
        return 1;
    }
    QList<TIconImage> images{{kClassicSize, 4, SixteenColourBitmap(classic)}};
    if (images.front().data.isEmpty()) {
        std::fputs("the classic drawing has more than 16 colours\n", stderr);
        return 1;
    }
    for (qsizetype i = 4; i < args.size(); ++i) {
        QFile png(args.at(i));
        const QImage image(args.at(i));
        if (image.isNull() || image.width() != image.height() || image.width() > 256
            || !png.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot use %s\n", qPrintable(args.at(i)));
            return 1;
        }
        images.append({image.width(), 32, png.readAll()});
    }

    QByteArray out;
    PutLe(out, 0, 2);
    PutLe(out, 1, 2); // an icon, not a cursor
    PutLe(out, static_cast<std::uint32_t>(images.size()), 2);
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const TIconImage &image : images) {
        const auto side = static_cast<std::uint32_t>(image.size == 256 ? 0 : image.size);
        PutLe(out, side, 1);
        PutLe(out, side, 1);
        PutLe(out, image.bitsPerPixel == 4 ? 16 : 0, 1);
        PutLe(out, 0, 1);
        PutLe(out, 1, 2);
        PutLe(out, static_cast<std::uint32_t>(image.bitsPerPixel), 2);
        PutLe(out, static_cast<std::uint32_t>(image.data.size()), 4);
        PutLe(out, offset, 4);
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const TIconImage &image : images)
        out.append(image.data);

    QFile file(args.at(2));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (argc >= 4 && args.at(1) == QLatin1String("--ico"))
        return WriteIco(args);
    if (argc < 5) {
        std::fputs("usage: tulvo_render_icons SVG XPM OUTDIR SIZE...\n"
                   "       tulvo_render_icons --ico ICO XPM PNG...\n",
            stderr);
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString &out = args.at(3);
    for (qsizetype i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "not a size: %s\n", argv[i]);
            return 2;
        }
        const QImage image = size == kClassicSize
            ? QImage(args.at(2)).convertToFormat(QImage::Format_ARGB32)
            : Render(svg, size);
        const QString path = QStringLiteral("%1/%2").arg(out, args.at(i));
        if (image.size() != QSize(size, size) || !image.save(path + QStringLiteral(".png"), "PNG")
            || !WriteRaw(image, path + QStringLiteral(".argb"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
