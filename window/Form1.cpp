// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Form1.h"

#include "platform/NumberText.h"
#include "window/Accessibility.h"

namespace window {

namespace {

// Form_Load moves the two result rows from where they were designed to element i at
// left 32*i + 50. The cells are 41 wide, so each covers 9 pixels of its right neighbour.
constexpr int ResultRowLeft = 50;
constexpr int ResultRowPitch = 32;
constexpr int QuestionNumberRowTop = 450; // Text1
constexpr int ResultCellRowTop = 477;     // Text2

constexpr ControlId Text3{ControlName::Text3};
constexpr ControlId Text4{ControlName::Text4};
constexpr ControlId Text5{ControlName::Text5};
constexpr ControlId Text7{ControlName::Text7};
constexpr ControlId Text8{ControlName::Text8};
constexpr ControlId Label8{ControlName::Label8};

} // namespace

Form1::Form1(FormControls &controls, platform::DrawingSurface &surface, const Services &services,
             engine::ProblemSource *problems)
    : controls_(controls),
      surface_(surface),
      services_(services),
      randomProblems_(services.random),
      problems_(problems ? *problems : randomProblems_),
      display_(surface_, *this, services.clock, services.pump, services.end,
               [this] { return poseQuestion(); })
{
}

std::vector<Wire> Form1::wiring()
{
    const auto wire = [this](ControlId button, std::function<void()> handler) {
        return Wire{button, [this, handler = std::move(handler)] {
                        if (!services_.end.ended())
                            handler();
                    }};
    };
    std::vector<Wire> wires{wire({ControlName::Command1}, [this] { Command1_Click(); })};
    const ElementRange keys = *elementsOf(ControlName::Command2);
    for (int element = keys.first; element <= keys.last; ++element) {
        const auto Index = static_cast<std::int16_t>(element);
        wires.push_back(wire({ControlName::Command2, element}, [this, Index] { Command2_Click(Index); }));
    }
    wires.push_back(wire({ControlName::Command3}, [this] { Command3_Click(); }));
    wires.push_back(wire({ControlName::Command5}, [this] { Command5_Click(); }));
    return wires;
}

void Form1::Form_Load()
{
    const ElementRange cells = *elementsOf(ControlName::Text1);
    for (int i = cells.first; i <= cells.last; ++i) {
        const ControlId number{ControlName::Text1, i};
        controls_.move(number, ResultRowPitch * i + ResultRowLeft, QuestionNumberRowTop);
        controls_.setText(number, platform::numberToPlainText(i));
    }
    for (int i = cells.first; i <= cells.last; ++i)
        controls_.move({ControlName::Text2, i}, ResultRowPitch * i + ResultRowLeft, ResultCellRowTop);
    engine::SeedFromClock(services_.random, services_.timeOfDay);
    present(run_.load());
}

void Form1::Form_Activate()
{
    // In the browser the window comes up with the focus one control past the start
    // control; nothing has been typed yet, so it goes back there.
    controls_.focusStartControl();
    display_.DrawProblem();
}

void Form1::Form_Closed()
{
    if (!services_.end.ended())
        endProgram();
}

void Form1::Command1_Click()
{
    present(run_.quit());
}

void Form1::Command2_Click(std::int16_t Index)
{
    present(run_.keypad(controls_.text(Text7), Index));
}

void Form1::Command3_Click()
{
    present(run_.input(controls_.text(Text7)));
}

void Form1::Command5_Click()
{
    present(run_.next(controls_.text(Text5)));
}

// Writes what a button left, in the order the boxes are described: texts, mark, score,
// reveal, then the end or the next drawing (which may run further clicks meanwhile).
void Form1::present(const engine::Shown &shown)
{
    if (shown.entry)
        controls_.setText(Text7, *shown.entry);
    if (shown.answer)
        controls_.setText(Text5, *shown.answer);
    if (shown.markedCell != 0)
        controls_.setText({ControlName::Text2, shown.markedCell}, shown.mark);
    if (shown.score)
        controls_.setText(Text8, *shown.score);
    if (shown.reveal)
        controls_.setText(Label8, *shown.reveal);
    if (shown.revealShown)
        controls_.setVisible(Label8, *shown.revealShown);
    if (shown.markedCell != 0)
        controls_.announce(markAnnouncement(controls_, shown));
    if (shown.endProgram) {
        endProgram();
        return;
    }
    if (shown.drawNext) {
        surface_.clear();
        display_.DrawProblem();
    }
}

void Form1::endProgram()
{
    services_.end.keepResult({run_.state().Score, run_.rightAnswers()});
    services_.end.endProgram();
}

engine::Problem Form1::poseQuestion()
{
    const engine::Problem problem = problems_.nextProblem();
    run_.pose(problem);
    return problem;
}

void Form1::setDotLabel(int i, int left, int top, const std::string &caption)
{
    const ControlId label{ControlName::Label4, i};
    controls_.move(label, left, top);
    controls_.setText(label, caption);
}

void Form1::setGapLabel(int j, int left, int top, const std::string &caption)
{
    const ControlId label{ControlName::Label5, j};
    controls_.move(label, left, top);
    controls_.setText(label, caption);
}

void Form1::setQuestionTexts(const std::string &start, const std::string &end)
{
    controls_.setText(Text3, start);
    controls_.setText(Text4, end);
    controls_.announce(questionAnnouncement(controls_));
}

} // namespace window
