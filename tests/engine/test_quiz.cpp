// SPDX-License-Identifier: GPL-3.0-or-later
// The keypad's entry, the judgement of a submitted text, and the revealed answer.
#include "engine/Quiz.h"

#include <QTest>

using engine::ClearKey;
using engine::PointKey;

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
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("expected");

    // A digit adds a blank and itself even when the entry is empty, so 1 then 2 gives " 1 2".
    QTest::addRow("digit-0-on-empty") << QString() << QList<int>{0} << QStringLiteral(" 0");
    QTest::addRow("digit-7-on-empty") << QString() << QList<int>{7} << QStringLiteral(" 7");
    QTest::addRow("digit-5-appends") << QStringLiteral(" 9 0") << QList<int>{5} << QStringLiteral(" 9 0 5");
    QTest::addRow("digit-after-typed-text") << QStringLiteral("90") << QList<int>{5} << QStringLiteral("90 5");
    QTest::addRow("1-2") << QString() << QList<int>{1, 2} << QStringLiteral(" 1 2");
    // The point is added without a blank, and nothing stops a second one: the keypad edits text
    // and does not check that it is a number.
    QTest::addRow("point-on-empty") << QString() << QList<int>{PointKey} << QStringLiteral(".");
    QTest::addRow("point-without-blank") << QStringLiteral(" 1") << QList<int>{PointKey} << QStringLiteral(" 1.");
    QTest::addRow("second-point-allowed") << QStringLiteral(" 1.") << QList<int>{PointKey} << QStringLiteral(" 1..");
    QTest::addRow("1-2-point-5") << QString() << QList<int>{1, 2, PointKey, 5} << QStringLiteral(" 1 2. 5");
    QTest::addRow("point-5") << QString() << QList<int>{PointKey, 5} << QStringLiteral(". 5");
    QTest::addRow("1-point-point-5") << QString() << QList<int>{1, PointKey, PointKey, 5} << QStringLiteral(" 1.. 5");
    QTest::addRow("0-point-1") << QString() << QList<int>{0, PointKey, 1} << QStringLiteral(" 0. 1");
    // Clearing drops typed and keyed text alike. The expected QString() is a null string, which
    // compares equal to an empty one.
    QTest::addRow("clear") << QStringLiteral(" 1 2. 5") << QList<int>{ClearKey} << QString();
    QTest::addRow("clear-empty") << QString() << QList<int>{ClearKey} << QString();
    QTest::addRow("clear-midway") << QString() << QList<int>{9, 0, ClearKey, 3} << QStringLiteral(" 3");
    QTest::addRow("nothing-keyed") << QString() << QList<int>{} << QString();
}

void TestQuiz::keypadEntry()
{
    QFETCH(QString, entry);
    QFETCH(QList<int>, keys);
    QFETCH(QString, expected);

    // Each result becomes the entry for the next key, as the text box would hold it between
    // clicks.
    for (const int key : keys)
        entry = engine::keypadEntry(entry, key);
    QCOMPARE(entry, expected);
}

// The number an answer reads as must equal the right one exactly. How a text reads as a
// number is the number texts' rule; these rows need no more of it than blanks, a point
// and a sign.
void TestQuiz::isRight_data()
{
    QTest::addColumn<QString>("answerText");
    QTest::addColumn<double>("correctAnswer");
    QTest::addColumn<bool>("right");

    // Blanks between digits are skipped, so " 9 0" reads as 90 and not as 9.
    QTest::addRow("keyed-90") << QStringLiteral(" 9 0") << 90.0 << true;
    QTest::addRow("same-number-other-text") << QStringLiteral(" 9 0. 0") << 90.0 << true;
    QTest::addRow("appended-digit") << QStringLiteral(" 9 0 5") << 90.0 << false;
    // This reads as 89.99999999. A comparison that allowed a small error would accept it, and the
    // next row tests the same from above.
    QTest::addRow("near-miss-no-tolerance") << QStringLiteral(" 8 9. 9 9 9 9 9 9 9 9") << 90.0 << false;
    QTest::addRow("just-above") << QStringLiteral("90.0000000001") << 90.0 << false;
    QTest::addRow("negative") << QStringLiteral("-90") << 90.0 << false;
    // An empty answer is simply wrong, even against 30, the smallest answer a question can have.
    QTest::addRow("empty") << QString() << 30.0 << false;
    // Four hundred nines exceed the largest double, about 1.8e308, and must still be judged wrong.
    QTest::addRow("beyond-double-range") << QStringLiteral(" 9").repeated(400) << 390.0 << false;
}

void TestQuiz::isRight()
{
    QFETCH(QString, answerText);
    QFETCH(double, correctAnswer);
    QFETCH(bool, right);
    QCOMPARE(engine::isRight(answerText, correctAnswer), right);
}

void TestQuiz::revealText_data()
{
    QTest::addColumn<double>("answer");
    QTest::addColumn<QString>("expected");

    // The answers are whole multiples of 30 between 30 and 390, shown without a decimal point or
    // trailing zeros.
    QTest::addRow("smallest-30") << 30.0 << QStringLiteral("正解は 30");
    QTest::addRow("90") << 90.0 << QStringLiteral("正解は 90");
    QTest::addRow("largest-390") << 390.0 << QStringLiteral("正解は 390");
}

void TestQuiz::revealText()
{
    QFETCH(double, answer);
    QFETCH(QString, expected);

    // The label before the number is three characters long, so cutting it off leaves " 30" for the
    // smallest answer, blank included. That text must be judged right, which ties the format shown
    // here to what isRight can read.
    const QString shown = engine::revealText(answer);
    QCOMPARE(shown, expected);
    // Keying in the revealed number gives a right answer.
    QVERIFY(engine::isRight(shown.mid(QStringLiteral("正解は").size()), answer));
}

// These functions need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestQuiz)
#include "test_quiz.moc"
