// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as HTML elements for screen readers. The program draws into a
// canvas, which a screen reader cannot read; these elements, unseen and letting taps
// through to the canvas, stand in for the controls, in the order and with the roles,
// names and values the desktop gives them. The stand-in of the control that has the
// window's keyboard focus has the page's focus as well, so that a reader says where
// the keyboard is, and the keys pressed there go on to the window.
//
// The program drives them (runtime/qt/StandIns.cpp): connect(program) once, then show()
// with the window and its controls whenever they change, focus() when the window's
// focus moves and announce() with what the window says of its own accord.

const ELEMENTS = { window: 'div', button: 'button', textbox: 'input', text: 'div' };

// Keys that do something in the window, never the browser's or a reader's: the window
// moves its own focus, presses its buttons and edits its boxes. Others (Ctrl+R, F5,
// ...) go to the browser unless the window takes them.
const WINDOW_KEYS = new Set(['Tab', ' ', 'Enter', 'Backspace', 'Delete', 'ArrowLeft', 'ArrowRight',
    'ArrowUp', 'ArrowDown', 'Home', 'End']);
// WebKitGTK names Shift+Tab's key (GTK's left tab) "Unidentified"; its code is Tab's.
const keyName = (event) => (event.key === 'Unidentified' && event.code === 'Tab' ? 'Tab' : event.key);
const windowKey = (event) => !event.ctrlKey && !event.altKey && !event.metaKey
    && (WINDOW_KEYS.has(keyName(event)) || [...keyName(event)].length === 1);

// What of Qt's browser platform the stand-ins meet, as Qt 6.8 builds it into the page:
// the program's window element (class qt-window), which takes the window's keys, and
// the button that offers Qt's own screen-reader bridge, which these elements replace,
// both in the shadow root of an element that Qt puts into the screen element; and the
// text field Qt reads typing through, an input marked by a data-qinputcontext property.
export function qtParts(screen) {
    const root = () => [...screen.children].find((e) => e.shadowRoot)?.shadowRoot ?? null;
    return {
        keyTarget: () => root()?.querySelector('.qt-window') ?? null,
        keyboardField: () => [...screen.ownerDocument.querySelectorAll('input')]
            .find((e) => e['data-qinputcontext'] !== undefined) ?? null,
        bridgeButtons: () => [...root()?.querySelectorAll('button') ?? []],
    };
}

// A key event like `event`, for the window's element.
function keyLike(event) {
    const { code, location, repeat, isComposing, ctrlKey, shiftKey, altKey, metaKey } = event;
    return new event.constructor(event.type, {
        key: keyName(event), code, location, repeat, isComposing, ctrlKey, shiftKey, altKey, metaKey, bubbles: true, cancelable: true,
    });
}

export class StandIns {
    // layer: the element the stand-ins go into; qt: what qtParts() gives.
    constructor(layer, qt) {
        this.layer = layer;
        this.qt = qt;
        this.document = layer.ownerDocument;
        this.program = null;
        this.elements = new Map(); // id -> element
        this.shown = new Map(); // id -> the node it was last shown with
        this.focusedId = -1;
        // The page's focus goes into the window once the drill has posed its first
        // question: until then the window's focus is not yet where the learner starts,
        // and a reader would be sent to a box the learner never chose.
        this.posed = false;
        // Whether the learner last pressed the pointer rather than a key.
        this.pointing = false;
        // What the window announces, said whole, after what the reader is saying. Not a
        // status role: readers take that for a status bar, and one (Orca) drops a status
        // bar's text that comes with other changes, as the first question does.
        this.live = this.document.createElement('div');
        this.live.setAttribute('aria-live', 'polite');
        this.live.setAttribute('aria-atomic', 'true');
        this.live.className = 'announcements';
        layer.append(this.live);
        layer.addEventListener('keydown', (event) => {
            this.pointing = false;
            this.passKey(event);
        });
        layer.addEventListener('keyup', (event) => this.passKey(event));
        layer.addEventListener('focusin', (event) => this.focusedByPage(event.target));
        // A press on the window itself; the stand-ins let presses through, and a reader's
        // activation of one is no pointer.
        this.document.body.addEventListener('pointerdown', (event) => {
            this.pointing = !this.inLayer(event.target);
        }, true);
    }

    inLayer(element) {
        for (let e = element; e; e = e.parentNode) {
            if (e === this.layer)
                return true;
        }
        return false;
    }

    // program: { press(id), input(id, text), focus(id) }, the window's side.
    connect(program) {
        this.program = program;
        for (const button of this.qt.bridgeButtons()) {
            button.style.display = 'none';
            button.setAttribute('aria-hidden', 'true');
        }
        // Qt gives its text field the page's focus whenever the window's focus moves: on
        // a phone, a tap on a box thus brings up the touch keyboard. A learner on the keys
        // or with a reader would pass through an unnamed box at every move, and a reader
        // says it; there the keys go to the window through the focused stand-in instead,
        // so the field takes the focus only after a press of the pointer. Where it has
        // taken it, the focused control's stand-in takes it back once the event that moved
        // it is over (not during it: a key's text would land in the stand-in), and at the
        // program's next look. The field stays out of the readers' and Tab's way, in the
        // page's main landmark with the rest. Qt places it at the caret, which for a long
        // number lies past the window's right edge, and focuses it: in a box that clips
        // it, it neither widens the page nor scrolls the window away from under the
        // learner's pointer.
        const field = this.qt.keyboardField();
        if (field) {
            field.tabIndex = -1;
            field.setAttribute('aria-hidden', 'true');
            const place = this.document.createElement('div');
            place.className = 'keyboard-field';
            (this.layer.closest('main') ?? this.document.body).append(place);
            place.append(field);
            field.addEventListener('focusin', () => setTimeout(() => this.focus(this.focusedId)));
            const focusField = field.focus;
            field.focus = (...options) => {
                if (this.pointing)
                    focusField.apply(field, options);
            };
        }
        this.keyboardField = field;
    }

    // nodes: the window, then its controls in reading order, each { id, kind ('window',
    // 'button', 'textbox' or 'text'), name, value, description, left, top, width,
    // height, hidden, readOnly }; places are in the window's pixels.
    show(nodes) {
        const seen = new Set();
        let focusedAnew = false;
        for (const node of nodes) {
            seen.add(node.id);
            let element = this.elements.get(node.id);
            if (!element || this.shown.get(node.id).kind !== node.kind) {
                element?.remove();
                element = this.create(node);
                focusedAnew ||= node.id === this.focusedId;
            }
            this.update(element, node, this.shown.get(node.id));
            this.shown.set(node.id, node);
        }
        for (const [id, element] of this.elements) {
            if (!seen.has(id)) {
                element.remove();
                this.elements.delete(id);
                this.shown.delete(id);
            }
        }
        // Reading order is document order.
        const window = this.elements.get(nodes[0]?.id);
        if (!window)
            return;
        if (window.parentNode !== this.layer || window !== this.layer.firstChild)
            this.layer.prepend(window);
        let previous = null;
        for (const node of nodes.slice(1)) {
            const element = this.elements.get(node.id);
            const wanted = previous ? previous.nextSibling : window.firstChild;
            if (element !== wanted || element.parentNode !== window)
                previous ? previous.after(element) : window.prepend(element);
            previous = element;
        }
        if (focusedAnew)
            this.focus(this.focusedId);
    }

    create(node) {
        const element = this.document.createElement(ELEMENTS[node.kind]);
        const { id } = node;
        if (node.kind === 'window') {
            element.setAttribute('role', 'group');
        } else if (node.kind === 'button') {
            element.type = 'button';
            element.addEventListener('click', () => this.program?.press(id));
        } else if (node.kind === 'textbox') {
            element.type = 'text';
            element.addEventListener('input', () => this.program?.input(id, element.value));
        }
        // The window moves its own focus with Tab: only its focused control's stand-in
        // is in the page's Tab order, so Tab from outside the page comes back there.
        element.tabIndex = -1;
        this.elements.set(id, element);
        return element;
    }

    update(element, node, before) {
        const changed = (key) => !before || before[key] !== node[key];
        if (changed('name')) {
            if (node.kind === 'text')
                element.textContent = node.name;
            else if (node.name)
                element.setAttribute('aria-label', node.name);
            else
                element.removeAttribute('aria-label');
        }
        if (node.kind === 'textbox') {
            if (element.value !== node.value)
                element.value = node.value;
            element.readOnly = !!node.readOnly;
        }
        if (changed('description')) {
            if (node.description)
                element.setAttribute('aria-description', node.description);
            else
                element.removeAttribute('aria-description');
        }
        if (node.kind !== 'window' && ['left', 'top', 'width', 'height'].some(changed)) {
            for (const side of ['left', 'top', 'width', 'height'])
                element.style[side] = `${node[side]}px`;
        }
        element.hidden = !!node.hidden;
    }

    // The window's focus is on control `id` (-1: on none of them), said at each look of
    // the program: once the first question is posed, its stand-in gets the page's focus
    // when the window's focus has moved there, or when Qt's text field or nothing in the
    // page has it. Elsewhere (a click
    // on the window's picture, the browser's own bar) it stays.
    focus(id) {
        const moved = id !== this.focusedId;
        const before = this.elements.get(this.focusedId);
        if (before && moved)
            before.tabIndex = -1;
        this.focusedId = id;
        const element = this.elements.get(id);
        if (!element || element.hidden)
            return;
        element.tabIndex = 0;
        const active = this.document.activeElement;
        if (this.posed && active !== element
            && (moved || !active || active === this.document.body || active === this.keyboardField))
            element.focus({ preventScroll: true });
    }

    // A focus the window did not ask for (a reader moving it to a stand-in): the window
    // moves its own focus there.
    focusedByPage(element) {
        for (const [id, standIn] of this.elements) {
            if (standIn === element && id !== this.focusedId) {
                this.program?.focus(id);
                return;
            }
        }
    }

    // Readers take the page for loading until its load event, and one (Orca) drops what
    // a live region says before it: what comes earlier is said once the page has loaded.
    announce(text) {
        if (this.document.readyState !== 'complete') {
            this.document.defaultView.addEventListener('load', () => this.announce(text), { once: true });
            return;
        }
        this.live.textContent = text;
        if (!this.posed) {
            this.posed = true;
            this.focus(this.focusedId);
        }
    }

    // A key on a stand-in goes to the window as if pressed there. What the window takes,
    // and every key of the window's own, does nothing more in the page.
    passKey(event) {
        const target = this.qt.keyTarget();
        if (!target)
            return;
        const passed = keyLike(event);
        target.dispatchEvent(passed);
        if (passed.defaultPrevented || windowKey(event))
            event.preventDefault();
    }
}

// The page's stand-ins in `layer`, over the program's screen element `screen`.
export function standInsFor(layer, screen) {
    return new StandIns(layer, qtParts(screen));
}
