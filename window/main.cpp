#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ProgramEnd.h"
#include "platform/Random.h"
#include "window/Fonts.h"
#include "window/Form1.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QScreen>
#include <QStyle>

namespace {

const QString IconPath = QStringLiteral(":/tapedrill.ico");

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    window::InstallFontSubstitutions();
    if (QFile::exists(IconPath))
        QApplication::setWindowIcon(QIcon(IconPath)); // the program's and so the window's

    platform::SteadyClock clock;
    platform::QtEventPump pump;
    platform::SeededRandom random;
    platform::SystemTimeOfDay timeOfDay;
    platform::QtProgramEnd end;
    window::Form1 form({clock, pump, random, timeOfDay, end});

    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                         form.screen()->geometry()));
    form.show();
    return app.exec();
}
