// SPDX-License-Identifier: GPL-3.0-or-later
#include "Entries.h"

#include "platform/NumberText.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

namespace {

using Wall = std::chrono::steady_clock;

// Ten times the text may take up to twice ten times the time: a reading that goes back
// over what it has read (quadratic) takes a hundred times.
constexpr double LinearGrowthGoal = 20.0;
constexpr int ShortLength = 10'000;
constexpr int LongLength = 100'000;

// The entries that make a careless reader go back over the text: long runs of blanks,
// of keyed digits, of fraction digits, of points after a number, of junk after it.
const std::vector<std::function<QString(int)>> Shapes = {
    [](int n) { return QString(n - 1, u' ') + QStringLiteral("7"); },
    [](int n) { return QStringLiteral(" 1").repeated(n / 2); },
    [](int n) { return QStringLiteral("0.") + QStringLiteral("5").repeated(n - 2); },
    [](int n) { return QStringLiteral("8.") + QString(n - 2, u'.'); },
    [](int n) { return QStringLiteral("42") + QString(n - 2, u'x'); },
};

// The smallest time of `repeats` readings of every shape at `length` characters.
double readingMs(int length, int repeats)
{
    std::vector<QString> texts;
    for (const auto &shape : Shapes)
        texts.push_back(shape(length));
    double best = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto start = Wall::now();
        double sink = 0;
        for (const QString &text : texts)
            sink += platform::textToNumber(text);
        const double ms = std::chrono::duration<double, std::milli>(Wall::now() - start).count();
        best = r == 0 ? ms : std::min(best, ms);
        if (sink == -1) // keeps the readings from being optimised away
            best = 0;
    }
    return best;
}

} // namespace

Row longEntries(int repeats)
{
    Row row{"Reading long entries, 10x the characters", "", "", "<= 20x the time (linear)", false};
    const double shortMs = readingMs(ShortLength, repeats);
    const double longMs = readingMs(LongLength, repeats);
    const double growth = longMs / std::max(shortMs, 1e-6);
    row.result = format(growth, 1, "x") + " (" + format(longMs, 2, "ms") + " for the "
        + std::to_string(Shapes.size()) + " shapes at " + std::to_string(LongLength / 1000) + "k)";
    row.reference = format(shortMs, 2, "ms") + " at " + std::to_string(ShortLength / 1000) + "k";
    row.met = growth <= LinearGrowthGoal;
    return row;
}

} // namespace bench
