// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace bench {

// Reduces repeated samples to single figures, turns numbers into text with a unit, and lays
// finished rows out as an aligned table. The table works on strings alone, so rounding is settled
// before a row reaches it. Sorting for the median happens on a by-value copy, which leaves the
// caller's sample order intact.
double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // With 4 samples mid is 2 and items 1 and 2 are averaged; with 5 it is item 2 itself.
    const std::size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

double largest(const std::vector<double> &samples)
{
    return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

double smallest(const std::vector<double> &samples)
{
    return samples.empty() ? 0 : *std::min_element(samples.begin(), samples.end());
}

std::string format(double value, int decimals, const std::string &unit)
{
    // snprintf cuts longer text to 63 characters plus the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit.c_str());
    return text;
}

std::string table(const std::vector<Row> &rows)
{
    const std::vector<std::string> headings{"measure", "result", "reference", "goal", "verdict"};
    // An empty result is tested before met, so an unmeasured row shows "-" rather than MISSED.
    const auto cells = [](const Row &row) {
        return std::vector<std::string>{row.measure, row.result.empty() ? "not measured" : row.result,
                                        row.reference, row.goal,
                                        row.result.empty() ? "-" : row.met ? "met" : "MISSED"};
    };
    std::vector<std::size_t> widths;
    for (const std::string &h : headings)
        widths.push_back(h.size());
    for (const Row &row : rows) {
        // The cells must keep the headings' number and order, since i indexes both.
        const auto c = cells(row);
        for (std::size_t i = 0; i < c.size(); ++i)
            widths[i] = std::max(widths[i], c[i].size());
    }
    std::ostringstream out;
    const auto line = [&](const std::vector<std::string> &c) {
        // A 4-character cell in a 9-wide column gets 9 - 4 + 2 = 7 spaces; the last cell gets the
        // newline instead.
        for (std::size_t i = 0; i < c.size(); ++i)
            out << c[i] << (i + 1 < c.size() ? std::string(widths[i] - c[i].size() + 2, ' ') : "\n");
    };
    line(headings);
    std::vector<std::string> rules;
    for (const std::size_t w : widths)
        rules.emplace_back(w, '-');
    line(rules);
    for (const Row &row : rows)
        line(cells(row));
    return out.str();
}

} // namespace bench
