// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's font set-up begun ahead, on a thread of its own. On Linux, fontconfig
// reads its configuration and the caches of the installed fonts the first time a font
// is looked up; begun before QApplication's constructor, which mostly waits on the
// display server, the set-up is done by the time the first control needs a font.
// Where the system has no such set-up, nothing is begun.
#include <thread>

namespace widgets {

class FontSetUp {
public:
    FontSetUp();
    FontSetUp(const FontSetUp &) = delete;
    FontSetUp &operator=(const FontSetUp &) = delete;
    ~FontSetUp() { wait(); }

    // Returns once the set-up is done; call it before the first font is looked up,
    // which would otherwise set fonts up a second time beside it.
    void wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

} // namespace widgets
