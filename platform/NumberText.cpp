// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

namespace {

constexpr char Blank = ' ';
constexpr char Point = '.';

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Whole numbers below this are written out digit by digit; larger ones, which no
// question or score reaches, take the short exponent form ("1e+21").
constexpr double LargestFullDigitNumber = 1e21;

// Enough for the longest fixed form below 1e21 and any shortest form.
constexpr int TextBufferSize = 64;

// The browser's C++ library has no floating-point charconv; TAPEDRILL_WITHOUT_FLOAT_CHARCONV
// takes its branch anywhere, so that the desktop's tests run it too.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L \
    && !defined(TAPEDRILL_WITHOUT_FLOAT_CHARCONV)

// from_chars and to_chars are locale-independent, round correctly and run in linear time.
// False when the number is beyond the range of a double.
bool readDecimal(const std::string &digits, double &value)
{
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::fixed);
    return result.ec != std::errc::result_out_of_range;
}

// Every digit of a whole number, or else the shortest form that reads back exactly.
std::string decimalText(double value, bool everyDigit)
{
    char buffer[TextBufferSize];
    const auto result = everyDigit
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
        : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

#else

// A C++ library without floating-point charconv (the browser's): strtod and printf,
// whose locale there is always "C", and which round correctly too. Only an overflow
// counts as out of range: a subnormal result stands, as from_chars gives it.
bool readDecimal(const std::string &digits, double &value)
{
    value = std::strtod(digits.c_str(), nullptr);
    return !std::isinf(value);
}

constexpr int MaxSignificantDigits = std::numeric_limits<double>::max_digits10;

std::string wholeDigits(double value)
{
    char buffer[TextBufferSize * 6];  // up to 309 digits
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
    return buffer;
}

// The shortest form as to_chars writes it: the fewest significant digits that read
// back as the same number, written fixed or with an exponent, whichever is shorter
// (fixed on a tie). Next to a power of two, where the correctly rounded digits miss
// and their neighbour would do, this takes one digit more than to_chars.
std::string decimalText(double value, bool everyDigit)
{
    char buffer[TextBufferSize];
    if (everyDigit)
        return (value < 0 ? "-" : "") + wholeDigits(value);
    for (int decimals = 0; decimals < MaxSignificantDigits; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    const std::string scientific(buffer);  // [-]d[.ddd]e(+|-)xx
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int length = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent < 0)
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    else if (exponent + 1 >= length)
        fixed = wholeDigits(value);  // every digit, as to_chars writes a whole number
    else
        fixed = digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
    if (negative)
        fixed.insert(0, 1, '-');
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

#endif

} // namespace

// The number is [sign] digits [. digits], read with the blanks taken out. An exponent
// is not part of it ("12e3" reads 12): the keypad cannot make one, and reading one
// would let a typed letter turn a short entry into a huge number.
// Every byte of a character beyond ASCII is 0x80 or more in UTF-8, so such a character
// ends the reading at its first byte, as any other character would.
double textToNumber(std::string_view utf8)
{
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    bool anyDigit = false;
    bool nonZeroWholeDigit = false;
    std::string digits;  // ASCII only, so the conversion below never sees the locale

    for (const char c : utf8) {
        if (c == Blank)
            continue;
        if (isAsciiDigit(c)) {
            digits.push_back(c);
            anyDigit = true;
            if (!pointSeen && c != '0')
                nonZeroWholeDigit = true;
        } else if (c == Point && !pointSeen) {
            digits.push_back('.');
            pointSeen = true;
        } else if ((c == '-' || c == '+') && !signSeen && !pointSeen && !anyDigit) {
            negative = (c == '-');
            signSeen = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;

    double magnitude = 0.0;
    if (!readDecimal(digits, magnitude)) {
        // Beyond the range of a double: a whole part of 309 digits or more is +-infinity,
        // which equals no answer; a fraction too small to hold is 0.
        magnitude = nonZeroWholeDigit ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

// Whole numbers have no decimal point, fractions take their shortest exact form
// ("12.5", "0.1"); infinities read "inf" and "-inf", and NaN "nan", with a blank
// ahead of it as for any number that is not negative.
std::string numberToPlainText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    if (value == 0.0)
        return "0";  // also -0, which is no negative number

    const bool wholeNumber = std::trunc(value) == value;
    return decimalText(value, wholeNumber && std::fabs(value) < LargestFullDigitNumber);
}

std::string numberToSignedText(double value)
{
    const std::string plain = numberToPlainText(value);
    return plain.front() == '-' ? plain : Blank + plain;
}

} // namespace platform
