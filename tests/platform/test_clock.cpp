// SPDX-License-Identifier: GPL-3.0-or-later
// The clocks' own rules: the time of day as a text of the seconds since midnight,
// wrapping at midnight; the system's time of day as that text; the monotonic clock in
// seconds from its start, never going back.
#include "platform/Clock.h"
#include "support/TestStrings.h"

#include <QTest>
#include <QTime>

#include <algorithm>
#include <string>

using platform::SecondsPerDay;

class TestClock : public QObject {
    Q_OBJECT

private slots:
    void timeOfDayText_data();
    void timeOfDayText();
    void systemTimeOfDayIsTheLocalTime();
    void steadyClockCountsSecondsFromItsStart();
};

void TestClock::timeOfDayText_data()
{
    QTest::addColumn<long long>("seconds");
    QTest::addColumn<std::string>("text");
    QTest::addRow("midnight") << 0LL << std::string("00:00:00");
    QTest::addRow("first-second") << 1LL << std::string("00:00:01");
    QTest::addRow("a-minute") << 60LL << std::string("00:01:00");
    QTest::addRow("an-hour") << 3600LL << std::string("01:00:00");
    QTest::addRow("morning") << 10 * 3600LL + 15 * 60 + 7 << std::string("10:15:07");
    QTest::addRow("tens-of-seconds") << 12 * 3600LL + 34 * 60 + 50 << std::string("12:34:50");
    QTest::addRow("last-second") << SecondsPerDay - 1 << std::string("23:59:59");
    QTest::addRow("midnight-again") << SecondsPerDay << std::string("00:00:00");
    QTest::addRow("past-midnight") << SecondsPerDay + 1 << std::string("00:00:01");
    QTest::addRow("days-later") << 3 * SecondsPerDay + 59 << std::string("00:00:59");
    QTest::addRow("second-before-midnight") << -1LL << std::string("23:59:59");
    QTest::addRow("day-before") << -SecondsPerDay << std::string("00:00:00");
}

void TestClock::timeOfDayText()
{
    QFETCH(long long, seconds);
    QFETCH(std::string, text);
    QCOMPARE(platform::timeOfDayText(seconds), text);
}

// The same text as the local time that Qt reads, read within moments of it (possibly
// across midnight).
void TestClock::systemTimeOfDayIsTheLocalTime()
{
    constexpr int AllowedDriftSeconds = 2;
    const std::string text = platform::SystemTimeOfDay().timeText();
    const QTime now = QTime::currentTime();

    const QTime shown = QTime::fromString(QString::fromStdString(text), QStringLiteral("HH:mm:ss"));
    QVERIFY2(shown.isValid(), text.c_str());
    QCOMPARE(platform::timeOfDayText(shown.msecsSinceStartOfDay() / 1000), text);
    const int apart = std::abs(shown.secsTo(now));
    QVERIFY2(std::min<long long>(apart, SecondsPerDay - apart) <= AllowedDriftSeconds, text.c_str());
}

void TestClock::steadyClockCountsSecondsFromItsStart()
{
    constexpr int SleepMs = 50;
    constexpr double SleepSeconds = SleepMs / 1000.0;
    constexpr double TimerSlack = 0.005;
    constexpr int Reads = 10'000;

    const platform::SteadyClock clock;
    const double start = clock.seconds();
    QVERIFY(start >= 0.0);
    QVERIFY(start < 1.0);

    double previous = start;
    for (int i = 0; i < Reads; ++i) {
        const double now = clock.seconds();
        QVERIFY(now >= previous);
        previous = now;
    }

    QTest::qSleep(SleepMs);
    const double later = clock.seconds();
    // In seconds, and fine enough to time a pause of 0.2 s: a 50 ms sleep shows as
    // about 0.05.
    QVERIFY2(later - previous >= SleepSeconds - TimerSlack, QByteArray::number(later - previous).constData());
}

QTEST_APPLESS_MAIN(TestClock)
#include "test_clock.moc"
