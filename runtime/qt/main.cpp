// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"
#include "platform/Random.h"
#include "product/Product.h"
#include "FontSetUp.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/FormWindow.h"
#include "runtime/qt/QtEventPump.h"
#include "runtime/qt/QtProgramEnd.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QMetaObject>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

// Qt's own options, which QApplication takes out of the command line. The command line
// is checked before there is an application (and so before a display is needed): these
// must pass that check, unlisted in --help (--help-all lists them).
struct QtOption {
    const char *name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true}, {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowtitle", true}, {"title", true}, {"qwindowicon", true}, {"icon", true},
    {"session", true}, {"style", true}, {"stylesheet", true}, {"qmljsdebugger", true},
    {"display", true}, {"name", true}, {"visual", true},
    {"reverse", false}, {"testability", false}, {"widgetcount", false}, {"nograb", false},
    {"dograb", false}, {"qdevel", false}, {"qdebug", false},
};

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
    for (const QtOption &qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Checks the command line before anything needs a display: a mistake ends the program
// with status 1 and a message, help and version are answered on the output, and
// neither opens a window. Returns whether the drill may start.
bool checkCommandLine(QCommandLineParser &parser, int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const char *name = product::Name;
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(parser.errorText()));
        return false;
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        std::fprintf(stderr, "%s: Unexpected argument '%s'.\n", name, qPrintable(extra.first()));
        return false;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))
        || parser.isSet(QStringLiteral("version"))) {
        QCoreApplication app(argc, argv);
        parser.process(app); // prints what was asked for and exits with status 0
    }
    return true;
}

// Runs `then` from the event loop once `window` has been exposed, so after its first
// frame is on the screen: what that frame does not show need not hold it up.
class AfterFirstFrame final : public QObject {
public:
    AfterFirstFrame(QWindow &window, std::function<void()> then) : QObject(&window), then_(std::move(then))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] {
                then_();
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QString::fromLatin1(product::Name));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(product::Version));
    QCommandLineParser parser;
    describeCommandLine(parser);
    if (!checkCommandLine(parser, argc, argv))
        return EXIT_FAILURE;

    widgets::FontSetUp fontSetUp; // while the application connects to the display
    QApplication app(argc, argv);
    fontSetUp.wait();
    widgets::resolveFaces();
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(product::AppId));

    platform::SteadyClock clock;
    widgets::QtEventPump pump;
    platform::SeededRandom random;
    platform::SystemTimeOfDay timeOfDay;
    widgets::QtProgramEnd end;
    widgets::FormWindow form({clock, pump, random, timeOfDay, end});

    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                         form.screen()->availableGeometry()));
    form.show();
    // The icon is not part of the first frame: the window gets it just after.
    new AfterFirstFrame(*form.windowHandle(),
                        [] { QApplication::setWindowIcon(widgets::programIcon()); });
    return app.exec();
}
