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

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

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

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fputs("usage: tulvo_render_icons SVG XPM OUTDIR SIZE...\n", stderr);
        return 2;
    }
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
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
