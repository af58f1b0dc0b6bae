// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A browser offers a page none of the fonts of the user's system, so the program brings
// its two Japanese faces along (browser build only).
#include <QString>

namespace widgets {

// Registers the bundled proportional and fixed-pitch faces and makes the two faces
// the controls ask for resolve to them, after any stand-ins already substituted. Makes
// the application's default face the one a Linux desktop gives, so that the controls
// in it (the distance labels) show as there. Returns false, after saying so on the
// error output, when a face cannot be loaded: its captions would show empty boxes.
bool installBundledFonts(const QString &proportionalFace, const QString &fixedFace);

} // namespace widgets
