#pragma once
// Servicing pending window events while the program waits.

namespace platform {

class EventPump {
public:
    virtual ~EventPump() = default;
    // Runs the handlers of pending events, sleeping between them, for about `seconds`
    // (never less); returns early only when the program is ending.
    virtual void serviceEventsFor(double seconds) = 0;
};

class QtEventPump final : public EventPump {
public:
    void serviceEventsFor(double seconds) override;
};

} // namespace platform
