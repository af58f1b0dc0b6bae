// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/StandIns.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <utility>

using emscripten::val;

namespace {

// Mirrors the window's accessibility tree into a page object and carries actions on the mirrored
// elements back to the controls. standInForScreenReaders connects the two sides and sends the
// first snapshot; from then on accessibility events schedule a refresh, which sends the whole list
// of nodes again with the focused id. The page knows controls by number only, and press, input and
// focus turn that number back into an interface. All of them share the one bridge, which must
// exist before any of them runs.
val text(const QString &s)
{
    return val(s.toStdString());
}

class Bridge {
public:
    Bridge(QObject &window, val page) : window_(&window), page_(std::move(page))
    {
        refresh_.setSingleShot(true);
        QObject::connect(&refresh_, &QTimer::timeout, &refresh_, [this] { refresh(); });
    }

    // Looks again once the events of the moment have been handled: a change comes as
    // several events, and some of them during construction.
    void schedule()
    {
        // A pending refresh is left to run, so a burst of ten events costs one walk of the tree.
        if (!refresh_.isActive())
            refresh_.start(0);
    }

    void announce(const QString &sentence) { page_.call<void>("announce", text(sentence)); }

    QAccessibleInterface *interfaceOf(int id) const
    {
        // The id may be stale: the pointer turns null once its control is destroyed, and an
        // unknown id gives null too.
        const QPointer<QObject> object = objects_.value(id);
        return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    }

    void refresh()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(window_);
        if (!window)
            return;
        val nodes = val::array();
        collect(window, window->rect().topLeft(), true, nodes);
        page_.call<void>("show", nodes);
        // Sent after the nodes, so the page already has the element meant; -1 says that the focus
        // is on nothing numbered.
        page_.call<void>("focus", ids_.value(QGuiApplication::focusObject(), -1));
    }

private:
    int idOf(QObject *object)
    {
        auto found = ids_.constFind(object);
        // A new object can get the address of a destroyed one. The guarded pointer is null by
        // then, so the comparison fails and the newcomer gets a fresh id.
        if (found != ids_.constEnd() && objects_.value(*found) == object)
            return *found;
        const int id = nextId_++;
        ids_.insert(object, id);
        objects_.insert(id, object);
        return id;
    }

    static const char *kindOf(QAccessibleInterface *iface, bool isWindow)
    {
        if (isWindow)
            return "window";
        switch (iface->role()) {
        case QAccessible::Button: return "button";
        case QAccessible::EditableText: return "textbox";
        default: return "text";
        }
    }

    // The window first, then its controls in the order of its accessible children; the
    // client area that holds them is no control of its own.
    void collect(QAccessibleInterface *iface, QPoint origin, bool isWindow, val &nodes)
    {
        if (!iface || !iface->object())
            return;
        // The window is let through whatever its role. A skipped client area still has its
        // children visited below.
        if (isWindow || iface->role() != QAccessible::Client) {
            const char *kind = kindOf(iface, isWindow);
            // Accessible rectangles are in screen coordinates: a control at (130, 90) in a window
            // at (100, 50) is placed at (30, 40).
            const QRect place = iface->rect().translated(-origin);
            const QAccessible::State state = iface->state();
            val node = val::object();
            node.set("id", idOf(iface->object()));
            node.set("kind", val(kind));
            node.set("name", text(iface->text(QAccessible::Name)));
            node.set("value", text(std::string(kind) == "textbox" ? iface->text(QAccessible::Value) : QString()));
            node.set("description", text(iface->text(QAccessible::Description)));
            node.set("left", place.x());
            node.set("top", place.y());
            node.set("width", place.width());
            node.set("height", place.height());
            node.set("hidden", bool(state.invisible));
            node.set("readOnly", bool(state.readOnly));
            nodes.call<void>("push", node);
        }
        for (int i = 0; i < iface->childCount(); ++i)
            collect(iface->child(i), origin, false, nodes);
    }

    QPointer<QObject> window_;
    val page_;
    QHash<QObject *, int> ids_;
    QHash<int, QPointer<QObject>> objects_;
    int nextId_ = 0;
    QTimer refresh_;
};

Bridge *bridge = nullptr;
QAccessible::UpdateHandler previousHandler = nullptr;

void onAccessibilityUpdate(QAccessibleEvent *event)
{
    // Announcements go out at once, as a later snapshot would not contain the sentence.
    if (event->type() == QAccessible::Announcement)
        bridge->announce(static_cast<QAccessibleAnnouncementEvent *>(event)->message());
    bridge->schedule();
    // Installing a handler replaces the one before it, so events are passed on to keep that one
    // working.
    if (previousHandler)
        previousHandler(event);
}

// What a reader does with a stand-in, as the window's own controls take it.
void press(int id)
{
    if (QAccessibleInterface *iface = bridge->interfaceOf(id); iface && iface->actionInterface())
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void input(int id, const std::string &typed)
{
    QAccessibleInterface *iface = bridge->interfaceOf(id);
    // A read-only box keeps its text whatever the page sends.
    if (iface && !iface->state().readOnly)
        iface->setText(QAccessible::Value, QString::fromStdString(typed));
}

void focus(int id)
{
    if (QAccessibleInterface *iface = bridge->interfaceOf(id); iface && iface->actionInterface())
        iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
}

} // namespace

EMSCRIPTEN_BINDINGS(tapedrill_stand_ins)
{
    emscripten::function("tapedrillStandInPress", &press);
    emscripten::function("tapedrillStandInInput", &input);
    emscripten::function("tapedrillStandInFocus", &focus);
}

namespace widgets {

bool standInForScreenReaders(QObject &window)
{
    val page = val::module_property("tapedrillStandIns");
    // Refuses a second call, and a page that offers no object to receive the nodes.
    if (bridge || page.isUndefined() || page.isNull())
        return false;
    bridge = new Bridge(window, page);
    val program = val::object();
    program.set("press", val::module_property("tapedrillStandInPress"));
    program.set("input", val::module_property("tapedrillStandInInput"));
    program.set("focus", val::module_property("tapedrillStandInFocus"));
    page.call<void>("connect", program);
    // Installed only after bridge is set, because the handler uses it unchecked.
    previousHandler = QAccessible::installUpdateHandler(onAccessibilityUpdate);
    bridge->refresh();
    return true;
}

} // namespace widgets
