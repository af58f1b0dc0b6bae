// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of start-up: a QApplication and one widget of the drill's size and place
// painting the yellow dot, with no text at all. What no Qt Widgets program can start
// faster than.
//   tapedrill-floor X Y RADIUS
#include "DotWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bench::DotWindow window;
    if (!window.placeDot(QApplication::arguments()))
        return 2;
    window.showCentred();
    return app.exec();
}
