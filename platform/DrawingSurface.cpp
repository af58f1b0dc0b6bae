// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DrawingSurface.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The rectangle with both points as corners, each included. (QRect::normalized() is
// one pixel short on a side whose corners were given in reverse order.)
QRect spanning(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Bresenham's line, every octant, both end points included. Consecutive pixels are
// joined into runs along the line's longer axis: one rectangle a row for a shallow
// line, one a column for a steep one, so a vertical line is a single rectangle.
std::vector<QRect> lineRuns(QPoint from, QPoint to)
{
    std::vector<QRect> runs;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    const bool steep = -dy > dx;
    int err = dx + dy;
    int x = from.x();
    int y = from.y();
    for (;;) {
        const bool continues =
            !runs.empty() && (steep ? runs.back().left() == x : runs.back().top() == y);
        if (continues) {
            QRect &run = runs.back();
            run.setCoords(std::min(run.left(), x), std::min(run.top(), y), std::max(run.right(), x),
                          std::max(run.bottom(), y));
        } else {
            runs.emplace_back(x, y, 1, 1);
        }
        if (x == to.x() && y == to.y())
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return runs;
}

// Half-width of row dy of a disc of radius r: the pixels with dx² + dy² <= (r + ½)²,
// which for whole numbers is dx² + dy² <= r² + r. -1 for a row outside the disc.
int discHalfWidth(int r, int dy)
{
    if (std::abs(dy) > r)
        return -1;
    int w = r;
    while (w * w + dy * dy > r * r + r)
        --w;
    return w;
}

struct DiscRuns {
    std::vector<QRect> outline;  // disc pixels with a 4-neighbour outside the disc
    std::vector<QRect> inside;   // the rest
};

// The row from x0 to x1 inclusive.
QRect rowRun(int y, int x0, int x1)
{
    return QRect(QPoint(x0, y), QPoint(x1, y));
}

// A disc symmetric in both axes, 2r + 1 pixels across, split into a one-pixel ring and
// its inside.
DiscRuns discRuns(QPoint centre, int r)
{
    DiscRuns d;
    for (int dy = -r; dy <= r; ++dy) {
        const int w = discHalfWidth(r, dy);
        const int in = std::min({w - 1, discHalfWidth(r, dy - 1), discHalfWidth(r, dy + 1)});
        const int y = centre.y() + dy;
        const int cx = centre.x();
        if (in < 0) {
            d.outline.push_back(rowRun(y, cx - w, cx + w));
            continue;
        }
        d.outline.push_back(rowRun(y, cx - w, cx - in - 1));
        d.outline.push_back(rowRun(y, cx + in + 1, cx + w));
        d.inside.push_back(rowRun(y, cx - in, cx + in));
    }
    return d;
}

// The one-pixel outline of r: its top and bottom rows and its two side columns.
std::vector<QRect> outlineRuns(const QRect &r)
{
    std::vector<QRect> edges{rowRun(r.top(), r.left(), r.right()),
                             rowRun(r.bottom(), r.left(), r.right())};
    if (r.height() > 2) {
        edges.push_back(QRect(QPoint(r.left(), r.top() + 1), QPoint(r.left(), r.bottom() - 1)));
        edges.push_back(QRect(QPoint(r.right(), r.top() + 1), QPoint(r.right(), r.bottom() - 1)));
    }
    return edges;
}

// The device pixels of a logical rectangle. Logical pixel v covers the device pixels
// from round(v * ratio) up to round((v + 1) * ratio), so that neighbouring blocks meet
// without a gap or an overlap at any ratio, and a whole ratio gives crisp squares.
QRect deviceBlock(const QRect &logical, qreal ratio)
{
    const auto edge = [ratio](int v) { return qRound(v * ratio); };
    return QRect(QPoint(edge(logical.left()), edge(logical.top())),
                 QPoint(edge(logical.right() + 1) - 1, edge(logical.bottom() + 1) - 1));
}

// Clearing writes far more pixels than all the drawing, and memset writes zeros
// (transparent) several times faster than a loop of single pixels.
void fillRow(QRgb *row, int count, QRgb premultiplied)
{
    if (premultiplied == 0)
        std::memset(row, 0, static_cast<std::size_t>(count) * sizeof(QRgb));
    else
        std::fill_n(row, count, premultiplied);
}

// Sets every pixel of the runs, as far as they lie on the picture, to one colour,
// replacing what was there. The runs are few and the pixels written directly: a
// painter would cost more to set up than the writing itself.
void fillRuns(QImage &image, QSize logicalSize, const std::vector<QRect> &runs, QRgb premultiplied)
{
    const QRect surface(QPoint(0, 0), logicalSize);
    const qreal ratio = image.devicePixelRatio();
    const qsizetype stride = image.bytesPerLine();
    uchar *const bits = image.bits();
    for (const QRect &run : runs) {
        const QRect onSurface = run & surface;
        if (onSurface.isEmpty())
            continue;
        const QRect device = deviceBlock(onSurface, ratio) & image.rect();
        for (int y = device.top(); y <= device.bottom(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(bits + y * stride);
            fillRow(row + device.left(), device.width(), premultiplied);
        }
    }
}

QRgb premultiplied(const QColor &colour)
{
    return qPremultiply(colour.rgba());
}

constexpr QRgb Transparent = 0;

QImage blankImage(QSize logicalSize, qreal ratio)
{
    const QSize device(static_cast<int>(std::ceil(logicalSize.width() * ratio)),
                       static_cast<int>(std::ceil(logicalSize.height() * ratio)));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// A ratio that is not a positive number would give no picture at all.
qreal usableRatio(qreal ratio)
{
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

} // namespace

DrawingSurface::DrawingSurface(QSize logicalSize, qreal devicePixelRatio)
    : image_(blankImage(logicalSize, usableRatio(devicePixelRatio))), logicalSize_(logicalSize)
{
}

// Only the area drawn on since the last clear can hold anything: clearing just that
// keeps both the wipe and the repaint it asks for as small as the drawing.
void DrawingSurface::clear()
{
    if (drawn_.isEmpty())
        return;
    fillRuns(image_, logicalSize_, {drawn_}, Transparent);
    const QRect cleared = std::exchange(drawn_, QRect());
    if (changed_)
        changed_(cleared);
}

void DrawingSurface::line(QPoint from, QPoint to, const QColor &colour)
{
    fillRuns(image_, logicalSize_, lineRuns(from, to), premultiplied(colour));
    current_ = to;
    report(spanning(from, to));
}

void DrawingSurface::lineTo(QPoint to, const QColor &colour)
{
    line(current_, to, colour);
}

void DrawingSurface::rectangle(QPoint corner1, QPoint corner2, const QColor &outline)
{
    const QRect r = spanning(corner1, corner2);
    if (fillStyle_ == FillStyle::Solid && r.width() > 2 && r.height() > 2)
        fillRuns(image_, logicalSize_, {r.adjusted(1, 1, -1, -1)}, premultiplied(fillColour_));
    fillRuns(image_, logicalSize_, outlineRuns(r), premultiplied(outline));
    report(r);
}

void DrawingSurface::circle(QPoint centre, int radius, const QColor &outline)
{
    if (radius < 0)
        return;
    const DiscRuns disc = discRuns(centre, radius);
    if (fillStyle_ == FillStyle::Solid)
        fillRuns(image_, logicalSize_, disc.inside, premultiplied(fillColour_));
    fillRuns(image_, logicalSize_, disc.outline, premultiplied(outline));
    report(QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius)));
}

void DrawingSurface::setFillStyle(FillStyle style)
{
    fillStyle_ = style;
}

void DrawingSurface::setFillColour(const QColor &colour)
{
    fillColour_ = colour;
}

void DrawingSurface::setDevicePixelRatio(qreal ratio)
{
    image_ = blankImage(logicalSize_, usableRatio(ratio));
    drawn_ = QRect();
    if (changed_)
        changed_(QRect(QPoint(0, 0), logicalSize_));
}

void DrawingSurface::setChangedHandler(std::function<void(const QRect &)> handler)
{
    changed_ = std::move(handler);
}

// Only the part on the surface is reported; drawing wholly off it changes nothing.
void DrawingSurface::report(const QRect &logical)
{
    const QRect onSurface = logical & QRect(QPoint(0, 0), logicalSize_);
    if (onSurface.isEmpty())
        return;
    drawn_ |= onSurface;
    if (changed_)
        changed_(onSurface);
}

} // namespace platform
