// SPDX-License-Identifier: GPL-3.0-or-later
// As much of a page's DOM as the views (web/views.js) touch, for their unit tests: elements and text in a tree with
// attributes, style and form state, focus, and events that bubble and can be cancelled.

export class FakeEvent {
    constructor(type, init = {}) {
        Object.assign(this, { bubbles: false, cancelable: false, ...init });
        this.type = type;
        this.defaultPrevented = false;
        this.target = null;
    }

    preventDefault() {
        if (this.cancelable)
            this.defaultPrevented = true;
    }
}

export class FakeElement {
    constructor(document, tagName) {
        this.ownerDocument = document;
        this.tagName = tagName.toUpperCase();
        this.attributes = new Map();
        this.style = {};
        this.childNodes = [];
        this.parentNode = null;
        this.listeners = [];
        this.text = '';
        this.dataset = {};
        Object.assign(this, { id: '', className: '', value: '', readOnly: false, hidden: false, tabIndex: -1, type: '' });
    }

    setAttribute(name, value) { this.attributes.set(name, String(value)); }
    getAttribute(name) { return this.attributes.get(name) ?? null; }
    removeAttribute(name) { this.attributes.delete(name); }

    get textContent() { return this.text + this.childNodes.map((c) => c.textContent).join(''); }
    set textContent(text) {
        this.childNodes.forEach((c) => { c.parentNode = null; });
        this.childNodes = [];
        this.text = text;
    }

    get children() { return this.childNodes; }
    get firstChild() { return this.childNodes[0] ?? null; }
    get nextSibling() {
        const siblings = this.parentNode?.childNodes ?? [];
        return siblings[siblings.indexOf(this) + 1] ?? null;
    }

    // Strings go in as text, as they do in a page.
    insert(index, ...items) {
        const nodes = items.map((item) => (typeof item === 'string' ? this.ownerDocument.createTextNode(item) : item));
        for (const node of nodes) {
            node.remove();
            node.parentNode = this;
        }
        this.childNodes.splice(index, 0, ...nodes);
    }

    append(...nodes) { this.insert(this.childNodes.length, ...nodes); }
    replaceChildren(...nodes) {
        this.textContent = '';
        this.append(...nodes);
    }
    prepend(...nodes) { this.insert(0, ...nodes); }
    after(node) {
        node.remove();
        this.parentNode.insert(this.parentNode.childNodes.indexOf(this) + 1, node);
    }

    remove() {
        if (this.ownerDocument.activeElement === this)
            this.ownerDocument.activeElement = this.ownerDocument.body;
        if (this.parentNode)
            this.parentNode.childNodes.splice(this.parentNode.childNodes.indexOf(this), 1);
        this.parentNode = null;
    }

    closest(tagName) {
        for (let e = this; e; e = e.parentNode) {
            if (e.tagName === tagName.toUpperCase())
                return e;
        }
        return null;
    }

    // Every element in the subtree, this one first.
    *all() {
        yield this;
        for (const child of this.childNodes)
            yield* child.all();
    }

    addEventListener(type, listener) { this.listeners.push({ type, listener }); }

    dispatchEvent(event) {
        event.target = this;
        for (let e = this; e; e = event.bubbles ? e.parentNode : null) {
            for (const { listener } of e.listeners.filter((l) => l.type === event.type))
                listener(event);
        }
        return !event.defaultPrevented;
    }

    // Focus as a page gives it: none to a hidden element or one out of the document.
    focus() {
        const document = this.ownerDocument;
        if (this.hidden || this.closest('body') !== document.body || document.activeElement === this)
            return;
        document.activeElement = this;
        this.dispatchEvent(new FakeEvent('focusin', { bubbles: true }));
    }

    // A user's key: down and up on this element, each passed on unless cancelled.
    key(key, init = {}) {
        return ['keydown', 'keyup'].map((type) =>
            this.dispatchEvent(new FakeEvent(type, { key, bubbles: true, cancelable: true, ...init })));
    }
}

export class FakeDocument {
    constructor() {
        this.body = new FakeElement(this, 'body');
        this.activeElement = this.body;
        this.readyState = 'complete';
        // The page's window, as far as its load event goes.
        this.defaultView = new FakeElement(this, 'window');
    }

    createElement(tagName) {
        return new FakeElement(this, tagName);
    }

    createTextNode(text) {
        const node = new FakeElement(this, '#text');
        node.text = text;
        return node;
    }

    getElementById(id) {
        return [...this.body.all()].find((e) => e.id === id) ?? null;
    }
}
