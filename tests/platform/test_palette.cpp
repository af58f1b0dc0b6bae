// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Palette.h"

#include <QtTest>

// Checks the palette lookup against a table: colourOfIndex_data fills in an index and the colour
// expected for it, and QTest runs colourOfIndex once per row, so a new case needs only a new row.
class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void colourOfIndex_data();
    void colourOfIndex();
};

void PaletteTest::colourOfIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("expected");
    QTest::addRow("0-black") << 0 << QColor(0, 0, 0);
    QTest::addRow("1-dark-blue") << 1 << QColor(0, 0, 128);
    QTest::addRow("6-dark-yellow") << 6 << QColor(128, 128, 0);
    QTest::addRow("7-light-grey") << 7 << QColor(192, 192, 192);
    QTest::addRow("8-dark-grey") << 8 << QColor(128, 128, 128);
    // The cast is needed because the column is declared int and QTest checks the type of a value
    // against its column.
    QTest::addRow("9-light-blue") << int(platform::LightBlue) << QColor(0, 0, 255);
    QTest::addRow("12-light-red") << 12 << QColor(255, 0, 0);
    QTest::addRow("14-yellow") << int(platform::Yellow) << QColor(255, 255, 0);
    QTest::addRow("15-white") << int(platform::White) << QColor(255, 255, 255);
    // -1 and 16 lie just outside 0 to 15; both must fall back to black.
    QTest::addRow("below-range-black") << -1 << QColor(0, 0, 0);
    QTest::addRow("above-range-black") << 16 << QColor(0, 0, 0);
}

void PaletteTest::colourOfIndex()
{
    QFETCH(int, index);
    QFETCH(QColor, expected);
    QCOMPARE(platform::paletteColour(index), expected);
}

QTEST_APPLESS_MAIN(PaletteTest)
#include "test_palette.moc"
