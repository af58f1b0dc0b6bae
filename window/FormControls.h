// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of Form1 as the program sees them, by name, and the one way it reaches
// them: each run time implements FormControls over its own controls. Control arrays
// are named by element (Text1(1)..Text1(10), Command2(0)..Command2(11), ...).
#include "platform/Geometry.h"
#include "product/Product.h"

#include <optional>
#include <string>
#include <vector>

namespace window {

// The client area as designed: the window's size.
inline constexpr platform::Size ClientSize{product::ClientWidth, product::ClientHeight};

enum class ControlName {
    Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8,
    Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
    Command1, Command2, Command3, Command5,
};

// One control: `element` is its number in its array, -1 for a control that is none.
struct ControlId {
    ControlName name;
    int element = -1;
    bool operator==(const ControlId &) const = default;
    auto operator<=>(const ControlId &) const = default;
};

enum class ControlKind { Label, TextBox, Button };
ControlKind kindOf(ControlName name);

struct ElementRange {
    int first;
    int last;
};
// The element numbers of a control array; none for a single control.
std::optional<ElementRange> elementsOf(ControlName name);

// Whether the window has this control: a single control without an element, or an
// array's element within its range.
bool exists(ControlId id);

// Every control of the window, each array element by element.
std::vector<ControlId> allControls();

// The name that the checks, the tests and the window's facts use: "Text7",
// "Command2(11)".
std::string objectName(ControlId id);

// What the program asks of the controls. Texts are UTF-8. A ControlId the window does
// not have is a fault in the program: an implementation stops it, naming the control.
class FormControls {
public:
    virtual ~FormControls() = default;
    // What the control shows: a box's text, a label's or a button's caption.
    virtual std::string text(ControlId id) const = 0;
    virtual void setText(ControlId id, const std::string &text) = 0;
    // Puts the control's top-left corner at (left, top) of the window; its size stays.
    virtual void move(ControlId id, int left, int top) = 0;
    virtual void setVisible(ControlId id, bool visible) = 0;
    // Gives the keyboard focus to the control that has it when the window first
    // shows: Next.
    virtual void focusStartControl() = 0;
    // Says `sentence` to the screen readers that follow the window, politely, after
    // what they are saying, without moving the focus.
    virtual void announce(const std::string &sentence) = 0;
};

} // namespace window
