#include "platform/DrawingSurface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// A run of logical pixels on one row, both ends included.
struct Span {
    int y;
    int x0;
    int x1;
};

// Bresenham's line, every octant, both end points included. Consecutive pixels on
// one row are joined into a single span.
std::vector<Span> lineSpans(QPoint from, QPoint to)
{
    std::vector<Span> spans;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int err = dx + dy;
    int x = from.x();
    int y = from.y();
    for (;;) {
        if (!spans.empty() && spans.back().y == y)
            spans.back() = {y, std::min(spans.back().x0, x), std::max(spans.back().x1, x)};
        else
            spans.push_back({y, x, x});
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
    return spans;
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

struct DiscSpans {
    std::vector<Span> outline;  // disc pixels with a 4-neighbour outside the disc
    std::vector<Span> inside;   // the rest
};

// A disc symmetric in both axes, 2r + 1 pixels across, split into a one-pixel ring and
// its inside.
DiscSpans discSpans(QPoint centre, int r)
{
    DiscSpans d;
    for (int dy = -r; dy <= r; ++dy) {
        const int w = discHalfWidth(r, dy);
        const int in = std::min({w - 1, discHalfWidth(r, dy - 1), discHalfWidth(r, dy + 1)});
        const int y = centre.y() + dy;
        const int cx = centre.x();
        if (in < 0) {
            d.outline.push_back({y, cx - w, cx + w});
            continue;
        }
        d.outline.push_back({y, cx - w, cx - in - 1});
        d.outline.push_back({y, cx + in + 1, cx + w});
        d.inside.push_back({y, cx - in, cx + in});
    }
    return d;
}

void paintSpans(QPainter &painter, const std::vector<Span> &spans, const QColor &colour)
{
    for (const Span &s : spans)
        painter.fillRect(QRect(QPoint(s.x0, s.y), QPoint(s.x1, s.y)), colour);
}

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

// Paints in logical pixels: the image's device pixel ratio scales every pixel to a
// crisp block. Each drawing replaces the pixels under it.
class SurfacePainter {
public:
    explicit SurfacePainter(QImage &image) : painter_(&image)
    {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
    }
    void spans(const std::vector<Span> &s, const QColor &colour) { paintSpans(painter_, s, colour); }

private:
    QPainter painter_;
};

// Only the part on the surface is reported; drawing wholly off it changes nothing.
void report(const std::function<void(const QRect &)> &changed, QSize logicalSize, const QRect &logical)
{
    const QRect onSurface = logical & QRect(QPoint(0, 0), logicalSize);
    if (changed && !onSurface.isEmpty())
        changed(onSurface);
}

} // namespace

DrawingSurface::DrawingSurface(QSize logicalSize, qreal devicePixelRatio)
    : image_(blankImage(logicalSize, usableRatio(devicePixelRatio))), logicalSize_(logicalSize)
{
}

void DrawingSurface::clear()
{
    image_.fill(Qt::transparent);
    report(changed_, logicalSize_, QRect(QPoint(0, 0), logicalSize_));
}

void DrawingSurface::line(QPoint from, QPoint to, const QColor &colour)
{
    SurfacePainter(image_).spans(lineSpans(from, to), colour);
    current_ = to;
    report(changed_, logicalSize_, spanning(from, to));
}

void DrawingSurface::lineTo(QPoint to, const QColor &colour)
{
    line(current_, to, colour);
}

void DrawingSurface::rectangle(QPoint corner1, QPoint corner2, const QColor &outline)
{
    const QRect r = spanning(corner1, corner2);
    SurfacePainter painter(image_);
    if (fillStyle_ == FillStyle::Solid && r.width() > 2 && r.height() > 2) {
        std::vector<Span> inside;
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            inside.push_back({y, r.left() + 1, r.right() - 1});
        painter.spans(inside, fillColour_);
    }
    std::vector<Span> edges{{r.top(), r.left(), r.right()}, {r.bottom(), r.left(), r.right()}};
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        edges.push_back({y, r.left(), r.left()});
        edges.push_back({y, r.right(), r.right()});
    }
    painter.spans(edges, outline);
    report(changed_, logicalSize_, r);
}

void DrawingSurface::circle(QPoint centre, int radius, const QColor &outline)
{
    if (radius < 0)
        return;
    const DiscSpans disc = discSpans(centre, radius);
    SurfacePainter painter(image_);
    if (fillStyle_ == FillStyle::Solid)
        painter.spans(disc.inside, fillColour_);
    painter.spans(disc.outline, outline);
    report(changed_, logicalSize_, QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius)));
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
    report(changed_, logicalSize_, QRect(QPoint(0, 0), logicalSize_));
}

void DrawingSurface::setChangedHandler(std::function<void(const QRect &)> handler)
{
    changed_ = std::move(handler);
}

} // namespace platform
