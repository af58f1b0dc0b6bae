// SPDX-License-Identifier: GPL-3.0-or-later
#include "Entries.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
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
std::string repeated(const std::string &text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

const std::vector<std::function<std::string(int)>> Shapes = {
    [](int n) { return std::string(n - 1, ' ') + "7"; },
    [](int n) { return repeated(" 1", n / 2); },
    [](int n) { return "0." + std::string(n - 2, '5'); },
    [](int n) { return "8." + std::string(n - 2, '.'); },
    [](int n) { return "42" + std::string(n - 2, 'x'); },
};

// The smallest time of `repeats` readings of every shape at `length` characters.
double readingMs(int length, int repeats)
{
    std::vector<std::string> texts;
    for (const auto &shape : Shapes)
        texts.push_back(shape(length));
    double best = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto start = Wall::now();
        double sink = 0;
        for (const std::string &text : texts)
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
