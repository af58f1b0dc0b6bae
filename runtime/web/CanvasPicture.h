// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's picture on the page's canvas: every change of the surface is handed to
// the page's picture (web/picture.js) at once, the changed rectangle alone, at the
// surface's device pixels.
#include "platform/DrawingSurface.h"

#include <cstdint>
#include <vector>

namespace web {

class CanvasPicture {
public:
    // Sizes the canvas to the surface's device pixels and follows its changes.
    explicit CanvasPicture(platform::DrawingSurface &surface);
    CanvasPicture(const CanvasPicture &) = delete;
    CanvasPicture &operator=(const CanvasPicture &) = delete;

private:
    void put(const platform::Rect &logical);

    platform::DrawingSurface &surface_;
    std::vector<std::uint8_t> rgba_; // one changed rectangle, straight (not premultiplied) RGBA
};

// The device pixels that hold the logical rectangle at `ratio`, clipped to the picture.
platform::Rect devicePixelsOf(const platform::Rect &logical, double ratio, int pixelWidth,
                              int pixelHeight);

} // namespace web
