// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {

// Bresenham's line, every octant, both end points included. Consecutive pixels are
// joined into runs along the line's longer axis: one rectangle a row for a shallow
// line, one a column for a steep one, so a vertical line is a single rectangle.
std::vector<Rect> lineRuns(Point from, Point to)
{
    std::vector<Rect> runs;
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    const bool steep = -dy > dx;
    int err = dx + dy;
    int x = from.x;
    int y = from.y;
    for (;;) {
        const bool continues = !runs.empty() && (steep ? runs.back().left == x : runs.back().top == y);
        if (continues)
            runs.back() = runs.back().united({x, y, x, y});
        else
            runs.push_back({x, y, x, y});
        if (x == to.x && y == to.y)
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
    std::vector<Rect> outline;  // disc pixels with a 4-neighbour outside the disc
    std::vector<Rect> inside;   // the rest
};

// The row from x0 to x1 inclusive.
Rect rowRun(int y, int x0, int x1)
{
    return {x0, y, x1, y};
}

// A disc symmetric in both axes, 2r + 1 pixels across, split into a one-pixel ring and
// its inside.
DiscRuns discRuns(Point centre, int r)
{
    DiscRuns d;
    for (int dy = -r; dy <= r; ++dy) {
        const int w = discHalfWidth(r, dy);
        const int in = std::min({w - 1, discHalfWidth(r, dy - 1), discHalfWidth(r, dy + 1)});
        const int y = centre.y + dy;
        const int cx = centre.x;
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
std::vector<Rect> outlineRuns(const Rect &r)
{
    std::vector<Rect> edges{rowRun(r.top, r.left, r.right), rowRun(r.bottom, r.left, r.right)};
    if (r.height() > 2) {
        edges.push_back({r.left, r.top + 1, r.left, r.bottom - 1});
        edges.push_back({r.right, r.top + 1, r.right, r.bottom - 1});
    }
    return edges;
}

// The device pixels of a logical rectangle. Logical pixel v covers the device pixels
// from round(v * ratio) up to round((v + 1) * ratio), so that neighbouring blocks meet
// without a gap or an overlap at any ratio, and a whole ratio gives crisp squares.
// Places on the surface are never negative; halves round up.
Rect deviceBlock(const Rect &logical, double ratio)
{
    const auto edge = [ratio](int v) { return static_cast<int>(v * ratio + 0.5); };
    return {edge(logical.left), edge(logical.top), edge(logical.right + 1) - 1, edge(logical.bottom + 1) - 1};
}

// Every colour is opaque, so its premultiplied word is the colour with full alpha.
constexpr std::uint32_t OpaqueAlpha = 0xFF000000u;
constexpr std::uint32_t Transparent = 0;

std::uint32_t premultiplied(Rgb colour)
{
    return OpaqueAlpha | (colour & 0xFFFFFFu);
}

// Clearing writes far more pixels than all the drawing, and memset writes zeros
// (transparent) several times faster than a loop of single pixels.
void fillRow(std::uint32_t *row, int count, std::uint32_t word)
{
    if (word == Transparent)
        std::memset(row, 0, static_cast<std::size_t>(count) * sizeof *row);
    else
        std::fill_n(row, count, word);
}

// A ratio that is not a positive number would give no picture at all.
double usableRatio(double ratio)
{
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

Size deviceSize(Size logical, double ratio)
{
    return {static_cast<int>(std::ceil(logical.width * ratio)),
            static_cast<int>(std::ceil(logical.height * ratio))};
}

} // namespace

DrawingSurface::DrawingSurface(Size logicalSize, double devicePixelRatio)
    : logicalSize_(logicalSize)
{
    setDevicePixelRatio(devicePixelRatio);
}

// Sets every pixel of the runs, as far as they lie on the picture, to one word,
// replacing what was there. The runs are few and the pixels written directly.
void DrawingSurface::fillRuns(const std::vector<Rect> &runs, std::uint32_t word)
{
    const Rect surface = Rect::sized({0, 0}, logicalSize_);
    const Rect device = Rect::sized({0, 0}, pixelSize_);
    for (const Rect &run : runs) {
        const Rect onSurface = run.intersected(surface);
        if (onSurface.isEmpty())
            continue;
        const Rect block = deviceBlock(onSurface, ratio_).intersected(device);
        for (int y = block.top; y <= block.bottom; ++y) {
            std::uint32_t *row = pixels_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelSize_.width);
            fillRow(row + block.left, block.width(), word);
        }
    }
}

// Only the area drawn on since the last clear can hold anything: clearing just that
// keeps both the wipe and the repaint it asks for as small as the drawing.
void DrawingSurface::clear()
{
    if (drawn_.isEmpty())
        return;
    fillRuns({drawn_}, Transparent);
    const Rect cleared = std::exchange(drawn_, Rect{});
    if (changed_)
        changed_(cleared);
}

void DrawingSurface::line(Point from, Point to, Rgb colour)
{
    fillRuns(lineRuns(from, to), premultiplied(colour));
    current_ = to;
    report(Rect::spanning(from, to));
}

void DrawingSurface::lineTo(Point to, Rgb colour)
{
    line(current_, to, colour);
}

void DrawingSurface::rectangle(Point corner1, Point corner2, Rgb outline)
{
    const Rect r = Rect::spanning(corner1, corner2);
    if (fillStyle_ == FillStyle::Solid && r.width() > 2 && r.height() > 2)
        fillRuns({{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}}, premultiplied(fillColour_));
    fillRuns(outlineRuns(r), premultiplied(outline));
    report(r);
}

void DrawingSurface::circle(Point centre, int radius, Rgb outline)
{
    if (radius < 0)
        return;
    const DiscRuns disc = discRuns(centre, radius);
    if (fillStyle_ == FillStyle::Solid)
        fillRuns(disc.inside, premultiplied(fillColour_));
    fillRuns(disc.outline, premultiplied(outline));
    report({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

void DrawingSurface::setFillStyle(FillStyle style)
{
    fillStyle_ = style;
}

void DrawingSurface::setFillColour(Rgb colour)
{
    fillColour_ = colour;
}

std::uint32_t DrawingSurface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= pixelSize_.width || y >= pixelSize_.height)
        return Transparent;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelSize_.width)
                   + static_cast<std::size_t>(x)];
}

void DrawingSurface::setDevicePixelRatio(double ratio)
{
    ratio_ = usableRatio(ratio);
    pixelSize_ = deviceSize(logicalSize_, ratio_);
    // Zeroed pages straight from the system, which nothing touches until it is drawn
    // on: the picture covers the whole window and is mostly empty.
    static_assert(Transparent == 0);
    const std::size_t count = static_cast<std::size_t>(pixelSize_.width) * static_cast<std::size_t>(pixelSize_.height);
    pixels_.reset(static_cast<std::uint32_t *>(std::calloc(std::max<std::size_t>(count, 1), sizeof(std::uint32_t))));
    if (!pixels_)
        throw std::bad_alloc();
    drawn_ = Rect{};
    if (changed_)
        changed_(Rect::sized({0, 0}, logicalSize_));
}

void DrawingSurface::setChangedHandler(std::function<void(const Rect &logical)> handler)
{
    changed_ = std::move(handler);
}

// Only the part on the surface is reported; drawing wholly off it changes nothing.
void DrawingSurface::report(const Rect &logical)
{
    const Rect onSurface = logical.intersected(Rect::sized({0, 0}, logicalSize_));
    if (onSurface.isEmpty())
        return;
    drawn_ = drawn_.united(onSurface);
    if (changed_)
        changed_(onSurface);
}

} // namespace platform
