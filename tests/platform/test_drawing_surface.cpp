// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DrawingSurface.h"

#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <vector>

using platform::DrawingSurface;
using Fill = DrawingSurface::FillStyle;

// Lets a fill style be a column type in the data tables, since addColumn and QFETCH find a type
// through Qt's meta-type system. The macro specialises a Qt template, so it stays outside any
// namespace and ahead of the first table that uses it.
Q_DECLARE_METATYPE(DrawingSurface::FillStyle)

namespace {

// Both sides times 1.25, 1.5 or 1.75 are whole numbers (150 x 100, 180 x 120, 210 x 140), so the
// fractional-ratio tests get an image of exact size. Several scenes run past 120 or 80 on purpose,
// so changing this size means redoing their expected rectangles.
const QSize SurfaceSize(120, 80);
// Opaque colours come back unchanged from premultiplied storage. QColor::rgb() has alpha 255, so
// comparing with it also proves that the pixel is fully opaque.
const QColor Ink(0, 0, 255);
const QColor FillInk(255, 255, 0);

// Logical pixel (x, y) as drawn; at a ratio above 1 it reads the block's top-left pixel.
QRgb pixel(const DrawingSurface &s, int x, int y)
{
    // The product is cut down, not rounded: at ratio 2, (10, 5) reads device pixel (20, 10). At
    // 1.25, x = 50 gives 62.5 and reads column 62, while qRound gives 63, so the fractional-ratio
    // test works out its own device positions.
    const qreal r = s.image().devicePixelRatio();
    return s.image().pixel(static_cast<int>(x * r), static_cast<int>(y * r));
}

// Judges by alpha alone, so a pixel of the wrong colour still counts as painted; tests that care
// about colour compare pixel() themselves.
bool painted(const DrawingSurface &s, int x, int y)
{
    return qAlpha(pixel(s, x, y)) != 0;
}

// Goes row by row over the logical grid and looks at one device pixel for each logical one. The
// bounds come from SurfaceSize, so it suits only surfaces of that size.
std::vector<QPoint> paintedPixels(const DrawingSurface &s)
{
    std::vector<QPoint> out;
    for (int y = 0; y < SurfaceSize.height(); ++y)
        for (int x = 0; x < SurfaceSize.width(); ++x)
            if (painted(s, x, y))
                out.emplace_back(x, y);
    return out;
}

QRect spanning(QPoint a, QPoint b)
{
    // QRect built from two points includes both and expects the top-left one first, hence the
    // sorting. (60, 20) and (10, 20) give columns 10 to 60, a width of 51 and a height of 1.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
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

// Each test draws on a fresh surface and judges it by reading the image back or by recording the
// rectangles passed to the changed handler, so no state passes between tests. Shapes are checked
// at ratio 1, where logical and device pixels coincide. The ratio tests then relate the other
// scales to that picture, and the clear and handler tests check that reports stay in logical
// units, cut to the surface.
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
    QCOMPARE(s.image().format(), QImage::Format_ARGB32_Premultiplied);
    // 120 x 80 logical pixels times 1.5: the image is held in device pixels, while drawing calls
    // use logical ones.
    QCOMPARE(s.image().size(), QSize(180, 120));
    QCOMPARE(s.image().devicePixelRatio(), 1.5);
    QVERIFY(paintedPixels(s).empty());
    QCOMPARE(s.fillStyle(), Fill::Transparent);
}

// The rows cover both main axes and opposite directions, because a stepping routine can go wrong
// in one of them alone. The single point is the smallest case: a 1 x 1 box that must still light
// one pixel.
void DrawingSurfaceTest::lineIsOnePixelWideWithBothEnds_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addRow("horizontal") << QPoint(10, 20) << QPoint(60, 20);
    QTest::addRow("horizontal-leftwards") << QPoint(60, 20) << QPoint(10, 20);
    QTest::addRow("vertical") << QPoint(30, 5) << QPoint(30, 70);
    QTest::addRow("diagonal-up-left") << QPoint(44, 66) << QPoint(40, 70);
    QTest::addRow("steep-down-right") << QPoint(40, 70) << QPoint(44, 76);
    QTest::addRow("steep-down-left") << QPoint(56, 66) << QPoint(48, 76);
    QTest::addRow("shallow") << QPoint(5, 10) << QPoint(100, 17);
    QTest::addRow("single-point") << QPoint(7, 7) << QPoint(7, 7);
}

// One pixel per step along the longer axis, inside the bounding box, both ends lit.
void DrawingSurfaceTest::lineIsOnePixelWideWithBothEnds()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    DrawingSurface s(SurfaceSize);
    s.line(from, to, Ink);

    QCOMPARE(pixel(s, from.x(), from.y()), Ink.rgb());
    QCOMPARE(pixel(s, to.x(), to.y()), Ink.rgb());
    // lineTo starts from this position, so it must be the end as given, also when the line runs
    // leftwards or up.
    QCOMPARE(s.currentPosition(), to);

    const std::vector<QPoint> lit = paintedPixels(s);
    const QRect box = spanning(from, to);
    // At exactly 45 degrees both sides are equal and counting by column serves as well as by row.
    const bool shallow = box.width() >= box.height();
    // The longer side gives the number of steps: 51 for the horizontal rows, 11 for
    // steep-down-left, whose box is 9 wide and 11 high.
    QCOMPARE(int(lit.size()), std::max(box.width(), box.height()));
    for (const QPoint &p : lit)
        QVERIFY2(box.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    std::vector<int> perStep(static_cast<std::size_t>(std::max(box.width(), box.height())), 0);
    // The containment check above must come first: it leaves the test on a stray pixel, which
    // would otherwise give an index outside perStep.
    for (const QPoint &p : lit)
        ++perStep[static_cast<std::size_t>(shallow ? p.x() - box.left() : p.y() - box.top())];
    // The total alone would accept a step with two pixels beside a step with none; this rules out
    // both.
    QVERIFY(std::all_of(perStep.begin(), perStep.end(), [](int n) { return n == 1; }));
}

void DrawingSurfaceTest::lineToContinuesFromLastEnd()
{
    DrawingSurface s(SurfaceSize);
    s.line({14, 6}, {10, 10}, Ink);
    // No start is given: the stroke has to pick up (10, 10) from the line before. The second
    // colour shows which stroke painted the shared pixel last.
    s.lineTo({14, 16}, FillInk);
    QCOMPARE(s.currentPosition(), QPoint(14, 16));
    QCOMPARE(pixel(s, 14, 6), Ink.rgb());
    QCOMPARE(pixel(s, 10, 10), FillInk.rgb());  // the shared tip is redrawn by the second stroke
    QCOMPARE(pixel(s, 14, 16), FillInk.rgb());
    // The first stroke lights 5 pixels (rows 6 to 10), the second 7 (rows 10 to 16), and the
    // shared tip counts once: 11.
    QCOMPARE(int(paintedPixels(s).size()), 5 + 7 - 1);
}

void DrawingSurfaceTest::rectangleCoversBothCornersExactly_data()
{
    QTest::addColumn<QPoint>("corner1");
    QTest::addColumn<QPoint>("corner2");
    QTest::addColumn<DrawingSurface::FillStyle>("fill");
    QTest::addRow("top-left-first-hollow") << QPoint(20, 15) << QPoint(90, 55) << Fill::Transparent;
    QTest::addRow("bottom-right-first-hollow") << QPoint(90, 55) << QPoint(20, 15) << Fill::Transparent;
    QTest::addRow("other-diagonal-solid") << QPoint(90, 15) << QPoint(20, 55) << Fill::Solid;
    // Columns 20 and 21 are both outline, so nothing is left inside and the fill colour must not
    // appear although the style is solid.
    QTest::addRow("two-wide-solid") << QPoint(20, 15) << QPoint(21, 55) << Fill::Solid;
}

void DrawingSurfaceTest::rectangleCoversBothCornersExactly()
{
    QFETCH(QPoint, corner1);
    QFETCH(QPoint, corner2);
    QFETCH(DrawingSurface::FillStyle, fill);
    DrawingSurface s(SurfaceSize);
    s.setFillStyle(fill);
    // Set for the hollow rows too, so a fill painted by mistake would show up in the comparison.
    s.setFillColour(FillInk);
    s.rectangle(corner1, corner2, Ink);

    const QRect r = spanning(corner1, corner2);
    for (int y = 0; y < SurfaceSize.height(); ++y)
        for (int x = 0; x < SurfaceSize.width(); ++x) {
            // QRect's right() and bottom() are the last pixels inside, so both corners given to
            // rectangle() belong to the outline.
            const bool edge = r.contains(x, y)
                && (x == r.left() || x == r.right() || y == r.top() || y == r.bottom());
            const bool inside = r.contains(x, y) && !edge;
            const QRgb want = edge ? Ink.rgb()
                : inside && fill == Fill::Solid ? FillInk.rgb()
                : qRgba(0, 0, 0, 0);
            // The whole surface is compared, not just the rectangle, so a pixel painted one step
            // outside fails as well.
            if (pixel(s, x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel(s, x, y), 8, 16)));
        }
}

void DrawingSurfaceTest::circleIsSymmetricDisc_data()
{
    QTest::addColumn<DrawingSurface::FillStyle>("fill");
    QTest::addColumn<QColor>("fillColour");
    // With one colour for outline and fill the expected picture is the full disc; the next row
    // tells ring and inside apart.
    QTest::addRow("solid-same-colour") << Fill::Solid << Ink;
    QTest::addRow("solid-other-colour") << Fill::Solid << FillInk;
    QTest::addRow("transparent-ring") << Fill::Transparent << FillInk;
}

void DrawingSurfaceTest::circleIsSymmetricDisc()
{
    QFETCH(DrawingSurface::FillStyle, fill);
    QFETCH(QColor, fillColour);
    DrawingSurface s(SurfaceSize);
    s.setFillStyle(fill);
    s.setFillColour(fillColour);
    const QPoint c(40, 30);
    s.circle(c, 3, Ink);

    // The window reaches two pixels past the radius on each side, to catch paint outside the 7 x 7
    // box.
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            // Guards the table lookups below, which are valid only for offsets -3 to 3. Offset
            // (-1, -3) reads row 0, column 2, a ring pixel, so ink; offset (0, 0) is in the disc
            // but not the ring, so it takes the fill colour or stays blank.
            const bool inBox = std::abs(dx) <= 3 && std::abs(dy) <= 3;
            const bool disc = inBox && Disc7[dy + 3][dx + 3] == '#';
            const bool ring = inBox && Ring7[dy + 3][dx + 3] == '#';
            const QRgb want = ring ? Ink.rgb()
                : disc && fill == Fill::Solid ? fillColour.rgb()
                : qRgba(0, 0, 0, 0);
            if (pixel(s, c.x() + dx, c.y() + dy) != want)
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
    // The circle reaches column 64, so the drawing ends at logical 65. At 1.25 that edge falls on
    // device position 81.25, where an area rounded too small would leave a painted strip behind.
    s.circle({61, 30}, 3, Ink);
    s.clear();
    // Made with the same size, format and ratio as the surface's image, so that only leftover
    // paint can make the two differ.
    QImage blank(s.image().size(), s.image().format());
    blank.fill(Qt::transparent);
    blank.setDevicePixelRatio(ratio);
    QCOMPARE(s.image(), blank);
    QCOMPARE(s.fillStyle(), Fill::Solid);
    QCOMPARE(s.fillColour(), FillInk);
}

// Clearing reports the bounding rectangle of what was drawn since the last clear, on
// the surface only, and nothing when nothing was drawn.
void DrawingSurfaceTest::clearReportsOnlyWhatWasDrawn_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<std::vector<QRect>>("expected");
    using Rects = std::vector<QRect>;
    // Centre (40, 30) plus and minus the radius 3, both ends included: 7 pixels each way.
    const QRect circle(QPoint(37, 27), QPoint(43, 33));
    QTest::addRow("nothing-drawn") << 0 << Rects{};
    QTest::addRow("one-circle") << 1 << Rects{circle};
    // One rectangle covers both shapes: left and top come from the line's end (10, 5), right and
    // bottom from the rectangle's corner (90, 55).
    QTest::addRow("line-and-rectangle") << 2 << Rects{QRect(QPoint(10, 5), QPoint(90, 55))};
    // The shape's bounding box is what gets cut to the surface, not the pixels lit: the line
    // leaves the right side near row 74, yet the report runs down to row 79.
    QTest::addRow("partly-off-surface") << 3 << Rects{QRect(QPoint(100, 70), QPoint(119, 79))};
    // Nothing visible means no call at all, rather than a call with an empty rectangle.
    QTest::addRow("wholly-off-surface") << 4 << Rects{};
    QTest::addRow("only-since-last-clear") << 5 << Rects{circle};
    QTest::addRow("cleared-twice") << 6 << Rects{};
}

void DrawingSurfaceTest::clearReportsOnlyWhatWasDrawn()
{
    QFETCH(int, scene);
    QFETCH(std::vector<QRect>, expected);
    DrawingSurface s(SurfaceSize, 2.0);
    // Scene 0 has no case and draws nothing.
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
    std::vector<QRect> reported;
    // Installed after the scene is drawn, so only the report from the clear() below is recorded,
    // not those from the drawing calls or from an earlier clear().
    s.setChangedHandler([&](const QRect &r) { reported.push_back(r); });
    s.clear();
    QCOMPARE(reported, expected);
    QVERIFY(paintedPixels(s).empty());
}

void DrawingSurfaceTest::changedHandlerGetsLogicalRect_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<QRect>("expected");
    QTest::addRow("line-backwards") << 0 << QRect(QPoint(10, 5), QPoint(50, 30));
    QTest::addRow("rectangle") << 1 << QRect(QPoint(20, 15), QPoint(90, 55));
    QTest::addRow("circle") << 2 << QRect(QPoint(37, 27), QPoint(43, 33));
    QTest::addRow("line-partly-off-surface") << 3 << QRect(QPoint(100, 70), QPoint(119, 79));
    QTest::addRow("new-ratio-whole-surface") << 4 << QRect(QPoint(0, 0), SurfaceSize);
}

void DrawingSurfaceTest::changedHandlerGetsLogicalRect()
{
    QFETCH(int, call);
    QFETCH(QRect, expected);
    DrawingSurface s(SurfaceSize, 2.0);
    std::vector<QRect> reported;
    // Installed before the call under test, but after construction, so setting up the surface adds
    // no report.
    s.setChangedHandler([&](const QRect &r) { reported.push_back(r); });
    switch (call) {
    case 0: s.line({50, 30}, {10, 5}, Ink); break;
    case 1: s.rectangle({90, 15}, {20, 55}, Ink); break;
    case 2: s.circle({40, 30}, 3, Ink); break;
    case 3: s.line({100, 70}, {200, 90}, Ink); break;
    // A new ratio affects the whole image, so the full logical surface is expected, still 120 x 80
    // and not the device size.
    case 4: s.setDevicePixelRatio(1.5); break;
    }
    // Comparing whole lists also checks the count: a shape reported in two parts would fail, even
    // if the parts covered the right area.
    QCOMPARE(reported, std::vector<QRect>{expected});
}

// Every logical pixel becomes a solid 2 x 2 block in the same logical place: the
// picture at ratio 2 is exactly the ratio-1 picture scaled by pixel repetition.
void DrawingSurfaceTest::ratioTwoScalesEveryPixelCrisply()
{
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
    // Ratio 2 is reached by a change after construction, so this path is tested along with the
    // drawing.
    two.setDevicePixelRatio(2.0);
    scene(one);
    scene(two);

    QCOMPARE(two.image().size(), SurfaceSize * 2);
    // Fast transformation repeats pixels without blending; a smooth one would mix colours at the
    // edges and match no crisp picture.
    QImage doubled = one.image().scaled(SurfaceSize * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    doubled.setDevicePixelRatio(2.0);
    // Both sides are brought to one format, so the result doesn't depend on the format that
    // scaled() returns.
    QCOMPARE(two.image().convertToFormat(QImage::Format_ARGB32), doubled.convertToFormat(QImage::Format_ARGB32));
}

void DrawingSurfaceTest::ratioTwoRectangleRowIsTwoDeviceRows()
{
    DrawingSurface s(QSize(640, 240), 2.0);
    const QColor white(255, 255, 255);
    s.rectangle({20, 150}, {630, 230}, white);
    const QImage &img = s.image();
    // Logical columns 20 to 630 cover device columns 40 to 1261, and logical row 150 covers rows
    // 300 and 301. Row 302 belongs to logical row 151, where only the two sides are lit: columns
    // 40 to 41 and 1260 to 1261.
    for (int x = 40; x <= 1261; ++x) {
        QCOMPARE(img.pixel(x, 300), white.rgb());
        QCOMPARE(img.pixel(x, 301), white.rgb());
        QCOMPARE(qAlpha(img.pixel(x, 302)), x <= 41 || x >= 1260 ? 255 : 0);
        QCOMPARE(qAlpha(img.pixel(x, 299)), 0);
    }
    QCOMPARE(qAlpha(img.pixel(39, 300)), 0);
    QCOMPARE(qAlpha(img.pixel(1262, 300)), 0);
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
    const QImage &img = s.image();
    // Logical column 50 lies well between the sides at 20 and 90, so only the top edges can paint
    // the rows examined here.
    const int x = qRound(50 * ratio);
    const int top = qRound(15 * ratio);
    // At 1.25 the rows start at device rows 19, 20 and 21, and row 18 would start at 23, so the
    // band is 19 to 22 and row 17 is two device rows thick. Drawing each row with one fixed
    // thickness would leave a gap or an overlap.
    const int end = qRound(18 * ratio);
    for (int y = top; y < end; ++y)
        QCOMPARE(img.pixel(x, y), Ink.rgb());
    QCOMPARE(qAlpha(img.pixel(x, top - 1)), 0);
    QCOMPARE(qAlpha(img.pixel(x, end)), 0);
}

// A core application is enough, as the surface draws into a QImage and no window is opened.
QTEST_GUILESS_MAIN(DrawingSurfaceTest)
#include "test_drawing_surface.moc"
