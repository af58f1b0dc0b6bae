// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A browser's screen readers read the page, not the program's window: the page's
// element for them is built from the window's accessible objects (browser build only).
#include <QObject>

namespace platform {

// Puts into the page's layer element (Module.tapedrillAccessibleLayer) one HTML element
// for each accessible object of `window`, of the role and with the name and value it
// has on the desktop, placed over the control it stands for, and keeps them up to date.
// Activating a button's element presses the button, and the window's announcements
// are said in a polite live region. Returns false when the page offers no layer.
bool mirrorForScreenReaders(QObject &window);

} // namespace platform
