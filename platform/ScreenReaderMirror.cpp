// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as HTML elements for a browser's screen readers (browser build
// only). The program draws into a canvas, which a screen reader cannot read; these
// elements, invisible and letting taps through to the canvas, stand in for the
// controls, in the order and with the roles, names and values the desktop gives them.
#include "platform/ScreenReaderMirror.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <vector>

namespace {

enum class Kind { Window, Button, TextBox, Text };

// The page's side: one element for each id, made and changed here, and the live region.
EM_JS_DEPS(tapedrill_mirror, "$stringToNewUTF8,$UTF8ToString");

EM_JS(int, mirrorLayerReady, (), {
    const layer = Module.tapedrillAccessibleLayer;
    if (!layer)
        return 0;
    Module.tapedrillMirror = { layer: layer, elements: [] };
    const live = document.createElement('div');
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    live.className = 'announcements';
    layer.append(live);
    Module.tapedrillMirror.live = live;
    // Qt puts its keyboard field (below) straight into the body; it belongs with the
    // rest of the page in its main landmark. Qt marks it with a property, not an
    // attribute, that points back to its input context.
    const field = [...document.querySelectorAll('body > input')].find((e) => e['data-qinputcontext'] !== undefined);
    const main = layer.closest('main');
    if (field && main)
        main.append(field);
    // Qt gives it the focus itself; Tab never should, least of all while it is hidden.
    if (field)
        field.tabIndex = -1;
    Module.tapedrillMirror.keyboardField = field;
    // Qt's own bridge offers itself through a hidden button, in English; these elements
    // take its place, so that button goes.
    for (const host of layer.parentElement.children) {
        for (const button of host.shadowRoot ? host.shadowRoot.querySelectorAll('button') : []) {
            button.style.display = 'none';
            button.setAttribute('aria-hidden', 'true');
        }
    }
    return 1;
});

EM_JS(void, mirrorCreate, (int id, int kind), {
    const mirror = Module.tapedrillMirror;
    let element;
    if (kind === 0) {
        element = document.createElement('div');
        element.setAttribute('role', 'group');
    } else if (kind === 1) {
        element = document.createElement('button');
        element.type = 'button';
        element.addEventListener('click', () => Module._tapedrillMirrorPress(id));
    } else if (kind === 2) {
        element = document.createElement('input');
        element.type = 'text';
        element.addEventListener('input', () => {
            const text = stringToNewUTF8(element.value);
            Module._tapedrillMirrorInput(id, text);
            Module._free(text);
        });
    } else {
        element = document.createElement('div');
    }
    // The program's window keeps the keyboard: Tab moves between its own controls.
    element.tabIndex = -1;
    mirror.elements[id] = element;
    (id === 0 ? mirror.layer : mirror.elements[0]).append(element);
});

EM_JS(void, mirrorUpdate, (int id, const char *name, const char *value, const char *description,
                            int left, int top, int width, int height, int hidden, int readOnly), {
    const element = Module.tapedrillMirror.elements[id];
    const text = UTF8ToString(name);
    if (element.tagName === 'DIV' && id !== 0)
        element.textContent = text;
    else if (text)
        element.setAttribute('aria-label', text);
    else
        element.removeAttribute('aria-label');
    if (element.tagName === 'INPUT') {
        const shown = UTF8ToString(value);
        if (element.value !== shown)
            element.value = shown;
        element.readOnly = !!readOnly;
    }
    const about = UTF8ToString(description);
    if (about)
        element.setAttribute('aria-description', about);
    else
        element.removeAttribute('aria-description');
    if (id !== 0) {
        element.style.left = left + 'px';
        element.style.top = top + 'px';
        element.style.width = width + 'px';
        element.style.height = height + 'px';
    }
    element.hidden = !!hidden;
});

// Qt takes keyboard and input-method text through an invisible text field of its own,
// which mirrorLayerReady moves into the page's main landmark. A reader meets it when a
// box has the focus, so it carries that box's name then; otherwise it is out of the
// readers' way.
EM_JS(void, mirrorInputMethodName, (const char *name), {
    const field = Module.tapedrillMirror.keyboardField;
    if (!field)
        return;
    const text = UTF8ToString(name);
    if (text) {
        field.setAttribute('aria-label', text);
        field.removeAttribute('aria-hidden');
    } else {
        field.removeAttribute('aria-label');
        field.setAttribute('aria-hidden', 'true');
    }
});

EM_JS(void, mirrorAnnounce, (const char *text), {
    Module.tapedrillMirror.live.textContent = UTF8ToString(text);
});

struct Mirrored {
    QPointer<QObject> object;
    Kind kind;
    QString name, value, description;
    QRect rect;
    bool hidden = false;
    bool readOnly = false;
    bool made = false;
};

class Mirror {
public:
    explicit Mirror(QObject &window) : window_(&window)
    {
        refresh_.setSingleShot(true);
        QObject::connect(&refresh_, &QTimer::timeout, &refresh_, [this] { refresh(); });
        collect(QAccessible::queryAccessibleInterface(&window), true);
        refresh();
    }

    void schedule()
    {
        if (!refresh_.isActive())
            refresh_.start(0);
    }

    void press(int id)
    {
        if (QAccessibleInterface *iface = interfaceOf(id); iface && iface->actionInterface())
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    void input(int id, const QString &text)
    {
        QAccessibleInterface *iface = interfaceOf(id);
        if (iface && !iface->state().readOnly)
            iface->setText(QAccessible::Value, text);
    }

private:
    QAccessibleInterface *interfaceOf(int id) const
    {
        if (id < 0 || id >= int(items_.size()) || !items_[id].object)
            return nullptr;
        return QAccessible::queryAccessibleInterface(items_[id].object);
    }

    // The window first, then its controls in the order of its accessible children.
    void collect(QAccessibleInterface *iface, bool isWindow)
    {
        if (!iface)
            return;
        Kind kind = Kind::Window;
        if (!isWindow) {
            switch (iface->role()) {
            case QAccessible::Button: kind = Kind::Button; break;
            case QAccessible::EditableText: kind = Kind::TextBox; break;
            default: kind = Kind::Text; break;
            }
        }
        if (isWindow || iface->role() != QAccessible::Client)
            items_.push_back({iface->object(), kind});
        for (int i = 0; i < iface->childCount(); ++i)
            collect(iface->child(i), false);
    }

    // The name of the text box that has the keyboard, if one has.
    static QString focusedBoxName()
    {
        QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(QGuiApplication::focusObject());
        return focused && focused->role() == QAccessible::EditableText ? focused->text(QAccessible::Name)
                                                                       : QString();
    }

    void refresh()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(window_);
        if (!window)
            return;
        const QPoint origin = window->rect().topLeft();
        for (std::size_t id = 0; id < items_.size(); ++id) {
            Mirrored &item = items_[id];
            QAccessibleInterface *iface =
                item.object ? QAccessible::queryAccessibleInterface(item.object) : nullptr;
            if (!iface)
                continue;
            const QAccessible::State state = iface->state();
            Mirrored now = item;
            now.name = iface->text(QAccessible::Name);
            now.value = item.kind == Kind::TextBox ? iface->text(QAccessible::Value) : QString();
            now.description = iface->text(QAccessible::Description);
            now.rect = iface->rect().translated(-origin);
            now.hidden = state.invisible;
            now.readOnly = state.readOnly;
            if (!item.made) {
                mirrorCreate(int(id), int(item.kind));
                now.made = true;
            } else if (now.name == item.name && now.value == item.value
                       && now.description == item.description && now.rect == item.rect
                       && now.hidden == item.hidden && now.readOnly == item.readOnly) {
                continue;
            }
            item = now;
            mirrorUpdate(int(id), item.name.toUtf8().constData(), item.value.toUtf8().constData(),
                         item.description.toUtf8().constData(), item.rect.x(), item.rect.y(),
                         item.rect.width(), item.rect.height(), item.hidden, item.readOnly);
        }
        mirrorInputMethodName(focusedBoxName().toUtf8().constData());
    }

    QPointer<QObject> window_;
    std::vector<Mirrored> items_;
    QTimer refresh_;
};

Mirror *mirror = nullptr;

// The window's announcements go to the live region as they are.
void onAccessibilityUpdate(QAccessibleEvent *event)
{
    if (!mirror)
        return;
    if (event->type() == QAccessible::Announcement)
        mirrorAnnounce(static_cast<QAccessibleAnnouncementEvent *>(event)->message().toUtf8().constData());
    mirror->schedule();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tapedrillMirrorPress(int id)
{
    if (mirror)
        mirror->press(id);
}

EMSCRIPTEN_KEEPALIVE void tapedrillMirrorInput(int id, const char *text)
{
    if (mirror)
        mirror->input(id, QString::fromUtf8(text));
}

} // extern "C"

namespace platform {

bool mirrorForScreenReaders(QObject &window)
{
    if (mirror || !mirrorLayerReady())
        return false;
    mirror = new Mirror(window);
    QAccessible::installUpdateHandler(onAccessibilityUpdate);
    return true;
}

} // namespace platform
