// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasPicture.h"

#include <cmath>
#include <emscripten/em_js.h>

namespace {

// The page's picture (web/picture.js) takes the surface's pixels.
EM_JS(void, canvasSize, (int width, int height), {
    Module.picture.start(width, height);
});

// The first array is a view of the program's memory; the second copies it. The page's picture
// therefore keeps its pixels when rgba_ is refilled by the next change.
EM_JS(void, canvasPut, (const std::uint8_t *rgba, int x, int y, int width, int height), {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.picture.put(new Uint8ClampedArray(pixels), x, y, width, height);
});

} // namespace

namespace web {

// Rounds outwards, so a device pixel partly covered is included. Edges are inclusive, hence the +
// 1 before scaling and the - 1 after: columns 1 to 2 at ratio 1.5 span 1.5 to 4.5 and give 1 to 4.
platform::Rect devicePixelsOf(const platform::Rect &logical, double ratio, int pixelWidth,
                              int pixelHeight)
{
    // Rounding could give an empty rectangle a pixel: left 1, right 0 at ratio 1.5 would become 1
    // to 1.
    if (logical.isEmpty())
        return {};
    const platform::Rect device{static_cast<int>(std::floor(logical.left * ratio)),
                                static_cast<int>(std::floor(logical.top * ratio)),
                                static_cast<int>(std::ceil((logical.right + 1) * ratio)) - 1,
                                static_cast<int>(std::ceil((logical.bottom + 1) * ratio)) - 1};
    // The clip keeps put's reads inside the surface's pixels.
    return device.intersected({0, 0, pixelWidth - 1, pixelHeight - 1});
}

CanvasPicture::CanvasPicture(platform::DrawingSurface &surface) : surface_(surface)
{
    // The page's picture must be started before the handler can send it a rectangle.
    canvasSize(surface.pixelWidth(), surface.pixelHeight());
    // The handler holds this object's address, so the object must stay in place and outlive the
    // surface's last change.
    surface.setChangedHandler([this](const platform::Rect &logical) { put(logical); });
}

// The canvas keeps straight colour: each premultiplied word is divided by its alpha.
void CanvasPicture::put(const platform::Rect &logical)
{
    const platform::Rect area = devicePixelsOf(logical, surface_.devicePixelRatio(),
                                               surface_.pixelWidth(), surface_.pixelHeight());
    if (area.isEmpty())
        return;
    rgba_.resize(static_cast<std::size_t>(area.width()) * area.height() * 4);
    std::uint8_t *out = rgba_.data();
    for (int y = area.top; y <= area.bottom; ++y) {
        // Rows follow each other without padding, pixelWidth words apart.
        const std::uint32_t *row = surface_.pixels() + static_cast<std::size_t>(y) * surface_.pixelWidth();
        for (int x = area.left; x <= area.right; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            // Adding a / 2 rounds to the nearest: colour 64 at alpha 128 gives (16320 + 64) / 128
            // = 128. Alpha 0 is answered first, since it cannot divide.
            const auto straight = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            *out++ = straight((argb >> 16) & 0xff);
            *out++ = straight((argb >> 8) & 0xff);
            *out++ = straight(argb & 0xff);
            *out++ = static_cast<std::uint8_t>(a);
        }
    }
    canvasPut(rgba_.data(), area.left, area.top, area.width(), area.height());
}

} // namespace web
