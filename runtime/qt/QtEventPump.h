// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pause between dots on Qt's event loop.
#include "platform/EventPump.h"

class QEventLoop;

namespace widgets {

class QtEventPump final : public platform::EventPump {
public:
    void serviceEventsFor(double seconds) override;
    void wake() override;

private:
    QEventLoop *loop_ = nullptr;  // the wait under way, if any
};

} // namespace widgets
