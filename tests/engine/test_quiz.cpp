// SPDX-License-Identifier: GPL-3.0-or-later
// The keypad's entry, the judgement of a submitted text, and the revealed answer.
#include "engine/Quiz.h"

#include "support/TestStrings.h"

#include <QTest>
#include <string>

using engine::ClearKey;
using engine::PointKey;
using namespace std::string_literals;

// Checks three functions that work on plain values: the keypad's editing of the entry text, the
// exact comparison of an answer with the right number, and the text that reveals the answer. They
// share one text format, in which a digit key puts a blank before its digit, so the judgement has
// to read blanks inside a number. The last test joins two of them by feeding the revealed number
// back into the judgement.
class TestQuiz : public QObject {
    Q_OBJECT

private slots:
    void keypadEntry_data();
    void keypadEntry();
    void isRight_data();
    void isRight();
    void revealText_data();
    void revealText();
};

// Keys pressed in turn on an entry that may hold typed text.
void TestQuiz::keypadEntry_data()
{
    QTest::addColumn<std::string>("entry");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<std::string>("expected");

    QTest::addRow("digit-0-on-empty") << ""s << QList<int>{0} << " 0"s;
    QTest::addRow("digit-7-on-empty") << ""s << QList<int>{7} << " 7"s;
    QTest::addRow("digit-5-appends") << " 9 0"s << QList<int>{5} << " 9 0 5"s;
    QTest::addRow("digit-after-typed-text") << "90"s << QList<int>{5} << "90 5"s;
    QTest::addRow("1-2") << ""s << QList<int>{1, 2} << " 1 2"s;
    QTest::addRow("point-on-empty") << ""s << QList<int>{PointKey} << "."s;
    QTest::addRow("point-without-blank") << " 1"s << QList<int>{PointKey} << " 1."s;
    QTest::addRow("second-point-allowed") << " 1."s << QList<int>{PointKey} << " 1.."s;
    QTest::addRow("1-2-point-5") << ""s << QList<int>{1, 2, PointKey, 5} << " 1 2. 5"s;
    QTest::addRow("point-5") << ""s << QList<int>{PointKey, 5} << ". 5"s;
    QTest::addRow("1-point-point-5") << ""s << QList<int>{1, PointKey, PointKey, 5} << " 1.. 5"s;
    QTest::addRow("0-point-1") << ""s << QList<int>{0, PointKey, 1} << " 0. 1"s;
    QTest::addRow("clear") << " 1 2. 5"s << QList<int>{ClearKey} << ""s;
    QTest::addRow("clear-empty") << ""s << QList<int>{ClearKey} << ""s;
    QTest::addRow("clear-midway") << ""s << QList<int>{9, 0, ClearKey, 3} << " 3"s;
    QTest::addRow("nothing-keyed") << ""s << QList<int>{} << ""s;
}

void TestQuiz::keypadEntry()
{
    QFETCH(std::string, entry);
    QFETCH(QList<int>, keys);
    QFETCH(std::string, expected);

    for (const int key : keys)
        entry = engine::keypadEntry(entry, key);
    QCOMPARE(entry, expected);
}

// The number an answer reads as must equal the right one exactly. How a text reads as a
// number is the number texts' rule; these rows need no more of it than blanks, a point
// and a sign.
void TestQuiz::isRight_data()
{
    QTest::addColumn<std::string>("answerText");
    QTest::addColumn<double>("correctAnswer");
    QTest::addColumn<bool>("right");

    QTest::addRow("keyed-90") << " 9 0"s << 90.0 << true;
    QTest::addRow("same-number-other-text") << " 9 0. 0"s << 90.0 << true;
    QTest::addRow("appended-digit") << " 9 0 5"s << 90.0 << false;
    QTest::addRow("near-miss-no-tolerance") << " 8 9. 9 9 9 9 9 9 9 9"s << 90.0 << false;
    QTest::addRow("just-above") << "90.0000000001"s << 90.0 << false;
    QTest::addRow("negative") << "-90"s << 90.0 << false;
    QTest::addRow("empty") << ""s << 30.0 << false;
    QTest::addRow("beyond-double-range") << texts::repeated(" 9", 400) << 390.0 << false;
}

void TestQuiz::isRight()
{
    QFETCH(std::string, answerText);
    QFETCH(double, correctAnswer);
    QFETCH(bool, right);
    QCOMPARE(engine::isRight(answerText, correctAnswer), right);
}

void TestQuiz::revealText_data()
{
    QTest::addColumn<double>("answer");
    QTest::addColumn<std::string>("expected");

    QTest::addRow("smallest-30") << 30.0 << "正解は 30"s;
    QTest::addRow("90") << 90.0 << "正解は 90"s;
    QTest::addRow("largest-390") << 390.0 << "正解は 390"s;
}

void TestQuiz::revealText()
{
    QFETCH(double, answer);
    QFETCH(std::string, expected);

    const std::string shown = engine::revealText(answer);
    QCOMPARE(shown, expected);
    // Keying in the revealed number gives a right answer.
    QVERIFY(engine::isRight(shown.substr("正解は"s.size()), answer));
}

// These functions need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestQuiz)
#include "test_quiz.moc"
