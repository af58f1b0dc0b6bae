// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Palette.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {

// The classic console order: eight dark colours (with light grey last), then their
// bright counterparts (with dark grey first).
constexpr std::array<QRgb, 16> StandardColours{
    qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
};

} // namespace

// An index outside the palette gives black, like palette entry 0.
QColor paletteColour(int index)
{
    if (index < 0 || index >= static_cast<int>(StandardColours.size()))
        return QColor(StandardColours[0]);
    return QColor(StandardColours[static_cast<std::size_t>(index)]);
}

} // namespace platform
