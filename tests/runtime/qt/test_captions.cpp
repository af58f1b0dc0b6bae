// SPDX-License-Identifier: GPL-3.0-or-later
// Captions with gaps for the boxes that sit in them: the gaps are as wide as the boxes
// need, the score caption keeps its last character, and everything else on the
// labels is painted exactly as a plain label paints it.
#include "LayoutFixture.h"
#include "runtime/qt/CaptionLabel.h"
#include "runtime/qt/Fonts.h"

#include <QImage>
#include <QTest>
#include <cstdlib>
#include <optional>

namespace {

// How far past a box's right edge the caption's ink may resume: the glyph's own side
// bearing, a pixel more where full hinting rounds the advances (Qt's own FreeType
// set-up on Windows, without fontconfig). A gap at a whole em would be 5 px over.
constexpr int InkSlack = 3;
// A pixel is ink when it is at least half-way in grey from the ground to the text: a
// stroke covers it at least half. Fainter fringes of anti-aliasing do not count.
constexpr int HalfCovered = 128;

bool inked(QRgb pixel, QRgb ground)
{
    return std::abs(qGray(pixel) - qGray(ground)) >= HalfCovered;
}

QImage picture(QWidget *w)
{
    return w->grab().toImage();
}

bool inkInColumn(const QImage &image, QRgb ground, int x)
{
    for (int y = 0; y < image.height(); ++y)
        if (inked(image.pixel(x, y), ground))
            return true;
    return false;
}

// The first column in [from, to) holding ink, if any.
std::optional<int> firstInk(const QImage &image, QRgb ground, int from, int to)
{
    for (int x = from; x < to; ++x)
        if (inkInColumn(image, ground, x))
            return x;
    return std::nullopt;
}

int inkBands(const QImage &image, QRgb ground)
{
    int bands = 0;
    bool previous = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = inked(image.pixel(x, y), ground);
        bands += ink && !previous;
        previous = ink;
    }
    return bands;
}

QRgb ground(const QLabel *label)
{
    return label->palette().color(QPalette::Window).rgb();
}

// A new label of kind Label set up like `label`: a plain QLabel paints the caption the
// library's way, a new CaptionLabel lays it out afresh.
template <typename Label>
QLabel *twinOf(const QLabel &label, QWidget &parent)
{
    auto *twin = new Label(&parent);
    twin->setGeometry(label.geometry());
    twin->setFont(label.font());
    twin->setPalette(label.palette());
    twin->setAutoFillBackground(label.autoFillBackground());
    twin->setFrameStyle(label.frameStyle());
    twin->setLineWidth(label.lineWidth());
    twin->setTextFormat(label.textFormat());
    twin->setAlignment(label.alignment());
    twin->setWordWrap(label.wordWrap());
    twin->setIndent(label.indent());
    twin->setMargin(label.margin());
    twin->setText(label.text());
    return twin;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { widgets::resolveFaces(); }
    void gapSpacing_data();
    void gapSpacing();
    void boxInGap_data();
    void boxInGap();
    void scoreCaptionOnOneLine();
    void paintedLikeAPlainLabel_data();
    void paintedLikeAPlainLabel();
    void laidOutAgainAfterChange_data();
    void laidOutAgainAfterChange();
};

void TestCaptions::gapSpacing_data()
{
    QTest::addColumn<qreal>("gapStart");
    QTest::addColumn<qreal>("em");
    QTest::addColumn<qreal>("first");
    QTest::addColumn<qreal>("rest");
    const qreal third16 = -16.0 / 3;
    QTest::addRow("on-whole-em") << 48.0 << 24.0 << -8.0 << -8.0;
    QTest::addRow("line-start") << 0.0 << 16.0 << third16 << third16;
    // Two kanji and a narrow kana end 3.2 px short of the third em.
    QTest::addRow("short-of-em") << 44.8 << 16.0 << 3.2 + third16 << third16;
    QTest::addRow("just-past-em") << 17.0 << 16.0 << 15.0 + third16 << third16;
    QTest::addRow("within-grain-of-em") << 48.01 << 16.0 << -0.01 + third16 << third16;
}

void TestCaptions::gapSpacing()
{
    QFETCH(qreal, gapStart);
    QFETCH(qreal, em);
    QFETCH(qreal, first);
    QFETCH(qreal, rest);
    const widgets::GapSpacing spacing = widgets::narrowGapSpacing(gapStart, em);
    QCOMPARE(spacing.first, first);
    QCOMPARE(spacing.rest, rest);
}

// The words before a gap end before the box, nothing of the caption lies under the
// box, and the words after the gap start right after its right edge.
void TestCaptions::boxInGap_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    QTest::addRow("question-Text4") << "Label6" << "Text4";
    QTest::addRow("score-Text8") << "Label7" << "Text8";
}

void TestCaptions::boxInGap()
{
    QFETCH(QString, label);
    QFETCH(QString, box);
    const BuiltControls b;
    auto *caption = qobject_cast<QLabel *>(b.named(label));
    QWidget *inGap = b.named(box);
    QVERIFY(caption && inGap);

    const QImage image = picture(caption);
    const int boxLeft = inGap->x() - caption->x();
    const int boxEnd = boxLeft + inGap->width();
    QVERIFY(firstInk(image, ground(caption), 0, boxLeft));
    const std::optional<int> hidden = firstInk(image, ground(caption), boxLeft, boxEnd);
    QVERIFY2(!hidden, qPrintable(QStringLiteral("ink under the box at %1").arg(*hidden)));
    const std::optional<int> after = firstInk(image, ground(caption), boxEnd, image.width());
    QVERIFY(after);
    QVERIFY2(*after <= boxEnd + InkSlack, qPrintable(QString::number(*after - boxEnd)));
}

// Made taller, the label shows one line only, and the closing "点" is drawn in the
// last em of its width.
void TestCaptions::scoreCaptionOnOneLine()
{
    const BuiltControls b;
    QLabel *caption = b.c.Label7;
    const int em = caption->font().pixelSize();
    caption->resize(caption->width(), caption->height() + 3 * caption->fontMetrics().lineSpacing());
    const QImage image = picture(caption);
    QCOMPARE(inkBands(image, ground(caption)), 1);
    QVERIFY(firstInk(image, ground(caption), caption->width() - em, caption->width()));
    QCOMPARE(caption->text(), QString::fromUtf8("得点　　　　　　点"));
}

// The region of each label up to `columns` (its first gap, or its whole width) is
// pixel for pixel what a plain QLabel paints: same face, baseline, colours and frame.
void TestCaptions::paintedLikeAPlainLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("columns"); // 0: the whole width
    QTest::addRow("question-before-gap") << "Label6" << 112 - 64;
    QTest::addRow("score-before-gap") << "Label7" << 664 - 608;
    QTest::addRow("heading-with-border") << "Label1" << 0;
    QTest::addRow("instructions-two-lines") << "Label2(0)" << 0;
    QTest::addRow("unit") << "Label3" << 0;
}

void TestCaptions::paintedLikeAPlainLabel()
{
    QFETCH(QString, label);
    QFETCH(int, columns);
    const BuiltControls b;
    auto *caption = qobject_cast<QLabel *>(b.named(label));
    QVERIFY(caption);
    const QImage ours = picture(caption);
    const QImage plain = picture(twinOf<QLabel>(*caption, *b.form));
    QCOMPARE(ours.size(), plain.size());
    const QRect region(0, 0, columns > 0 ? columns : ours.width(), ours.height());
    QVERIFY(firstInk(ours, ground(caption), 0, region.width()));
    QCOMPARE(ours.copy(region), plain.copy(region));
}

// The score caption is painted once at `first` size, so that it holds a laid-out
// caption, and then changed: it paints exactly what a new label with the new settings
// paints.
void TestCaptions::laidOutAgainAfterChange_data()
{
    QTest::addColumn<QString>("text"); // empty: kept
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("then");
    const QSize designed(169, 25);
    QTest::addRow("text") << QString::fromUtf8("得点　　点") << false << designed << designed;
    QTest::addRow("font") << QString() << true << designed << designed;
    QTest::addRow("narrower-wraps") << QString() << false << QSize(169, 75) << QSize(84, 75);
    QTest::addRow("taller-shows-more") << QString() << false << QSize(84, 25) << QSize(84, 75);
}

void TestCaptions::laidOutAgainAfterChange()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QSize, first);
    QFETCH(QSize, then);
    const BuiltControls b;
    QLabel *caption = b.c.Label7;
    caption->resize(first);
    const QImage before = picture(caption);
    if (!text.isEmpty())
        caption->setText(text);
    QFont font = caption->font();
    font.setBold(font.bold() != bold);
    caption->setFont(font);
    caption->resize(then);
    const QImage after = picture(caption);
    QVERIFY(after != before);
    QCOMPARE(after, picture(twinOf<widgets::CaptionLabel>(*caption, *b.form)));
}

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
