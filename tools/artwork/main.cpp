// Makes the client's packaged pictures at build time:
//   corvanta-artwork flags <source dir> <output dir> <code>...
//       scales <source dir>/<code>.png to 60 by 45 into <output dir>/<code>.png
//   corvanta-artwork images <output dir>
//       draws bg.png, map.png, app_log.png and circle.png into <output dir>,
//       the last three also at twice the size (map@2x.png, ...)
//   corvanta-artwork icons <output dir>
//       the application icon in the hicolor theme's sizes, as
//       <output dir>/hicolor/<n>x<n>/apps/com.corvanta.corvantavpn.png, and the
//       tray pictures tray-connected.png, tray-disconnected.png and tray-blocked.png
//   corvanta-artwork preview <images dir> <flags dir> <output file>
//       composes a 900 by 600 look at the window's backdrop, for checking by eye
//   corvanta-artwork on-navy <picture> <output file>
//       the picture over the window's navy, at its own size
#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

int fail(const QString &message) {
    std::fprintf(stderr, "corvanta-artwork: %s\n", qPrintable(message));
    return 1;
}

bool save(const QImage &image, const QString &path) {
    return image.save(path, "PNG", 0) || (fail(QStringLiteral("cannot write ") + path), false);
}

int scaleFlags(const QString &sourceDir, const QString &outputDir, const QStringList &codes) {
    if (!QDir().mkpath(outputDir))
        return fail(QStringLiteral("cannot create ") + outputDir);
    for (const auto &code : codes) {
        const QString source = sourceDir + QLatin1Char('/') + code + QStringLiteral(".png");
        QImage flag(source);
        if (flag.isNull())
            return fail(QStringLiteral("cannot read ") + source);
        flag = flag.convertToFormat(QImage::Format_ARGB32)
                   .scaled(60, 45, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!save(flag, outputDir + QLatin1Char('/') + code + QStringLiteral(".png")))
            return 1;
    }
    return 0;
}

int drawImages(const QString &outputDir) {
    if (!QDir().mkpath(outputDir))
        return fail(QStringLiteral("cannot create ") + outputDir);
    const QString dir = outputDir + QLatin1Char('/');
    // Each picture at the size the window draws it, so that it is decoded
    // without scaling, and at twice that size as "@2x" for high-density
    // screens; both come from one drawing. The window's backdrop has one size,
    // half the window's.
    const auto pair = [&](const QImage &large, const QSize &drawn, const QString &name) {
        const QImage atSize = large.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A drawing made at twice the width is kept as it is.
        const QImage twice = large.width() == 2 * drawn.width()
                                 ? large
                                 : large.scaled(drawn * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return save(atSize, dir + name + QStringLiteral(".png")) && save(twice, dir + name + QStringLiteral("@2x.png"));
    };
    const QImage map = artwork::dottedWorldMap();
    const bool ok = save(artwork::backdrop(), dir + QStringLiteral("bg.png"))
                    && pair(map, artwork::mapDrawnSize(map.size()), QStringLiteral("map"))
                    && pair(artwork::shieldLogo(), QSize(100, 100), QStringLiteral("app_log"))
                    && pair(artwork::glowRing(), QSize(180, 180), QStringLiteral("circle"));
    return ok ? 0 : 1;
}

int drawIcons(const QString &outputDir) {
    static const QString name = QStringLiteral("com.corvanta.corvantavpn.png");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(outputDir).arg(size);
        if (!QDir().mkpath(dir))
            return fail(QStringLiteral("cannot create ") + dir);
        if (!save(artwork::appIcon(size), dir + QLatin1Char('/') + name))
            return 1;
    }
    const QString dir = outputDir + QLatin1Char('/');
    const bool ok = save(artwork::trayIcon(true, 64), dir + QStringLiteral("tray-connected.png"))
                    && save(artwork::trayIcon(false, 64), dir + QStringLiteral("tray-disconnected.png"))
                    && save(artwork::trayIconBlocked(64), dir + QStringLiteral("tray-blocked.png"));
    return ok ? 0 : 1;
}

// The wide layout of the logged-in window, without its texts.
int preview(const QString &imagesDir, const QString &flagsDir, const QString &output) {
    const QString dir = imagesDir + QLatin1Char('/');
    const QImage bg(dir + QStringLiteral("bg.png"));
    const QImage map(dir + QStringLiteral("map.png"));
    const QImage logo(dir + QStringLiteral("app_log.png"));
    const QImage ring(dir + QStringLiteral("circle.png"));
    if (bg.isNull() || map.isNull() || logo.isNull() || ring.isNull())
        return fail(QStringLiteral("missing pictures in ") + imagesDir);

    QImage canvas(900, 600, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(0x04, 0x00, 0x23));
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(0.9);
    p.drawImage(QRectF(0, 0, 900, 600), bg);
    p.setOpacity(0.7);
    const double mapWidth = 900 - 100 - 20;
    p.drawImage(QRectF(100, 100, mapWidth, mapWidth * map.height() / map.width()), map);
    p.setOpacity(1.0);

    auto frame = [&](QRectF r) {
        QPainterPath path;
        path.addRoundedRect(r, 15, 15);
        p.fillPath(path, QColor(0x04, 0x00, 0x23, 0x4a));
        p.setPen(QPen(QColor(0x3c, 0x3c, 0x3c, 0xa8), 1));
        p.drawPath(path);
    };
    frame(QRectF(10, 2, 90, 582));
    frame(QRectF(120, 2, 375, 582));
    frame(QRectF(515, 2, 375, 582));

    p.drawImage(QRectF(30, 12, 50, 50), logo);
    p.drawImage(QRectF(612, 120, 180, 180), ring);
    // Clock stand-in and the connect button.
    p.fillRect(QRectF(652, 200, 100, 20), QColor(0x1b, 0xa4, 0xe3));
    QPainterPath button;
    button.addRoundedRect(QRectF(581, 470, 243, 42), 8, 8);
    p.fillPath(button, QColor(0x03, 0x78, 0xad));
    // Logo at its other sizes, one clipped to a circle as the settings page does.
    p.drawImage(QRectF(140, 20, 100, 100), logo);
    p.drawImage(QRectF(260, 30, 80, 80), logo);
    {
        p.save();
        QPainterPath circle;
        circle.addEllipse(QRectF(360, 30, 80, 80));
        p.setClipPath(circle);
        p.drawImage(QRectF(360, 30, 80, 80), logo);
        p.restore();
    }
    // A column of flags as the Locations page draws them, and one at 30 by 30.
    const char *codes[] = {"us", "gb", "de", "fr", "jp", "br", "ch", "np", "za", "kr"};
    double y = 150;
    for (const char *code : codes) {
        const QImage flag(flagsDir + QLatin1Char('/') + QLatin1String(code) + QStringLiteral(".png"));
        if (!flag.isNull())
            p.drawImage(QRectF(140, y, 30, 15), flag);
        y += 28;
    }
    const QImage gb(flagsDir + QStringLiteral("/gb.png"));
    if (!gb.isNull())
        p.drawImage(QRectF(600, 60, 30, 30), gb);
    p.end();
    return save(canvas, output) ? 0 : 1;
}

int onNavy(const QString &input, const QString &output) {
    const QImage picture(input);
    if (picture.isNull())
        return fail(QStringLiteral("cannot read ") + input);
    QImage canvas(picture.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(0x04, 0x00, 0x23));
    QPainter p(&canvas);
    p.drawImage(0, 0, picture);
    p.end();
    return save(canvas, output) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() >= 3 && args[0] == QLatin1String("flags"))
        return scaleFlags(args[1], args[2], args.mid(3));
    if (args.size() == 2 && args[0] == QLatin1String("images"))
        return drawImages(args[1]);
    if (args.size() == 2 && args[0] == QLatin1String("icons"))
        return drawIcons(args[1]);
    if (args.size() == 4 && args[0] == QLatin1String("preview"))
        return preview(args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == QLatin1String("on-navy"))
        return onNavy(args[1], args[2]);
    return fail(QStringLiteral("usage: flags <source dir> <output dir> <code>... | images <output dir> | icons <output dir> | "
                               "preview <images dir> <flags dir> <output file> | on-navy <picture> <output file>"));
}
