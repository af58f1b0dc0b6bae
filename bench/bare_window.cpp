// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up time and memory: a plain Qt Widgets program with the
// drill's window size and place, two labels in the two Japanese faces the drill shows,
// named as any program would name the installed faces, and the yellow dot where the
// drill paints its first one. It shares no code with the drill.
//   tapedrill-bare-window X Y RADIUS
#include "DotWindow.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>

namespace {

QFont face(const char *family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bench::DotWindow window;
    if (!window.placeDot(QApplication::arguments()))
        return 2;
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(palette);
    auto *caption = new QLabel(QStringLiteral("点０がスタートです。点と点の間は１／６０秒です。"), &window);
    caption->setFont(face("IPAPGothic", 16, false));
    caption->setGeometry(320, 40, 345, 17);
    auto *mark = new QLabel(QStringLiteral("○"), &window);
    mark->setFont(face("IPAGothic", 21, true));
    mark->setGeometry(82, 477, 41, 33);
    window.showCentred();
    return app.exec();
}
