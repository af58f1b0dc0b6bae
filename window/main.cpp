#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ProgramEnd.h"
#include "platform/Random.h"
#include "window/Fonts.h"
#include "window/Form1.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    window::InstallFontSubstitutions();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tapedrill.ico")));
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tapedrill"));

    platform::SteadyClock clock;
    platform::QtEventPump pump;
    platform::SeededRandom random;
    platform::SystemTimeOfDay timeOfDay;
    platform::QtProgramEnd end;
    window::Form1 form({clock, pump, random, timeOfDay, end});

    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                         form.screen()->availableGeometry()));
    form.show();
    return app.exec();
}
