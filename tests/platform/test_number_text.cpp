// SPDX-License-Identifier: GPL-3.0-or-later
// Reading entries as numbers and writing numbers as the window shows them.
#include "platform/NumberText.h"

#include "support/TestStrings.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using platform::numberToPlainText;
using platform::numberToSignedText;
using platform::textToNumber;

namespace {

using namespace std::string_literals;

// Passes texts to the reader and numbers to the two writers, and compares the outcome without any
// tolerance. Most cases are table rows, each with its input and the expected result, and the
// written texts are read back wherever they have no exponent. One test repeats a few cases under a
// decimal-comma locale; that setting belongs to the whole process, so a guard object puts the
// former one back.
constexpr double Inf = std::numeric_limits<double>::infinity();

// Exact comparison: QCOMPARE on doubles would forgive a near miss.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

QByteArray describe(double actual, double expected)
{
    // 17 significant digits tell any two different doubles apart, so a near miss does not print as
    // two equal numbers.
    return "got " + QByteArray::number(actual, 'g', 17) + ", expected " + QByteArray::number(expected, 'g', 17);
}

// The keypad writes every digit as " d".
std::string keyed(const std::string &digits)
{
    std::string text;
    // The point gets no blank: "12.5" becomes " 1 2. 5".
    for (const char c : digits)
        text += c == '.' ? std::string(1, c) : std::string(" ") + c;
    return text;
}

// Puts a decimal-comma C locale in force, and restores the one before.
class CommaLocale {
public:
    CommaLocale()
    {
        // With a null name setlocale only asks for the current locale. Its answer may be
        // overwritten by the next call, so it is copied before the loop below.
        if (const char *current = std::setlocale(LC_ALL, nullptr))
            previousC_ = current;
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            // A null result means that the name is not installed and leaves the locale as it was,
            // so the next name can be tried. The first success ends the search.
            if (std::setlocale(LC_ALL, name)) {
                active_ = true;
                break;
            }
        }
    }
    ~CommaLocale()
    {
        // Runs on every way out of the test, also when QSKIP or a failed check returns early, so
        // later tests do not inherit the comma.
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    bool active() const { return active_; }

private:
    // Stands in if the query returns null; "C" is the locale a program starts in.
    std::string previousC_ = "C";
    bool active_ = false;
};

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void textToNumber_data();
    void textToNumber();
    void pointIsDecimalInEveryLocale();
    void numberToText_data();
    void numberToText();
};

void TestNumberText::textToNumber_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("expected");

    // Entries as the keypad builds them.
    QTest::addRow("blank-1-blank-2") << " 1 2"s << 12.0;
    QTest::addRow("blank-1-point-blank-5") << " 1. 5"s << 1.5;
    QTest::addRow("leading-zero") << "05"s << 5.0;
    QTest::addRow("keyed-12.5") << " 1 2. 5"s << 12.5;
    QTest::addRow("point-first") << ". 5"s << 0.5;
    QTest::addRow("second-point-ends") << " 1.. 5"s << 1.0;
    QTest::addRow("typed-then-keyed") << "90 5"s << 905.0;
    QTest::addRow("trailing-point") << " 9 0."s << 90.0;
    QTest::addRow("fraction-0.1-exact") << " 0. 1"s << 0.1;
    QTest::addRow("fraction-trailing-zeros") << "12.500"s << 12.5;
    QTest::addRow("blanks-inside-and-around") << "   3  9   0   "s << 390.0;

    // No number at the start.
    QTest::addRow("empty") << ""s << 0.0;
    QTest::addRow("blanks-only") << "    "s << 0.0;
    QTest::addRow("lone-point") << "."s << 0.0;
    QTest::addRow("lone-minus") << "-"s << 0.0;
    QTest::addRow("lone-plus") << " + "s << 0.0;
    QTest::addRow("minus-point") << "-."s << 0.0;
    QTest::addRow("letters-first") << "abc12"s << 0.0;
    // The second point ends the reading before any digit was seen, so the 5 is not reached.
    QTest::addRow("point-point-digit") << "..5"s << 0.0;

    // Signs: only ahead of the first digit or point.
    QTest::addRow("minus-digit") << "-5"s << -5.0;
    QTest::addRow("minus-blank-keyed") << " - 1 2"s << -12.0;
    QTest::addRow("minus-fraction") << "-. 5"s << -0.5;
    QTest::addRow("plus-digit") << "+7"s << 7.0;
    QTest::addRow("double-minus") << "--5"s << 0.0;
    QTest::addRow("minus-after-digits-ends") << "5-3"s << 5.0;
    // A point closes the place for a sign just as a digit does. No digit has been read when the
    // minus ends the number, hence 0.
    QTest::addRow("minus-after-point-ends") << ".-5"s << 0.0;

    // Reading stops at anything that cannot continue the number.
    QTest::addRow("letters-after-digits") << "12abc"s << 12.0;
    QTest::addRow("exponent-not-read") << "12e3"s << 12.0;
    // Reads the 0 and stops at the x; a reading that took hexadecimal would give 26.
    QTest::addRow("hex-prefix-not-read") << "0x1A"s << 0.0;
    QTest::addRow("comma-not-decimal") << "1,5"s << 1.0;
    QTest::addRow("full-width-digits") << "１２"s << 0.0;
    QTest::addRow("full-width-after-ascii") << "1２"s << 1.0;
    QTest::addRow("full-width-point") << "1．5"s << 1.0;
    QTest::addRow("ideographic-space") << "1\u30002"s << 1.0;
    QTest::addRow("no-break-space") << "1\u00A02"s << 1.0;
    QTest::addRow("tab-inside") << "1\t2"s << 1.0;
    QTest::addRow("tab-first") << "\t12"s << 0.0;
    QTest::addRow("newline-inside") << " 4\n 5"s << 4.0;
    // The literal is split because "\04" would be a single octal escape. The length 3 is needed to
    // keep the characters after the nul.
    QTest::addRow("nul-inside") << std::string("3\0" "4", 3) << 3.0;
    QTest::addRow("emoji-after") << "12\U0001F600"s << 12.0;
    QTest::addRow("infinity-word") << "inf"s << 0.0;
    QTest::addRow("nan-word") << "nan"s << 0.0;

    // Beyond the range of a double.
    const std::string fourHundredNines(400, '9');
    QTest::addRow("keyed-400-digits") << keyed(fourHundredNines) << Inf;
    QTest::addRow("negative-400-digits") << "-"s + fourHundredNines << -Inf;
    QTest::addRow("400-digits-then-fraction") << fourHundredNines + ".5"s << Inf;
    // The length of the text alone must not overflow: 400 zeros add nothing to the 7.
    QTest::addRow("400-leading-zeros") << std::string(400, '0') + "7"s << 7.0;
    QTest::addRow("fraction-below-smallest")
        << "0." + std::string(400, '0') + "1" << 0.0;
    // 17 digits and 292 zeros make 309 digits, 1.7976931348623157e308, which rounds to the largest
    // double and not to infinity.
    QTest::addRow("largest-finite")
        << "17976931348623157" + std::string(292, '0')
        << std::numeric_limits<double>::max();

    // Read whole, however long; how the time grows with the length is the benchmark's
    // (tapedrill-bench --only=entries).
    constexpr int Length = 100'000;
    QTest::addRow("long-blanks-then-digit") << std::string(Length - 1, ' ') + "7"s << 7.0;
    // 50,000 keyed ones, far beyond the 309 digits that a double can reach.
    QTest::addRow("long-keyed-digits") << texts::repeated(" 1", Length / 2) << Inf;
    // 99,998 fives after the point differ from five ninths by much less than the spacing of
    // doubles there, so both round to the same value.
    QTest::addRow("long-fraction") << "0."s + std::string(Length - 2, '5') << 5.0 / 9.0;
    QTest::addRow("long-points-after-number") << "8."s + std::string(Length - 2, '.') << 8.0;
    QTest::addRow("long-digits-then-junk") << "42"s + std::string(Length - 2, 'x') << 42.0;
}

void TestNumberText::textToNumber()
{
    QFETCH(std::string, text);
    QFETCH(double, expected);
    // The leading :: is needed: inside the class the plain name means this test slot, which hides
    // the function under test.
    const double actual = ::textToNumber(text);
    QVERIFY2(sameNumber(actual, expected), describe(actual, expected).constData());
}

void TestNumberText::pointIsDecimalInEveryLocale()
{
    // Must be a named object: a temporary would restore the old locale at the end of this very
    // line.
    const CommaLocale comma;
    if (!comma.active())
        QSKIP("no decimal-comma locale installed");
    // Makes sure that the comma is really in force; otherwise the checks below would pass without
    // proving anything.
    QCOMPARE(std::localeconv()->decimal_point, ",");

    QVERIFY(::textToNumber(" 1 2. 5") == 12.5);
    // A reading that followed the locale would give 1.5 here.
    QVERIFY(::textToNumber("1,5") == 1.0);
    QVERIFY(::textToNumber(" 0. 1") == 0.1);
    QVERIFY(::textToNumber("3,9") == 3.0);
    QCOMPARE(numberToSignedText(12.5), " 12.5"s);
    QCOMPARE(numberToPlainText(-0.25), "-0.25"s);
    QCOMPARE(numberToPlainText(1234567.0), "1234567"s);
}

void TestNumberText::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::string>("signedText");
    QTest::addColumn<std::string>("plainText");

    QTest::addRow("digit-5") << 5.0 << " 5"s << "5"s;
    QTest::addRow("zero") << 0.0 << " 0"s << "0"s;
    // The sign of a negative zero is dropped in both texts.
    QTest::addRow("negative-zero") << -0.0 << " 0"s << "0"s;
    QTest::addRow("negative") << -5.0 << "-5"s << "-5"s;
    QTest::addRow("answer-390") << 390.0 << " 390"s << "390"s;
    QTest::addRow("score-100") << 100.0 << " 100"s << "100"s;
    QTest::addRow("fraction") << 12.5 << " 12.5"s << "12.5"s;
    QTest::addRow("tenth") << 0.1 << " 0.1"s << "0.1"s;
    QTest::addRow("negative-fraction") << -0.5 << "-0.5"s << "-0.5"s;
    // 16 digits are enough here to read back as the same double.
    QTest::addRow("third") << 1.0 / 3.0 << " 0.3333333333333333"s
                           << "0.3333333333333333"s;
    QTest::addRow("whole-1e20") << 1e20 << " 100000000000000000000"s
                                << "100000000000000000000"s;
    // The switch to the exponent form: 1e20 above is still written out with all its 21 digits.
    QTest::addRow("huge-1e21") << 1e21 << " 1e+21"s << "1e+21"s;
    QTest::addRow("largest-finite") << std::numeric_limits<double>::max()
                                    << " 1.7976931348623157e+308"s
                                    << "1.7976931348623157e+308"s;
    QTest::addRow("tiny") << 1e-7 << " 1e-07"s << "1e-07"s;
    QTest::addRow("plus-infinity") << Inf << " inf"s << "inf"s;
    QTest::addRow("minus-infinity") << -Inf << "-inf"s << "-inf"s;
    QTest::addRow("nan") << std::numeric_limits<double>::quiet_NaN() << " nan"s
                         << "nan"s;
    // A NaN shows no sign even when its sign bit is set, so the sign position stays blank.
    QTest::addRow("negative-nan") << -std::numeric_limits<double>::quiet_NaN()
                                  << " nan"s << "nan"s;
}

void TestNumberText::numberToText()
{
    QFETCH(double, value);
    QFETCH(std::string, signedText);
    QFETCH(std::string, plainText);

    QCOMPARE(numberToSignedText(value), signedText);
    QCOMPARE(numberToPlainText(value), plainText);

    // What is shown without an exponent reads back as the same number.
    if (std::isfinite(value) && plainText.find('e') == std::string::npos) {
        // Negative zero passes as well, since -0.0 == 0.0. Texts with an exponent are left out
        // because the reading stops at the "e": "1e+21" would give 1.
        QVERIFY(::textToNumber(signedText) == value);
        QVERIFY(::textToNumber(plainText) == value);
    }
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
