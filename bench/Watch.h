// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watching programs start on an X server of the benchmark's own: spawning them, the
// moment the first dot of the tape shows on the server's screen, and closing their
// window as its close box would.
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Xlib's own names, without its macros, which clash with Qt's.
typedef struct _XDisplay Display;
using XWindow = unsigned long;

namespace bench {

// An X server of the benchmark's own, alive as long as this object.
class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;
    ~Xvfb();
    bool start();
    const std::string &display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The environment of this process, with the programs sent to `display` through Qt's
// X11 platform.
std::vector<std::string> environmentFor(const std::string &display);

// Starts `command` (its first word looked up on PATH); -1 where it cannot be started.
pid_t spawn(const std::vector<std::string> &command, const std::vector<std::string> &env);

// The status of a child that has ended within `timeout`, or nothing.
std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds timeout);

// Waits until a top-level window on the server shows the yellow of the tape's first
// dot; gives that window, or 0 once `timeout` has passed or process `pid` has ended.
XWindow waitForFirstDot(Display *dpy, pid_t pid, std::chrono::milliseconds timeout);

// As the close box would: the window manager's request to close the window.
void askToClose(Display *dpy, XWindow window);

} // namespace bench
