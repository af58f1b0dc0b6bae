// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A browser's screen readers read the page, not the program's window, which is drawn
// into a canvas. The page stands elements in for the window's controls (web/
// stand-ins.js, given to the program as Module.tapedrillStandIns); this hands them the
// window's accessible objects, its focus and its announcements, and hands back what a
// reader does with them. Browser build only.
#include <QObject>

namespace widgets {

// From now on keeps the page's stand-ins for `window` and its controls up to date:
// every accessible object with the role, name, value and place it has on the desktop,
// controls that appear later included; the window's focus; and every announcement of
// the window, said in the page's live region. A stand-in pressed, typed into or
// focused by a reader presses, sets or focuses its control. Returns false when the
// page offers no stand-ins.
bool standInForScreenReaders(QObject &window);

} // namespace widgets
