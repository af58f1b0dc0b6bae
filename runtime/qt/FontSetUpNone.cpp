// SPDX-License-Identifier: GPL-3.0-or-later
// Systems whose fonts need no set-up of their own before the first look-up, built in
// place of FontSetUpFontconfig.cpp.
#include "FontSetUp.h"

namespace widgets {

FontSetUp::FontSetUp() = default;

} // namespace widgets
