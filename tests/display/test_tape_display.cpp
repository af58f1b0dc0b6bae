// SPDX-License-Identifier: GPL-3.0-or-later
#include "TapeFakes.h"

#include "engine/TapeModel.h"
#include "product/Product.h"

#include "support/TapeChecks.h"
#include "support/TestStrings.h"

#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using platform::DrawingSurface;
using platform::Point;
using platform::Rect;
using Pixels = std::vector<std::uint32_t>;

namespace platform {

// QCOMPARE finds this by argument-dependent lookup, so it must stand in Rect's own namespace. Qt
// Test releases the text with delete[], which is why it is made by qstrdup.
char *toString(const Rect &r)
{
    return qstrdup(QByteArray("(" + QByteArray::number(r.left) + ", " + QByteArray::number(r.top) + ")-("
                              + QByteArray::number(r.right) + ", " + QByteArray::number(r.bottom) + ")")
                       .constData());
}

} // namespace platform

namespace fakes {

// The quotes make a caption's leading space visible in a failure message, as in 45,275 " 5mm".
char *toString(const Place &p)
{
    return qstrdup(QByteArray(QByteArray::number(p.left) + "," + QByteArray::number(p.top) + " \""
                              + QByteArray::fromStdString(p.caption) + "\"").constData());
}

} // namespace fakes

namespace {

const platform::Size ClientSize{product::ClientWidth, product::ClientHeight};
// Opaque device words of the palette's colours.
constexpr std::uint32_t LightBlue = 0xFF0000FF;
constexpr std::uint32_t Yellow = 0xFFFFFF00;
constexpr std::uint32_t White = 0xFFFFFFFF;
// Alpha 0: a pixel that no drawing has reached.
constexpr std::uint32_t Nothing = 0;

// Everything one DrawProblem needs, with the questions it will pose in turn.
struct Rig {
    // The default question runs from dot 3 to dot 5: 125 - 45 = 80 mm in 2/60 s, which is 240
    // cm/s.
    explicit Rig(std::vector<engine::Problem> problems = {{3, 5, 240}}) : problems(std::move(problems)) {}

    // Members are built in the order declared, and the later ones hold references to the earlier:
    // the pump needs the clock, the controls need the pump, and the display needs them all. Keep
    // display last.
    std::vector<engine::Problem> problems;
    // Counts the questions asked for, and so also chooses the next one.
    int picks = 0;
    fakes::VirtualClock clock;
    fakes::Pump pump{clock};
    fakes::RecordingEnd end;
    fakes::Controls controls{pump};
    DrawingSurface surface{ClientSize};
    display::TapeDisplay display{surface, controls, clock, pump, end, [this] {
        // Starts over when the list runs out: with two problems, the third pick is the first
        // problem again.
        return problems[static_cast<std::size_t>(picks++) % problems.size()];
    }};

    std::uint32_t at(int x, int y) const { return surface.pixel(x, y); }
    Pixels picture() const
    {
        // A copy, so that a picture taken before clear() can still be compared with one drawn
        // after it.
        return Pixels(surface.pixels(), surface.pixels() + surface.pixelWidth() * surface.pixelHeight());
    }
    // Everything drawn in white: the tape's frame, and nothing else.
    Rect whiteArea() const
    {
        // Starts empty and grows by one pixel at a time; with no white on the surface it stays
        // empty.
        Rect area;
        for (int y = 0; y < ClientSize.height; ++y)
            for (int x = 0; x < ClientSize.width; ++x)
                if (at(x, y) == White)
                    area = area.united({x, y, x, y});
        return area;
    }
};

// The dot of radius 3, rows top to bottom.
const char *const Disc7[7] = {
    "..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###..",
};

bool dotShown(const Rig &rig, int n)
{
    return checks::dotShown(rig.surface, n);
}

} // namespace

// The tests that draw each build their own Rig, so no picture or clock reading carries over. Time
// is the virtual clock's: a pause of 0.2 s passes without real waiting. A slot ending in _data
// fills the table of rows for the test of the same name.
class TapeDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void dotsToScaleOnTheTape();
    void dimensionAndExtensionLines();
    void marks_data();
    void marks();
    void frameAndDotsExactly();
    void labelsPlacedAndCaptioned();
    void questionPosedBeforeFirstPauseAndStateAfter();
    void dotsAppearOneAtATime();
    void twoCallsDrawTheSamePicture();
    void nextDuringTheDotsLeavesThePlainPicture_data();
    void nextDuringTheDotsLeavesThePlainPicture();
    void programEndStopsDrawing_data();
    void programEndStopsDrawing();
    void pauseEndsAtFirstReadingPastTwoTenths_data();
    void pauseEndsAtFirstReadingPastTwoTenths();
    void pauseReturnsWhenProgramEndsWithoutTimePassing();
};

// Dot i lies 5 i^2 mm from dot 0 at 1.4 px per mm, all on one row inside the frame,
// clear of its edges; the diagram lies below the tape.
void TapeDisplayTest::dotsToScaleOnTheTape()
{
    const Rect tape = display::tapeArea();
    const Point first = display::dotPlace(0);
    // The frame's top and bottom are three pixels thick; the same margin is asked at the sides,
    // where the line is thinner.
    constexpr int FrameEdge = 3;
    const Rect insideFrame{tape.left + FrameEdge, tape.top + FrameEdge, tape.right - FrameEdge,
                           tape.bottom - FrameEdge};
    for (int i = 0; i < engine::DotCount; ++i) {
        const Point dot = display::dotPlace(i);
        QCOMPARE(dot.y, first.y);
        // 1.4 is 7/5, so multiplying out keeps the check in whole numbers. Dot 3 lies 45 mm along:
        // 63 px * 5 = 45 * 7 = 315.
        QCOMPARE((dot.x - first.x) * 5, engine::dotDistance(i) * 7);
        const Rect disc{dot.x - display::DotRadius, dot.y - display::DotRadius, dot.x + display::DotRadius,
                        dot.y + display::DotRadius};
        // The whole disc must be clear of the frame, not just its centre.
        QVERIFY(insideFrame.contains(disc));
    }
    const display::DiagramRows rows = display::diagramRows();
    QVERIFY(tape.bottom < rows.extensionTop);
    // Strict order: the extension lines reach both above and below the dimension line, which
    // therefore crosses them.
    QVERIFY(rows.extensionTop < rows.dimensionLine && rows.dimensionLine < rows.extensionBottom);
}

void TapeDisplayTest::dimensionAndExtensionLines()
{
    Rig rig;
    rig.display.DrawProblem();
    const display::DiagramRows rows = display::diagramRows();
    const int first = display::dotPlace(0).x;
    const int last = display::dotPlace(engine::DotCount - 1).x;
    // The dimension line ends exactly on the outer extension lines.
    for (int x = first; x <= last; ++x)
        QCOMPARE(rig.at(x, rows.dimensionLine), LightBlue);
    // One pixel beyond either end must be untouched, or the line would overshoot the outer
    // extension lines.
    QCOMPARE(rig.at(first - 1, rows.dimensionLine), Nothing);
    QCOMPARE(rig.at(last + 1, rows.dimensionLine), Nothing);
    for (int i = 0; i < engine::DotCount; ++i) {
        const int x = display::dotPlace(i).x;
        for (int y = rows.extensionTop; y <= rows.extensionBottom; ++y)
            QCOMPARE(rig.at(x, y), LightBlue);
        // The rows just above and below pin the line's length exactly; the loop alone would accept
        // a longer one.
        QCOMPARE(rig.at(x, rows.extensionTop - 1), Nothing);
        QCOMPARE(rig.at(x, rows.extensionBottom + 1), Nothing);
    }
}

// Dots 0 and 9 carry arrowheads that open inwards, the dots between them crosses. Strokes run from
// 4 above the dimension line to 6 below it, so the marks are not symmetrical about it. Rows with
// lit false guard the places where a stroke must not be.
void TapeDisplayTest::marks_data()
{
    // Each point from a dot's extension line and from the dimension line.
    QTest::addColumn<int>("dot");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("lit");
    QTest::addRow("left-arrow-upper-end") << 0 << 4 << -4 << true;
    QTest::addRow("left-arrow-upper-stroke") << 0 << 2 << -2 << true;
    QTest::addRow("left-arrow-tip") << 0 << 0 << 0 << true;
    QTest::addRow("left-arrow-lower-end") << 0 << 4 << 6 << true;
    // The lower stroke reaches 4 across at 6 down, so the mirror image of the upper end stays
    // dark.
    QTest::addRow("left-arrow-no-lower-mirror") << 0 << 4 << 4 << false;
    // An arrowhead has no strokes on its outer side; a full cross at an end dot would light this
    // point.
    QTest::addRow("dot0-no-cross-left") << 0 << -4 << -4 << false;
    QTest::addRow("dot0-no-cross-left-low") << 0 << -4 << 6 << false;
    QTest::addRow("right-arrow-upper-end") << 9 << -4 << -4 << true;
    QTest::addRow("right-arrow-upper-stroke") << 9 << -2 << -2 << true;
    QTest::addRow("right-arrow-lower-end") << 9 << -4 << 6 << true;
    QTest::addRow("dot9-no-cross-right") << 9 << 4 << -4 << false;
    QTest::addRow("dot9-no-cross-right-low") << 9 << 4 << 6 << false;
    QTest::addRow("cross4-upper-left") << 4 << -4 << -4 << true;
    QTest::addRow("cross4-lower-right") << 4 << 4 << 6 << true;
    QTest::addRow("cross4-upper-right") << 4 << 4 << -4 << true;
    QTest::addRow("cross4-lower-left") << 4 << -4 << 6 << true;
    QTest::addRow("cross4-meets-below-line") << 4 << 0 << 1 << true;
    // One row above the cross's upper end, and in the next row of the table one below its foot:
    // together they fix its height.
    QTest::addRow("cross4-not-above-its-top") << 4 << -4 << -5 << false;
    QTest::addRow("cross4-not-below-its-foot") << 4 << 4 << 7 << false;
    // Dots 1 and 8 are the first and last with a cross, where a wrong loop bound would show.
    QTest::addRow("cross1-upper-left") << 1 << -4 << -4 << true;
    QTest::addRow("cross8-lower-right") << 8 << 4 << 6 << true;
}

void TapeDisplayTest::marks()
{
    QFETCH(int, dot);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, lit);
    Rig rig;
    rig.display.DrawProblem();
    // Positive dy is downwards, as the surface's rows are counted from the top.
    const Point point{display::dotPlace(dot).x + dx, display::diagramRows().dimensionLine + dy};
    QCOMPARE(rig.at(point.x, point.y), lit ? LightBlue : Nothing);
}

// The tape band, pixel by pixel: three stacked outlines, hollow, and ten yellow discs;
// the area the window's checks are told the tape covers is exactly the band.
void TapeDisplayTest::frameAndDotsExactly()
{
    // Both corners are included, so the band is 611 pixels wide and 83 high. The numbers are
    // written out so that a change of tapeArea() cannot move the expectation along with it.
    const Rect band{20, 150, 630, 232};
    QCOMPARE(display::tapeArea(), band);
    Rig rig;
    rig.display.DrawProblem();
    // Goes beyond the band, to rows 140 and 240 and the window's full width, so that anything
    // drawn outside the tape is caught too.
    for (int y = band.top - 10; y <= band.bottom + 8; ++y)
        for (int x = 0; x < ClientSize.width; ++x) {
            // The three outlines are each one row apart: together they thicken top and bottom to
            // three rows, 150 to 152 and 230 to 232, while the sides stay one pixel wide.
            const bool frame = band.contains(Point{x, y})
                && (x == band.left || x == band.right || y <= band.top + 2 || y >= band.bottom - 2);
            bool dot = false;
            for (int n = 0; n < engine::DotCount; ++n) {
                const int dx = x - display::dotPlace(n).x;
                const int dy = y - display::dotPlace(n).y;
                // The range tests come first because they guard the index: offsets -3 to 3 become
                // 0 to 6 in Disc7.
                dot = dot || (std::abs(dx) <= 3 && std::abs(dy) <= 3 && Disc7[dy + 3][dx + 3] == '#');
            }
            const std::uint32_t want = frame ? White : dot ? Yellow : Nothing;
            // Compared by hand so that a failure names the pixel and shows its word in
            // hexadecimal.
            if (rig.at(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(rig.at(x, y), 8, 16)));
        }
}

void TapeDisplayTest::labelsPlacedAndCaptioned()
{
    Rig rig;
    rig.display.DrawProblem();
    // The steps are 7, 21, 35 and so on, 1.4 px for each mm between neighbouring dots: 38 + 7 =
    // 45, 45 + 21 = 66.
    const int dotLefts[10] = {38, 45, 66, 101, 150, 213, 290, 381, 486, 605};
    // Each gap label stands 7 px to the right of the label of the dot that begins the gap.
    const int gapLefts[9] = {45, 52, 73, 108, 157, 220, 297, 388, 493};
    const char *const gapCaptions[9] = {" 5mm", " 15mm", " 25mm", " 35mm", " 45mm",
                                        " 55mm", " 65mm", " 75mm", " 85mm"};
    // The sizes are checked before the loops, since operator[] on a map would quietly add a
    // missing entry.
    QCOMPARE(rig.controls.dots.size(), std::size_t(10));
    QCOMPARE(rig.controls.gaps.size(), std::size_t(9));
    // 10 dots and 9 gaps: with the sizes above, this shows that no label is written twice.
    QCOMPARE(rig.controls.labelWrites, 19);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(rig.controls.dots[i], (fakes::Place{dotLefts[i], 212, std::to_string(i)}));
    // Each gap's label is 9 px lower than the one before, from 275 for the first to 347 for the
    // last.
    for (int j = 0; j < 9; ++j)
        QCOMPARE(rig.controls.gaps[j], (fakes::Place{gapLefts[j], 275 + 9 * j, gapCaptions[j]}));
}

void TapeDisplayTest::questionPosedBeforeFirstPauseAndStateAfter()
{
    Rig rig({{3, 5, 240}});
    // A colour other than yellow to begin with, so that the yellow found at the end must come from
    // DrawProblem.
    rig.surface.setFillColour(0xFF0000);
    rig.display.DrawProblem();
    QCOMPARE(rig.picks, 1);
    QCOMPARE(rig.controls.questions, (std::vector<std::pair<std::string, std::string>>{{"3", "5"}}));
    // Zero pauses had run when the question was written: the pupil can read it while the dots
    // appear.
    QCOMPARE(rig.controls.pausesBeforeQuestion, std::vector<int>{0});
    // The frame hangs from the tape's row, the labels from the diagram's.
    QCOMPARE(rig.whiteArea(), display::tapeArea());
    // Filling is switched off again after the last dot, but the dots' yellow stays set as the
    // colour.
    QCOMPARE(rig.surface.fillStyle(), DrawingSurface::FillStyle::Transparent);
    QCOMPARE(rig.surface.fillColour(), platform::Rgb{0xFFFF00});
}

// The first dot is there at once; each pause follows one more dot, the last one too.
void TapeDisplayTest::dotsAppearOneAtATime()
{
    Rig rig;
    std::vector<int> shownAtPause;
    // Counts the dots shown without a gap from dot 0, then checks that no later dot is there. A
    // failed QVERIFY leaves just this lambda; the drawing goes on, but the test is marked as
    // failed.
    rig.pump.onPause = [&](int) {
        int shown = 0;
        while (shown < engine::DotCount && dotShown(rig, shown))
            ++shown;
        for (int n = shown; n < engine::DotCount; ++n)
            QVERIFY(!dotShown(rig, n));
        shownAtPause.push_back(shown);
    };
    rig.display.DrawProblem();
    QCOMPARE(shownAtPause, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(rig.pump.pauses, 10);
    // QCOMPARE allows doubles a tiny relative difference, which covers the rounding of ten added
    // pauses.
    QCOMPARE(rig.clock.now, 10 * display::PauseSeconds);  // a call lasts about 2 s
}

void TapeDisplayTest::twoCallsDrawTheSamePicture()
{
    // Two different questions, so that equal pictures also show that the question leaves no trace
    // in the drawing.
    Rig rig({{0, 3, 90}, {5, 6, 330}});
    rig.display.DrawProblem();
    const Pixels first = rig.picture();
    const auto dots = rig.controls.dots;
    const auto gaps = rig.controls.gaps;
    rig.surface.clear();
    rig.display.DrawProblem();
    QVERIFY(rig.picture() == first);
    QCOMPARE(rig.controls.dots, dots);
    QCOMPARE(rig.controls.gaps, gaps);
    QCOMPARE(rig.controls.questions,
             (std::vector<std::pair<std::string, std::string>>{{"0", "3"}, {"5", "6"}}));
}

void TapeDisplayTest::nextDuringTheDotsLeavesThePlainPicture_data()
{
    QTest::addColumn<int>("atPause");
    QTest::addRow("next-after-first-dot") << 1;
    QTest::addRow("next-after-fourth-dot") << 4;
    // The edge case: all ten dots are on the tape, yet the call under way is still in its last
    // pause and must draw them again.
    QTest::addRow("next-after-last-dot") << 10;
}

// A Next clicked while the dots appear clears the drawing and calls DrawProblem inside
// the pause: that call poses its question and leaves the dots to the call under way,
// which ends its pause at once and starts the dots again. No wait runs inside another.
void TapeDisplayTest::nextDuringTheDotsLeavesThePlainPicture()
{
    QFETCH(int, atPause);
    Rig plain;
    plain.display.DrawProblem();

    Rig rig({{1, 2, 90}, {4, 7, 330}});
    rig.pump.inPause(atPause, [&] {
        rig.surface.clear();
        rig.display.DrawProblem();
    });
    rig.display.DrawProblem();

    QVERIFY(rig.picture() == plain.picture());
    // The last question written is the inner call's; the outer call must not pose its own again
    // over it.
    QCOMPARE(rig.controls.questions.back(), (std::pair<std::string, std::string>{"4", "7"}));
    // The pauses up to the click, then a full set of ten: a click in pause 4 makes 14. The inner
    // call adds none.
    QCOMPARE(rig.pump.pauses, atPause + 10);
    // A depth of 1 means that no pause was begun while another was running.
    QCOMPARE(rig.pump.deepest, 1);
    // The inner call wakes the running pause once, so the outer call need not wait out its time.
    QCOMPARE(rig.pump.wakes, 1);
    // The frame the inner call drew lies on the tape, as the outer call's did.
    QCOMPARE(rig.whiteArea(), display::tapeArea());
    QCOMPARE(rig.surface.fillStyle(), DrawingSurface::FillStyle::Transparent);
}

void TapeDisplayTest::programEndStopsDrawing_data()
{
    QTest::addColumn<int>("endAtPause"); // 0: ended before DrawProblem is called
    // Equal to the pause number, because a dot is drawn before its pause and the end is noticed
    // before the next dot.
    QTest::addColumn<int>("dotsShown");
    QTest::addRow("ended-before-call") << 0 << 0;
    QTest::addRow("quit-in-first-pause") << 1 << 1;
    QTest::addRow("quit-in-sixth-pause") << 6 << 6;
}

void TapeDisplayTest::programEndStopsDrawing()
{
    QFETCH(int, endAtPause);
    QFETCH(int, dotsShown);
    Rig rig;
    // Pauses are counted from 1, so an end before the call cannot be arranged through the pump.
    if (endAtPause == 0)
        rig.end.endProgram();
    else
        rig.pump.inPause(endAtPause, [&] { rig.end.endProgram(); });
    rig.display.DrawProblem();
    QCOMPARE(rig.pump.pauses, endAtPause);
    for (int n = 0; n < engine::DotCount; ++n)
        QCOMPARE(dotShown(rig, n), n < dotsShown);
    // A stop between dots must not leave filling switched on for whatever is drawn next.
    QCOMPARE(rig.surface.fillStyle(), DrawingSurface::FillStyle::Transparent);
}

void TapeDisplayTest::pauseEndsAtFirstReadingPastTwoTenths_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("step");  // time passing per service; 0 = as much as asked
    QTest::addRow("one-service") << 0.0 << 0.0;
    // The clock reads 3.07, 3.14 and then 3.21 after the services, so the third is the one that
    // passes 3.2.
    QTest::addRow("short-services") << 3.0 << 0.07;
    QTest::addRow("many-tiny-services") << 10.0 << 0.001;
    // A single service overshoots, from 0.5 to 0.85 with the deadline at 0.7; the pause must end
    // there and not ask again.
    QTest::addRow("late-wakeup") << 0.5 << 0.35;
}

// Never early: every reading before the last is short of start + 0.2.
void TapeDisplayTest::pauseEndsAtFirstReadingPastTwoTenths()
{
    QFETCH(double, start);
    QFETCH(double, step);
    Rig rig;
    rig.clock.now = start;
    // With step 0 the pump keeps its own way of advancing, by as much as it was asked for.
    if (step > 0)
        rig.pump.advance = [step](double now, double) { return now + step; };
    rig.display.PauseStep();

    const std::vector<double> &r = rig.clock.readings;
    const double deadline = start + display::PauseSeconds;
    // Guards the lines below: front() and back() need an entry, and r.size() - 2 is unsigned and
    // would wrap round.
    QVERIFY(r.size() >= 2);
    QCOMPARE(r.front(), start);
    QVERIFY(r.back() >= deadline);
    // Skips the first reading, which sets the deadline, and the last, which ends the pause. Each
    // reading between them leads to one service, so reading k belongs to request k - 1.
    for (std::size_t k = 1; k + 1 < r.size(); ++k) {
        QVERIFY(r[k] < deadline);
        QCOMPARE(rig.pump.requested[k - 1], deadline - r[k]);  // asks for what is left
    }
    // For short-services the readings are 3.0, 3.0, 3.07, 3.14 and 3.21: five readings, three
    // services.
    QCOMPARE(std::size_t(rig.pump.pauses), r.size() - 2);
}

void TapeDisplayTest::pauseReturnsWhenProgramEndsWithoutTimePassing()
{
    Rig rig;
    // The clock stands still, so the deadline is never reached and the program's end is what must
    // stop the pause.
    rig.pump.advance = [](double now, double) { return now; };
    rig.pump.inPause(3, [&] { rig.end.endProgram(); });
    rig.pump.onPause = [&](int pause) {
        if (pause > 101)
            rig.clock.now += 1.0;  // let a faulty pause end instead of hanging the test
    };
    rig.display.PauseStep();
    // The end comes during the third service, and no fourth may follow it.
    QCOMPARE(rig.pump.pauses, 3);
}

// Runs with a QCoreApplication: the surface is drawn in memory, so the test needs no display.
QTEST_GUILESS_MAIN(TapeDisplayTest)
#include "test_tape_display.moc"
