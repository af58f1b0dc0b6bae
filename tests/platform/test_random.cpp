// SPDX-License-Identifier: GPL-3.0-or-later
// The seeded generator: bounds, uniformity as the question draws use it, repeatability.
#include "platform/Random.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

using platform::SeededRandom;

namespace {

constexpr int SeedCount = 60;  // the seconds of the time of day

std::vector<float> drawn(SeededRandom &random, int count)
{
    std::vector<float> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.push_back(random.next());
    return values;
}

std::vector<float> sequenceOf(double seed, int count)
{
    SeededRandom random;
    random.seed(seed);
    return drawn(random, count);
}

} // namespace

class TestRandom : public QObject {
    Q_OBJECT

private slots:
    void staysInUnitIntervalAndFillsTheBins();
    void sameSeedSameSequence_data();
    void sameSeedSameSequence();
    void everySecondGivesItsOwnSequence();
};

void TestRandom::staysInUnitIntervalAndFillsTheBins()
{
    // The question draws use trunc(r * 4) and trunc(r * 6): every bin must be reached
    // about equally, and r * 4 or r * 6 must never reach the bin past the last.
    constexpr int DrawsPerSeed = 20'000;
    constexpr int Total = SeedCount * DrawsPerSeed;
    constexpr double Tolerance = 0.01;  // far beyond chance at this many draws

    std::array<int, 4> fourBins{};
    std::array<int, 6> sixBins{};
    float lowest = 1.0f;
    float highest = 0.0f;
    SeededRandom random;
    for (int seed = 0; seed < SeedCount; ++seed) {
        random.seed(seed);
        for (int i = 0; i < DrawsPerSeed; ++i) {
            const float r = random.next();
            QVERIFY2(r >= 0.0f && r < 1.0f, qPrintable(QString::number(r, 'g', 9)));
            ++fourBins[static_cast<int>(r * 4.0)];
            ++sixBins[static_cast<int>(r * 6.0)];
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
    }
    for (const int n : fourBins)
        QVERIFY2(std::abs(double(n) / Total - 1.0 / 4) < Tolerance, qPrintable(QString::number(n)));
    for (const int n : sixBins)
        QVERIFY2(std::abs(double(n) / Total - 1.0 / 6) < Tolerance, qPrintable(QString::number(n)));
    QVERIFY(lowest < 1e-5f);
    QVERIFY(highest > 1.0f - 1e-5f);
}

void TestRandom::sameSeedSameSequence_data()
{
    QTest::addColumn<double>("seed");
    QTest::addRow("seed-0") << 0.0;
    QTest::addRow("seed-7") << 7.0;
    QTest::addRow("seed-59") << 59.0;
    QTest::addRow("fractional-seed") << 7.25;
    QTest::addRow("negative-seed") << -3.0;
}

void TestRandom::sameSeedSameSequence()
{
    constexpr int Draws = 1000;
    constexpr int DrawnBeforeReseeding = 123;
    QFETCH(double, seed);

    const std::vector<float> first = sequenceOf(seed, Draws);

    // Reseeding a generator that has run on starts the sequence over.
    SeededRandom random;
    random.seed(seed);
    drawn(random, DrawnBeforeReseeding);
    random.seed(seed);
    QVERIFY(drawn(random, Draws) == first);

    QVERIFY(sequenceOf(seed, Draws) == first);
}

void TestRandom::everySecondGivesItsOwnSequence()
{
    constexpr int Draws = 8;
    std::set<std::vector<float>> sequences;
    for (int seed = 0; seed < SeedCount; ++seed)
        sequences.insert(sequenceOf(seed, Draws));
    QCOMPARE(sequences.size(), std::size_t(SeedCount));

    QVERIFY(sequenceOf(7.0, Draws) != sequenceOf(7.5, Draws));
    QVERIFY(sequenceOf(-0.0, Draws) == sequenceOf(0.0, Draws));

    // Two generators that were never seeded agree with each other.
    SeededRandom a;
    SeededRandom b;
    QVERIFY(drawn(a, Draws) == drawn(b, Draws));
}

QTEST_APPLESS_MAIN(TestRandom)
#include "test_random.moc"
