// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A retained picture that the window shows behind all its controls. Coordinates are
// whole logical pixels; lines are one pixel wide, include both end points and are
// drawn without antialiasing.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

namespace platform {

class DrawingSurface {
public:
    enum class FillStyle { Transparent, Solid };

    explicit DrawingSurface(QSize logicalSize, qreal devicePixelRatio = 1.0);

    // Removes everything drawn and reports the area it covered, the bounding rectangle
    // of all drawing since the last clear (nothing when nothing was drawn). The fill
    // state is kept.
    void clear();
    // Line between two points; the current position becomes `to`.
    void line(QPoint from, QPoint to, const QColor &colour);
    // Line from the current position; the current position becomes `to`.
    void lineTo(QPoint to, const QColor &colour);
    // Outline covering both corners, inside painted by the fill state.
    void rectangle(QPoint corner1, QPoint corner2, const QColor &outline);
    // Circle of radius r around centre, inside painted by the fill state.
    void circle(QPoint centre, int radius, const QColor &outline);

    void setFillStyle(FillStyle style);
    void setFillColour(const QColor &colour);
    FillStyle fillStyle() const { return fillStyle_; }
    QColor fillColour() const { return fillColour_; }
    QPoint currentPosition() const { return current_; }

    // The picture at device resolution (transparent where nothing is drawn).
    const QImage &image() const { return image_; }
    // Changes the device pixel ratio, keeping the logical size; clears the picture.
    void setDevicePixelRatio(qreal ratio);
    // Called with the logical rectangle that changed, after every drawing call.
    void setChangedHandler(std::function<void(const QRect &)> handler);

private:
    void report(const QRect &logical);

    QImage image_;
    QSize logicalSize_;
    QPoint current_;
    FillStyle fillStyle_ = FillStyle::Transparent;
    QColor fillColour_ = Qt::black;
    QRect drawn_; // logical, on the surface; empty right after a clear
    std::function<void(const QRect &)> changed_;
};

} // namespace platform
