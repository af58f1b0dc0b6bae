// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen of device pixel ratio 2: the picture is drawn at the
// screen's resolution, every logical pixel a sharp 2 x 2 block, text is rendered at
// full resolution, and the controls land on the picture where they do at ratio 1.
#include "WindowFixture.h"
#include "engine/TapeModel.h"
#include "platform/Palette.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

constexpr int Ratio = 2;
const QColor White = QColor::fromRgb(platform::paletteColour(platform::White));
const QColor Yellow = QColor::fromRgb(platform::paletteColour(platform::Yellow));
const QColor LightBlue = QColor::fromRgb(platform::paletteColour(platform::LightBlue));

// Tape frame: three outlines from (20, 150 + k) to (630, 230 + k), k = 0..2.
constexpr int FrameLeft = 20;
constexpr int FrameRight = 630;
constexpr int FrameTop = 150;
constexpr int FrameBottom = 230;
constexpr int FrameThickness = 3;

// The distance label of gap 0 lies over the extension line of dot 1, from its top to
// its bottom row; the line shows above and below it.
constexpr int GapLabelTop = 275;
constexpr int GapLabelHeight = 17;

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { fx.reset(); }
    void frameRows_data();
    void frameRows();
    void frameSides();
    void dotsRound_data();
    void dotsRound();
    void controlsStayOnThePicture();
    void textAtFullResolution_data();
    void textAtFullResolution();

private:
    // Colour of the grab at a device pixel.
    QColor at(int x, int y) const { return grab.pixelColor(x, y); }

    std::unique_ptr<fixture::WindowFixture> fx;
    QImage grab;
};

void TestHighDpi::initTestCase()
{
    fx = std::make_unique<fixture::WindowFixture>();
    QVERIFY(fx->start());
    QCOMPARE(fx->pump.pauses, fixture::PausesPerDrawing); // the tape is complete
    QCOMPARE(fx->form->devicePixelRatioF(), qreal(Ratio));
    QCOMPARE(fx->form->picture().devicePixelRatio(), qreal(Ratio));
    const QPixmap pixmap = fx->form->grab();
    QCOMPARE(pixmap.devicePixelRatio(), qreal(Ratio));
    grab = pixmap.toImage();
    QCOMPARE(grab.size(), widgets::ClientSize * Ratio);
}

void TestHighDpi::frameRows_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addRow("top-edge") << FrameTop;
    QTest::addRow("bottom-edge") << FrameBottom;
}

// Three logical rows become exactly six device rows, with no blended row above or
// below them between the sides.
void TestHighDpi::frameRows()
{
    QFETCH(int, firstRow);
    const int top = firstRow * Ratio;
    const int bottom = (firstRow + FrameThickness) * Ratio - 1;
    for (int x = FrameLeft * Ratio; x < (FrameRight + 1) * Ratio; ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (at(x, y) != White)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is not white").arg(x).arg(y)));
        }
        const bool side = x < (FrameLeft + 1) * Ratio || x >= FrameRight * Ratio;
        if (!side && (at(x, top - 1) == White || at(x, bottom + 1) == White))
            QFAIL(qPrintable(QStringLiteral("edge at column %1 is more than %2 rows thick")
                                 .arg(x).arg(bottom - top + 1)));
    }
}

void TestHighDpi::frameSides()
{
    const int y = (FrameTop + FrameBottom) / 2 * Ratio;
    for (const int side : {FrameLeft, FrameRight}) {
        QCOMPARE(at(side * Ratio, y), White);
        QCOMPARE(at(side * Ratio + 1, y), White);
        QVERIFY(at(side * Ratio - 1, y) != White);
        QVERIFY(at(side * Ratio + Ratio, y) != White);
    }
}

void TestHighDpi::dotsRound_data()
{
    QTest::addColumn<int>("dot");
    for (int n = 0; n < engine::DotCount; ++n)
        QTest::addRow("dot-%d", n) << n;
}

// A disc of radius 3: its middle row and column are 7 logical pixels long, 14 device
// pixels at ratio 2, solid yellow and ending sharply; its corners are cut off. (Dots 0
// and 1 touch sideways, so the ends are looked at vertically only.)
void TestHighDpi::dotsRound()
{
    QFETCH(int, dot);
    const int cx = display::dotPlace(dot).x * Ratio;
    const int cy = display::dotPlace(dot).y * Ratio;
    const int first = -display::DotRadius * Ratio;
    const int last = (display::DotRadius + 1) * Ratio - 1;
    for (int d = first; d <= last; ++d) {
        for (int across = 0; across < Ratio; ++across) {
            if (at(cx + d, cy + across) != Yellow || at(cx + across, cy + d) != Yellow)
                QFAIL(qPrintable(QStringLiteral("gap in the disc %1 device pixels from its centre").arg(d)));
        }
    }
    QVERIFY(at(cx, cy + first - 1) != Yellow);
    QVERIFY(at(cx, cy + last + 1) != Yellow);
    for (const int sx : {first, last}) {
        for (const int sy : {first, last})
            QVERIFY2(at(cx + sx, cy + sy) != Yellow, "square corner");
    }
}

// The distance label of gap 0 hides the extension line of dot 1 exactly between its
// own top and bottom rows: the controls are where the picture expects them.
void TestHighDpi::controlsStayOnThePicture()
{
    const QLabel *label = fx->c().Label5[0];
    QCOMPARE(label->geometry().top(), GapLabelTop);
    QCOMPARE(label->height(), GapLabelHeight);
    const int line = display::dotPlace(1).x * Ratio;
    QVERIFY(label->geometry().contains(display::dotPlace(1).x, GapLabelTop));
    const int hiddenFrom = GapLabelTop * Ratio;
    const int hiddenTo = (GapLabelTop + GapLabelHeight) * Ratio - 1;
    for (int x = line; x < line + Ratio; ++x) {
        QCOMPARE(at(x, hiddenFrom - 1), LightBlue);
        QCOMPARE(at(x, hiddenTo + 1), LightBlue);
        for (int y = hiddenFrom; y <= hiddenTo; ++y)
            QVERIFY2(at(x, y) != LightBlue, qPrintable(QStringLiteral("line shows at row %1").arg(y)));
    }
}

void TestHighDpi::textAtFullResolution_data()
{
    QTest::addColumn<QString>("control");
    QTest::addRow("heading") << "Label1";
    QTest::addRow("key") << "Command2(7)";
    QTest::addRow("question-number") << "Text1(10)";
}

// Text drawn at ratio 1 and enlarged would be made of uniform 2 x 2 blocks; glyph
// edges rendered at the screen's resolution are not.
void TestHighDpi::textAtFullResolution()
{
    QFETCH(QString, control);
    const auto *widget = fx->form->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QRect area(widget->geometry().topLeft() * Ratio, widget->size() * Ratio);
    int finerThanBlocks = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += Ratio) {
        for (int x = area.left(); x + 1 <= area.right(); x += Ratio) {
            const QRgb p = grab.pixel(x, y);
            if (grab.pixel(x + 1, y) != p || grab.pixel(x, y + 1) != p || grab.pixel(x + 1, y + 1) != p)
                ++finerThanBlocks;
        }
    }
    QVERIFY2(finerThanBlocks > 0, "text is an enlarged low-resolution image");
}

int main(int argc, char *argv[])
{
    // Must be set before the application reads it.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_high_dpi.moc"
