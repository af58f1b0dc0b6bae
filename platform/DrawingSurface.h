// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A retained picture that the window shows behind all its controls. Coordinates are
// whole logical pixels; lines are one pixel wide, include both end points and are
// drawn without antialiasing. The pixels are kept at the screen's device resolution.
#include "platform/Geometry.h"
#include "platform/Palette.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class DrawingSurface {
public:
    enum class FillStyle { Transparent, Solid };

    explicit DrawingSurface(Size logicalSize, double devicePixelRatio = 1.0);

    // Removes everything drawn and reports the area it covered, the bounding rectangle
    // of all drawing since the last clear (nothing when nothing was drawn). The fill
    // state is kept.
    void clear();
    // Line between two points; the current position becomes `to`.
    void line(Point from, Point to, Rgb colour);
    // Line from the current position; the current position becomes `to`.
    void lineTo(Point to, Rgb colour);
    // Outline covering both corners, inside painted by the fill state.
    void rectangle(Point corner1, Point corner2, Rgb outline);
    // Circle of radius r around centre, inside painted by the fill state.
    void circle(Point centre, int radius, Rgb outline);

    void setFillStyle(FillStyle style);
    void setFillColour(Rgb colour);
    FillStyle fillStyle() const { return fillStyle_; }
    Rgb fillColour() const { return fillColour_; }
    Point currentPosition() const { return current_; }
    // Where anything may be drawn: the logical bounding rectangle of all drawing since
    // the last clear (empty right after one). Every pixel outside it is transparent.
    Rect drawnArea() const { return drawn_; }

    Size logicalSize() const { return logicalSize_; }
    // The picture at device resolution, row after row from the top, each pixel a
    // premultiplied 0xAARRGGBB word (0 where nothing is drawn): the layout of Qt's
    // Format_ARGB32_Premultiplied, rows of pixelWidth() words without padding.
    const std::uint32_t *pixels() const { return pixels_.get(); }
    int pixelWidth() const { return pixelSize_.width; }
    int pixelHeight() const { return pixelSize_.height; }
    // The device pixel at (x, y); 0 outside the picture.
    std::uint32_t pixel(int x, int y) const;
    double devicePixelRatio() const { return ratio_; }
    // Changes the device pixel ratio, keeping the logical size; clears the picture.
    void setDevicePixelRatio(double ratio);
    // Called with the logical rectangle that changed, after every drawing call.
    void setChangedHandler(std::function<void(const Rect &logical)> handler);

private:
    void report(const Rect &logical);
    void fillRuns(const std::vector<Rect> &runs, std::uint32_t premultiplied);

    Size logicalSize_;
    double ratio_ = 1.0;
    Size pixelSize_;
    struct FreePixels {
        void operator()(std::uint32_t *pixels) const { std::free(pixels); }
    };
    std::unique_ptr<std::uint32_t[], FreePixels> pixels_;
    Point current_;
    FillStyle fillStyle_ = FillStyle::Transparent;
    Rgb fillColour_ = 0x000000;
    Rect drawn_; // logical, on the surface; empty right after a clear
    std::function<void(const Rect &)> changed_;
};

} // namespace platform
