// SPDX-License-Identifier: GPL-3.0-or-later
// tapedrill-bench: measures the drill against its performance goals and prints a table.
//   tapedrill-bench                    the full run (a few minutes)
//   tapedrill-bench --quick            every measurement once, small counts: only that it runs
//   tapedrill-bench --only=NAME        one measurement (startup, animation, pauses, drawing,
//                                      inputs, entries), full counts: for profiling a single path
//   tapedrill-bench --profiles=FOLDER  keeps the start-up's callgrind profiles there
// It starts its own Xvfb server; start-up and memory are measured on separate
// processes of the real program, the rest inside this process on the real code.
#include "Entries.h"
#include "InProcess.h"
#include "Startup.h"
#include "Stats.h"
#include "Watch.h"
#include "runtime/qt/Fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

struct Counts {
    int startupRuns;
    bool warmUp;
    int animations;
    int pauses;
    int drawings;
    int inputs;
    int entryReadings;
};
constexpr Counts Full{7, true, 5, 100, 1000, 10000, 20};
constexpr Counts Quick{1, false, 1, 5, 20, 200, 1};

const std::string Measures[] = {"startup", "animation", "pauses", "drawing", "inputs", "entries"};
const char *const Name = "tapedrill-bench";

struct Options {
    bool quick = false;
    std::string only;
    std::string profiles;
};

// Reads the command line before anything needs a display: help is printed, a mistake
// ends the benchmark with status 1 and a message. Gives the options, or the status to
// end with.
std::optional<Options> readCommandLine(int argc, char *argv[], int &status)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures the drill against its performance goals on an X server of its own and\n"
        "prints each figure beside its goal. Exits with status 1 only when a measurement\n"
        "could not be taken."));
    parser.addHelpOption();
    const QCommandLineOption quick(QStringLiteral("quick"),
                                   QStringLiteral("Every measurement once, with counts too small to judge by."));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("One measurement, with full counts: startup, animation, pauses, "
                                                 "drawing, inputs or entries."),
                                  QStringLiteral("name"));
    const QCommandLineOption profiles(QStringLiteral("profiles"),
                                      QStringLiteral("Keeps the callgrind profiles of the start-up in <folder>."),
                                      QStringLiteral("folder"));
    parser.addOptions({quick, only, profiles});
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    status = EXIT_FAILURE;
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s: %s\n", Name, qPrintable(parser.errorText()));
        return std::nullopt;
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        std::fprintf(stderr, "%s: Unexpected argument '%s'.\n", Name, qPrintable(extra.first()));
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        QCoreApplication app(argc, argv);
        parser.process(app); // prints the help and exits with status 0
    }
    const Options options{parser.isSet(quick), parser.value(only).toStdString(), parser.value(profiles).toStdString()};
    if (!options.only.empty() && std::find(std::begin(Measures), std::end(Measures), options.only) == std::end(Measures)) {
        std::fprintf(stderr, "%s: no measurement named %s\n", Name, options.only.c_str());
        return std::nullopt;
    }
    return options;
}

std::string cpuModel()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    }
    return "unknown CPU";
}

// Qt wants a private runtime directory; a headless session may have none.
class RuntimeDirectory {
public:
    RuntimeDirectory()
    {
        if (std::getenv("XDG_RUNTIME_DIR"))
            return;
        char name[] = "/tmp/tapedrill-bench-XXXXXX"; // mkdtemp makes it 0700
        if (mkdtemp(name)) {
            made_ = name;
            setenv("XDG_RUNTIME_DIR", name, 1);
        }
    }
    ~RuntimeDirectory()
    {
        if (!made_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(made_, ignored);
        }
    }

private:
    std::string made_;
};

} // namespace

int main(int argc, char *argv[])
{
    int status = EXIT_SUCCESS;
    const std::optional<Options> options = readCommandLine(argc, argv, status);
    if (!options)
        return status;
    const bool quick = options->quick;
    const auto wanted = [&options](const char *name) { return options->only.empty() || options->only == name; };
    const Counts counts = quick ? Quick : Full;

    const RuntimeDirectory runtimeDirectory;
    bench::Xvfb xvfb;
    if (!xvfb.start()) {
        std::fprintf(stderr, "tapedrill-bench: cannot start Xvfb\n");
        return 1;
    }
    qputenv("DISPLAY", xvfb.display().c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    widgets::resolveFaces();

    // Start-up first, while this process shows no window of its own on the server.
    std::vector<bench::Row> rows;
    if (wanted("startup"))
        rows = bench::startupRows({TAPEDRILL_PROGRAM, TAPEDRILL_BARE_WINDOW, TAPEDRILL_FLOOR, TAPEDRILL_FIRST_FRAME}, xvfb.display(),
                                  {counts.startupRuns, counts.warmUp}, options->profiles);
    if (wanted("animation"))
        rows.push_back(bench::animationCpu(counts.animations));
    if (wanted("pauses"))
        rows.push_back(bench::pauseLengths(counts.pauses));
    if (wanted("drawing"))
        rows.push_back(bench::drawingWork(counts.drawings));
    if (wanted("inputs"))
        rows.push_back(bench::inputMemory(counts.inputs));
    if (wanted("entries"))
        rows.push_back(bench::longEntries(counts.entryReadings));

    std::printf("tapedrill benchmarks%s\n", quick ? " (quick run: counts too small to judge by)" : "");
    std::printf("machine: %ld cores, %s; Qt %s on Xvfb %s\n\n", sysconf(_SC_NPROCESSORS_ONLN), cpuModel().c_str(),
                qVersion(), xvfb.display().c_str());
    std::printf("%s", bench::table(rows).c_str());

    // Goals missed are a finding of the measurement; a measurement that could not be
    // taken means the benchmark itself is broken.
    for (const bench::Row &row : rows) {
        if (row.result.empty())
            return 1;
    }
    return 0;
}
