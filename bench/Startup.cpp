// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "Process.h"
#include "Watch.h"
#include "display/TapeDisplay.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bench {

namespace {

using Wall = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto FirstDotTimeout = 60s;
// Callgrind runs a program some fifty times slower, and reads its libraries' symbols first.
constexpr auto CountedFirstDotTimeout = 600s;
// After the first dot the tape takes 2 s to finish; the peak is read after that.
constexpr auto HoldAfterFirstDot = 2500ms;
constexpr auto ExitTimeout = 20s;
constexpr double StartupGoalRatio = 1.20;
constexpr double InstructionsGoalRatio = 1.50;
constexpr double MemoryGoalRatio = 1.15;
constexpr double KiBPerMiB = 1024.0;
constexpr double Millions = 1e6;
// Valgrind cannot run a program built with AddressSanitizer.
constexpr bool SanitizerBuild = TAPEDRILL_SANITIZED;

struct Sample {
    double firstDotMs = 0;
    long peakKiB = -1;
};

// The three starts, each with its file name for a kept profile. The yardsticks are
// told where the program draws its first dot.
struct Contender {
    const char *name;
    std::vector<std::string> command;
};

std::vector<Contender> contenders(const StartupPrograms &programs)
{
    const platform::Point dot = display::dotPlace(0);
    const std::vector<std::string> place{std::to_string(dot.x), std::to_string(dot.y),
                                         std::to_string(display::DotRadius)};
    const auto yardstick = [&place](const std::string &path) {
        std::vector<std::string> command{path};
        command.insert(command.end(), place.begin(), place.end());
        return command;
    };
    return {{"program", {programs.program}},
            {"bare-window", yardstick(programs.bareWindow)},
            {"floor", yardstick(programs.floor)}};
}

// One start: from the spawn to the yellow pixel of the first dot on the server's
// screen, then the peak memory once the tape is complete; the window is then closed
// and the process must end with status 0.
std::optional<Sample> timedStart(Display *dpy, const Contender &contender, const std::vector<std::string> &env)
{
    const auto start = Wall::now();
    const pid_t pid = spawn(contender.command, env);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", contender.command.front().c_str());
        return std::nullopt;
    }
    Sample sample;
    const XWindow window = waitForFirstDot(dpy, pid, FirstDotTimeout);
    sample.firstDotMs = std::chrono::duration<double, std::milli>(Wall::now() - start).count();
    if (window) {
        std::this_thread::sleep_for(HoldAfterFirstDot);
        sample.peakKiB = statusKiB("VmHWM", pid);
        askToClose(dpy, window);
    }
    const std::optional<int> status = waitForExit(pid, ExitTimeout);
    if (!status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    const bool clean = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    if (!window || !clean || sample.peakKiB < 0) {
        std::fprintf(stderr, "%s: %s\n", contender.name,
                     !window ? "no first dot seen" : !clean ? "did not end with status 0 on close" : "no VmHWM");
        return std::nullopt;
    }
    return sample;
}

// The instructions a profile counted, all threads together; nothing if it has none.
std::optional<double> countedInstructions(const std::filesystem::path &profile)
{
    std::ifstream in(profile);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("totals:", 0) == 0)
            return std::strtod(line.c_str() + 7, nullptr);
    }
    return std::nullopt;
}

// One start under callgrind: the instructions of all its threads from the first one of
// the process to the frame that first shows the dot, which the preload ends it with.
// Callgrind writes its profile as the process ends.
std::optional<double> countedStart(const Contender &contender, std::vector<std::string> env,
                                   const std::string &firstFrame, const std::filesystem::path &profiles)
{
    const std::filesystem::path profile = profiles / (std::string(contender.name) + ".callgrind");
    std::vector<std::string> command{"valgrind", "--tool=callgrind", "--callgrind-out-file=" + profile.string(),
                                     "--log-file=" + profile.string() + ".log"};
    command.insert(command.end(), contender.command.begin(), contender.command.end());
    const platform::Point dot = display::dotPlace(0);
    env.push_back("LD_PRELOAD=" + firstFrame);
    env.push_back("TAPEDRILL_FIRST_FRAME=end-at " + std::to_string(dot.x) + "," + std::to_string(dot.y));
    const pid_t pid = spawn(command, env);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start valgrind\n");
        return std::nullopt;
    }
    const std::optional<int> status = waitForExit(pid, CountedFirstDotTimeout);
    if (!status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    const bool ended = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    const std::optional<double> counted = ended ? countedInstructions(profile) : std::nullopt;
    if (!counted)
        std::fprintf(stderr, "%s under callgrind: %s (see %s.log)\n", contender.name,
                     ended ? "no profile written" : "did not end with its first dot", profile.c_str());
    return counted;
}

// A folder for the profiles: the one asked for, or a scratch one removed afterwards.
class ProfileFolder {
public:
    explicit ProfileFolder(const std::string &kept)
    {
        if (!kept.empty()) {
            std::filesystem::create_directories(kept);
            path_ = kept;
            return;
        }
        char name[] = "/tmp/tapedrill-profiles-XXXXXX";
        if (mkdtemp(name))
            path_ = scratch_ = name;
    }
    ProfileFolder(const ProfileFolder &) = delete;
    ProfileFolder &operator=(const ProfileFolder &) = delete;
    ~ProfileFolder()
    {
        std::error_code ignored;
        if (!scratch_.empty())
            std::filesystem::remove_all(scratch_, ignored);
    }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path scratch_;
};

std::string ratioText(double value, double reference, int decimals, const std::string &unit)
{
    return format(value, decimals, unit) + " (" + format(value / reference, 2, "x)");
}

} // namespace

std::vector<Row> startupRows(const StartupPrograms &programs, const std::string &display, StartupCounts counts,
                             const std::string &profiles)
{
    const auto goal = [](double ratio) { return "<= " + format(ratio, 2, "x bare window"); };
    Row time{"Start-up to first dot, median of " + std::to_string(counts.runs), "", "", goal(StartupGoalRatio), false};
    Row instructions{"Instructions to first dot (callgrind)", "", "", goal(InstructionsGoalRatio), false};
    Row memory{"Peak resident memory (VmHWM)", "", "", goal(MemoryGoalRatio), false};
    const auto rows = [&] {
        std::vector<Row> all{time};
        if (!SanitizerBuild)
            all.push_back(instructions);
        all.push_back(memory);
        return all;
    };
    Display *dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        return rows();
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; }); // a window may vanish between two requests
    const std::vector<std::string> env = environmentFor(display);
    const std::vector<Contender> starts = contenders(programs);

    // Alternating, so that a drift of the machine falls on all alike.
    std::vector<std::vector<double>> ms(starts.size()), kib(starts.size());
    bool complete = true;
    for (int run = counts.warmUp ? -1 : 0; run < counts.runs && complete; ++run) {
        for (std::size_t k = 0; k < starts.size() && complete; ++k) {
            const std::optional<Sample> sample = timedStart(dpy, starts[k], env);
            complete = sample.has_value();
            if (complete && run >= 0) {
                ms[k].push_back(sample->firstDotMs);
                kib[k].push_back(static_cast<double>(sample->peakKiB));
            }
        }
    }
    std::vector<double> counted;
    if (complete && !SanitizerBuild) {
        const ProfileFolder folder(profiles);
        for (const Contender &contender : starts) {
            if (const std::optional<double> n = countedStart(contender, env, programs.firstFrame, folder.path()))
                counted.push_back(*n);
        }
    }
    XCloseDisplay(dpy);
    if (!complete)
        return rows();

    const double programMs = median(ms[0]), bareMs = median(ms[1]), floorMs = median(ms[2]);
    time.result = ratioText(programMs, bareMs, 1, "ms");
    time.reference = "bare window " + format(bareMs, 1, "ms") + ", floor " + format(floorMs, 1, "ms");
    time.met = programMs / bareMs <= StartupGoalRatio;

    if (counted.size() == starts.size()) {
        instructions.result = ratioText(counted[0] / Millions, counted[1] / Millions, 1, "M");
        instructions.reference = "bare window " + format(counted[1] / Millions, 1, "M") + ", floor "
                                 + format(counted[2] / Millions, 1, "M");
        instructions.met = counted[0] / counted[1] <= InstructionsGoalRatio;
    }

    const double programKiB = median(kib[0]), bareKiB = median(kib[1]), floorKiB = median(kib[2]);
    memory.result = ratioText(programKiB / KiBPerMiB, bareKiB / KiBPerMiB, 1, "MiB");
    memory.reference = "bare window " + format(bareKiB / KiBPerMiB, 1, "MiB") + ", floor "
                       + format(floorKiB / KiBPerMiB, 1, "MiB");
    memory.met = programKiB / bareKiB <= MemoryGoalRatio;
    return rows();
}

} // namespace bench
