// SPDX-License-Identifier: GPL-3.0-or-later
#include "DomControls.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten/em_js.h>

namespace {

// The element of a control the page does not have is a fault of the page's build:
// the program stops, naming it.
EM_JS(void, controlElementCheck, (const char *name), {
    if (!document.getElementById(UTF8ToString(name)))
        throw new Error('the page has no control ' + UTF8ToString(name));
});

// A new UTF-8 copy of what the control shows, freed by the caller.
EM_JS(char *, controlText, (const char *name), {
    const element = document.getElementById(UTF8ToString(name));
    return stringToNewUTF8(element.localName === 'input' ? element.value : element.textContent);
});

EM_JS(void, controlSetText, (const char *name, const char *text), {
    const element = document.getElementById(UTF8ToString(name));
    const value = UTF8ToString(text);
    if (element.localName === 'input')
        element.value = value;
    else
        element.textContent = value;
});

EM_JS(void, controlMove, (const char *name, int left, int top), {
    const style = document.getElementById(UTF8ToString(name)).style;
    style.left = left + 'px';
    style.top = top + 'px';
});

EM_JS(void, controlSetVisible, (const char *name, bool visible), {
    document.getElementById(UTF8ToString(name)).hidden = !visible;
});

// The focus without scrolling: the window stays where the pointer finds it.
EM_JS(void, controlFocus, (const char *name), {
    document.getElementById(UTF8ToString(name)).focus({ preventScroll: true });
});

EM_JS(void, pageAnnounce, (const char *sentence), {
    Module.announce(UTF8ToString(sentence));
});

EM_JS_DEPS(domControls, "$stringToNewUTF8,$UTF8ToString");

std::string elementId(window::ControlId id)
{
    if (!window::exists(id)) {
        std::fprintf(stderr, "control %d(%d) does not exist\n", static_cast<int>(id.name), id.element);
        std::abort();
    }
    std::string name = window::objectName(id);
    controlElementCheck(name.c_str());
    return name;
}

} // namespace

namespace web {

std::string DomControls::text(window::ControlId id) const
{
    char *utf8 = controlText(elementId(id).c_str());
    std::string text(utf8);
    std::free(utf8);
    return text;
}

void DomControls::setText(window::ControlId id, const std::string &text)
{
    controlSetText(elementId(id).c_str(), text.c_str());
}

void DomControls::move(window::ControlId id, int left, int top)
{
    controlMove(elementId(id).c_str(), left, top);
}

void DomControls::setVisible(window::ControlId id, bool visible)
{
    controlSetVisible(elementId(id).c_str(), visible);
}

void DomControls::focusStartControl()
{
    controlFocus(elementId({window::ControlName::Command5}).c_str());
}

void DomControls::announce(const std::string &sentence)
{
    pageAnnounce(sentence.c_str());
}

} // namespace web
