// SPDX-License-Identifier: GPL-3.0-or-later
// The monotonic clock that times the pauses, and the time-of-day text.
#include "platform/Clock.h"

#include <QTest>
#include <QTime>

#include <algorithm>

using platform::SteadyClock;
using platform::SystemTimeOfDay;

class TestClock : public QObject {
    Q_OBJECT

private slots:
    void steadyClockStartsAtZeroAndAdvances();
    void timeOfDayIsTwoDigitFieldsEndingInSeconds();
};

void TestClock::steadyClockStartsAtZeroAndAdvances()
{
    constexpr int SleepMs = 50;
    constexpr double SleepSeconds = SleepMs / 1000.0;
    constexpr double TimerSlack = 0.005;
    constexpr int Reads = 10'000;

    const SteadyClock clock;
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
    // Fine enough to time a pause of 0.2 s: a 50 ms sleep shows as about 50 ms.
    QVERIFY2(later - previous >= SleepSeconds - TimerSlack, qPrintable(QString::number(later - previous)));
}

void TestClock::timeOfDayIsTwoDigitFieldsEndingInSeconds()
{
    constexpr int SecondsPerDay = 24 * 60 * 60;
    constexpr int AllowedDriftSeconds = 2;

    const QString text = SystemTimeOfDay().timeText();
    const QTime now = QTime::currentTime();

    // "hh:mm:ss": two digits a field, the ranges checked by the parse below.
    const auto twoDigitFields = [&text] {
        if (text.size() != 8 || text[2] != u':' || text[5] != u':')
            return false;
        return std::all_of(text.begin(), text.end(),
                           [](QChar c) { return c == u':' || (c >= u'0' && c <= u'9'); });
    };
    QVERIFY2(twoDigitFields(), qPrintable(text));

    const QTime shown = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    QVERIFY(shown.isValid());
    // Both were read within moments of each other, possibly across midnight.
    const int apart = std::abs(shown.secsTo(now));
    QVERIFY2(std::min(apart, SecondsPerDay - apart) <= AllowedDriftSeconds, qPrintable(text));
}

QTEST_APPLESS_MAIN(TestClock)
#include "test_clock.moc"
