// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DrawingSurface.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using platform::DrawingSurface;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::Size;
using Fill = DrawingSurface::FillStyle;

// Draws lines, rectangles and circles on surfaces in memory and checks the pixels, the drawn area
// and the rectangles sent to the changed handler. Each test function builds its own surfaces, so
// no drawing carries over from one test or data row to the next. Checks at ratios 1 and 2 mostly
// read through the helpers in logical pixels; the tests about scaling read device pixels directly.
// A function ending in _data fills a table, and the function of the same name without the ending
// runs once per row.
Q_DECLARE_METATYPE(DrawingSurface::FillStyle)

namespace platform {

// QCOMPARE finds this by argument-dependent lookup, so it has to stay in the namespace of Point;
// elsewhere a failed comparison would not print the coordinates.
char *toString(const Point &p)
{
    // The QByteArray dies at the end of the statement, so the text is copied. qstrdup allocates
    // with new[], and Qt Test frees the result with delete[].
    return qstrdup(QByteArray("(" + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ")").constData());
}

// Prints the two corners, both of which belong to the rectangle: Rect{37, 27, 43, 33} gives "(37,
// 27)-(43, 33)", seven pixels each way.
char *toString(const Rect &r)
{
    return qstrdup(QByteArray("(" + QByteArray::number(r.left) + ", " + QByteArray::number(r.top) + ")-("
                              + QByteArray::number(r.right) + ", " + QByteArray::number(r.bottom) + ")")
                       .constData());
}

} // namespace platform

namespace {

// The last logical pixel is (119, 79), a limit that the expected rectangles of the off-surface
// rows repeat as plain numbers. Change both together.
const Size SurfaceSize{120, 80};
const Rgb Ink = 0x0000FF;
// Differs from Ink in each of the three colour bytes, so an outline drawn in the fill colour, or
// the reverse, cannot pass.
const Rgb FillInk = 0xFFFF00;
constexpr std::uint32_t Nothing = 0;

// The word a pixel of an opaque colour holds.
constexpr std::uint32_t drawn(Rgb colour) { return 0xFF000000u | colour; }

// Logical pixel (x, y) as drawn; at a ratio above 1 it reads the block's top-left pixel.
std::uint32_t pixel(const DrawingSurface &s, int x, int y)
{
    // The casts truncate. The callers use ratios 1 and 2, where the product is whole: x = 14 at
    // ratio 2 reads device column 28. The tests at fractional ratios round to device rows
    // themselves.
    const double r = s.devicePixelRatio();
    return s.pixel(static_cast<int>(x * r), static_cast<int>(y * r));
}

bool painted(const DrawingSurface &s, int x, int y)
{
    // Looks only at the top byte, the alpha, so a pixel of the wrong colour still counts as
    // painted. Tests that care about colour compare the whole word.
    return pixel(s, x, y) >> 24 != 0;
}

std::vector<Point> paintedPixels(const DrawingSurface &s)
{
    std::vector<Point> out;
    // Scans SurfaceSize rather than the size of the surface passed in, so use it only on surfaces
    // of that size. Each logical pixel is listed at most once, also at ratio 2.
    for (int y = 0; y < SurfaceSize.height; ++y)
        for (int x = 0; x < SurfaceSize.width; ++x)
            if (painted(s, x, y))
                out.push_back({x, y});
    return out;
}

bool allTransparent(const DrawingSurface &s)
{
    // Walks the buffer as one run of pixelWidth * pixelHeight words, device pixels and not logical
    // ones. The whole word must be zero, so colour left behind under a zero alpha fails too.
    const std::uint32_t *p = s.pixels();
    return std::all_of(p, p + static_cast<std::ptrdiff_t>(s.pixelWidth()) * s.pixelHeight(),
                       [](std::uint32_t word) { return word == Nothing; });
}

// Rows of the disc of radius 3, top to bottom: 1 = painted.
const char *const Disc7[7] = {
    "..###..",
    ".#####.",
    "#######",
    "#######",
    "#######",
    ".#####.",
    "..###..",
};
// Its one-pixel ring: the disc pixels that touch the outside.
const char *const Ring7[7] = {
    "..###..",
    ".#...#.",
    "#.....#",
    "#.....#",
    "#.....#",
    ".#...#.",
    "..###..",
};

} // namespace

class DrawingSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void startsTransparentAtItsSize();
    void lineIsOnePixelWideWithBothEnds_data();
    void lineIsOnePixelWideWithBothEnds();
    void lineToContinuesFromLastEnd();
    void rectangleCoversBothCornersExactly_data();
    void rectangleCoversBothCornersExactly();
    void circleIsSymmetricDisc_data();
    void circleIsSymmetricDisc();
    void clearLeavesNothingKeepsFillState_data();
    void clearLeavesNothingKeepsFillState();
    void clearReportsOnlyWhatWasDrawn_data();
    void clearReportsOnlyWhatWasDrawn();
    void changedHandlerGetsLogicalRect_data();
    void changedHandlerGetsLogicalRect();
    void ratioTwoScalesEveryPixelCrisply();
    void ratioTwoRectangleRowIsTwoDeviceRows();
    void fractionalRatioRowsMeetWithoutGaps_data();
    void fractionalRatioRowsMeetWithoutGaps();
};

void DrawingSurfaceTest::startsTransparentAtItsSize()
{
    const DrawingSurface s(SurfaceSize, 1.5);
    // 120 * 1.5 = 180 and 80 * 1.5 = 120: the size is given in logical pixels, the buffer is
    // measured in device pixels.
    QCOMPARE(s.pixelWidth(), 180);
    QCOMPARE(s.pixelHeight(), 120);
    QCOMPARE(s.devicePixelRatio(), 1.5);
    QVERIFY(allTransparent(s));
    QCOMPARE(s.fillStyle(), Fill::Transparent);
}

void DrawingSurfaceTest::lineIsOnePixelWideWithBothEnds_data()
{
    QTest::addColumn<Point>("from");
    QTest::addColumn<Point>("to");
    QTest::addRow("horizontal") << Point{10, 20} << Point{60, 20};
    QTest::addRow("horizontal-leftwards") << Point{60, 20} << Point{10, 20};
    QTest::addRow("vertical") << Point{30, 5} << Point{30, 70};
    QTest::addRow("diagonal-up-left") << Point{44, 66} << Point{40, 70};
    QTest::addRow("steep-down-right") << Point{40, 70} << Point{44, 76};
    QTest::addRow("steep-down-left") << Point{56, 66} << Point{48, 76};
    // The box is 96 wide and 8 high, so 96 pixels are expected, one in each column, spread over 8
    // rows.
    QTest::addRow("shallow") << Point{5, 10} << Point{100, 17};
    // Both ends coincide: the box is 1 x 1 and exactly one pixel must be lit, not none.
    QTest::addRow("single-point") << Point{7, 7} << Point{7, 7};
}

// One pixel per step along the longer axis, inside the bounding box, both ends lit.
void DrawingSurfaceTest::lineIsOnePixelWideWithBothEnds()
{
    QFETCH(Point, from);
    QFETCH(Point, to);
    DrawingSurface s(SurfaceSize);
    s.line(from, to, Ink);

    QCOMPARE(pixel(s, from.x, from.y), drawn(Ink));
    QCOMPARE(pixel(s, to.x, to.y), drawn(Ink));
    QCOMPARE(s.currentPosition(), to);

    const std::vector<Point> lit = paintedPixels(s);
    const Rect box = Rect::spanning(from, to);
    const bool shallow = box.width() >= box.height();
    // Width and height count both ends: from x = 10 to x = 60 makes 51 pixels.
    QCOMPARE(int(lit.size()), std::max(box.width(), box.height()));
    for (const Point &p : lit)
        QVERIFY2(box.contains(p), (QByteArray::number(p.x) + ',' + QByteArray::number(p.y)).constData());
    // One counter for each step along the longer side. The containment check above has to come
    // first, as it keeps the indexes below within the vector.
    std::vector<int> perStep(static_cast<std::size_t>(std::max(box.width(), box.height())), 0);
    for (const Point &p : lit)
        ++perStep[static_cast<std::size_t>(shallow ? p.x - box.left : p.y - box.top)];
    // The total alone would accept a gap made up for by a doubled pixel elsewhere; one pixel in
    // each step rules that out.
    QVERIFY(std::all_of(perStep.begin(), perStep.end(), [](int n) { return n == 1; }));
}

void DrawingSurfaceTest::lineToContinuesFromLastEnd()
{
    DrawingSurface s(SurfaceSize);
    s.line({14, 6}, {10, 10}, Ink);
    s.lineTo({14, 16}, FillInk);
    QCOMPARE(s.currentPosition(), (Point{14, 16}));
    QCOMPARE(pixel(s, 14, 6), drawn(Ink));
    QCOMPARE(pixel(s, 10, 10), drawn(FillInk));  // the shared tip is redrawn by the second stroke
    QCOMPARE(pixel(s, 14, 16), drawn(FillInk));
    // The first stroke lights rows 6 to 10, five pixels, and the second rows 10 to 16, seven. They
    // share (10, 10), which leaves 11.
    QCOMPARE(int(paintedPixels(s).size()), 5 + 7 - 1);
}

void DrawingSurfaceTest::rectangleCoversBothCornersExactly_data()
{
    QTest::addColumn<Point>("corner1");
    QTest::addColumn<Point>("corner2");
    QTest::addColumn<DrawingSurface::FillStyle>("fill");
    QTest::addRow("top-left-first-hollow") << Point{20, 15} << Point{90, 55} << Fill::Transparent;
    QTest::addRow("bottom-right-first-hollow") << Point{90, 55} << Point{20, 15} << Fill::Transparent;
    QTest::addRow("other-diagonal-solid") << Point{90, 15} << Point{20, 55} << Fill::Solid;
    // Columns 20 and 21 are both edges, so there is no inside and the fill colour must not show,
    // although the style is solid.
    QTest::addRow("two-wide-solid") << Point{20, 15} << Point{21, 55} << Fill::Solid;
}

void DrawingSurfaceTest::rectangleCoversBothCornersExactly()
{
    QFETCH(Point, corner1);
    QFETCH(Point, corner2);
    QFETCH(DrawingSurface::FillStyle, fill);
    DrawingSurface s(SurfaceSize);
    s.setFillStyle(fill);
    s.setFillColour(FillInk);
    s.rectangle(corner1, corner2, Ink);

    const Rect r = Rect::spanning(corner1, corner2);
    // Goes over the whole surface, not just the rectangle, so a stray pixel outside it is caught
    // as well.
    for (int y = 0; y < SurfaceSize.height; ++y)
        for (int x = 0; x < SurfaceSize.width; ++x) {
            const bool edge = r.contains(Point{x, y})
                && (x == r.left || x == r.right || y == r.top || y == r.bottom);
            const bool inside = r.contains(Point{x, y}) && !edge;
            // The edge is tested first: the outline keeps its own colour over a solid fill, and a
            // transparent fill leaves the inside blank.
            const std::uint32_t want = edge ? drawn(Ink)
                : inside && fill == Fill::Solid ? drawn(FillInk)
                : Nothing;
            if (pixel(s, x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel(s, x, y), 8, 16)));
        }
}

void DrawingSurfaceTest::circleIsSymmetricDisc_data()
{
    QTest::addColumn<DrawingSurface::FillStyle>("fill");
    QTest::addColumn<Rgb>("fillColour");
    QTest::addRow("solid-same-colour") << Fill::Solid << Ink;
    QTest::addRow("solid-other-colour") << Fill::Solid << FillInk;
    QTest::addRow("transparent-ring") << Fill::Transparent << FillInk;
}

void DrawingSurfaceTest::circleIsSymmetricDisc()
{
    QFETCH(DrawingSurface::FillStyle, fill);
    QFETCH(Rgb, fillColour);
    DrawingSurface s(SurfaceSize);
    s.setFillStyle(fill);
    s.setFillColour(fillColour);
    const Point c{40, 30};
    s.circle(c, 3, Ink);

    // Reaches two pixels beyond the radius on each side, so a disc drawn too large shows up.
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            const bool inBox = std::abs(dx) <= 3 && std::abs(dy) <= 3;
            // inBox guards the lookup: dy + 3 and dx + 3 run from 0 to 6 only while both offsets
            // are within 3. Ring pixels are disc pixels too, so the ring has to be tested first
            // below.
            const bool disc = inBox && Disc7[dy + 3][dx + 3] == '#';
            const bool ring = inBox && Ring7[dy + 3][dx + 3] == '#';
            const std::uint32_t want = ring ? drawn(Ink)
                : disc && fill == Fill::Solid ? drawn(fillColour)
                : Nothing;
            if (pixel(s, c.x + dx, c.y + dy) != want)
                QFAIL(qPrintable(QStringLiteral("offset %1,%2").arg(dx).arg(dy)));
        }
}

void DrawingSurfaceTest::clearLeavesNothingKeepsFillState_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addRow("ratio-1") << 1.0;
    QTest::addRow("ratio-1.25") << 1.25;
    QTest::addRow("ratio-1.5") << 1.5;
    QTest::addRow("ratio-2") << 2.0;
}

// Every device pixel is blank again, also where a fractional ratio rounds the edge of
// the drawing (right and bottom at 65 and 51 logical pixels) to a block boundary.
void DrawingSurfaceTest::clearLeavesNothingKeepsFillState()
{
    QFETCH(qreal, ratio);
    DrawingSurface s(SurfaceSize, ratio);
    s.setFillStyle(Fill::Solid);
    s.setFillColour(FillInk);
    s.rectangle({1, 1}, {50, 50}, Ink);
    s.circle({61, 30}, 3, Ink);
    s.clear();
    QVERIFY(allTransparent(s));
    // Only the picture goes: the ratio, the fill style and the fill colour must outlast a clear.
    QCOMPARE(s.devicePixelRatio(), double(ratio));
    QCOMPARE(s.fillStyle(), Fill::Solid);
    QCOMPARE(s.fillColour(), FillInk);
}

// Clearing reports the bounding rectangle of what was drawn since the last clear, on
// the surface only, and nothing when nothing was drawn.
void DrawingSurfaceTest::clearReportsOnlyWhatWasDrawn_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<std::vector<Rect>>("expected");
    using Rects = std::vector<Rect>;
    // Centre (40, 30) with radius 3: 40 - 3 = 37 to 43 across and 27 to 33 down.
    const Rect circle{37, 27, 43, 33};
    QTest::addRow("nothing-drawn") << 0 << Rects{};
    QTest::addRow("one-circle") << 1 << Rects{circle};
    // The line spans (10, 5) to (50, 30) and the rectangle (20, 15) to (90, 55); one rectangle
    // around both is expected, not two reports.
    QTest::addRow("line-and-rectangle") << 2 << Rects{{10, 5, 90, 55}};
    // The expected area is the line's bounding box cut to the surface, not a tight fit around the
    // lit pixels: at x = 119 the line has only come down to about row 74, yet the area reaches row
    // 79.
    QTest::addRow("partly-off-surface") << 3 << Rects{{100, 70, 119, 79}};
    QTest::addRow("wholly-off-surface") << 4 << Rects{};
    QTest::addRow("only-since-last-clear") << 5 << Rects{circle};
    QTest::addRow("cleared-twice") << 6 << Rects{};
}

void DrawingSurfaceTest::clearReportsOnlyWhatWasDrawn()
{
    QFETCH(int, scene);
    QFETCH(std::vector<Rect>, expected);
    DrawingSurface s(SurfaceSize, 2.0);
    // Scene 0 has no case on purpose of its row: nothing is drawn before the checks.
    switch (scene) {
    case 1: s.circle({40, 30}, 3, Ink); break;
    case 2:
        s.line({50, 30}, {10, 5}, Ink);
        s.rectangle({90, 15}, {20, 55}, Ink);
        break;
    case 3: s.line({100, 70}, {200, 90}, Ink); break;
    case 4: s.line({200, 90}, {300, 95}, Ink); break;
    case 5:
        s.rectangle({90, 15}, {20, 55}, Ink);
        s.clear();
        s.circle({40, 30}, 3, Ink);
        break;
    case 6:
        s.rectangle({90, 15}, {20, 55}, Ink);
        s.clear();
        break;
    }
    // The drawn area, which the window blits, holds every painted pixel and is what the
    // clear wipes and reports.
    const Rect area = s.drawnArea();
    // An empty area is turned into an empty list so that it can be compared with the same
    // expectation as the reports below.
    QCOMPARE(area.isEmpty() ? std::vector<Rect>{} : std::vector<Rect>{area}, expected);
    for (const Point &p : paintedPixels(s))
        QVERIFY2(area.contains(p), qPrintable(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y)));

    std::vector<Rect> reported;
    // Installed only after the scene is drawn; set earlier, it would also record the reports of
    // the drawing calls and of the clears inside the scenes.
    s.setChangedHandler([&](const Rect &r) { reported.push_back(r); });
    s.clear();
    // For the rows without a rectangle this demands that the handler is not called at all; a call
    // with an empty rectangle would fail.
    QCOMPARE(reported, expected);
    QVERIFY(allTransparent(s));
    QVERIFY(s.drawnArea().isEmpty());
}

void DrawingSurfaceTest::changedHandlerGetsLogicalRect_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<Rect>("expected");
    QTest::addRow("line-backwards") << 0 << Rect{10, 5, 50, 30};
    QTest::addRow("rectangle") << 1 << Rect{20, 15, 90, 55};
    QTest::addRow("circle") << 2 << Rect{37, 27, 43, 33};
    QTest::addRow("line-partly-off-surface") << 3 << Rect{100, 70, 119, 79};
    // A new ratio changes the device pixels of the whole picture, so the full surface is expected,
    // in logical pixels: (0, 0) to (119, 79).
    QTest::addRow("new-ratio-whole-surface") << 4 << Rect{0, 0, SurfaceSize.width - 1, SurfaceSize.height - 1};
}

void DrawingSurfaceTest::changedHandlerGetsLogicalRect()
{
    QFETCH(int, call);
    QFETCH(Rect, expected);
    DrawingSurface s(SurfaceSize, 2.0);
    std::vector<Rect> reported;
    s.setChangedHandler([&](const Rect &r) { reported.push_back(r); });
    switch (call) {
    case 0: s.line({50, 30}, {10, 5}, Ink); break;
    case 1: s.rectangle({90, 15}, {20, 55}, Ink); break;
    case 2: s.circle({40, 30}, 3, Ink); break;
    case 3: s.line({100, 70}, {200, 90}, Ink); break;
    case 4: s.setDevicePixelRatio(1.5); break;
    }
    // Comparing the whole list also checks the number of calls: each operation must report exactly
    // once.
    QCOMPARE(reported, std::vector<Rect>{expected});
}

// Every logical pixel becomes a solid 2 x 2 block in the same logical place: the
// picture at ratio 2 is exactly the ratio-1 picture scaled by pixel repetition.
void DrawingSurfaceTest::ratioTwoScalesEveryPixelCrisply()
{
    // Both surfaces run the same calls in the same order, so any difference between the pictures
    // comes from the ratio. The order counts, as lineTo starts where the line before it ended.
    auto scene = [](DrawingSurface &s) {
        s.line({44, 66}, {40, 70}, Ink);
        s.lineTo({44, 76}, Ink);
        s.line({5, 10}, {100, 17}, Ink);
        s.setFillStyle(Fill::Solid);
        s.setFillColour(FillInk);
        s.circle({60, 40}, 3, Ink);
        s.rectangle({20, 15}, {90, 55}, Ink);
    };
    DrawingSurface one(SurfaceSize);
    DrawingSurface two(SurfaceSize, 1.0);
    // Set after construction, so this covers a surface whose ratio changes and not only one
    // created at ratio 2.
    two.setDevicePixelRatio(2.0);
    scene(one);
    scene(two);

    QCOMPARE(two.pixelWidth(), SurfaceSize.width * 2);
    QCOMPARE(two.pixelHeight(), SurfaceSize.height * 2);
    for (int y = 0; y < two.pixelHeight(); ++y)
        for (int x = 0; x < two.pixelWidth(); ++x)
            if (two.pixel(x, y) != one.pixel(x / 2, y / 2))
                QFAIL(qPrintable(QStringLiteral("device pixel %1,%2").arg(x).arg(y)));
}

void DrawingSurfaceTest::ratioTwoRectangleRowIsTwoDeviceRows()
{
    DrawingSurface s(Size{640, 240}, 2.0);
    const Rgb white = 0xFFFFFF;
    s.rectangle({20, 150}, {630, 230}, white);
    const auto alpha = [&s](int x, int y) { return s.pixel(x, y) >> 24; };
    // Logical columns 20 to 630 become device columns 20 * 2 = 40 to 630 * 2 + 1 = 1261. The top
    // edge, row 150, becomes rows 300 and 301.
    for (int x = 40; x <= 1261; ++x) {
        QCOMPARE(s.pixel(x, 300), drawn(white));
        QCOMPARE(s.pixel(x, 301), drawn(white));
        // Row 302 belongs to logical row 151, inside the hollow rectangle, where only the side
        // edges are painted: columns 40 and 41, 1260 and 1261.
        QCOMPARE(alpha(x, 302), x <= 41 || x >= 1260 ? 255u : 0u);
        QCOMPARE(alpha(x, 299), 0u);
    }
    QCOMPARE(alpha(39, 300), 0u);
    QCOMPARE(alpha(1262, 300), 0u);
}

void DrawingSurfaceTest::fractionalRatioRowsMeetWithoutGaps_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addRow("ratio-1.25") << 1.25;
    QTest::addRow("ratio-1.5") << 1.5;
    QTest::addRow("ratio-1.75") << 1.75;
}

// Three nested outlines, like the tape's frame, give a top edge three logical rows
// thick: at a fractional ratio it is one solid band, from the device row where logical
// row 15 starts to the one where row 18 would start, and nothing above or below it.
void DrawingSurfaceTest::fractionalRatioRowsMeetWithoutGaps()
{
    QFETCH(qreal, ratio);
    DrawingSurface s(SurfaceSize, ratio);
    for (int k = 0; k < 3; ++k)
        s.rectangle({20, 15 + k}, {90, 55 + k}, Ink);
    // Column 50 lies well between the sides at 20 and 90, so only the horizontal edges cross it.
    const int x = qRound(50 * ratio);
    const int top = qRound(15 * ratio);
    // At 1.25, 18.75 rounds to 19 and 22.5 to 23, so rows 19 to 22 must be solid. Rounding the
    // starts of neighbouring rows the same way makes one end where the next begins.
    const int end = qRound(18 * ratio);
    for (int y = top; y < end; ++y)
        QCOMPARE(s.pixel(x, y), drawn(Ink));
    QCOMPARE(s.pixel(x, top - 1) >> 24, 0u);
    QCOMPARE(s.pixel(x, end) >> 24, 0u);
}

// Starts the tests with a core application only; they draw in memory and need no window.
QTEST_GUILESS_MAIN(DrawingSurfaceTest)
#include "test_drawing_surface.moc"
