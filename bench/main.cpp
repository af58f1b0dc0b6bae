// SPDX-License-Identifier: GPL-3.0-or-later
// tapedrill-bench: measures the drill against its performance goals and prints a table.
//   tapedrill-bench                the full run (about two minutes)
//   tapedrill-bench --quick        every measurement once, small counts: only that it runs
//   tapedrill-bench --only=NAME    one measurement (startup, animation, pauses, drawing,
//                                  inputs, entries), full counts: for profiling a single path
// It starts its own Xvfb server; start-up and memory are measured on separate
// processes of the real program, the rest inside this process on the real code.
#include "Entries.h"
#include "InProcess.h"
#include "Startup.h"
#include "Stats.h"
#include "runtime/qt/Fonts.h"

#include <QApplication>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

const char *const OnlyOption = "--only=";
const std::string Measures[] = {"startup", "animation", "pauses", "drawing", "inputs", "entries"};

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
    bool quick = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick")
            quick = true;
        else if (arg.rfind(OnlyOption, 0) == 0)
            only = arg.substr(std::string(OnlyOption).size());
    }
    if (!only.empty() && std::find(std::begin(Measures), std::end(Measures), only) == std::end(Measures)) {
        std::fprintf(stderr, "tapedrill-bench: no measurement named %s\n", only.c_str());
        return 2;
    }
    const auto wanted = [&only](const char *name) { return only.empty() || only == name; };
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
    widgets::installFontSubstitutions();

    // Start-up first, while this process shows no window of its own on the server.
    std::vector<bench::Row> rows;
    if (wanted("startup"))
        rows = bench::startupRows(TAPEDRILL_PROGRAM, TAPEDRILL_BARE_WINDOW, xvfb.display(), counts.startupRuns,
                                  counts.warmUp);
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
