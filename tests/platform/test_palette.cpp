// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Palette.h"

#include <QtTest>

// Compares platform::paletteColour() with fixed RGB values. Qt Test runs colourOfIndex() once for
// each row that colourOfIndex_data() adds.
class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void colourOfIndex_data();
    void colourOfIndex();
};

void PaletteTest::colourOfIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<platform::Rgb>("expected");
    QTest::addRow("0-black") << 0 << platform::Rgb{0x000000};
    QTest::addRow("1-dark-blue") << 1 << platform::Rgb{0x000080};
    QTest::addRow("6-dark-yellow") << 6 << platform::Rgb{0x808000};
    QTest::addRow("7-light-grey") << 7 << platform::Rgb{0xC0C0C0};
    QTest::addRow("8-dark-grey") << 8 << platform::Rgb{0x808080};
    // The cast matters because a row value must have the exact type of its column, here int. Rows
    // built from an enumerator also tie that name to its colour.
    QTest::addRow("9-light-blue") << int(platform::LightBlue) << platform::Rgb{0x0000FF};
    QTest::addRow("12-light-red") << 12 << platform::Rgb{0xFF0000};
    QTest::addRow("14-yellow") << int(platform::Yellow) << platform::Rgb{0xFFFF00};
    QTest::addRow("15-white") << int(platform::White) << platform::Rgb{0xFFFFFF};
    // -1 and 16 lie just outside the indices 0 to 15, and both must give black.
    QTest::addRow("below-range-black") << -1 << platform::Rgb{0x000000};
    QTest::addRow("above-range-black") << 16 << platform::Rgb{0x000000};
}

void PaletteTest::colourOfIndex()
{
    QFETCH(int, index);
    QFETCH(platform::Rgb, expected);
    QCOMPARE(platform::paletteColour(index), expected);
}

QTEST_APPLESS_MAIN(PaletteTest)
#include "test_palette.moc"
