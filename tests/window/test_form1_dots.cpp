// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 while the dots appear: clicks that run inside a pause, the first question
// posed only once, and the ways the program ends in the middle of a drawing.
#include "Form1Fixture.h"

#include <QApplication>
#include <QtTest>

using fixture::Form1Fixture;
using fixture::PausesPerDrawing;

class TestForm1Dots : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void inputDuringTheDots();
    void nextDuringTheDots();
    void nextDuringTheDotsOfQuestion10();
    void endDuringTheDots_data();
    void endDuringTheDots();
    void closingWhileWaiting();
    void nothingReactsAfterTheEnd();
    void activationCountsOnce();
};

void TestForm1Dots::initTestCase()
{
    // Closing the window here must stay a recorded end, never a real quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

// The question is posed before the first pause, so an Input there is judged against
// the new question.
void TestForm1Dots::inputDuringTheDots()
{
    Form1Fixture f;
    f.handIn({{1, 2}, {0, 2}}); // 90, 60
    QVERIFY(f.start());
    f.run({"9", "0", "I"});

    QString markInPause;
    QString revealInPause;
    f.pump.inPause(2, [&] {
        f.run({"C", "9", "0", "I"}); // the old answer
        markInPause = f.marks();
        revealInPause = f.c().Label8->text();
        f.run({"C", "6", "0", "I"});
    });
    f.next();

    QCOMPARE(f.question(), QStringLiteral("0-2"));
    QCOMPARE(markInPause, QStringLiteral("ox--------"));
    QCOMPARE(revealInPause, QStringLiteral("正解は 60"));
    QCOMPARE(f.marks(), QStringLiteral("oo--------"));
    QCOMPARE(f.c().Text8->text(), QStringLiteral("20"));
    QCOMPARE(f.pump.pauses, 2 * PausesPerDrawing);
    QCOMPARE(f.dotsShown(), 10);
}

// Text5 filled again during the dots, then Next: the next question is posed inside the
// pause, and the drawing under way starts its dots again for it, with no wait inside
// another.
void TestForm1Dots::nextDuringTheDots()
{
    Form1Fixture f;
    f.handIn({{1, 2}, {0, 2}, {3, 6}}); // 90, 60, 270
    QVERIFY(f.start());
    f.run({"9", "0", "I"});
    const QImage plain = f.form->picture();

    f.pump.inPause(3, [&] { f.run({"6", "0", "I"}); });
    f.pump.inPause(5, [&] { f.next(); });
    f.next();

    QCOMPARE(int(f.state().QuestionNo), 3);
    QCOMPARE(f.question(), QStringLiteral("3-6"));
    QCOMPARE(f.state().CorrectAnswer, 270.0);
    QCOMPARE(f.marks(), QStringLiteral("oo--------"));
    QCOMPARE(f.c().Text8->text(), QStringLiteral("20"));
    QCOMPARE(f.c().Text5->text(), QString());
    QCOMPARE(f.c().Text7->text(), QString());
    QVERIFY(!f.c().Label8->isVisible());
    // The first drawing, five pauses of the second, then ten for the third.
    QCOMPARE(f.pump.pauses, 2 * PausesPerDrawing + 5);
    QCOMPARE(f.pump.deepest, 1);
    QCOMPARE(f.dotsShown(), 10);
    QVERIFY(f.form->picture() == plain);
    QCOMPARE(f.end.calls, 0);
}

// A Next during the dots of question 10 ends the program; the drawing stops.
void TestForm1Dots::nextDuringTheDotsOfQuestion10()
{
    Form1Fixture f;
    f.handIn({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {0, 1}, {1, 2}, {2, 3}, {3, 4}});
    QVERIFY(f.start());
    for (int q = 1; q < 9; ++q)
        f.run({"5:-", "N"});
    QCOMPARE(int(f.state().QuestionNo), 9);

    f.pump.inPause(4, [&] { f.run({"5:-", "N"}); });
    f.run({"5:-", "N"});

    QCOMPARE(f.end.calls, 1);
    QCOMPARE(int(f.state().QuestionNo), 11);
    QCOMPARE(f.pump.pauses, 9 * PausesPerDrawing + 4);
    QCOMPARE(f.dotsShown(), 4);
}

void TestForm1Dots::endDuringTheDots_data()
{
    QTest::addColumn<bool>("afterNext");
    QTest::addColumn<bool>("byClosing");
    QTest::addRow("quit-in-first-drawing") << false << false;
    QTest::addRow("quit-after-next") << true << false;
    QTest::addRow("close-in-first-drawing") << false << true;
    QTest::addRow("close-after-next") << true << true;
}

// Quit, or closing the window, in the third pause: no further dot, no further pause.
void TestForm1Dots::endDuringTheDots()
{
    QFETCH(bool, afterNext);
    QFETCH(bool, byClosing);

    Form1Fixture f;
    f.handIn({{1, 2}, {0, 2}});
    const auto end = [&] {
        if (byClosing)
            f.form->close();
        else
            f.quit();
    };
    int pausesBefore = 0;
    if (afterNext) {
        QVERIFY(f.start());
        f.run({"9", "0", "I"});
        pausesBefore = f.pump.pauses;
        f.pump.inPause(3, end);
        f.next();
    } else {
        f.pump.inPause(3, end);
        QVERIFY(f.start());
        QTest::qWait(20); // the drawing would go on from the main loop, if it did
    }

    QCOMPARE(f.end.calls, 1);
    QCOMPARE(f.pump.pauses, pausesBefore + 3);
    QCOMPARE(f.dotsShown(), 3);
    QCOMPARE(f.form->isVisible(), !byClosing);
}

void TestForm1Dots::closingWhileWaiting()
{
    Form1Fixture f;
    f.handIn({{1, 2}});
    QVERIFY(f.start());
    QVERIFY(f.form->close());
    QCOMPARE(f.end.calls, 1);
    QCOMPARE(f.pump.pauses, PausesPerDrawing);
}

// The program's end is not instant: clicks already queued behind it still arrive, and
// must find nothing to do (after Next on question 10 there is no result cell 11).
void TestForm1Dots::nothingReactsAfterTheEnd()
{
    Form1Fixture f;
    f.handIn({{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {0, 2}, {1, 3}, {2, 4}, {3, 5}});
    QVERIFY(f.start());
    for (int q = 1; q <= 10; ++q)
        f.run({"5:-", "N"});
    QCOMPARE(f.end.calls, 1);
    const QImage last = f.form->picture();

    f.run({"9", "I", "5:-", "N", "Q"});
    f.form->close();

    QCOMPARE(f.end.calls, 1);
    QCOMPARE(int(f.state().QuestionNo), 11);
    QCOMPARE(f.c().Text7->text(), QString());
    QCOMPARE(f.marks(), QStringLiteral("----------"));
    QCOMPARE(f.pump.pauses, 10 * PausesPerDrawing);
    QVERIFY(f.form->picture() == last);
}

// Activated once more, deactivated, minimised and restored, hidden and shown: the
// first question stays the only one posed.
void TestForm1Dots::activationCountsOnce()
{
    Form1Fixture f;
    f.handIn({{1, 2}, {2, 4}});
    QVERIFY(f.start());

    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(f.form.get(), &deactivate);
    QCoreApplication::sendEvent(f.form.get(), &activate);
    f.form->showMinimized();
    QTest::qWait(20);
    f.form->showNormal();
    f.form->activateWindow();
    QTest::qWait(20);
    f.form->hide();
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    QTest::qWait(20);

    QCOMPARE(f.posed(), 1);
    QCOMPARE(f.pump.pauses, PausesPerDrawing);
    QCOMPARE(f.question(), QStringLiteral("1-2"));
    QCOMPARE(f.dotsShown(), 10);
}

QTEST_MAIN(TestForm1Dots)
#include "test_form1_dots.moc"
