// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/QtProgramEnd.h"

#include <QCoreApplication>

namespace widgets {

void QtProgramEnd::endProgram()
{
    ended_ = true;
    // Every running event loop returns, the nested ones of a pause first; the work
    // that was waiting in them sees ended() and stops, and the main loop's exec()
    // then gives 0 back to main.
    QCoreApplication::exit(0);
}

} // namespace widgets
