// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the number texts. Every input is read twice: by
// platform::textToNumber, in UTF-8, and by a plain reading of the rules written out
// here over the characters, with the digits it keeps converted by the C library; the
// two must agree exactly. Whole numbers taken from the same bytes must survive being
// written and read back.
//
// Bytes below 0x80 stand for themselves; each byte from 0x80 up stands for one of the
// non-ASCII characters that look like parts of a number (full-width digits, other
// scripts' digits, exotic blanks and points, lone surrogates), so the seed files stay
// readable ASCII and the fuzzer still reaches every such case.
#include "platform/NumberText.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::array<char16_t, 32> LookAlikes{
    u'\u3000', // ideographic space
    u'\u00A0', // no-break space
    u'\u2009', // thin space
    u'\uFEFF', // byte order mark
    u'\u200B', // zero-width space
    u'\uFF10', // full-width 0
    u'\uFF15', // full-width 5
    u'\uFF19', // full-width 9
    u'\uFF0E', // full-width full stop
    u'\uFF0D', // full-width hyphen-minus
    u'\uFF0B', // full-width plus
    u'\u2212', // minus sign
    u'\u30FB', // katakana middle dot, the point key's caption
    u'\u3002', // ideographic full stop
    u'\u0660', // Arabic-Indic 0
    u'\u0669', // Arabic-Indic 9
    u'\u066B', // Arabic decimal separator
    u'\u06F5', // extended Arabic-Indic 5
    u'\u0966', // Devanagari 0
    u'\u00B2', // superscript two
    u'\u00BD', // one half
    u'\u2155', // one fifth
    u'\u2024', // one dot leader
    u'\uFE52', // small full stop
    u'\u00D7', // the wrong mark
    u'\u25CB', // the right mark
    char16_t{0xD835}, // high surrogate, alone or before the next unit
    char16_t{0xDFCE}, // low surrogate (with the one above: mathematical bold 0)
    char16_t{0xD800}, // lone high surrogate
    char16_t{0xDC00}, // lone low surrogate
    u'\uFFFD', // replacement character
    u'\uFFFF', // noncharacter
};

std::u16string decode(const std::uint8_t *data, std::size_t size)
{
    std::u16string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        text.push_back(b < 0x80 ? static_cast<char16_t>(b) : LookAlikes[(b - 0x80) % LookAlikes.size()]);
    }
    return text;
}

// The characters in UTF-8, as a text box hands them over; a surrogate without its
// partner takes the three bytes its code would (it is no character, and stops the
// reading like any other).
std::string utf8(const std::u16string &text)
{
    std::string out;
    const auto put = [&out](char32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            put(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            put(c);
        }
    }
    return out;
}

// The rules as stated: blanks (U+0020 only) are skipped anywhere; one sign may come
// before any digit or point; then ASCII digits with at most one "."; the first
// character that cannot continue the number ends the reading. Returns the number part
// with the blanks taken out, sign included, or "" when no digit was read.
std::string numberPart(const std::u16string &text)
{
    enum class Phase { SignAllowed, Whole, Fraction } phase = Phase::SignAllowed;
    std::string part;
    bool digitSeen = false;
    for (const char16_t c : text) {
        if (c == u' ')
            continue;
        if (c >= u'0' && c <= u'9') {
            part.push_back(static_cast<char>(c));
            digitSeen = true;
            if (phase == Phase::SignAllowed)
                phase = Phase::Whole;
        } else if (c == u'.' && phase != Phase::Fraction) {
            part.push_back('.');
            phase = Phase::Fraction;
        } else if ((c == u'+' || c == u'-') && phase == Phase::SignAllowed && part.empty()) {
            part.push_back(static_cast<char>(c));
            phase = Phase::Whole;
        } else {
            break;
        }
    }
    return digitSeen ? part : std::string();
}

// strtod under the C locale (this process never changes it) rounds correctly and gives
// +-HUGE_VAL, which is +-infinity, beyond the range of a double.
double expectedNumber(const std::u16string &text)
{
    const std::string part = numberPart(text);
    if (part.empty())
        return 0.0;
    errno = 0;
    return std::strtod(part.c_str(), nullptr);
}

// Exact decimal digits of a whole, finite double, by long doubling: independent of
// the formatting under test.
std::string wholeDigits(double whole)
{
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(whole), &exponent); // |whole| = fraction * 2^exponent
    constexpr int MantissaBits = 53;
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits));
    int shift = exponent - MantissaBits;
    if (shift <= 0)
        return std::to_string(shift <= -64 ? 0 : mantissa >> -shift);
    std::string digits = std::to_string(mantissa); // most significant first
    for (; shift > 0; --shift) {
        int carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            const int d = (*it - '0') * 2 + carry;
            *it = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        if (carry)
            digits.insert(digits.begin(), static_cast<char>('0' + carry));
    }
    return digits;
}

std::string printable(const std::u16string &text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

[[noreturn]] void fail(const char *what, const std::string &input, double got, double expected)
{
    std::fprintf(stderr, "%s\n  input: \"%s\"\n  got:      %.17g\n  expected: %.17g\n", what,
                 input.c_str(), got, expected);
    std::abort();
}

void checkReading(const std::u16string &text)
{
    const double got = platform::textToNumber(utf8(text));
    const double expected = expectedNumber(text);
    if (!(got == expected))
        fail("textToNumber disagrees with the plain reading", printable(text), got, expected);
}

// Entries never come near 1e21; from there on the plain text takes an exponent form,
// which the reading does not take back.
constexpr double LargestFullDigitNumber = 1e21;

void checkWholeRoundTrip(double whole)
{
    if (!(std::fabs(whole) < LargestFullDigitNumber))
        return;
    const std::string digits = wholeDigits(whole);
    const bool negative = whole < 0; // -0 is not negative
    const std::string expectedPlain = (negative ? "-" : "") + digits;
    const std::string plain = platform::numberToPlainText(whole);
    const std::string withSign = platform::numberToSignedText(whole);
    const std::string &input = plain;
    if (plain != expectedPlain)
        fail(("plain text should read " + expectedPlain).c_str(), input, whole, whole);
    if (withSign != (negative ? plain : " " + plain))
        fail(("text with sign position is \"" + withSign + "\"").c_str(), input, whole, whole);
    const double readPlain = platform::textToNumber(plain);
    if (!(readPlain == whole))
        fail("plain text does not read back", input, readPlain, whole);
    const double readSigned = platform::textToNumber(withSign);
    if (!(readSigned == whole))
        fail("text with sign position does not read back", withSign, readSigned, whole);
}

// Whole numbers from the first ten bytes: a 64-bit integer, cut down by a shift so
// small numbers come often, then scaled by a power of two up past 1e21.
void checkWholeNumbers(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t Needed = sizeof(std::int64_t) + 2;
    if (size < Needed)
        return;
    std::int64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    const int shift = data[8] % 64;
    const int scale = data[9] % 8;
    const std::int64_t integer = bits >> shift;
    checkWholeRoundTrip(static_cast<double>(integer));
    checkWholeRoundTrip(std::ldexp(static_cast<double>(integer), scale));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkReading(decode(data, size));
    checkWholeNumbers(data, size);
    return 0;
}
