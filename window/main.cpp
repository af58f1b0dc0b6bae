// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ProgramEnd.h"
#include "platform/Random.h"
#include "window/Fonts.h"
#include "window/Form1.h"
#ifdef __EMSCRIPTEN__
#include "platform/BundledFonts.h"
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QScreen>
#include <QStyle>

#include <cstdio>
#include <cstdlib>

namespace {

// The program has no options of its own; it answers the usual -h/--help and
// -v/--version. Single-dash words are whole options, as Qt's own are (-reverse is
// not -r -e -v ...).
void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Recording-timer tape drill for school physics: find the average speed between\n"
        "two dots of a tape struck 60 times a second. Japanese user interface.\n"
        "Qt's own options (-platform, -style, -reverse, ...) are accepted as well;\n"
        "--help-all lists them."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
}

// Help and version are answered before the GUI application exists, so that they need
// no display and open no window. Qt's own options are not known yet and are passed
// over here; --help-all, which lists them, waits for the application.
void answerHelpOrVersion(QCommandLineParser &parser, int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parser.parse(arguments);
    const bool version = parser.isSet(QStringLiteral("version"));
    if (!version && !parser.isSet(QStringLiteral("help")))
        return;
    QCoreApplication app(argc, argv);
    if (version)
        parser.showVersion();
    parser.showHelp();
}

// With QApplication's own options taken out, anything left over is a mistake: the
// window never opens for it.
bool checkCommandLine(QCommandLineParser &parser, const QApplication &app)
{
    parser.process(app);
    const QStringList extra = parser.positionalArguments();
    if (extra.isEmpty())
        return true;
    std::fprintf(stderr, "%s: Unexpected argument '%s'.\n",
                 qPrintable(QCoreApplication::applicationName()), qPrintable(extra.first()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("tapedrill"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAPEDRILL_VERSION));
    QCommandLineParser parser;
    describeCommandLine(parser);
    answerHelpOrVersion(parser, argc, argv);

    QApplication app(argc, argv);
    if (!checkCommandLine(parser, app))
        return EXIT_FAILURE;
    window::installFontSubstitutions();
#ifdef __EMSCRIPTEN__
    platform::installBundledFonts(window::faceName(window::Face::Proportional),
                                  window::faceName(window::Face::Fixed));
#endif
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tapedrill.ico")));
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAPEDRILL_APP_ID));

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
