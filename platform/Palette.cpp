// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Palette.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {

// The classic console order: eight dark colours (with light grey last), then their
// bright counterparts (with dark grey first).
constexpr std::array<Rgb, 16> StandardColours{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

} // namespace

// An index outside the palette gives black, like palette entry 0.
Rgb paletteColour(int index)
{
    if (index < 0 || index >= static_cast<int>(StandardColours.size()))
        return StandardColours[0];
    return StandardColours[static_cast<std::size_t>(index)];
}

} // namespace platform
