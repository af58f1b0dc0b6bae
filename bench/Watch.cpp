// SPDX-License-Identifier: GPL-3.0-or-later
#include "Watch.h"

#include "display/TapeDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts a private X server and the measured programs, then watches the server's screen from
// outside until a program shows its first dot. Xvfb::start yields the display that environmentFor
// puts into a child's environment for spawn. waitForFirstDot then polls for the window and its
// yellow pixel, askToClose requests an orderly end, and waitForExit collects the status. A spawned
// process stays a child to be waited for until waitForExit or its caller reaps it.
extern char **environ;

namespace bench {

namespace {

using Wall = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Where every start shows its first dot, in client pixels: dot 0 of the tape.
const platform::Point FirstDot = display::dotPlace(0);
constexpr unsigned long YellowPixel = 0xFFFF00; // 24-bit TrueColor
// Only the low 24 bits hold the colour; anything above them is masked off before comparing.
constexpr unsigned long RgbMask = 0xFFFFFF;
constexpr int MinWindowWidth = 640; // tells the programs' windows from Qt's helper windows
// The pause between two looks, which also bounds how finely the first dot can be timed.
constexpr auto WatchInterval = 200us;
constexpr auto XvfbStartTimeout = 20s;
const char *const ScreenSize = "1280x1024x24";

// The program's top-level window once it is mapped; 0 until then.
Window shownWindow(Display *dpy, XWindowAttributes &attributes)
{
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // Only direct children of the root are listed, so the window is found as long as no window
    // manager puts it into a frame of its own.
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
    // Read from the root window, so it tells what the screen shows. A window at (300, 200) with
    // its dot at (30, 40) is sampled at (330, 240).
    XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), window.x + FirstDot.x, window.y + FirstDot.y, 1, 1,
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool yellow = (XGetPixel(image, 0, 0) & RgbMask) == YellowPixel;
    XDestroyImage(image);
    return yellow;
}

// Whether the child has ended, leaving it to be waited for.
bool ended(pid_t pid)
{
    siginfo_t info{};
    // WNOWAIT keeps the status for waitForExit. With WNOHANG, si_pid stays 0 while the child runs;
    // a failing call counts as ended, so the watch does not go on for nothing.
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

} // namespace

Xvfb::~Xvfb()
{
    // The guard matters: kill() with 0 or -1 would signal a whole group of processes instead of
    // one.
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
        // This setting survives the exec, so it holds for the server itself.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // -displayfd: the server picks a free display and writes its number to the pipe.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", ScreenSize,
              "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
        // Reached only if the exec fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // With the parent's writing end closed, a server that dies early ends the read at once instead
    // of using up the timeout.
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    const auto timeoutMs = std::chrono::duration_cast<std::chrono::milliseconds>(XvfbStartTimeout).count();
    char c = 0;
    // The time limit applies to each character. "99" and a newline give display ":99".
    while (pid_ > 0 && poll(&ready, 1, static_cast<int>(timeoutMs)) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number.push_back(c);
    close(fds[0]);
    if (number.empty())
        return false;
    display_ = ":" + number;
    return true;
}

std::vector<std::string> environmentFor(const std::string &display)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        // Inherited values are dropped before the new ones are added, as a duplicate entry could
        // win the lookup.
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

pid_t spawn(const std::vector<std::string> &command, const std::vector<std::string> &env)
{
    std::vector<char *> argv;
    // The arrays point into the caller's strings, which only have to last until posix_spawnp
    // returns.
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    // A size below 2 means an empty command, with only the closing null. The program is looked up
    // in PATH, so a bare "valgrind" works.
    if (argv.size() < 2 || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto until = Wall::now() + timeout;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(1ms);
    } while (Wall::now() < until);
    // On a timeout the child is still running, and the caller must kill and reap it.
    return std::nullopt;
}

XWindow waitForFirstDot(Display *dpy, pid_t pid, std::chrono::milliseconds timeout)
{
    const auto start = Wall::now();
    Window window = 0;
    XWindowAttributes attributes{};
    while (Wall::now() - start < timeout && !ended(pid)) {
        // The window is looked up until found; after that each round reads just one pixel.
        if (!window)
            window = shownWindow(dpy, attributes);
        if (window && dotShown(dpy, attributes))
            return window;
        std::this_thread::sleep_for(WatchInterval);
    }
    return 0;
}

void askToClose(Display *dpy, XWindow window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, which can
    // then close it and end normally.
    XSendEvent(dpy, window, False, NoEventMask, &event);
    // No reply is awaited, so without the flush the request could stay in Xlib's buffer.
    XFlush(dpy);
}

} // namespace bench
