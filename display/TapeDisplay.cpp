// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/TapeDisplay.h"

#include "engine/TapeModel.h"
#include "platform/NumberText.h"
#include "platform/Palette.h"

#include <utility>

namespace display {

namespace {

using platform::DrawingSurface;

constexpr int DiagramBaseY = 200;  // the dimension diagram and all labels
constexpr int TapeBaseY = 150;     // the tape and its dots

// Dimension diagram, below BaseY.
constexpr int DimensionLineDy = 170;
constexpr int ExtensionTopDy = 45;
constexpr int ExtensionBottomDy = 185;  // 15 px past the dimension line
// The marks start 4 px above the dimension line and end 6 px below it, so the two
// strokes of a cross meet one pixel below the line.
constexpr int MarkTopDy = 166;
constexpr int MarkBottomDy = 176;
constexpr int MarkHalfWidth = 4;

// Labels, placed by their top-left corners.
constexpr int DotLabelDx = -2;
constexpr int DotLabelDy = 12;
constexpr int GapLabelDx = 5;
constexpr int GapLabelDy = 75;
constexpr int GapLabelStep = 9;  // each distance label one step below its left neighbour
constexpr char GapUnit[] = "mm";

// Tape, below BaseY: three nested outlines give 3-px top and bottom edges.
constexpr int FrameLeft = 20;
constexpr int FrameRight = 630;
constexpr int FrameHeight = 80;
constexpr int FrameOutlines = 3;
// The dots run 40 px below the tape's top edge, dot 0 20 px in from its left end, and
// are spaced to scale at 1.4 px per mm: 7 px for every 5 mm.
constexpr int DotDy = 40;
constexpr int DotInset = 20;
constexpr int ScalePixels = 7;
constexpr int ScaleMillimetres = 5;

constexpr int FirstDot = 0;
constexpr int LastDot = engine::DotCount - 1;

} // namespace

platform::Rect tapeArea()
{
    // Each outline one pixel below the one before.
    return {FrameLeft, TapeBaseY, FrameRight, TapeBaseY + FrameHeight + FrameOutlines - 1};
}

platform::Point dotPlace(int i)
{
    return {FrameLeft + DotInset + engine::dotDistance(i) * ScalePixels / ScaleMillimetres, TapeBaseY + DotDy};
}

DiagramRows diagramRows()
{
    return {DiagramBaseY + ExtensionTopDy, DiagramBaseY + DimensionLineDy, DiagramBaseY + ExtensionBottomDy};
}

TapeDisplay::TapeDisplay(platform::DrawingSurface &surface, TapeControls &controls,
                         platform::MonotonicClock &clock, platform::EventPump &pump,
                         platform::ProgramEnd &end, std::function<engine::Problem()> pickProblem)
    : surface_(surface), controls_(controls), clock_(clock), pump_(pump), end_(end),
      pickProblem_(std::move(pickProblem))
{
}

void TapeDisplay::DrawProblem()
{
    if (end_.ended())
        return;
    const platform::Rgb lightBlue = platform::paletteColour(platform::LightBlue);
    const platform::Rgb white = platform::paletteColour(platform::White);
    const platform::Rgb yellow = platform::paletteColour(platform::Yellow);

    baseY_ = DiagramBaseY;
    const DiagramRows rows = diagramRows();
    const int lineY = rows.dimensionLine;
    const int markTop = baseY_ + MarkTopDy;
    const int markBottom = baseY_ + MarkBottomDy;
    surface_.line({dotPlace(FirstDot).x, lineY}, {dotPlace(LastDot).x, lineY}, lightBlue);

    for (int i = FirstDot; i <= LastDot; ++i) {
        const int x = dotPlace(i).x;
        surface_.line({x, rows.extensionTop}, {x, rows.extensionBottom}, lightBlue);
        if (i == FirstDot || i == LastDot) {
            // Arrowheads point outwards; the second stroke continues from the tip.
            const int back = i == FirstDot ? x + MarkHalfWidth : x - MarkHalfWidth;
            surface_.line({back, markTop}, {x, lineY}, lightBlue);
            surface_.lineTo({back, markBottom}, lightBlue);
        } else {
            surface_.line({x - MarkHalfWidth, markTop}, {x + MarkHalfWidth, markBottom}, lightBlue);
            surface_.line({x + MarkHalfWidth, markTop}, {x - MarkHalfWidth, markBottom}, lightBlue);
        }
        controls_.setDotLabel(i, x + DotLabelDx, baseY_ + DotLabelDy, platform::numberToPlainText(i));
    }

    for (int j = 0; j < engine::GapCount; ++j)
        controls_.setGapLabel(j, dotPlace(j).x + GapLabelDx, baseY_ + GapLabelDy + GapLabelStep * j,
                              platform::numberToSignedText(engine::GapLength(j)) + GapUnit);

    const engine::Problem problem = pickProblem_();
    controls_.setQuestionTexts(platform::numberToPlainText(problem.StartDot),
                               platform::numberToPlainText(problem.EndDot));

    baseY_ = TapeBaseY;
    // Every call draws the frame over a picture that the surface's fill state may have
    // been left solid by; setting the fill right before each use keeps the frame hollow
    // and every dot a full disc.
    surface_.setFillStyle(DrawingSurface::FillStyle::Transparent);
    for (int k = 0; k < FrameOutlines; ++k)
        surface_.rectangle({FrameLeft, baseY_ + k}, {FrameRight, baseY_ + FrameHeight + k}, white);

    // A Next during the dots calls this again from inside the running pause. Waits
    // never nest: that call hands the dots of its question to the running one, which
    // starts them again from dot 0. The dots sit at the same places for every question,
    // so the picture and the state are those of a drawing run in full.
    if (dotsRunning_) {
        restartDots_ = true;
        pump_.wake();
        return;
    }
    dotsRunning_ = true;
    for (int n = FirstDot; n <= LastDot; ++n) {
        surface_.setFillStyle(DrawingSurface::FillStyle::Solid);
        surface_.setFillColour(yellow);
        surface_.circle(dotPlace(n), DotRadius, yellow);
        PauseStep();
        if (end_.ended())
            break;
        if (restartDots_) {
            restartDots_ = false;
            n = FirstDot - 1;
        }
    }
    dotsRunning_ = false;
    surface_.setFillStyle(DrawingSurface::FillStyle::Transparent);
}

// Waits on a clock that never goes back or wraps, so a pause begun just before
// midnight still ends. Pending events run meanwhile; a new question's dots end the
// wait at once.
void TapeDisplay::PauseStep()
{
    const double start = clock_.seconds();
    const double deadline = start + PauseSeconds;
    while (!end_.ended() && !restartDots_) {
        const double now = clock_.seconds();
        if (now >= deadline)
            return;
        pump_.serviceEventsFor(deadline - now);
    }
}

} // namespace display
