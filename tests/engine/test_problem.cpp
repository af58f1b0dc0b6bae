// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing questions: the draw order, every possible pair, seeding from the clock, and
// questions handed in.
#include "engine/Problem.h"
#include "engine/ProblemSource.h"
#include "engine/TapeModel.h"
#include "support/AverageSpeed.h"
#include "support/ServiceFakes.h"

#include "support/TestStrings.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

using engine::PickProblem;
using engine::Problem;
using engine::SeedFromClock;
using fakes::FixedTimeOfDay;
using fakes::ScriptedRandom;

namespace {

// The largest float below 1, for testing the top of the draw range. Its quarter is 3 and its sixth
// is 5, while 1 itself would already fall into a quarter 4 and a sixth 6.
const float JustBelowOne = std::nextafter(1.0f, 0.0f);

// Each call seeds a fresh generator once and then draws on without reseeding, so the list depends
// on the time text and the count alone, not on earlier calls.
std::vector<Problem> questionsFrom(const std::string &timeOfDay, int count)
{
    platform::SeededRandom random;
    SeedFromClock(random, FixedTimeOfDay(timeOfDay));
    std::vector<Problem> questions;
    for (int i = 0; i < count; ++i)
        questions.push_back(PickProblem(random));
    return questions;
}

bool sameQuestions(const std::vector<Problem> &a, const std::vector<Problem> &b)
{
    // The four-iterator form of std::equal also compares lengths, so lists of different sizes
    // count as different instead of being read past the end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Problem &x, const Problem &y) {
        return x.StartDot == y.StartDot && x.EndDot == y.EndDot && x.CorrectAnswer == y.CorrectAnswer;
    });
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot from the one with the
// same name plus _data, so the two names must stay in step.
class TestProblem : public QObject {
    Q_OBJECT

private slots:
    void drawSequences_data();
    void drawSequences();
    void everyPairAndItsAnswer_data();
    void everyPairAndItsAnswer();
    void realGeneratorAsksOnlyValidQuestions();
    void seedFromClock_data();
    void seedFromClock();
    void sameSecondsSameQuestions();
    void handedInInTurn();
};

void TestProblem::drawSequences_data()
{
    // Column types and names must match the QFETCH calls exactly, and the values in each row
    // follow the order of the columns.
    QTest::addColumn<QList<float>>("script");
    QTest::addColumn<int>("startDot");
    QTest::addColumn<int>("endDot");
    QTest::addColumn<int>("consumed");

    // Each script ends with one number more than the pick may take.
    QTest::addRow("two-gap-redraws-then-2-start-3")
        << QList<float>{0.1f, 0.2f, 0.6f, 0.5f, 0.9f} << 3 << 5 << 4;
    // Upper edge of both draws: gap 3 and start dot 5 give end dot 8, the furthest dot a pick can
    // reach.
    QTest::addRow("just-below-one-both")
        << QList<float>{JustBelowOne, JustBelowOne, 0.9f} << 5 << 8 << 2;
    QTest::addRow("zero-start-gap-1")
        << QList<float>{0.25f, 0.0f, 0.9f} << 0 << 1 << 2;
    QTest::addRow("start-2-gap-3")
        << QList<float>{0.75f, 0.34f, 0.9f} << 2 << 5 << 2;
    // 0.25 is the first draw that counts. The float just under it is drawn again, 0.5 then gives
    // gap 2 and 0.0 gives start dot 0, so three numbers are used.
    QTest::addRow("gap-just-below-quarter-redrawn")
        << QList<float>{std::nextafter(0.25f, 0.0f), 0.5f, 0.0f, 0.9f} << 0 << 2 << 3;
    // This row and the next use neighbouring floats on either side of the step from start dot 0 to
    // 1, so a change in rounding or in the comparison shows up here.
    QTest::addRow("start-just-below-sixth")
        << QList<float>{0.75f, std::nextafter(1.0f / 6.0f, 0.0f), 0.9f} << 0 << 3 << 2;
    QTest::addRow("start-at-float-sixth")
        << QList<float>{0.25f, 1.0f / 6.0f, 0.9f} << 1 << 2 << 2;
    // Five draws below 0.25 are thrown away, 0.9 gives gap 3 and 0.5 gives start dot 3, so the
    // pair is 3 to 6 after seven draws. There is no small limit on redraws.
    QTest::addRow("zero-draws-redrawn-five-times")
        << QList<float>{0.0f, 0.0f, 0.1f, 0.2f, 0.0f, 0.9f, 0.5f, 0.9f} << 3 << 6 << 7;
}

void TestProblem::drawSequences()
{
    QFETCH(QList<float>, script);
    QFETCH(int, startDot);
    QFETCH(int, endDot);
    QFETCH(int, consumed);

    ScriptedRandom random({script.begin(), script.end()});
    const Problem problem = PickProblem(random);

    QCOMPARE(problem.StartDot, startDot);
    QCOMPARE(problem.EndDot, endDot);
    // Compared with == because QCOMPARE allows a tolerance for floating-point values, and the
    // answer has to be exact.
    QVERIFY(problem.CorrectAnswer == oracle::averageSpeed(startDot, endDot));
    // The spare number at the end of the script lets a pick that draws once too often finish and
    // fail on this count.
    QCOMPARE(random.draws, consumed);
    QCOMPARE(random.overrun, 0);
    // Picking must leave the seeding to SeedFromClock; a reseed here would restart the sequence
    // between questions.
    QVERIFY(random.seeds.empty());
}

// The gap is the draw's quarter (the first quarter drawn again), the start dot its sixth;
// every pair of a first gap draw and a start draw.
void TestProblem::everyPairAndItsAnswer_data()
{
    QTest::addColumn<float>("gapDraw");
    QTest::addColumn<float>("startDraw");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("gap");

    // One value from inside each band: 0.3 * 4 = 1.2 gives gap 1, and 0.55 * 6 = 3.3 gives start
    // dot 3. No gap draw is below 0.25, so none of the 18 rows needs a redraw.
    const std::pair<float, int> gapDraws[] = {{0.3f, 1}, {0.6f, 2}, {0.9f, 3}};
    const std::pair<float, int> startDraws[] = {{0.1f, 0}, {0.2f, 1}, {0.4f, 2}, {0.55f, 3}, {0.7f, 4}, {0.9f, 5}};
    for (const auto &[startDraw, start] : startDraws) {
        for (const auto &[gapDraw, gap] : gapDraws)
            QTest::addRow("start-%d-gap-%d", start, gap) << gapDraw << startDraw << start << gap;
    }
}

void TestProblem::everyPairAndItsAnswer()
{
    QFETCH(float, gapDraw);
    QFETCH(float, startDraw);
    QFETCH(int, start);
    QFETCH(int, gap);
    const int answer = oracle::averageSpeed(start, start + gap);

    ScriptedRandom random({gapDraw, startDraw});
    const Problem problem = PickProblem(random);

    QCOMPARE(problem.StartDot, start);
    QCOMPARE(problem.EndDot, start + gap);
    QVERIFY2(problem.CorrectAnswer == answer, qPrintable(QString::number(problem.CorrectAnswer, 'g', 17)));
    QCOMPARE(random.draws, 2);
    // Handed in, the same pair has the same answer.
    QVERIFY(engine::problemBetween(start, start + gap).CorrectAnswer == answer);

    // The same speed from the tape's gaps: mm covered in `gap` sixtieths of a second.
    int millimetres = 0;
    // Gap j lies between dots j and j + 1, so the end dot itself is left out of the sum.
    for (int j = start; j < start + gap; ++j)
        millimetres += engine::GapLength(j);
    // Millimetres times dots per second, over 10, gives cm/s for one gap's time. For example, 40
    // mm over two gaps is 40 * 60 / 10 / 2 = 120. Multiplying first keeps the integer divisions
    // exact for gaps of 1, 2 and 3.
    QCOMPARE(millimetres * engine::DotsPerSecond / 10 / gap, answer);
}

void TestProblem::realGeneratorAsksOnlyValidQuestions()
{
    constexpr int PicksPerSeed = 500;
    // Seeds 0 to 59 are the values the seconds of a clock can give, so every seed a run can start
    // from is tried.
    constexpr int SeedCount = 60;
    constexpr std::size_t PairCount = 18;

    std::set<std::pair<int, int>> pairsSeen;
    platform::SeededRandom random;
    for (int seed = 0; seed < SeedCount; ++seed) {
        random.seed(seed);
        for (int i = 0; i < PicksPerSeed; ++i) {
            const Problem p = PickProblem(random);
            QVERIFY(p.StartDot >= 0 && p.StartDot <= 5);
            QVERIFY(p.EndDot - p.StartDot >= 1 && p.EndDot - p.StartDot <= 3);
            QVERIFY(p.CorrectAnswer == oracle::averageSpeed(p.StartDot, p.EndDot));
            pairsSeen.insert({p.StartDot, p.EndDot});
        }
    }
    // The set drops repeats, and the range checks above admit only 6 * 3 = 18 pairs, so this size
    // means that each of them came up at least once.
    QCOMPARE(pairsSeen.size(), PairCount);
}

void TestProblem::seedFromClock_data()
{
    QTest::addColumn<std::string>("timeOfDay");
    QTest::addColumn<double>("seed");

    QTest::addRow("10:15:07") << std::string("10:15:07") << 7.0;
    // Same seconds as the row above but another hour and minute: only the seconds may reach the
    // seed.
    QTest::addRow("14:02:07") << std::string("14:02:07") << 7.0;
    QTest::addRow("midnight") << std::string("00:00:00") << 0.0;
    QTest::addRow("last-second") << std::string("23:59:59") << 59.0;
    // Both digits of the seconds count: 50 must not become 5 or 0.
    QTest::addRow("tens-only") << std::string("12:34:50") << 50.0;
}

void TestProblem::seedFromClock()
{
    QFETCH(std::string, timeOfDay);
    QFETCH(double, seed);

    ScriptedRandom random;
    SeedFromClock(random, FixedTimeOfDay(timeOfDay));

    // Exactly one seeding and, below, no draw: a number used up here would shift every question
    // that follows.
    QCOMPARE(random.seeds.size(), std::size_t(1));
    QVERIFY(random.seeds.front() == seed);
    QCOMPARE(random.draws, 0);
}

void TestProblem::sameSecondsSameQuestions()
{
    constexpr int QuestionsPerRun = 10;
    const std::vector<Problem> morning = questionsFrom(std::string("10:15:07"), QuestionsPerRun);
    const std::vector<Problem> afternoon = questionsFrom(std::string("14:02:07"), QuestionsPerRun);
    const std::vector<Problem> secondLater = questionsFrom(std::string("10:15:08"), QuestionsPerRun);

    QVERIFY(sameQuestions(morning, afternoon));
    // One differing question among the ten is enough. A single question would be a weak check,
    // since with only 18 pairs two seeds can easily start with the same one.
    QVERIFY(!sameQuestions(morning, secondLater));
}

// A list hands out its questions in turn, and from the first again after the last.
void TestProblem::handedInInTurn()
{
    engine::ProblemList list({engine::problemBetween(5, 8), engine::problemBetween(0, 1),
                              engine::problemBetween(2, 4)});
    // Five requests on three questions: the fourth and fifth wrap round to the first and second.
    // The pairs are not in ascending order, so a sorted list would fail.
    const std::vector<std::pair<int, int>> expected{{5, 8}, {0, 1}, {2, 4}, {5, 8}, {0, 1}};
    for (const auto &[start, end] : expected) {
        const Problem p = list.nextProblem();
        QCOMPARE(p.StartDot, start);
        QCOMPARE(p.EndDot, end);
        QVERIFY(p.CorrectAnswer == oracle::averageSpeed(start, end));
    }
    // The count goes on past the end of the list: it is 5 after wrapping, not 2 or 3.
    QCOMPARE(list.handedOut(), 5);
}

// This main creates no application object, so the tests here must not rely on an event loop or on
// anything else that needs one.
QTEST_APPLESS_MAIN(TestProblem)
#include "test_problem.moc"
