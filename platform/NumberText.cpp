#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

namespace {

constexpr char16_t Blank = u' ';
constexpr char16_t Point = u'.';

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whole numbers below this are written out digit by digit; larger ones, which no
// question or score reaches, take the short exponent form ("1e+21").
constexpr double LargestFullDigitNumber = 1e21;

} // namespace

// The number is [sign] digits [. digits], read with the blanks taken out. An exponent
// is not part of it ("12e3" reads 12): the keypad cannot make one, and reading one
// would let a typed letter turn a short entry into a huge number.
double textToNumber(QStringView text)
{
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    bool anyDigit = false;
    bool nonZeroWholeDigit = false;
    std::string digits;  // ASCII only, so the conversion below never sees the locale

    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == Blank)
            continue;
        if (isAsciiDigit(c)) {
            digits.push_back(static_cast<char>(c));
            anyDigit = true;
            if (!pointSeen && c != u'0')
                nonZeroWholeDigit = true;
        } else if (c == Point && !pointSeen) {
            digits.push_back('.');
            pointSeen = true;
        } else if ((c == u'-' || c == u'+') && !signSeen && !pointSeen && !anyDigit) {
            negative = (c == u'-');
            signSeen = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;

    // from_chars is locale-independent, rounds correctly and runs in linear time.
    double magnitude = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(),
                                        magnitude, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: a whole part of 309 digits or more is +-infinity,
        // which equals no answer; a fraction too small to hold is 0.
        magnitude = nonZeroWholeDigit ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

// Whole numbers have no decimal point, fractions take their shortest exact form
// ("12.5", "0.1"); infinities read "inf" and "-inf", and NaN "nan", with a blank
// ahead of it as for any number that is not negative.
QString numberToPlainText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (value == 0.0)
        return QStringLiteral("0");  // also -0, which is no negative number

    // Enough for the longest fixed form below 1e21 and any shortest form.
    char buffer[64];
    const bool wholeNumber = std::trunc(value) == value;
    const auto result = wholeNumber && std::fabs(value) < LargestFullDigitNumber
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
        : std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString numberToSignedText(double value)
{
    const QString plain = numberToPlainText(value);
    return plain.startsWith(u'-') ? plain : QString(QChar(Blank)) + plain;
}

} // namespace platform
