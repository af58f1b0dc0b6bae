// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Summaries of repeated measurements and the table they are printed in.
#include <string>
#include <vector>

namespace bench {

// Middle value (mean of the two middle ones for an even count); 0 for no samples.
double median(std::vector<double> samples);
double largest(const std::vector<double> &samples);
double smallest(const std::vector<double> &samples);

// One line of the table. `met` says whether the goal was reached; a row whose value
// could not be measured at all carries an empty `result`.
struct Row {
    std::string measure;
    std::string result;
    std::string reference;
    std::string goal;
    bool met = false;
};

// "1.23 ms", "2.0 s", "48.1 MiB": a number with the given decimals and its unit.
std::string format(double value, int decimals, const std::string &unit);

// The table as fixed-width text, one row a line, with a verdict column.
std::string table(const std::vector<Row> &rows);

} // namespace bench
