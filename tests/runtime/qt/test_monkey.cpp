// SPDX-License-Identifier: GPL-3.0-or-later
// A random user on the real window: forty seeds, each a long run of clicks, typing
// and pastes, also while the dots appear, with the invariants checked after every
// action. A failure names its seed; TAPEDRILL_MONKEY_SEED=<seed> replays that one.
#include "Monkey.h"
#include "runtime/qt/Fonts.h"

#include <QApplication>
#include <QtTest>

namespace {

constexpr unsigned Seeds = 40;
constexpr int ActionsPerSeed = 300;
const char *const SeedVariable = "TAPEDRILL_MONKEY_SEED";

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomUse_data();
    void randomUse();
    void everyRoadTaken();

private:
    monkey::Roads roads_;
};

void TestMonkey::initTestCase()
{
    widgets::resolveFaces();
    // Closing the window is a recorded end here, never a real quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMonkey::randomUse_data()
{
    QTest::addColumn<unsigned>("seed");
    bool chosen = false;
    const int only = qEnvironmentVariableIntValue(SeedVariable, &chosen);
    if (chosen) {
        QTest::addRow("seed-%d", only) << static_cast<unsigned>(only);
        return;
    }
    for (unsigned seed = 1; seed <= Seeds; ++seed)
        QTest::addRow("seed-%u", seed) << seed;
}

void TestMonkey::randomUse()
{
    QFETCH(unsigned, seed);
    monkey::Monkey monkey(seed, ActionsPerSeed);
    const QString failure = monkey.run();
    roads_ += monkey.roads();
    if (!failure.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1 (replay with %2=%1): %3").arg(seed).arg(SeedVariable, failure)));
}

// The seeds together must have reached every way of ending and Next during the dots, or
// the invariants above were never put to the test there.
void TestMonkey::everyRoadTaken()
{
    if (qEnvironmentVariableIsSet(SeedVariable))
        QSKIP("one seed replayed");
    QVERIFY(roads_.endedByQuit > 0);
    QVERIFY(roads_.endedByClose > 0);
    QVERIFY(roads_.endedByLastNext > 0);
    QVERIFY(roads_.endedDuringDots > 0);
    QVERIFY(roads_.nextsDuringDots > 0);
    QVERIFY(roads_.rightInputs > 0);
    QVERIFY(roads_.wrongInputs > 0);
    QVERIFY(roads_.longPastes > 0);
}

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
