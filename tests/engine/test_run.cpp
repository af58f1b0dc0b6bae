// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a run, with no window: a few lines of fixture stand in for the boxes,
// carrying texts in and writing back what each button returns.
#include "engine/Problem.h"
#include "engine/Run.h"

#include "support/TestStrings.h"

#include <QtTest>
#include <algorithm>
#include <array>
#include <string>

using engine::Run;
using engine::Shown;
using texts::Steps;
using texts::operator+;
using namespace std::string_literals;

namespace {

const std::string Hidden; // the reveal label not shown

// The boxes, the result row and the reveal label, as a window would hold them.
struct Screen {
    Run run;
    std::string text7, text5, text8, label8;
    bool label8Shown = false;
    std::array<std::string, engine::QuestionCount + 1> text2; // elements 1..10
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
    void step(const std::string &s)
    {
        if (s.size() > 2 && s[1] == ':') {
            std::string &box = s[0] == '7' ? text7 : s[0] == '5' ? text5 : text8;
            box += s.substr(2);
        } else if (s == ".") {
            show(run.keypad(text7, engine::PointKey));
        } else if (s == "C") {
            show(run.keypad(text7, engine::ClearKey));
        } else if (s == "I") {
            show(run.input(text7));
        } else if (s == "N") {
            show(run.next(text5));
        } else if (s == "Q") {
            show(run.quit());
        } else {
            show(run.keypad(text7, std::stoi(s)));
        }
    }

    // 'o' for "○", 'x' for "×", '-' for an empty cell.
    std::string marks() const
    {
        std::string row;
        for (std::size_t i = 1; i < text2.size(); ++i)
            row += text2[i].empty() ? '-' : text2[i] == engine::RightMark ? 'o' : text2[i] == engine::WrongMark ? 'x' : '?';
        return row;
    }
};

Steps moveOn(int questions)
{
    Steps steps;
    for (int i = 0; i < questions; ++i)
        steps.insert(steps.end(), {"5:-", "N"});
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
    QCOMPARE(s.text8, std::string("0"));
    QCOMPARE(s.marks(), std::string("----------"));
    QVERIFY(!s.label8Shown);
    QVERIFY(!s.run.ended());
}

// Question 1 asks for 90 cm/s, question 2 for 30.
void TestRun::buttons_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("questionNo");
    QTest::addColumn<std::string>("marks");
    QTest::addColumn<std::string>("text8");
    QTest::addColumn<std::string>("text5");
    QTest::addColumn<std::string>("text7");
    QTest::addColumn<std::string>("reveal");

    const std::string wrong90 = "正解は 90";
    const std::string wrong30 = "正解は 30";
    // Which entries read as which numbers, and which numbers are right, is settled by
    // the number texts and the marking rule; the rows here use plain entries.
    QTest::addRow("keys-9-0") << Steps{"9", "0", "I"} << 1 << "o---------"s << "10"s << " 9 0"s << " 9 0"s << Hidden;

    // The keypad touches the entry alone; Input leaves the entry for the next key.
    QTest::addRow("clear-leaves-the-rest") << Steps{"9", "0", "I", "C"} << 1 << "o---------"s << "10"s << " 9 0"s << ""s << Hidden;
    QTest::addRow("key-after-input-appends") << Steps{"9", "0", "I", "5"} << 1 << "o---------"s << "10"s << " 9 0"s << " 9 0 5"s << Hidden;

    // Repeated Inputs judge again every time.
    QTest::addRow("three-rights-add-30") << Steps{"9", "0", "I", "I", "I"} << 1 << "o---------"s << "30"s << " 9 0"s << " 9 0"s << Hidden;
    QTest::addRow("right-then-wrong-keeps-points") << Steps{"9", "0", "I", "C", "I"} << 1 << "x---------"s << "10"s << ""s << ""s << wrong90;
    QTest::addRow("wrong-then-right-keeps-reveal") << Steps{"1", "I", "C", "9", "0", "I"} << 1 << "o---------"s << "10"s << " 9 0"s << " 9 0"s << wrong90;
    QTest::addRow("empty-input-is-wrong") << Steps{"I"} << 1 << "x---------"s << "0"s << ""s << ""s << wrong90;

    // Next moves on only with an answer standing in the answer box.
    QTest::addRow("next-with-empty-answer") << Steps{"9", "N"} << 1 << "----------"s << "0"s << ""s << " 9"s << Hidden;
    QTest::addRow("next-after-empty-input-refused") << Steps{"I", "N"} << 1 << "x---------"s << "0"s << ""s << ""s << wrong90;
    QTest::addRow("next-hides-reveal-and-empties") << Steps{"1", "I", "N"} << 2 << "x---------"s << "0"s << ""s << ""s << Hidden;
    QTest::addRow("typed-answer-box-moves-on") << Steps{"5:はい", "N"} << 2 << "----------"s << "0"s << ""s << ""s << Hidden;
    QTest::addRow("blank-answer-box-moves-on") << Steps{"5: ", "N"} << 2 << "----------"s << "0"s << ""s << ""s << Hidden;
    QTest::addRow("typed-answer-box-overwritten") << Steps{"5:90", "1", "I"} << 1 << "x---------"s << "0"s << " 1"s << " 1"s << wrong90;
    QTest::addRow("second-question-marks-cell-2") << Steps{"9", "0", "I", "N", "3", "I"} << 2 << "ox--------"s << "10"s << " 3"s << " 3"s << wrong30;

    // The score box shows what was typed until a right Input writes the score again.
    QTest::addRow("typed-score-box-rewritten") << Steps{"8:すごい", "9", "0", "I"} << 1 << "o---------"s << "10"s << " 9 0"s << " 9 0"s << Hidden;
    QTest::addRow("typed-score-box-kept-on-wrong") << Steps{"8:すごい", "I"} << 1 << "x---------"s << "0すごい"s << ""s << ""s << wrong90;

    QTest::addRow("question-10-answered") << (moveOn(9) + Steps{"7:270", "I"}) << 10 << "---------o"s << "10"s << "270"s << "270"s << Hidden;
}

void TestRun::buttons()
{
    QFETCH(Steps, steps);
    QFETCH(int, questionNo);
    QFETCH(std::string, marks);
    QFETCH(std::string, text8);
    QFETCH(std::string, text5);
    QFETCH(std::string, text7);
    QFETCH(std::string, reveal);

    Screen s;
    for (const std::string &step : steps)
        s.step(step);
    QCOMPARE(int(s.run.state().QuestionNo), questionNo);
    QCOMPARE(s.marks(), marks);
    QCOMPARE(s.text8, text8);
    QCOMPARE(s.text5, text5);
    QCOMPARE(s.text7, text7);
    QCOMPARE(s.label8Shown, !reveal.empty());
    if (!reveal.empty())
        QCOMPARE(s.label8, reveal);
    // One drawing a question reached; ten points for every "○" ever written.
    QCOMPARE(s.drawings, questionNo);
    QCOMPARE(s.run.state().Score, std::int64_t{engine::PointsPerRightAnswer} * s.rightMarks);
    // The count of right answers follows the cells, not the points.
    const std::string row = s.marks();
    QCOMPARE(s.run.rightAnswers(), int(std::count(row.begin(), row.end(), 'o')));
    QVERIFY(!s.ended);
}

// What the ending is told: the questions whose cell shows the right mark.
void TestRun::rightAnswers_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("right");
    QTest::addRow("none-yet") << Steps{} << 0;
    QTest::addRow("right-entered-twice") << Steps{"9", "0", "I", "I"} << 1;
    QTest::addRow("right-after-wrong") << Steps{"1", "I", "C", "9", "0", "I"} << 1;
    QTest::addRow("wrong-after-right") << Steps{"9", "0", "I", "C", "I"} << 0;
    QTest::addRow("question-left-unanswered") << (moveOn(1) + Steps{"3", "0", "I"}) << 1;
    QTest::addRow("first-and-last-then-ended") << (Steps{"9", "0", "I"} + moveOn(9) + Steps{"7:270", "I", "N"}) << 2;
}

void TestRun::rightAnswers()
{
    QFETCH(Steps, steps);
    QFETCH(int, right);
    Screen s;
    for (const std::string &step : steps)
        s.step(step);
    QCOMPARE(s.run.rightAnswers(), right);
}

// The run ends on Next from question 10 or on Quit; after that no button changes
// anything, so a click already queued cannot mark a cell past the last.
void TestRun::nothingAfterTheEnd_data()
{
    QTest::addColumn<Steps>("toTheEnd");
    QTest::addColumn<int>("questionNo");
    QTest::addColumn<int>("drawings"); // the ending button draws no further question
    QTest::addRow("next-on-question-10") << (moveOn(9) + Steps{"7:270", "I", "N"}) << 11 << 10;
    QTest::addRow("quit-on-question-1") << Steps{"9", "Q"} << 1 << 1;
    QTest::addRow("quit-on-question-10") << (moveOn(9) + Steps{"Q"}) << 10 << 10;
}

void TestRun::nothingAfterTheEnd()
{
    QFETCH(Steps, toTheEnd);
    QFETCH(int, questionNo);
    QFETCH(int, drawings);

    Screen s;
    for (const std::string &step : toTheEnd)
        s.step(step);
    QVERIFY(s.ended);
    QVERIFY(s.run.ended());
    QCOMPARE(int(s.run.state().QuestionNo), questionNo);
    QCOMPARE(s.drawings, drawings);
    const std::string marks = s.marks();
    const std::string text7 = s.text7;
    const std::int64_t score = s.run.state().Score;
    const int right = s.run.rightAnswers();

    for (const char *late : {"7:300", "3", "I", "5:x", "N", "C"})
        s.step(late);
    QCOMPARE(s.marks(), marks);
    QCOMPARE(s.run.state().Score, score);
    QCOMPARE(s.run.rightAnswers(), right);
    QCOMPARE(int(s.run.state().QuestionNo), questionNo);
    QCOMPARE(s.drawings, drawings);
    QCOMPARE(s.text7, text7 + "300");
}

QTEST_GUILESS_MAIN(TestRun)
#include "test_run.moc"
