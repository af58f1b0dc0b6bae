// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard 16-colour palette.
#include <cstdint>

namespace platform {

using Rgb = std::uint32_t; // 0xRRGGBB, always opaque

enum PaletteIndex : int { LightBlue = 9, Yellow = 14, White = 15 };

// Index 0..15 of the standard 16-colour palette.
Rgb paletteColour(int index);

} // namespace platform
