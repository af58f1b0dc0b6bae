// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three conversions between numbers and the texts the window shows or reads.
#include <QString>
#include <QStringView>

namespace platform {

// Reads the number at the start of `text`: blanks anywhere are skipped, "." is the
// decimal point in every locale, reading stops at the first character that cannot
// continue the number, and a text with no leading number gives 0.
// A number too large for a double gives +infinity (or -infinity), which equals no
// finite value.
double textToNumber(QStringView text);

// One blank ahead of a number that is not negative ("5" -> " 5", -5 -> "-5").
QString numberToSignedText(double value);

// The same without the blank.
QString numberToPlainText(double value);

} // namespace platform
