/*
 * Paints the client's pictures from constants and returns each as a finished image, with no state
 * kept between calls. The backdrop and the ring are computed pixel by pixel: colours stay in
 * floating point until channel() rounds them to bytes. The map and the shield are painted with
 * QPainter, and blurred() supplies their soft halos from separate layers. The shield is the base
 * of the application icon and of the tray pictures, and the blocked tray picture builds on the
 * disconnected one, so a change to the shield's outline or colours reaches them all.
 */
#include "pictures.h"

#include "world_outline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

// Channels run from 0 to 255 but stay fractional, so that several mixes in a row lose nothing to
// rounding.
struct Rgb {
    double r, g, b;
};

// Gives a at t = 0 and b at t = 1. t is not clamped, so callers keep it within that range.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Splits 0xRRGGBB into channels and ignores higher bits: 0x160b4f gives 22, 11, 79.
Rgb hex(unsigned value) {
    return {double((value >> 16) & 0xff), double((value >> 8) & 0xff), double(value & 0xff)};
}

// Returns 0 up to edge0 and 1 from edge1 on, with a slope that is flat at both ends, so fades have
// no visible start or stop. The edges must differ, as their difference is the divisor.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// 4x4 ordered dither threshold in [-0.5, 0.5): hides banding in dark
// gradients and still compresses well.
double ditherAt(int x, int y) {
    // Holds 0 to 15 once each, so the thresholds run from -0.46875 to 0.46875 and average zero:
    // dithering leaves the mean brightness alone. The masks repeat the table every four pixels.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (bayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
}

// Rounds to the nearest byte when dither is 0. With ditherAt() the share of pixels rounded up
// follows the fraction: 10.25 becomes 11 in 4 of 16 pixels and 10 in the others.
int channel(double value, double dither) {
    return std::clamp(int(std::floor(value + 0.5 + dither)), 0, 255);
}

// Writes a premultiplied pixel from a straight colour and an opacity in [0, 1].
void putPixel(QImage &image, int x, int y, Rgb colour, double alpha) {
    // The ring's layers add up to more than 1 on its bright line, so the clamp is needed here.
    alpha = std::clamp(alpha, 0.0, 1.0);
    const int a = channel(alpha * 255, 0);
    // Scaling by the rounded alpha, not the exact one, keeps colour and stored opacity consistent:
    // white at 0.5 gives a = 128 and channels of 128. The std::min calls then hold the
    // premultiplied rule that no channel exceeds alpha.
    const double scale = a / 255.0;
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    line[x] = qRgba(std::min(a, channel(colour.r * scale, 0)), std::min(a, channel(colour.g * scale, 0)),
                    std::min(a, channel(colour.b * scale, 0)), a);
}

// Separable box blur, three passes approximate a Gaussian of the given radius.
QImage blurred(const QImage &source, int radius) {
    // Averaging premultiplied pixels weights each colour by its opacity, so transparent
    // surroundings do not darken the edges.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    std::vector<int> acc(4);
    // Blurs along rows or columns; at(i) hides the direction by returning the i-th pixel of the
    // current line.
    auto pass = [&](bool horizontal) {
        const int lines = horizontal ? h : w;
        const int length = horizontal ? w : h;
        // A copy of the line, because results are written back in place while the window still
        // needs the original values behind it.
        std::vector<QRgb> buffer(length);
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> QRgb & {
                return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(l))[i]
                                  : reinterpret_cast<QRgb *>(image.scanLine(i))[l];
            };
            for (int i = 0; i < length; ++i)
                buffer[i] = at(i);
            long sums[4] = {0, 0, 0, 0};
            // Pixels beyond the border count as transparent: they add nothing, yet the divisor
            // stays the full span, so the blur fades towards the edges.
            auto add = [&](int i, int sign) {
                if (i < 0 || i >= length)
                    return;
                const QRgb p = buffer[i];
                sums[0] += sign * qRed(p);
                sums[1] += sign * qGreen(p);
                sums[2] += sign * qBlue(p);
                sums[3] += sign * qAlpha(p);
            };
            // Fills the window for pixel 0; from there on it only slides.
            for (int i = -radius; i <= radius; ++i)
                add(i, 1);
            const int span = 2 * radius + 1;
            for (int i = 0; i < length; ++i) {
                // Truncating all four sums by the same divisor cannot lift a colour above its
                // alpha, so the result stays validly premultiplied.
                at(i) = qRgba(int(sums[0] / span), int(sums[1] / span), int(sums[2] / span),
                              int(sums[3] / span));
                // Drops the pixel leaving the window and takes in the one entering it, so the cost
                // per pixel does not grow with the radius.
                add(i - radius, -1);
                add(i + radius + 1, 1);
            }
        }
    };
    // Each round spreads by the radius, so a shape reaches out by up to three times as much: 15
    // pixels for a radius of 5.
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
    return image;
}

} // namespace

QImage backdrop(QSize size) {
    const int w = size.width();
    const int h = size.height();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const Rgb navy = hex(0x040023);
    const Rgb indigo = hex(0x160b4f);
    const Rgb glowBlue = hex(0x2c3fc4);
    const Rgb glowTeal = hex(0x0b6fa6);
    const Rgb glowViolet = hex(0x4a2a9c);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Positions are fractions of the picture, so the composition stays the same at other
            // sizes.
            const double u = x / double(w);
            const double v = y / double(h);
            // Diagonal base: navy at the top left, indigo towards the bottom right.
            Rgb c = mix(navy, indigo, smoothstep(-0.1, 1.25, 0.55 * u + 0.75 * v));
            // Mixes a Gaussian spot into c. Distances are in picture heights; the factor 1.5 makes
            // the spot round in a picture of three to two. At one radius from the centre about 11%
            // of the strength is left. Each call works on the result of the one before, so their
            // order affects the colour.
            auto glow = [&](double cx, double cy, double radius, Rgb colour, double strength) {
                const double dx = (u - cx) * 1.5;
                const double dy = v - cy;
                const double d = std::sqrt(dx * dx + dy * dy) / radius;
                const double t = strength * std::exp(-d * d * 2.2);
                c = mix(c, colour, t);
            };
            glow(0.78, 0.38, 0.62, glowBlue, 0.38);  // behind the connection panel
            glow(0.12, 1.02, 0.55, glowTeal, 0.26);  // low on the left
            glow(0.45, -0.05, 0.45, glowViolet, 0.16); // faint at the top
            // Gentle vignette.
            const double ex = u - 0.5;
            const double ey = v - 0.5;
            // Full brightness up to 0.25 from the centre; the top left corner, at 0.707, keeps
            // about 66%.
            const double vignette = 1.0 - 0.35 * smoothstep(0.25, 0.75, std::sqrt(ex * ex + ey * ey));
            c = {c.r * vignette, c.g * vignette, c.b * vignette};
            // One threshold serves all three channels, so the dither varies mostly in brightness
            // and not in hue.
            const double d = ditherAt(x, y);
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] =
                qRgb(channel(c.r, d), channel(c.g, d), channel(c.b, d));
        }
    }
    // Each pixel is opaque, so the alpha channel can go.
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage dottedWorldMap() {
    // Miller projection between 80 degrees north and 58 south: no Antarctica,
    // and close to two to one.
    const auto miller = [](double latitude) {
        const double phi = latitude * std::numbers::pi / 180.0;
        return 1.25 * std::log(std::tan(std::numbers::pi / 4 + 0.4 * phi));
    };
    const double top = miller(80);
    const double bottom = miller(-58);
    const int w = 1560;
    // The full circle of longitude is 2π wide in projection units, so the height must use the same
    // scale or the land would be stretched: 1560 * 2.978 / 6.283 gives 739.
    const int h = int(std::lround(w * (top - bottom) / (2 * std::numbers::pi)));
    // Takes longitude as x and latitude as y, in degrees. Longitude -180 falls on x = 0 and
    // latitude 80 on y = 0.
    const auto project = [&](QPointF lonLat) {
        return QPointF((lonLat.x() + 180.0) / 360.0 * w, (top - miller(lonLat.y())) / (top - bottom) * h);
    };

    // Land as a grey-scale coverage mask.
    QImage mask(w, h, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        auto fill = [&](const std::vector<std::vector<QPointF>> &outlines, QColor colour) {
            painter.setBrush(colour);
            for (const auto &outline : outlines) {
                QPolygonF polygon;
                for (const auto &corner : outline)
                    polygon << project(corner);
                // Winding fill keeps an outline solid where it overlaps itself; the odd-even rule
                // could leave holes there.
                painter.drawPolygon(polygon, Qt::WindingFill);
            }
        };
        fill(landOutlines(), Qt::white);
        // Water must come after land, since it cuts lakes and inland seas out of the white.
        fill(waterOutlines(), Qt::black);
    }

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Dots sit at 5, 16, 27 and so on. The loops below sample each 11-pixel cell at every second
    // pixel, six by six.
    const int step = 11;
    const double dotRadius = 2.3;
    const QColor dot(205, 228, 255);
    for (int gy = step / 2; gy < h; gy += step) {
        for (int gx = step / 2; gx < w; gx += step) {
            // Share of land in the cell around the dot.
            int covered = 0;
            int samples = 0;
            for (int sy = gy - step / 2; sy <= gy + step / 2; sy += 2) {
                for (int sx = gx - step / 2; sx <= gx + step / 2; sx += 2) {
                    // The last column's cell reaches past the right edge. Skipped samples are not
                    // counted, so coverage there is an average over what lies inside.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                        continue;
                    ++samples;
                    covered += mask.constScanLine(sy)[sx];
                }
            }
            const double share = samples ? covered / (255.0 * samples) : 0.0;
            // Cells with little land get no dot. The opacity below also starts from zero at 0.3,
            // so coastal dots fade in instead of popping up: a share of 0.5 gives half strength.
            if (share < 0.3)
                continue;
            // Brighter towards the middle, quieter at the edges.
            const double ex = (gx - w / 2.0) / (w / 2.0);
            const double ey = (gy - h / 2.0) / (h / 2.0);
            const double fade = 1.0 - 0.45 * smoothstep(0.3, 1.1, std::sqrt(ex * ex + ey * ey * 0.6));
            QColor colour = dot;
            colour.setAlphaF(float(std::clamp(0.62 * fade * smoothstep(0.3, 0.7, share), 0.0, 1.0)));
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(gx, gy), dotRadius, dotRadius);
        }
    }

    // A few glowing points where servers might be.
    const QPointF places[] = {{-74, 40.7}, {-122.4, 37.8}, {-0.1, 51.5}, {8.7, 50.1},
                              {103.8, 1.35}, {139.7, 35.7}, {151.2, -33.9}, {-46.6, -23.5},
                              {55.3, 25.2}, {18.4, -33.9}};
    // The halos need a layer of their own, as blurring the picture itself would smear the land
    // dots.
    QImage glowLayer(w, h, QImage::Format_ARGB32_Premultiplied);
    glowLayer.fill(Qt::transparent);
    {
        QPainter glowPainter(&glowLayer);
        glowPainter.setRenderHint(QPainter::Antialiasing);
        glowPainter.setPen(Qt::NoPen);
        glowPainter.setBrush(QColor(80, 200, 255, 190));
        for (const auto &place : places)
            glowPainter.drawEllipse(project(place), 9.0, 9.0);
    }
    // Halos go down first, so that the sharp points drawn next stay crisp on top.
    painter.drawImage(0, 0, blurred(glowLayer, 5));
    for (const auto &place : places) {
        painter.setBrush(QColor(150, 230, 255, 235));
        painter.drawEllipse(project(place), 3.6, 3.6);
    }
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

// Keeps the drawing's proportions at a width of 780: 1560 by 739 becomes 780 by 370. The drawing's
// width must not be zero.
QSize mapDrawnSize(QSize drawing) {
    const int width = 780;
    return QSize(width, int(std::lround(double(width) * drawing.height() / drawing.width())));
}

QImage shieldLogo() {
    const int size = 256;
    const double s = size;
    const QPointF c(s / 2, s / 2 + 2);
    // Shield coordinates are fractions of the picture's size measured from its centre, which sits
    // 2 pixels low: p(0, -0.42) is (128, 22.48).
    auto p = [&](double x, double y) { return QPointF(c.x() + x * s, c.y() + y * s); };

    QPainterPath shield;
    // Runs from the top point down the left side to the tip and back up the right. The right side
    // repeats the left with x negated, so change both together to keep it symmetrical.
    shield.moveTo(p(0, -0.42));
    shield.cubicTo(p(-0.09, -0.36), p(-0.20, -0.32), p(-0.31, -0.31));
    shield.cubicTo(p(-0.32, -0.20), p(-0.32, -0.06), p(-0.31, 0.03));
    shield.cubicTo(p(-0.29, 0.24), p(-0.14, 0.36), p(0, 0.44));
    shield.cubicTo(p(0.14, 0.36), p(0.29, 0.24), p(0.31, 0.03));
    shield.cubicTo(p(0.32, -0.06), p(0.32, -0.20), p(0.31, -0.31));
    shield.cubicTo(p(0.20, -0.32), p(0.09, -0.36), p(0, -0.42));
    shield.closeSubpath();
    // Rounded corners: the outline grown by a round-joined stroke.
    QPainterPathStroker stroker;
    // Half of the stroke lies outside the outline, so body is 5 pixels larger than shield all
    // round.
    stroker.setWidth(10);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath body = shield.united(stroker.createStroke(shield)).simplified();

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    // Soft cyan halo behind the shield.
    {
        QImage halo(size, size, QImage::Format_ARGB32_Premultiplied);
        halo.fill(Qt::transparent);
        QPainter painter(&halo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(body, QColor(40, 190, 255, 150));
        painter.end();
        // This painter ends with the block, before the next one opens on the same image; an image
        // takes only one active painter.
        QPainter onto(&image);
        onto.drawImage(0, 0, blurred(halo, 6));
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(p(-0.3, -0.42), p(0.3, 0.44));
    fill.setColorAt(0.0, QColor(0x6a, 0xec, 0xff));
    fill.setColorAt(0.45, QColor(0x1b, 0xa4, 0xe3));
    fill.setColorAt(1.0, QColor(0x2a, 0x3c, 0xcf));
    painter.fillPath(body, fill);

    // Gloss on the left half.
    {
        painter.save();
        // The gloss is a plain rectangle, so without the clip it would also tint the transparent
        // area. Save and restore keep the clip from the later steps.
        painter.setClipPath(body);
        QPainterPath left;
        left.addRect(QRectF(0, 0, c.x(), s));
        QLinearGradient gloss(p(-0.32, -0.4), p(0.0, 0.3));
        gloss.setColorAt(0.0, QColor(255, 255, 255, 70));
        gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.fillPath(left, gloss);
        painter.restore();
    }

    // Inner rim.
    {
        // The calls apply to a point in reverse: centre to the origin, shrink to 80%, then back,
        // 2.56 pixels higher. Mapping the path instead of scaling the painter leaves the pen 3
        // pixels wide.
        QTransform inner;
        inner.translate(c.x(), c.y() - 0.01 * s);
        inner.scale(0.80, 0.80);
        inner.translate(-c.x(), -c.y());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 90), 3.0));
        painter.drawPath(inner.map(shield));
    }

    // Keyhole, with a soft shadow beneath it.
    QPainterPath keyhole;
    keyhole.addEllipse(p(0, -0.06), 0.085 * s, 0.085 * s);
    QPainterPath slot;
    slot.moveTo(p(-0.036, -0.03));
    slot.lineTo(p(0.036, -0.03));
    slot.lineTo(p(0.062, 0.175));
    slot.quadTo(p(0.062, 0.19), p(0.048, 0.19));
    slot.lineTo(p(-0.048, 0.19));
    slot.quadTo(p(-0.062, 0.19), p(-0.062, 0.175));
    slot.closeSubpath();
    // The slot begins inside the circle, so the union is one shape and its translucent fill is not
    // laid twice where they overlap.
    keyhole = keyhole.united(slot);
    {
        QImage shadow(size, size, QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        QPainter shadowPainter(&shadow);
        shadowPainter.setRenderHint(QPainter::Antialiasing);
        // Drops the shadow 4 pixels below the keyhole.
        shadowPainter.translate(0, 4);
        shadowPainter.fillPath(keyhole, QColor(4, 0, 35, 140));
        shadowPainter.end();
        painter.save();
        painter.setClipPath(body);
        painter.drawImage(0, 0, blurred(shadow, 3));
        painter.restore();
    }
    painter.fillPath(keyhole, QColor(255, 255, 255, 245));
    painter.end();
    return image;
}

QImage glowRing() {
    const int size = 360;
    const double centre = size / 2.0;
    const double radius = 142;
    const double innerRadius = 124;
    const Rgb cyan = hex(0x6dd0fd);
    const Rgb blue = hex(0x1b6be3);
    const Rgb white = {255, 255, 255};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measures from pixel centres, so the ring is symmetrical about the middle of the
            // picture.
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            const double r = std::sqrt(dx * dx + dy * dy);
            // y grows downwards, so negative angles are in the upper half; the hue below peaks at
            // -2.3 radians, the upper left.
            const double angle = std::atan2(dy, dx);
            const double d = r - radius;
            // Hue runs from cyan at the top left to blue at the bottom right.
            const double hue = 0.5 + 0.5 * std::cos(angle + 2.3);
            Rgb colour = mix(blue, cyan, hue);
            // A brighter arc over the upper left quarter.
            const double arc = std::max(0.0, std::cos(angle + 2.0));
            // Three Gaussians around the same circle: a bright line, a glow and a wide spill.
            // Seven pixels off the line, outside the brighter arc, they add up to an opacity of
            // about 0.36.
            const double core = std::exp(-(d * d) / (2 * 2.0 * 2.0));
            const double halo = std::exp(-(d * d) / (2 * 7.0 * 7.0));
            const double wide = std::exp(-(d * d) / (2 * 16.0 * 16.0));
            double alpha = core * (0.85 + 0.15 * arc) + halo * (0.35 + 0.25 * arc) + wide * 0.16;
            colour = mix(colour, white, core * (0.35 + 0.4 * arc));
            // Thin inner ring with ticks.
            const double di = r - innerRadius;
            double inner = std::exp(-(di * di) / (2 * 0.8 * 0.8)) * 0.32;
            // Divides the circle into 72 steps of 5 degrees. Adding 72 keeps the argument
            // positive, as fmod would otherwise return negative phases. A phase below 0.18 makes a
            // tick 0.9 degrees wide, about 2 pixels here.
            const double tickPhase = std::fmod(angle / (2 * std::numbers::pi) * 72.0 + 72.0, 1.0);
            if (r > 130 && r < 135 && tickPhase < 0.18)
                inner = std::max(inner, 0.22 * smoothstep(130, 131, r) * (1 - smoothstep(134, 135, r)));
            // All light is summed before the edge fade. At radius 179 the wide spill alone would
            // still leave an alpha of about 3 of 255, enough to cut off squarely at the border.
            alpha += inner;
            // Nothing may reach the picture's edge.
            alpha *= 1.0 - smoothstep(centre - 14, centre - 1, r);
            putPixel(image, x, y, colour, alpha);
        }
    }
    return image;
}

QImage appIcon(int size) {
    // Drawn large once, then scaled, so that every size has the same shape.
    constexpr int big = 512;
    QImage image(big, big, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(24, 24, big - 48, big - 48), 96, 96);
    QLinearGradient navy(QPointF(0, 0), QPointF(big, big));
    navy.setColorAt(0.0, QColor(0x1a, 0x10, 0x5a));
    navy.setColorAt(1.0, QColor(0x04, 0x00, 0x23));
    painter.fillPath(tile, navy);
    // The shield is enlarged here from 256 to 400 pixels, which is why the painter needs smooth
    // scaling.
    painter.drawImage(QRectF(56, 56, big - 112, big - 112), shieldLogo());
    painter.end();
    return size == big ? image : image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage trayIcon(bool connected, int size) {
    QImage shield = shieldLogo().scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!connected) {
        // Straight alpha lets the grey be taken from the pixel's own colour; alpha is written back
        // unchanged, so the shield keeps its soft outline.
        shield = shield.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shield.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(shield.scanLine(y));
            for (int x = 0; x < shield.width(); ++x) {
                const int grey = qGray(line[x]);
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
            }
        }
        return shield.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QPainter painter(&shield);
    painter.setRenderHint(QPainter::Antialiasing);
    // Measures are fractions of size, so the dot keeps its place at other sizes: at 64 it is 26.88
    // wide and starts at 35.84. The navy outline sets it off from the shield.
    const double d = size * 0.42;
    const QRectF dot(size - d - size * 0.02, size - d - size * 0.02, d, d);
    painter.setPen(QPen(QColor(0x04, 0x00, 0x23), size * 0.06));
    painter.setBrush(QColor(0x2e, 0xcc, 0x71));
    painter.drawEllipse(dot);
    painter.end();
    return shield;
}

QImage trayIconBlocked(int size) {
    QImage shield = trayIcon(false, size);
    QPainter painter(&shield);
    painter.setRenderHint(QPainter::Antialiasing);
    const double d = size * 0.42;
    // Same place and diameter as the dot in trayIcon(); change them together, or the badge would
    // jump between states.
    const QRectF dot(size - d - size * 0.02, size - d - size * 0.02, d, d);
    painter.setPen(QPen(QColor(0x04, 0x00, 0x23), size * 0.06));
    painter.setBrush(QColor(0xe5, 0x39, 0x35));
    painter.drawEllipse(dot);
    // A white bar: "no entry".
    const double bar = d * 0.55;
    // Without this the bar would get the dot's navy outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Centred on the dot: at size 64 the bar is about 14.8 wide and 4.8 high.
    painter.drawRoundedRect(QRectF(dot.center().x() - bar / 2, dot.center().y() - d * 0.09, bar, d * 0.18), d * 0.05, d * 0.05);
    painter.end();
    return shield;
}

} // namespace artwork
