// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/WidgetControls.h"

#include "runtime/qt/QtAccessibility.h"
#include "runtime/qt/Texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace widgets {

// Every control is of the kind its name says (buildControls makes it so).
std::string WidgetControls::text(window::ControlId id) const
{
    // The casts below are unchecked: if kindOf and the widget's real class disagreed, they would
    // be undefined behaviour, not a null result.
    QWidget *control = widgetOf(c_, id);
    switch (window::kindOf(id.name)) {
    case window::ControlKind::Label: return utf8(static_cast<QLabel *>(control)->text());
    case window::ControlKind::TextBox: return utf8(static_cast<QLineEdit *>(control)->text());
    case window::ControlKind::Button: return utf8(static_cast<QPushButton *>(control)->text());
    }
    // Reached only when kindOf gives a value outside the three kinds; the answer is then an empty
    // text.
    return {};
}

void WidgetControls::setText(window::ControlId id, const std::string &text)
{
    // A result cell is written only with a mark, which brings the cell's face.
    if (id.name == window::ControlName::Text2) {
        // Returning here keeps the cell's text and face together; the plain path below would
        // change the text alone.
        showMark(c_, id.element, qtText(text));
        return;
    }
    QWidget *control = widgetOf(c_, id);
    switch (window::kindOf(id.name)) {
    case window::ControlKind::Label: static_cast<QLabel *>(control)->setText(qtText(text)); break;
    case window::ControlKind::TextBox: static_cast<QLineEdit *>(control)->setText(qtText(text)); break;
    case window::ControlKind::Button: static_cast<QPushButton *>(control)->setText(qtText(text)); break;
    }
}

void WidgetControls::move(window::ControlId id, int left, int top)
{
    widgetOf(c_, id)->move(left, top);
}

void WidgetControls::setVisible(window::ControlId id, bool visible)
{
    widgetOf(c_, id)->setVisible(visible);
}

void WidgetControls::focusStartControl()
{
    // The reason travels with the focus event, so the widget sees a window activation, not a Tab
    // or a click.
    startFocus(c_)->setFocus(Qt::ActiveWindowFocusReason);
}

void WidgetControls::announce(const std::string &sentence)
{
    // The qualifier is needed: inside the class, plain announce finds this member, which takes one
    // argument.
    widgets::announce(form_, qtText(sentence));
}

} // namespace widgets
