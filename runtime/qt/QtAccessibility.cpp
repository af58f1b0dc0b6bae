// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/QtAccessibility.h"

#include "runtime/qt/Texts.h"
#include "window/Accessibility.h"

#include <QAccessible>
#include <QtGlobal>
#include <string>

namespace widgets {

// Hands the program's accessibility texts to Qt: lasting names and descriptions go onto the
// widgets, while a passing sentence goes out as an event.
void describeControls(QWidget &form, const Controls &c)
{
    form.setAccessibleDescription(qtText(window::tapeDescription()));
    for (const window::ControlId id : window::allControls()) {
        QWidget *control = widgetOf(c, id);
        // An empty name is not set, so Qt keeps deriving one itself, such as a button's caption.
        if (const std::string name = window::accessibleName(id); !name.empty())
            control->setAccessibleName(qtText(name));
        if (const std::string description = window::accessibleDescription(id); !description.empty())
            control->setAccessibleDescription(qtText(description));
    }
}

void announce(QWidget &window, const QString &sentence)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&window, sentence);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    // Handled before the call returns, so the event can live on the stack.
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(window);
    Q_UNUSED(sentence);
#endif
}

} // namespace widgets
