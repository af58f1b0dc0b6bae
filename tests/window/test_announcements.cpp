// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says to screen readers of its own accord: each change a sighted
// learner notices at once (a new question, a mark with the score or the correct
// answer), said once, as the controls read it. How a run time carries the sentences
// to its readers is its own test.
#include "Form1Fixture.h"

#include <QtTest>

#include <string>
#include <utility>
#include <vector>

using fixture::Form1Fixture;
using texts::Steps;
using texts::operator+;
using Sentences = std::vector<std::string>;

namespace {

// The questions posed, in turn: dots 2 and 3 twice (150 cm/s), then dots 0 and 1.
const std::string DotsTwoThree = "はじめの点の番号 2、おわりの点の番号 3";
const std::string DotsZeroOne = "はじめの点の番号 0、おわりの点の番号 1";
const Steps RightFirst = {"1", "5", "0", "I"};

std::string right(int question, int score)
{
    return "第" + std::to_string(question) + "問の結果 ○、得点 " + std::to_string(score);
}

std::string wrong(int question, int answer)
{
    return "第" + std::to_string(question) + "問の結果 ×、正解は " + std::to_string(answer);
}

} // namespace

class TestAnnouncements : public QObject {
    Q_OBJECT

private slots:
    void said_data();
    void said();
};

void TestAnnouncements::said_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Sentences>("sentences");

    QTest::addRow("the first question") << Steps{} << Sentences{DotsTwoThree};
    QTest::addRow("Next without an answer, keys and typing say nothing")
        << Steps{"N", "1", "5", "C", ".", "7:4", "5:9", "8:3"} << Sentences{DotsTwoThree};
    QTest::addRow("right: the mark and the score") << RightFirst << Sentences{DotsTwoThree, right(1, 10)};
    QTest::addRow("wrong: the mark and the correct answer")
        << Steps{"9", "I"} << Sentences{DotsTwoThree, wrong(1, 150)};
    QTest::addRow("right after wrong")
        << Steps{"9", "I", "C", "1", "5", "0", "I"} << Sentences{DotsTwoThree, wrong(1, 150), right(1, 10)};
    QTest::addRow("every Input is answered, right twice scoring twice")
        << Steps{"9", "I", "I", "C", "1", "5", "0", "I", "I"}
        << Sentences{DotsTwoThree, wrong(1, 150), wrong(1, 150), right(1, 10), right(1, 20)};
    QTest::addRow("a new question with the same dots is said whole")
        << Steps{"9", "I", "N", "1", "5", "0", "I"}
        << Sentences{DotsTwoThree, wrong(1, 150), DotsTwoThree, right(2, 10)};
    QTest::addRow("quit says nothing more") << Steps{"9", "I", "Q", "I"} << Sentences{DotsTwoThree, wrong(1, 150)};

    // Every question answered right; Next after the tenth ends the drill, posing none.
    Steps steps = RightFirst + Steps{"N"} + RightFirst + Steps{"N"};
    Sentences sentences{DotsTwoThree, right(1, 10), DotsTwoThree, right(2, 20)};
    for (int question = 3; question <= 10; ++question) {
        steps = steps + Steps{"3", "0", "I", "N"};
        sentences.push_back(DotsZeroOne);
        sentences.push_back(right(question, 10 * question));
    }
    QTest::addRow("the end after question 10") << steps << sentences;
}

void TestAnnouncements::said()
{
    QFETCH(Steps, steps);
    QFETCH(Sentences, sentences);
    Form1Fixture f;
    // The second question has the first one's dots, so it must still be said whole.
    std::vector<std::pair<int, int>> questions{{2, 3}, {2, 3}};
    questions.resize(engine::QuestionCount, {0, 1});
    f.handIn(questions);
    f.start();
    f.run(steps);
    QCOMPARE(f.controls.announced, sentences);
}

QTEST_APPLESS_MAIN(TestAnnouncements)
#include "test_announcements.moc"
