// SPDX-License-Identifier: GPL-3.0-or-later
// The font set-up of Linux: fontconfig's, which Qt's font database begins with.
#include "platform/FontSetUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

FontSetUp::FontSetUp() : thread_([] { FcInit(); }) {}

} // namespace platform
