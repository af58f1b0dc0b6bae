// SPDX-License-Identifier: GPL-3.0-or-later
// Every character the controls show has a glyph in the font actually used, and the
// program's icon holds its three images.
#include "GlyphChecks.h"
#include "runtime/qt/Controls.h"
#include "runtime/qt/Fonts.h"

#include <QFile>
#include <QFontInfo>
#include <QImageReader>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

const QString IconPath = QStringLiteral(":/tapedrill.ico");

} // namespace

Q_DECLARE_METATYPE(widgets::Face)

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { widgets::resolveFaces(); }
    void faces_data();
    void faces();
    void captionGlyphs();
    void runTimeGlyphs_data();
    void runTimeGlyphs();
    void pixelSizes_data();
    void pixelSizes();
    void icon();
};

void TestAssets::faces_data()
{
    QTest::addColumn<widgets::Face>("face");
    QTest::addColumn<QString>("standIn");
    QTest::addRow("proportional") << widgets::Face::Proportional << "IPAPGothic";
    QTest::addRow("fixed") << widgets::Face::Fixed << "IPAGothic";
}

// Where the designed face is missing, the controls name its first installed stand-in.
void TestAssets::faces()
{
    QFETCH(widgets::Face, face);
    QFETCH(QString, standIn);
    const QFont font = widgets::controlFont(face, 12, true);
    QCOMPARE(font.family(), standIn);
    QCOMPARE(QFontInfo(font).family(), standIn);
}

// Every caption and text as the window is created, in its control's own font.
void TestAssets::captionGlyphs()
{
    QWidget form;
    widgets::buildControls(form);
    for (QWidget *w : form.findChildren<QWidget *>()) {
        const QString missing = glyphs::missingGlyphs(w->font(), glyphs::shownText(w));
        QVERIFY2(missing.isEmpty(), qPrintable(w->objectName() + QStringLiteral(": ") + missing));
    }
}

// Texts that the program writes at run time, in the font of the control that shows them.
void TestAssets::runTimeGlyphs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    const QString digits = QStringLiteral("0123456789");
    QTest::addRow("question-number") << "Text1(10)" << digits;
    QTest::addRow("marks") << "Text2(1)" << QString::fromUtf8("○×");
    QTest::addRow("dot-numbers") << "Text3" << digits;
    QTest::addRow("entry") << "Text7" << " 0123456789.";
    QTest::addRow("answer") << "Text5" << " 0123456789.";
    QTest::addRow("score") << "Text8" << digits;
    QTest::addRow("reveal") << "Label8" << QString::fromUtf8("正解は 0123456789");
    QTest::addRow("dot-labels") << "Label4(0)" << digits;
    QTest::addRow("distances") << "Label5(8)" << " 0123456789mm";
}

void TestAssets::runTimeGlyphs()
{
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QWidget form;
    const widgets::Controls c = widgets::buildControls(form);
    QWidget *w = form.findChild<QWidget *>(control);
    QVERIFY(w);
    if (w == c.Text2[1])
        widgets::showMark(c, 1, shown); // a cell gets its face with its mark
    QCOMPARE(glyphs::missingGlyphs(w->font(), shown), QString());
}

// Points at 96 dpi to whole pixels; every size the layout uses is checked on its
// control in the layout test.
void TestAssets::pixelSizes_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::addRow("12pt") << 12.0 << 16;
    QTest::addRow("14.25pt") << 14.25 << 19;
    QTest::addRow("round-half-up") << 1.125 << 2;
    QTest::addRow("round-down") << 1.0 << 1;
}

void TestAssets::pixelSizes()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    QCOMPARE(widgets::pointsToPixels(points), pixels);
}

void TestAssets::icon()
{
    struct Entry {
        int size, colours, bits;
    };
    const Entry expected[] = {{32, 2, 1}, {32, 16, 4}, {16, 16, 4}};

    QFile file(IconPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto *raw = reinterpret_cast<const uchar *>(bytes.constData());
    constexpr int DirectoryHeader = 6;
    constexpr int EntrySize = 16;
    QVERIFY(bytes.size() >= DirectoryHeader + 3 * EntrySize);
    QCOMPARE(qFromLittleEndian<quint16>(raw + 2), quint16(1)); // an icon, not a cursor
    QCOMPARE(qFromLittleEndian<quint16>(raw + 4), quint16(3));
    for (int i = 0; i < 3; ++i) {
        const uchar *entry = raw + DirectoryHeader + EntrySize * i;
        QCOMPARE(int(entry[0]), expected[i].size);
        QCOMPARE(int(entry[1]), expected[i].size);
        QCOMPARE(int(entry[2]), expected[i].colours);
        QCOMPARE(int(qFromLittleEndian<quint16>(entry + 6)), expected[i].bits);
    }

    QImageReader reader(IconPath);
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.imageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Entry &e = expected[i];
        QImage image;
        QVERIFY(reader.jumpToImage(i));
        QVERIFY2(reader.read(&image), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), QSize(e.size, e.size));
        // A tape on a transparent ground, in no more colours than the image holds.
        QSet<QRgb> opaque;
        int clear = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) == 0)
                    ++clear;
                else
                    opaque.insert(p);
            }
        QVERIFY(clear > 0 && !opaque.isEmpty());
        QCOMPARE(opaque.size() > 2, e.colours > 2);
        QVERIFY(opaque.size() <= e.colours);
    }
    QVERIFY(!reader.jumpToImage(3));
}

QTEST_MAIN(TestAssets)
#include "test_assets.moc"
