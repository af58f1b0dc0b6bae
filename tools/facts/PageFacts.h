// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page needs to stand a control where the window has it, as it looks there:
// its kind, face, size and weight of type, colours, alignment, frame, states and place
// in the stacking order, read off the widget.
#include <QJsonObject>

class QFont;
class QWidget;

// The control's look and states, its type as `shownIn`, the font it shows its texts in;
// `stacking` counts from the back (0 is the lowest).
QJsonObject pageFacts(const QWidget &control, const QFont &shownIn, int stacking);
