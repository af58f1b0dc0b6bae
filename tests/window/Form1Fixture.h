// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's Form1 on scripted services and stand-in controls: no widgets, no event
// loop. Questions are handed in, or where none are, drawn from a script of random
// numbers; time is virtual (the pump moves the clock on instead of waiting, so a
// drawing takes no real time), a scripted click can run inside any given pause, and
// ending the program is only recorded. Clicks go through Form1's own wiring, as a run
// time connects it.
#include "engine/ProblemSource.h"
#include "engine/Quiz.h"
#include "engine/TapeModel.h"
#include "platform/DrawingSurface.h"
#include "support/ScriptedRun.h"
#include "support/TapeChecks.h"
#include "support/TestStrings.h"
#include "window/Form1.h"
#include "window/FormControls.h"

#include <QtGlobal>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

using window::ControlId;
using window::ControlName;

inline constexpr int PausesPerDrawing = engine::DotCount;

// The window's controls as the program sees them: what each shows, where it stands,
// whether it is shown, and what was said to screen readers.
class Controls final : public window::FormControls {
public:
    struct Control {
        std::string text;
        int left = 0;
        int top = 0;
        bool visible = true;
    };

    // As the window is designed: everything empty and shown, but for the reveal.
    Controls()
    {
        for (const ControlId id : window::allControls())
            controls_[id] = {};
        controls_[{ControlName::Label8}].visible = false;
    }

    std::string text(ControlId id) const override { return at(id).text; }
    void setText(ControlId id, const std::string &text) override { at(id).text = text; }
    void move(ControlId id, int left, int top) override
    {
        at(id).left = left;
        at(id).top = top;
    }
    void setVisible(ControlId id, bool visible) override { at(id).visible = visible; }
    void focusStartControl() override { ++startFocusGiven; }
    void announce(const std::string &sentence) override { announced.push_back(sentence); }

    const Control &operator[](ControlId id) const { return at(id); }

    int startFocusGiven = 0;
    std::vector<std::string> announced;

private:
    Control &at(ControlId id) { return const_cast<Control &>(std::as_const(*this).at(id)); }
    const Control &at(ControlId id) const
    {
        const auto found = controls_.find(id);
        if (found == controls_.end())
            qFatal("the program asked for %s, which the window does not have", window::objectName(id).c_str());
        return found->second;
    }

    std::map<ControlId, Control> controls_;
};

inline constexpr ControlId Text3{ControlName::Text3};
inline constexpr ControlId Text4{ControlName::Text4};
inline constexpr ControlId Text5{ControlName::Text5};
inline constexpr ControlId Text7{ControlName::Text7};
inline constexpr ControlId Text8{ControlName::Text8};
inline constexpr ControlId Label8{ControlName::Label8};

struct Form1Fixture : fakes::ScriptedRun {
    Controls controls;
    platform::DrawingSurface surface{window::PictureSize};
    std::unique_ptr<window::Form1> form;
    std::vector<window::Wire> wires;

    const engine::QuizState &state() const { return form->quizState(); }

    // Made and loaded, as the run time raises loaded before the window shows.
    void create()
    {
        form = std::make_unique<window::Form1>(controls, surface, services(), problems);
        wires = form->wiring();
        form->Form_Load();
    }

    // Loaded, then activated: the first question is drawn, its pauses and whatever
    // runs inside them included, before this returns.
    void start()
    {
        create();
        form->Form_Activate();
    }

    void click(ControlId button)
    {
        for (const window::Wire &wire : wires) {
            if (wire.button == button) {
                wire.click();
                return;
            }
        }
        qFatal("%s is not wired", window::objectName(button).c_str());
    }
    void key(int index) { click({ControlName::Command2, index}); }
    void input() { click({ControlName::Command3}); }
    void next() { click({ControlName::Command5}); }
    void quit() { click({ControlName::Command1}); }
    void close() { form->Form_Closed(); }

    // Typing as a user does, at the end of what the box holds; any text, Japanese too.
    void type(ControlId box, const std::string &text) { controls.setText(box, controls.text(box) + text); }

    // Runs a script of steps: "0".."9" digit keys, "." point key, "C" clear key,
    // "I" Input, "N" Next, "Q" Quit, "7:text" / "5:text" / "8:text" typed into that box.
    void run(const texts::Steps &steps)
    {
        for (const std::string &step : steps) {
            if (step.size() > 2 && step[1] == ':')
                type(step[0] == '5' ? Text5 : step[0] == '7' ? Text7 : Text8, step.substr(2));
            else if (step == ".")
                key(engine::PointKey);
            else if (step == "C")
                key(engine::ClearKey);
            else if (step == "I")
                input();
            else if (step == "N")
                next();
            else if (step == "Q")
                quit();
            else
                key(std::stoi(step));
        }
    }

    std::string text(ControlId id) const { return controls.text(id); }

    // The result row as ten characters: 'o' for "○", 'x' for "×", '-' for empty,
    // '?' for anything else.
    std::string marks() const
    {
        std::string row;
        for (int i = 1; i <= engine::QuestionCount; ++i) {
            const std::string t = text({ControlName::Text2, i});
            row += t.empty() ? '-' : t == engine::RightMark ? 'o' : t == engine::WrongMark ? 'x' : '?';
        }
        return row;
    }

    std::string question() const { return text(Text3) + '-' + text(Text4); }

    std::vector<std::uint32_t> picture() const
    {
        return {surface.pixels(), surface.pixels() + surface.pixelWidth() * surface.pixelHeight()};
    }

    // How many of the tape's dots the picture shows.
    int dotsShown() const { return checks::dotsShown(surface); }
};

} // namespace fixture
