// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1's controls as the page's own elements: each found by its objectName as its id
// ("Text7", "Command2(11)"), boxes as inputs, buttons as buttons, labels as text.
#include "window/FormControls.h"

#include <string>

namespace web {

class DomControls final : public window::FormControls {
public:
    std::string text(window::ControlId id) const override;
    void setText(window::ControlId id, const std::string &text) override;
    void move(window::ControlId id, int left, int top) override;
    void setVisible(window::ControlId id, bool visible) override;
    void focusStartControl() override;
    void announce(const std::string &sentence) override;
};

} // namespace web
