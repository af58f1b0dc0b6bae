// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "Process.h"
#include "display/TapeDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace bench {

namespace {

using Wall = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Where both windows show their first dot, in client pixels: dot 0 of the tape.
const platform::Point FirstDot = display::dotPlace(0);
constexpr unsigned long YellowPixel = 0xFFFF00; // 24-bit TrueColor
constexpr unsigned long RgbMask = 0xFFFFFF;
constexpr int MinWindowWidth = 640; // tells the program's window from Qt's helper windows
constexpr auto WatchInterval = 200us;
constexpr auto FirstDotTimeout = 60s;
// After the first dot the tape takes 2 s to finish; the peak is read after that.
constexpr auto HoldAfterFirstDot = 2500ms;
constexpr auto ExitTimeout = 20s;
constexpr auto XvfbStartTimeout = 20s;
const char *const ScreenSize = "1280x1024x24";
constexpr double StartupGoalRatio = 1.10;
constexpr double MemoryGoalRatio = 1.15;
constexpr double KiBPerMiB = 1024.0;

struct Sample {
    double firstDotMs = 0;
    long peakKiB = -1;
};

int ignoreXErrors(Display *, XErrorEvent *) { return 0; }

// The programs run on the benchmark's server through Qt's X11 platform.
std::vector<std::string> environmentFor(const std::string &display)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

pid_t spawn(const std::string &program, const std::vector<std::string> &env)
{
    std::vector<char *> argv{const_cast<char *>(program.c_str()), nullptr};
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

// The status of a child that has ended within `timeout`, or nothing.
std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto until = Wall::now() + timeout;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(1ms);
    } while (Wall::now() < until);
    return std::nullopt;
}

// The program's top-level window once it is mapped; 0 until then.
Window shownWindow(Display *dpy, XWindowAttributes &attributes)
{
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable && a.width >= MinWindowWidth) {
            found = children[i];
            attributes = a;
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool dotShown(Display *dpy, const XWindowAttributes &window)
{
    XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), window.x + FirstDot.x, window.y + FirstDot.y, 1, 1,
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool yellow = (XGetPixel(image, 0, 0) & RgbMask) == YellowPixel;
    XDestroyImage(image);
    return yellow;
}

// As the close box would: the window manager's request to close the window.
void askToClose(Display *dpy, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, window, False, NoEventMask, &event);
    XFlush(dpy);
}

// One start: from the spawn to the yellow pixel of the first dot on the server's
// screen, then the peak memory once the tape is complete; the window is then closed
// and the process must end with status 0.
std::optional<Sample> runOnce(Display *dpy, const std::string &program, const std::vector<std::string> &env)
{
    const auto start = Wall::now();
    const pid_t pid = spawn(program, env);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return std::nullopt;
    }
    Sample sample;
    Window window = 0;
    XWindowAttributes attributes{};
    bool shown = false;
    while (!shown && Wall::now() - start < FirstDotTimeout) {
        if (!window)
            window = shownWindow(dpy, attributes);
        shown = window && dotShown(dpy, attributes);
        if (!shown)
            std::this_thread::sleep_for(WatchInterval);
    }
    sample.firstDotMs = std::chrono::duration<double, std::milli>(Wall::now() - start).count();
    if (shown) {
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
    if (!shown || !clean || sample.peakKiB < 0) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(),
                     !shown ? "no first dot seen" : !clean ? "did not end with status 0 on close" : "no VmHWM");
        return std::nullopt;
    }
    return sample;
}

} // namespace

Xvfb::~Xvfb()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool Xvfb::start()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const std::string displayFd = std::to_string(fds[1]);
    // Forked by hand so the server dies with the benchmark, however that ends.
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // -displayfd: the server picks a free display and writes its number to the pipe.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", ScreenSize,
              "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    const auto timeoutMs = std::chrono::duration_cast<std::chrono::milliseconds>(XvfbStartTimeout).count();
    char c = 0;
    while (pid_ > 0 && poll(&ready, 1, static_cast<int>(timeoutMs)) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number.push_back(c);
    close(fds[0]);
    if (number.empty())
        return false;
    display_ = ":" + number;
    return true;
}

std::vector<Row> startupRows(const std::string &program, const std::string &bareWindow,
                             const std::string &display, int runs, bool warmUp)
{
    Row time{"Start-up to first dot, median of " + std::to_string(runs), "", "", "<= 1.10 x bare window", false};
    Row memory{"Peak resident memory (VmHWM)", "", "", "<= 1.15 x bare window", false};
    Display *dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        return {time, memory};
    XSetErrorHandler(ignoreXErrors); // a window may vanish between two requests
    const std::vector<std::string> env = environmentFor(display);

    std::vector<double> programMs, bareMs, programKiB, bareKiB;
    bool complete = true;
    for (int run = warmUp ? -1 : 0; run < runs && complete; ++run) {
        // Alternating, so that a drift of the machine falls on both alike.
        const std::optional<Sample> bare = runOnce(dpy, bareWindow, env);
        const std::optional<Sample> real = runOnce(dpy, program, env);
        complete = bare && real;
        if (complete && run >= 0) {
            bareMs.push_back(bare->firstDotMs);
            programMs.push_back(real->firstDotMs);
            bareKiB.push_back(static_cast<double>(bare->peakKiB));
            programKiB.push_back(static_cast<double>(real->peakKiB));
        }
    }
    XCloseDisplay(dpy);
    if (!complete)
        return {time, memory};

    const double timeRatio = median(programMs) / median(bareMs);
    time.result = format(median(programMs), 1, "ms") + " (" + format(timeRatio, 2, "x)");
    time.reference = "bare window " + format(median(bareMs), 1, "ms");
    time.met = timeRatio <= StartupGoalRatio;

    const double memoryRatio = median(programKiB) / median(bareKiB);
    memory.result = format(median(programKiB) / KiBPerMiB, 1, "MiB") + " (" + format(memoryRatio, 2, "x)");
    memory.reference = "bare window " + format(median(bareKiB) / KiBPerMiB, 1, "MiB");
    memory.met = memoryRatio <= MemoryGoalRatio;
    return {time, memory};
}

} // namespace bench
