// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Servicing pending window events while the program waits; each run time has its own.

namespace platform {

class EventPump {
public:
    virtual ~EventPump() = default;
    // Runs the handlers of pending events, sleeping between them, for about `seconds`
    // (never less); returns early only when the program is ending.
    virtual void serviceEventsFor(double seconds) = 0;
    // Called from an event handler: the running serviceEventsFor returns once that
    // handler is done, however much of its time is left.
    virtual void wake() = 0;
};

} // namespace platform
