// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/FormControls.h"

#include <array>
#include <cstddef>

namespace window {

namespace {

// Answers questions about the window's controls from one constant table: their kind, their element
// numbers, whether an id is valid, and their printed names. A lookup goes through row(), which
// uses the ControlName's value as an index, so the table must stay in the enum's order; a
// static_assert holds it to that at compile time. Nothing here changes at run time, so the
// functions can be called in any order.
struct NameRow {
    ControlName name;
    const char *text;
    ControlKind kind;
    std::optional<ElementRange> elements;
};

// In the order of ControlName.
constexpr std::array<NameRow, 20> Names{{
    {ControlName::Text1, "Text1", ControlKind::TextBox, ElementRange{1, 10}},  // question numbers
    {ControlName::Text2, "Text2", ControlKind::TextBox, ElementRange{1, 10}},  // result cells
    {ControlName::Text3, "Text3", ControlKind::TextBox, std::nullopt},         // the question's first dot
    {ControlName::Text4, "Text4", ControlKind::TextBox, std::nullopt},         // its second dot
    {ControlName::Text5, "Text5", ControlKind::TextBox, std::nullopt},         // the answer
    {ControlName::Text6, "Text6", ControlKind::TextBox, std::nullopt},         // the credit line
    {ControlName::Text7, "Text7", ControlKind::TextBox, std::nullopt},         // the entry above the keypad
    {ControlName::Text8, "Text8", ControlKind::TextBox, std::nullopt},         // the score
    {ControlName::Label1, "Label1", ControlKind::Label, std::nullopt},         // heading
    {ControlName::Label2, "Label2", ControlKind::Label, ElementRange{0, 1}},   // instructions
    {ControlName::Label3, "Label3", ControlKind::Label, std::nullopt},         // unit
    {ControlName::Label4, "Label4", ControlKind::Label, ElementRange{0, 9}},   // dot numbers
    {ControlName::Label5, "Label5", ControlKind::Label, ElementRange{0, 8}},   // gaps between dots
    {ControlName::Label6, "Label6", ControlKind::Label, std::nullopt},         // the question sentence
    {ControlName::Label7, "Label7", ControlKind::Label, std::nullopt},         // the score's caption
    {ControlName::Label8, "Label8", ControlKind::Label, std::nullopt},         // the correct answer revealed
    {ControlName::Command1, "Command1", ControlKind::Button, std::nullopt},    // Quit
    {ControlName::Command2, "Command2", ControlKind::Button, ElementRange{0, 11}}, // keypad
    {ControlName::Command3, "Command3", ControlKind::Button, std::nullopt},    // Input
    {ControlName::Command5, "Command5", ControlKind::Button, std::nullopt},    // Next
}};

// Compares each row's name with its position. A row left out while the array size stays at 20
// fails too: the value-initialized last row reads as Text1, which is 0, not 19.
constexpr bool inNameOrder()
{
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (static_cast<std::size_t>(Names[i].name) != i)
            return false;
    }
    return true;
}
static_assert(inNameOrder());

// Does no range check, so a name added to ControlName needs its row in the table. The reference
// stays valid for the whole run.
const NameRow &row(ControlName name)
{
    return Names[static_cast<std::size_t>(name)];
}

} // namespace

ControlKind kindOf(ControlName name)
{
    return row(name).kind;
}

std::optional<ElementRange> elementsOf(ControlName name)
{
    return row(name).elements;
}

// Both ends of a range count: Command2 with 11 exists, with 12 or the default -1 it does not.
// Text3 exists only with -1, so even Text3 with 0 is refused.
bool exists(ControlId id)
{
    const std::optional<ElementRange> elements = elementsOf(id.name);
    if (!elements)
        return id.element == -1;
    return id.element >= elements->first && id.element <= elements->last;
}

std::vector<ControlId> allControls()
{
    std::vector<ControlId> all;
    for (const NameRow &r : Names) {
        if (!r.elements) {
            // Leaves element at its default of -1, the value exists() expects of a single control.
            all.push_back({r.name});
            continue;
        }
        for (int element = r.elements->first; element <= r.elements->last; ++element)
            all.push_back({r.name, element});
    }
    return all;
}

// Does not check the id, so an invalid one still gets a name: Text1 without an element gives
// "Text1(-1)", while a single control's element is dropped.
std::string objectName(ControlId id)
{
    std::string name = row(id.name).text;
    if (elementsOf(id.name))
        name += '(' + std::to_string(id.element) + ')';
    return name;
}

} // namespace window
