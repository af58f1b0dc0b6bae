// SPDX-License-Identifier: GPL-3.0-or-later
// The drill in a page: Form1 on the page's elements and canvas, run by the page through
// three exported functions: tapedrill_new_run makes a run (again after an end, in
// place) and says which element each press number stands for, tapedrill_activate
// starts it, and tapedrill_press is a button's click. The page queues a click that comes during a
// wait instead, and the waiting program runs it (BrowserServices.h).
#include "BrowserServices.h"
#include "CanvasPicture.h"
#include "DomControls.h"
#include "platform/DrawingSurface.h"
#include "platform/Random.h"
#include "window/Accessibility.h"
#include "window/Form1.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// One run of the drill, from Form_Load to its end.
struct Run {
    explicit Run(double devicePixelRatio)
        : surface(window::PictureSize, devicePixelRatio), picture(surface),
          pump(clock, end, [this](int button) { press(button); }),
          form(controls, surface, {clock, pump, random, timeOfDay, end}), wiring(form.wiring())
    {
    }

    void press(int button)
    {
        if (button >= 0 && button < static_cast<int>(wiring.size()))
            wiring[static_cast<std::size_t>(button)].click();
    }

    web::DomControls controls;
    platform::DrawingSurface surface;
    web::CanvasPicture picture;
    web::PageClock clock;
    web::PageTimeOfDay timeOfDay;
    platform::SeededRandom random;
    web::PageProgramEnd end;
    web::PageEventPump pump;
    window::Form1 form;
    std::vector<window::Wire> wiring;
};

std::unique_ptr<Run> current;
std::string buttons;

// The window's own description, the tape in words, as the desktop gives it to readers.
EM_JS(void, describeWindow, (const char *description), {
    document.getElementById('window-description').textContent = UTF8ToString(description);
});

} // namespace

extern "C" {

// A fresh run on the page's controls as they stand when the page is loaded. Returns the
// buttons in press numbers' order, their ids separated by spaces.
EMSCRIPTEN_KEEPALIVE const char *tapedrill_new_run(double devicePixelRatio)
{
    current.reset();
    current = std::make_unique<Run>(devicePixelRatio);
    describeWindow(window::tapeDescription().c_str());
    buttons.clear();
    for (const window::Wire &wire : current->wiring)
        buttons += (buttons.empty() ? "" : " ") + window::objectName(wire.button);
    return buttons.c_str();
}

// The run's window loaded, then activated: the first question drawn, which returns
// once its dots are shown (to the page at once, while they are drawn, under asyncify).
EMSCRIPTEN_KEEPALIVE void tapedrill_activate()
{
    current->form.Form_Load();
    current->form.Form_Activate();
}

EMSCRIPTEN_KEEPALIVE void tapedrill_press(int button)
{
    if (current)
        current->press(button);
}

} // extern "C"
