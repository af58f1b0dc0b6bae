// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a run, with no window: a few lines of fixture stand in for the boxes,
// carrying texts in and writing back what each button returns.
#include "engine/Problem.h"
#include "engine/Run.h"

#include <QtTest>
#include <array>

using engine::Run;
using engine::Shown;

namespace {

const QString Hidden; // the reveal label not shown

// The boxes, the result row and the reveal label, as a window would hold them.
struct Screen {
    Run run;
    QString text7, text5, text8, label8;
    bool label8Shown = false;
    std::array<QString, engine::QuestionCount + 1> text2; // elements 1..10
    int drawings = 0;
    int rightMarks = 0; // every "○" written, a repeated one too
    bool ended = false;

    Screen()
    {
        show(run.load());
        pose();
    }

    // The questions in turn, by their dots; their answers are 90, then 30, 60, ... 270
    // cm/s, and after the last the first again.
    void pose()
    {
        static constexpr std::array<std::array<int, 2>, engine::QuestionCount> Dots{{
            {1, 2}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 5},
        }};
        const auto &[start, end] = Dots.at(static_cast<std::size_t>(drawings++) % Dots.size());
        run.pose(engine::problemBetween(start, end));
    }

    void show(const Shown &shown)
    {
        if (shown.entry)
            text7 = *shown.entry;
        if (shown.answer)
            text5 = *shown.answer;
        if (shown.markedCell != 0) {
            text2.at(static_cast<std::size_t>(shown.markedCell)) = shown.mark;
            rightMarks += shown.mark == engine::RightMark ? 1 : 0;
        }
        if (shown.score)
            text8 = *shown.score;
        if (shown.reveal)
            label8 = *shown.reveal;
        if (shown.revealShown)
            label8Shown = *shown.revealShown;
        ended = ended || shown.endProgram;
        if (shown.drawNext)
            pose();
    }

    // "0".."9" digit keys, "." point, "C" clear, "I" Input, "N" Next, "Q" Quit,
    // "7:text" / "5:text" / "8:text" typed at the end of that box.
    void step(const QString &s)
    {
        if (s.size() > 2 && s.at(1) == QLatin1Char(':')) {
            QString &box = s.at(0) == QLatin1Char('7') ? text7 : s.at(0) == QLatin1Char('5') ? text5 : text8;
            box += s.mid(2);
        } else if (s == QLatin1String(".")) {
            show(run.keypad(text7, engine::PointKey));
        } else if (s == QLatin1String("C")) {
            show(run.keypad(text7, engine::ClearKey));
        } else if (s == QLatin1String("I")) {
            show(run.input(text7));
        } else if (s == QLatin1String("N")) {
            show(run.next(text5));
        } else if (s == QLatin1String("Q")) {
            show(run.quit());
        } else {
            show(run.keypad(text7, s.toInt()));
        }
    }

    // 'o' for "○", 'x' for "×", '-' for an empty cell.
    QString marks() const
    {
        QString row;
        for (std::size_t i = 1; i < text2.size(); ++i)
            row += text2[i].isEmpty() ? QLatin1Char('-')
                 : text2[i] == engine::RightMark ? QLatin1Char('o')
                 : text2[i] == engine::WrongMark ? QLatin1Char('x') : QLatin1Char('?');
        return row;
    }
};

QStringList moveOn(int questions)
{
    QStringList steps;
    for (int i = 0; i < questions; ++i)
        steps << QStringLiteral("5:-") << QStringLiteral("N");
    return steps;
}

} // namespace

class TestRun : public QObject {
    Q_OBJECT

private slots:
    void startsAtQuestionOne();
    void buttons_data();
    void buttons();
    void rightAnswers_data();
    void rightAnswers();
    void nothingAfterTheEnd_data();
    void nothingAfterTheEnd();
};

void TestRun::startsAtQuestionOne()
{
    Screen s;
    QCOMPARE(int(s.run.state().QuestionNo), 1);
    QCOMPARE(s.run.state().Score, std::int64_t{0});
    QCOMPARE(s.text8, QStringLiteral("0"));
    QCOMPARE(s.marks(), QStringLiteral("----------"));
    QVERIFY(!s.label8Shown);
    QVERIFY(!s.run.ended());
}

// Question 1 asks for 90 cm/s, question 2 for 30.
void TestRun::buttons_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("questionNo");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("text8");
    QTest::addColumn<QString>("text5");
    QTest::addColumn<QString>("text7");
    QTest::addColumn<QString>("reveal");

    const QString wrong90 = QStringLiteral("正解は 90");
    const QString wrong30 = QStringLiteral("正解は 30");
    // Which entries read as which numbers, and which numbers are right, is settled by
    // the number texts and the marking rule; the rows here use plain entries.
    QTest::addRow("keys-9-0") << QStringList{"9", "0", "I"} << 1 << "o---------" << "10" << " 9 0" << " 9 0" << Hidden;

    // The keypad touches the entry alone; Input leaves the entry for the next key.
    QTest::addRow("clear-leaves-the-rest") << QStringList{"9", "0", "I", "C"} << 1 << "o---------" << "10" << " 9 0" << "" << Hidden;
    QTest::addRow("key-after-input-appends") << QStringList{"9", "0", "I", "5"} << 1 << "o---------" << "10" << " 9 0" << " 9 0 5" << Hidden;

    // Repeated Inputs judge again every time.
    QTest::addRow("three-rights-add-30") << QStringList{"9", "0", "I", "I", "I"} << 1 << "o---------" << "30" << " 9 0" << " 9 0" << Hidden;
    QTest::addRow("right-then-wrong-keeps-points") << QStringList{"9", "0", "I", "C", "I"} << 1 << "x---------" << "10" << "" << "" << wrong90;
    QTest::addRow("wrong-then-right-keeps-reveal") << QStringList{"1", "I", "C", "9", "0", "I"} << 1 << "o---------" << "10" << " 9 0" << " 9 0" << wrong90;
    QTest::addRow("empty-input-is-wrong") << QStringList{"I"} << 1 << "x---------" << "0" << "" << "" << wrong90;

    // Next moves on only with an answer standing in the answer box.
    QTest::addRow("next-with-empty-answer") << QStringList{"9", "N"} << 1 << "----------" << "0" << "" << " 9" << Hidden;
    QTest::addRow("next-after-empty-input-refused") << QStringList{"I", "N"} << 1 << "x---------" << "0" << "" << "" << wrong90;
    QTest::addRow("next-hides-reveal-and-empties") << QStringList{"1", "I", "N"} << 2 << "x---------" << "0" << "" << "" << Hidden;
    QTest::addRow("typed-answer-box-moves-on") << QStringList{"5:はい", "N"} << 2 << "----------" << "0" << "" << "" << Hidden;
    QTest::addRow("blank-answer-box-moves-on") << QStringList{"5: ", "N"} << 2 << "----------" << "0" << "" << "" << Hidden;
    QTest::addRow("typed-answer-box-overwritten") << QStringList{"5:90", "1", "I"} << 1 << "x---------" << "0" << " 1" << " 1" << wrong90;
    QTest::addRow("second-question-marks-cell-2") << QStringList{"9", "0", "I", "N", "3", "I"} << 2 << "ox--------" << "10" << " 3" << " 3" << wrong30;

    // The score box shows what was typed until a right Input writes the score again.
    QTest::addRow("typed-score-box-rewritten") << QStringList{"8:すごい", "9", "0", "I"} << 1 << "o---------" << "10" << " 9 0" << " 9 0" << Hidden;
    QTest::addRow("typed-score-box-kept-on-wrong") << QStringList{"8:すごい", "I"} << 1 << "x---------" << "0すごい" << "" << "" << wrong90;

    QTest::addRow("question-10-answered") << (moveOn(9) << "7:270" << "I") << 10 << "---------o" << "10" << "270" << "270" << Hidden;
}

void TestRun::buttons()
{
    QFETCH(QStringList, steps);
    QFETCH(int, questionNo);
    QFETCH(QString, marks);
    QFETCH(QString, text8);
    QFETCH(QString, text5);
    QFETCH(QString, text7);
    QFETCH(QString, reveal);

    Screen s;
    for (const QString &step : steps)
        s.step(step);
    QCOMPARE(int(s.run.state().QuestionNo), questionNo);
    QCOMPARE(s.marks(), marks);
    QCOMPARE(s.text8, text8);
    QCOMPARE(s.text5, text5);
    QCOMPARE(s.text7, text7);
    QCOMPARE(s.label8Shown, !reveal.isEmpty());
    if (!reveal.isEmpty())
        QCOMPARE(s.label8, reveal);
    // One drawing a question reached; ten points for every "○" ever written.
    QCOMPARE(s.drawings, questionNo);
    QCOMPARE(s.run.state().Score, std::int64_t{engine::PointsPerRightAnswer} * s.rightMarks);
    // The count of right answers follows the cells, not the points.
    QCOMPARE(s.run.rightAnswers(), int(s.marks().count(QLatin1Char('o'))));
    QVERIFY(!s.ended);
}

// What the ending is told: the questions whose cell shows the right mark.
void TestRun::rightAnswers_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("right");
    QTest::addRow("none-yet") << QStringList{} << 0;
    QTest::addRow("right-entered-twice") << QStringList{"9", "0", "I", "I"} << 1;
    QTest::addRow("right-after-wrong") << QStringList{"1", "I", "C", "9", "0", "I"} << 1;
    QTest::addRow("wrong-after-right") << QStringList{"9", "0", "I", "C", "I"} << 0;
    QTest::addRow("question-left-unanswered") << (moveOn(1) << "3" << "0" << "I") << 1;
    QTest::addRow("first-and-last-then-ended") << (QStringList{"9", "0", "I"} << moveOn(9) << "7:270" << "I" << "N") << 2;
}

void TestRun::rightAnswers()
{
    QFETCH(QStringList, steps);
    QFETCH(int, right);
    Screen s;
    for (const QString &step : steps)
        s.step(step);
    QCOMPARE(s.run.rightAnswers(), right);
}

// The run ends on Next from question 10 or on Quit; after that no button changes
// anything, so a click already queued cannot mark a cell past the last.
void TestRun::nothingAfterTheEnd_data()
{
    QTest::addColumn<QStringList>("toTheEnd");
    QTest::addColumn<int>("questionNo");
    QTest::addColumn<int>("drawings"); // the ending button draws no further question
    QTest::addRow("next-on-question-10") << (moveOn(9) << "7:270" << "I" << "N") << 11 << 10;
    QTest::addRow("quit-on-question-1") << QStringList{"9", "Q"} << 1 << 1;
    QTest::addRow("quit-on-question-10") << (moveOn(9) << "Q") << 10 << 10;
}

void TestRun::nothingAfterTheEnd()
{
    QFETCH(QStringList, toTheEnd);
    QFETCH(int, questionNo);
    QFETCH(int, drawings);

    Screen s;
    for (const QString &step : toTheEnd)
        s.step(step);
    QVERIFY(s.ended);
    QVERIFY(s.run.ended());
    QCOMPARE(int(s.run.state().QuestionNo), questionNo);
    QCOMPARE(s.drawings, drawings);
    const QString marks = s.marks();
    const QString text7 = s.text7;
    const std::int64_t score = s.run.state().Score;
    const int right = s.run.rightAnswers();

    for (const char *late : {"7:300", "3", "I", "5:x", "N", "C"})
        s.step(QString::fromUtf8(late));
    QCOMPARE(s.marks(), marks);
    QCOMPARE(s.run.state().Score, score);
    QCOMPARE(s.run.rightAnswers(), right);
    QCOMPARE(int(s.run.state().QuestionNo), questionNo);
    QCOMPARE(s.drawings, drawings);
    QCOMPARE(s.text7, text7 + QStringLiteral("300"));
}

QTEST_GUILESS_MAIN(TestRun)
#include "test_run.moc"
