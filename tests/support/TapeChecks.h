// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of the tape's dots a picture shows, read at the centre of each disc.
#include "display/TapeDisplay.h"
#include "engine/TapeModel.h"
#include "platform/DrawingSurface.h"

#include <cstdint>

namespace checks {

inline bool dotShown(const platform::DrawingSurface &picture, int n)
{
    constexpr std::uint32_t Yellow = 0xFFFFFF00;
    const double ratio = picture.devicePixelRatio();
    const platform::Point centre = display::dotPlace(n);
    // The device pixel where the centre's logical pixel starts.
    return picture.pixel(static_cast<int>(centre.x * ratio + 0.5), static_cast<int>(centre.y * ratio + 0.5)) == Yellow;
}

inline int dotsShown(const platform::DrawingSurface &picture)
{
    int shown = 0;
    for (int n = 0; n < engine::DotCount; ++n)
        shown += dotShown(picture, n) ? 1 : 0;
    return shown;
}

} // namespace checks
