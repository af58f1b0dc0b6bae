// SPDX-License-Identifier: GPL-3.0-or-later
// The font set-up of Linux: fontconfig's, which Qt's font database begins with.
#include "FontSetUp.h"

#include <fontconfig/fontconfig.h>

namespace widgets {

FontSetUp::FontSetUp() : thread_([] { FcInit(); }) {}

} // namespace widgets
