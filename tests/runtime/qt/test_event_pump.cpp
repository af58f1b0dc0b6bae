// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/ProcessTime.h"
#include "runtime/qt/QtEventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class EventPumpTest : public QObject {
    Q_OBJECT

private slots:
    void waitsAtLeastTheTimeAsked_data();
    void waitsAtLeastTheTimeAsked();
    void pauseSleepsAndServicesEvents();
    void programEndEndsNestedPausesAtOnce();
    void wakeEndsThePauseOnceTheHandlerIsDone();
};

void EventPumpTest::waitsAtLeastTheTimeAsked_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addRow("below-a-millisecond") << 0.0004;
    QTest::addRow("between-milliseconds") << 0.0127;
    QTest::addRow("odd-tenths") << 0.0501;
}

void EventPumpTest::waitsAtLeastTheTimeAsked()
{
    QFETCH(double, seconds);
    widgets::QtEventPump pump;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        pump.serviceEventsFor(seconds);
        QVERIFY2(timer.nsecsElapsed() >= static_cast<qint64>(seconds * 1e9),
                 qPrintable(QStringLiteral("%1 ns").arg(timer.nsecsElapsed())));
    }
}

// A pause runs the events that come due and sleeps between them: its CPU time is a small
// part of its length, which a pause that polls or spins would fill. The bounds leave
// room for a loaded machine; how long pauses take is for the benchmark to measure.
void EventPumpTest::pauseSleepsAndServicesEvents()
{
    constexpr double Seconds = 0.5;
    constexpr double LargestCpuShare = 0.1;  // a sleeping pause takes well under 1 %
    constexpr qint64 AskedNs = static_cast<qint64>(Seconds * 1e9);
    constexpr qint64 NeverEndingNs = 10 * AskedNs;
    widgets::QtEventPump pump;
    bool handled = false;
    QTimer::singleShot(50, [&] { handled = true; });

    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = widgets::processCpuSeconds();
    pump.serviceEventsFor(Seconds);
    const double cpu = widgets::processCpuSeconds() - cpuBefore;
    const qint64 elapsed = timer.nsecsElapsed();

    QVERIFY(handled);
    QVERIFY2(elapsed >= AskedNs, qPrintable(QStringLiteral("%1 ns").arg(elapsed)));
    QVERIFY2(elapsed < NeverEndingNs, qPrintable(QStringLiteral("%1 ns").arg(elapsed)));
    QVERIFY2(cpu < LargestCpuShare * static_cast<double>(elapsed) / 1e9,
             qPrintable(QStringLiteral("%1 s of CPU in %2 ns").arg(cpu).arg(elapsed)));
}

// Quitting the application leaves a pause, and the pause it was nested in, at once.
void EventPumpTest::programEndEndsNestedPausesAtOnce()
{
    widgets::QtEventPump pump;
    qint64 outerNs = -1;
    qint64 innerNs = -1;
    QElapsedTimer timer;
    QTimer::singleShot(0, [&] {
        timer.start();
        QTimer::singleShot(10, [&] {
            pump.serviceEventsFor(10.0);
            innerNs = timer.nsecsElapsed();
        });
        QTimer::singleShot(60, [] { QCoreApplication::exit(); });
        pump.serviceEventsFor(10.0);
        outerNs = timer.nsecsElapsed();
    });
    QCoreApplication::exec();

    QVERIFY(innerNs >= 0);
    QVERIFY(outerNs >= innerNs);
    QVERIFY2(outerNs < 2'000'000'000, qPrintable(QStringLiteral("%1 ns").arg(outerNs)));
}

// A handler that wakes the pump finishes first; then the pause returns, long before
// its time. Waking with no pause under way does nothing.
void EventPumpTest::wakeEndsThePauseOnceTheHandlerIsDone()
{
    widgets::QtEventPump pump;
    pump.wake();
    bool handlerDone = false;
    bool returnedAfterHandler = false;
    QElapsedTimer timer;
    QTimer::singleShot(20, [&] {
        pump.wake();
        handlerDone = true;
    });
    timer.start();
    pump.serviceEventsFor(10.0);
    returnedAfterHandler = handlerDone;
    const qint64 ms = timer.elapsed();

    QVERIFY(returnedAfterHandler);
    QVERIFY2(ms >= 15 && ms < 2000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    // The next pause waits its full time again.
    timer.restart();
    pump.serviceEventsFor(0.05);
    QVERIFY(timer.elapsed() >= 50);
}

QTEST_GUILESS_MAIN(EventPumpTest)
#include "test_event_pump.moc"
