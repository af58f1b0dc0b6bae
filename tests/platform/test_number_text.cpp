// SPDX-License-Identifier: GPL-3.0-or-later
// Reading entries as numbers and writing numbers as the window shows them.
#include "platform/NumberText.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

using platform::numberToPlainText;
using platform::numberToSignedText;
using platform::textToNumber;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Exact comparison: QCOMPARE on doubles would forgive a near miss.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

QString describe(double actual, double expected)
{
    return QStringLiteral("got %1, expected %2")
        .arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17);
}

// The keypad writes every digit as " d".
QString keyed(const QString &digits)
{
    QString text;
    for (const QChar c : digits)
        text += c == u'.' ? QString(c) : QStringLiteral(" ") + c;
    return text;
}

// Puts a decimal-comma locale in force for C and for Qt, and restores both.
class CommaLocale {
public:
    CommaLocale()
        : previousQt_(QLocale())
    {
        if (const char *current = std::setlocale(LC_ALL, nullptr))
            previousC_ = current;
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                cActive_ = true;
                break;
            }
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, previousC_.constData());
        QLocale::setDefault(previousQt_);
    }
    bool cLocaleActive() const { return cActive_; }

private:
    QByteArray previousC_ = "C";
    QLocale previousQt_;
    bool cActive_ = false;
};

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void textToNumber_data();
    void textToNumber();
    void longTexts_data();
    void longTexts();
    void pointIsDecimalInEveryLocale();
    void numberToText_data();
    void numberToText();
};

void TestNumberText::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // Entries as the keypad builds them.
    QTest::addRow("blank-1-blank-2") << QStringLiteral(" 1 2") << 12.0;
    QTest::addRow("blank-1-point-blank-5") << QStringLiteral(" 1. 5") << 1.5;
    QTest::addRow("leading-zero") << QStringLiteral("05") << 5.0;
    QTest::addRow("keyed-12.5") << QStringLiteral(" 1 2. 5") << 12.5;
    QTest::addRow("point-first") << QStringLiteral(". 5") << 0.5;
    QTest::addRow("second-point-ends") << QStringLiteral(" 1.. 5") << 1.0;
    QTest::addRow("typed-then-keyed") << QStringLiteral("90 5") << 905.0;
    QTest::addRow("trailing-point") << QStringLiteral(" 9 0.") << 90.0;
    QTest::addRow("fraction-0.1-exact") << QStringLiteral(" 0. 1") << 0.1;
    QTest::addRow("fraction-trailing-zeros") << QStringLiteral("12.500") << 12.5;
    QTest::addRow("blanks-inside-and-around") << QStringLiteral("   3  9   0   ") << 390.0;

    // No number at the start.
    QTest::addRow("empty") << QString() << 0.0;
    QTest::addRow("blanks-only") << QStringLiteral("    ") << 0.0;
    QTest::addRow("lone-point") << QStringLiteral(".") << 0.0;
    QTest::addRow("lone-minus") << QStringLiteral("-") << 0.0;
    QTest::addRow("lone-plus") << QStringLiteral(" + ") << 0.0;
    QTest::addRow("minus-point") << QStringLiteral("-.") << 0.0;
    QTest::addRow("letters-first") << QStringLiteral("abc12") << 0.0;
    QTest::addRow("point-point-digit") << QStringLiteral("..5") << 0.0;

    // Signs: only ahead of the first digit or point.
    QTest::addRow("minus-digit") << QStringLiteral("-5") << -5.0;
    QTest::addRow("minus-blank-keyed") << QStringLiteral(" - 1 2") << -12.0;
    QTest::addRow("minus-fraction") << QStringLiteral("-. 5") << -0.5;
    QTest::addRow("plus-digit") << QStringLiteral("+7") << 7.0;
    QTest::addRow("double-minus") << QStringLiteral("--5") << 0.0;
    QTest::addRow("minus-after-digits-ends") << QStringLiteral("5-3") << 5.0;
    QTest::addRow("minus-after-point-ends") << QStringLiteral(".-5") << 0.0;

    // Reading stops at anything that cannot continue the number.
    QTest::addRow("letters-after-digits") << QStringLiteral("12abc") << 12.0;
    QTest::addRow("exponent-not-read") << QStringLiteral("12e3") << 12.0;
    QTest::addRow("hex-prefix-not-read") << QStringLiteral("0x1A") << 0.0;
    QTest::addRow("comma-not-decimal") << QStringLiteral("1,5") << 1.0;
    QTest::addRow("full-width-digits") << QStringLiteral("１２") << 0.0;
    QTest::addRow("full-width-after-ascii") << QStringLiteral("1２") << 1.0;
    QTest::addRow("full-width-point") << QStringLiteral("1．5") << 1.0;
    QTest::addRow("ideographic-space") << QStringLiteral("1\u30002") << 1.0;
    QTest::addRow("no-break-space") << QStringLiteral("1\u00A02") << 1.0;
    QTest::addRow("tab-inside") << QStringLiteral("1\t2") << 1.0;
    QTest::addRow("tab-first") << QStringLiteral("\t12") << 0.0;
    QTest::addRow("newline-inside") << QStringLiteral(" 4\n 5") << 4.0;
    QTest::addRow("nul-inside") << QString::fromUtf16(u"3\u00004", 3) << 3.0;
    QTest::addRow("emoji-after") << QStringLiteral("12\U0001F600") << 12.0;
    QTest::addRow("infinity-word") << QStringLiteral("inf") << 0.0;
    QTest::addRow("nan-word") << QStringLiteral("nan") << 0.0;

    // Beyond the range of a double.
    const QString fourHundredNines(400, u'9');
    QTest::addRow("keyed-400-digits") << keyed(fourHundredNines) << Inf;
    QTest::addRow("negative-400-digits") << QStringLiteral("-") + fourHundredNines << -Inf;
    QTest::addRow("400-digits-then-fraction") << fourHundredNines + QStringLiteral(".5") << Inf;
    QTest::addRow("400-leading-zeros") << QString(400, u'0') + QStringLiteral("7") << 7.0;
    QTest::addRow("fraction-below-smallest")
        << QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1") << 0.0;
    QTest::addRow("largest-finite")
        << QStringLiteral("17976931348623157") + QString(292, u'0')
        << std::numeric_limits<double>::max();
}

void TestNumberText::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double actual = ::textToNumber(text);
    QVERIFY2(sameNumber(actual, expected), qPrintable(describe(actual, expected)));
}

void TestNumberText::longTexts_data()
{
    constexpr int Length = 100'000;
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::addRow("blanks-then-digit") << QString(Length - 1, u' ') + QStringLiteral("7") << 7.0;
    QTest::addRow("keyed-digits") << QStringLiteral(" 1").repeated(Length / 2) << Inf;
    QTest::addRow("long-fraction")
        << QStringLiteral("0.") + QStringLiteral("5").repeated(Length - 2) << 5.0 / 9.0;
    QTest::addRow("points-after-number")
        << QStringLiteral("8.") + QString(Length - 2, u'.') << 8.0;
    QTest::addRow("digits-then-junk")
        << QStringLiteral("42") + QString(Length - 2, u'x') << 42.0;
}

// Read whole, however long; how the time grows with the length is the benchmark's
// (tapedrill-bench --only=entries).
void TestNumberText::longTexts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double actual = ::textToNumber(text);
    QVERIFY2(sameNumber(actual, expected), qPrintable(describe(actual, expected)));
}

void TestNumberText::pointIsDecimalInEveryLocale()
{
    const CommaLocale comma;
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));

    QVERIFY(::textToNumber(QStringLiteral(" 1 2. 5")) == 12.5);
    QVERIFY(::textToNumber(QStringLiteral("1,5")) == 1.0);
    QCOMPARE(numberToSignedText(12.5), QStringLiteral(" 12.5"));
    QCOMPARE(numberToPlainText(-0.25), QStringLiteral("-0.25"));
    QCOMPARE(numberToPlainText(1234567.0), QStringLiteral("1234567"));

    if (!comma.cLocaleActive())
        QSKIP("no decimal-comma C locale installed; the Qt locale was checked above");
    QCOMPARE(std::localeconv()->decimal_point, ",");
    QVERIFY(::textToNumber(QStringLiteral(" 0. 1")) == 0.1);
    QVERIFY(::textToNumber(QStringLiteral("3,9")) == 3.0);
}

void TestNumberText::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("signedText");
    QTest::addColumn<QString>("plainText");

    QTest::addRow("digit-5") << 5.0 << QStringLiteral(" 5") << QStringLiteral("5");
    QTest::addRow("zero") << 0.0 << QStringLiteral(" 0") << QStringLiteral("0");
    QTest::addRow("negative-zero") << -0.0 << QStringLiteral(" 0") << QStringLiteral("0");
    QTest::addRow("negative") << -5.0 << QStringLiteral("-5") << QStringLiteral("-5");
    QTest::addRow("answer-390") << 390.0 << QStringLiteral(" 390") << QStringLiteral("390");
    QTest::addRow("score-100") << 100.0 << QStringLiteral(" 100") << QStringLiteral("100");
    QTest::addRow("fraction") << 12.5 << QStringLiteral(" 12.5") << QStringLiteral("12.5");
    QTest::addRow("tenth") << 0.1 << QStringLiteral(" 0.1") << QStringLiteral("0.1");
    QTest::addRow("negative-fraction") << -0.5 << QStringLiteral("-0.5") << QStringLiteral("-0.5");
    QTest::addRow("third") << 1.0 / 3.0 << QStringLiteral(" 0.3333333333333333")
                           << QStringLiteral("0.3333333333333333");
    QTest::addRow("whole-1e20") << 1e20 << QStringLiteral(" 100000000000000000000")
                                << QStringLiteral("100000000000000000000");
    QTest::addRow("huge-1e21") << 1e21 << QStringLiteral(" 1e+21") << QStringLiteral("1e+21");
    QTest::addRow("largest-finite") << std::numeric_limits<double>::max()
                                    << QStringLiteral(" 1.7976931348623157e+308")
                                    << QStringLiteral("1.7976931348623157e+308");
    QTest::addRow("tiny") << 1e-7 << QStringLiteral(" 1e-07") << QStringLiteral("1e-07");
    QTest::addRow("plus-infinity") << Inf << QStringLiteral(" inf") << QStringLiteral("inf");
    QTest::addRow("minus-infinity") << -Inf << QStringLiteral("-inf") << QStringLiteral("-inf");
    QTest::addRow("nan") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral(" nan")
                         << QStringLiteral("nan");
    QTest::addRow("negative-nan") << -std::numeric_limits<double>::quiet_NaN()
                                  << QStringLiteral(" nan") << QStringLiteral("nan");
}

void TestNumberText::numberToText()
{
    QFETCH(double, value);
    QFETCH(QString, signedText);
    QFETCH(QString, plainText);

    QCOMPARE(numberToSignedText(value), signedText);
    QCOMPARE(numberToPlainText(value), plainText);

    // What is shown without an exponent reads back as the same number.
    if (std::isfinite(value) && !plainText.contains(u'e')) {
        QVERIFY(::textToNumber(signedText) == value);
        QVERIFY(::textToNumber(plainText) == value);
    }
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
