// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three conversions between numbers and the texts the window shows or reads.
// Texts are UTF-8.
#include <string>
#include <string_view>

namespace platform {

// Reads the number at the start of `utf8`: blanks (U+0020) anywhere are skipped, "."
// is the decimal point in every locale, reading stops at the first character that
// cannot continue the number (any character beyond ASCII among them), and a text with
// no leading number gives 0. A number too large for a double gives +infinity (or
// -infinity), which equals no finite value.
double textToNumber(std::string_view utf8);

// One blank ahead of a number that is not negative ("5" -> " 5", -5 -> "-5").
std::string numberToSignedText(double value);

// The same without the blank.
std::string numberToPlainText(double value);

} // namespace platform
