// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's names, descriptions and announcements, as Qt's accessibility carries
// them to screen readers (AT-SPI, UI Automation, the page's stand-ins).
#include "runtime/qt/Controls.h"

#include <QString>
#include <QWidget>

namespace widgets {

// Gives every control of `form` the accessible name or description the program names
// for it, and the form the description of the tape.
void describeControls(QWidget &form, const Controls &c);

// Says `sentence` to the screen readers that follow `window`, politely, after what
// they are saying. Qt carries such announcements from 6.8 on (to AT-SPI, to UI
// Automation, to the page's live region); with an older Qt nothing is said.
void announce(QWidget &window, const QString &sentence);

} // namespace widgets
