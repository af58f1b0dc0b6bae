// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program in a browser, built in place of QtProgramEnd.cpp. The page outlives
// the program and an exit code reaches no one, so the page is told instead: it takes
// the window away and says that the drill has ended, with the score and the number of
// questions answered right, which would otherwise go with the window.
#include "runtime/qt/QtProgramEnd.h"

#include <QCoreApplication>

#include <cstdio>
#include <emscripten/em_asm.h>

namespace widgets {

void QtProgramEnd::endProgram()
{
    ended_ = true;
    // As on the desktop, the nested loop of a running pause returns and the work
    // waiting in it sees ended(); the runtime itself stays, inert, until the page goes.
    QCoreApplication::exit(0);
    EM_ASM({
        if (typeof Module.tapedrillEnded === 'function')
            Module.tapedrillEnded($0, $1);
    }, static_cast<double>(result_.score), result_.rightAnswers);
}

void reportStartFailure(const char *why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), why);
    EM_ASM({
        if (typeof Module.tapedrillFailed === 'function')
            Module.tapedrillFailed(UTF8ToString($0));
    }, why);
}

} // namespace widgets
