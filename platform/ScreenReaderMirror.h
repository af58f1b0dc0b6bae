// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A browser's screen readers read the page, not the program's window: the page's
// element for them is built from the window's accessible objects (browser build only).
#include <QObject>

namespace platform {

// The dynamic property that marks a control whose changes a sighted learner would
// notice at once (a mark, the score): the page says them in a polite live region.
// Its value names a group: when one member changes, the whole group is said, so a
// new question is heard whole even when one of its two dots stays the same.
inline constexpr char AnnouncedProperty[] = "tapedrillAnnounced";

// Says `control`'s group once more at the next look, though its texts did not change:
// a new question may ask about the same two dots. Does nothing where no mirror runs
// (the desktop's screen readers follow the window itself).
using SayAgain = void (*)(QObject &control);
inline SayAgain &sayAgainHook()
{
    static SayAgain hook = nullptr;
    return hook;
}
inline void sayAgain(QObject &control)
{
    if (SayAgain hook = sayAgainHook())
        hook(control);
}

// Puts into the page's layer element (Module.tapedrillAccessibleLayer) one HTML element
// for each accessible object of `window`, of the role and with the name and value it
// has on the desktop, placed over the control it stands for, and keeps them up to date.
// Activating a button's element presses the button. Returns false when the page
// offers no layer.
bool mirrorForScreenReaders(QObject &window);

} // namespace platform
