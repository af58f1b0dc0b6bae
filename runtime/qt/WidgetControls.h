// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's controls as Qt widgets: what Form1 asks of a control, done to the
// widget of that name, its texts crossing between UTF-8 and Qt here.
#include "runtime/qt/Controls.h"
#include "window/FormControls.h"

#include <QWidget>
#include <string>

namespace widgets {

class WidgetControls final : public window::FormControls {
public:
    // The controls `c` of `form`, which announces for them.
    WidgetControls(QWidget &form, const Controls &c) : form_(form), c_(c) {}

    std::string text(window::ControlId id) const override;
    void setText(window::ControlId id, const std::string &text) override;
    void move(window::ControlId id, int left, int top) override;
    void setVisible(window::ControlId id, bool visible) override;
    void focusStartControl() override;
    void announce(const std::string &sentence) override;

private:
    QWidget &form_;
    const Controls &c_;
};

} // namespace widgets
