// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 while the dots appear: clicks that run inside a pause, and the ways the program
// ends in the middle of a drawing. Each click is scripted into the pause it must come
// in; a drawing has run to its end when the handler that started it returns.
#include "Form1Fixture.h"

#include <QtTest>

using fixture::Form1Fixture;
using fixture::Label8;
using fixture::PausesPerDrawing;
using fixture::Text5;
using fixture::Text7;
using fixture::Text8;

class TestForm1Dots : public QObject {
    Q_OBJECT

private slots:
    void inputDuringTheDots();
    void nextDuringTheDots();
    void nextDuringTheDotsOfQuestion10();
    void endDuringTheDots_data();
    void endDuringTheDots();
    void closingWhileWaiting();
    void nothingReactsAfterTheEnd();
};

// The question is posed before the first pause, so an Input there is judged against
// the new question.
void TestForm1Dots::inputDuringTheDots()
{
    Form1Fixture f;
    f.handIn({{1, 2}, {0, 2}}); // 90, 60
    f.start();
    f.run({"9", "0", "I"});

    std::string markInPause;
    std::string revealInPause;
    f.pump.inPause(2, [&] {
        f.run({"C", "9", "0", "I"}); // the old answer
        markInPause = f.marks();
        revealInPause = f.text(Label8);
        f.run({"C", "6", "0", "I"});
    });
    f.next();

    QCOMPARE(f.question(), std::string("0-2"));
    QCOMPARE(markInPause, std::string("ox--------"));
    QCOMPARE(revealInPause, std::string("正解は 60"));
    QCOMPARE(f.marks(), std::string("oo--------"));
    QCOMPARE(f.text(Text8), std::string("20"));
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
    f.start();
    f.run({"9", "0", "I"});
    const std::vector<std::uint32_t> plain = f.picture();

    f.pump.inPause(3, [&] { f.run({"6", "0", "I"}); });
    f.pump.inPause(5, [&] { f.next(); });
    f.next();

    QCOMPARE(int(f.state().QuestionNo), 3);
    QCOMPARE(f.question(), std::string("3-6"));
    QCOMPARE(f.state().CorrectAnswer, 270.0);
    QCOMPARE(f.marks(), std::string("oo--------"));
    QCOMPARE(f.text(Text8), std::string("20"));
    QCOMPARE(f.text(Text5), std::string());
    QCOMPARE(f.text(Text7), std::string());
    QVERIFY(!f.controls[Label8].visible);
    // The first drawing, five pauses of the second, then ten for the third.
    QCOMPARE(f.pump.pauses, 2 * PausesPerDrawing + 5);
    QCOMPARE(f.pump.deepest, 1);
    QCOMPARE(f.dotsShown(), 10);
    QVERIFY(f.picture() == plain);
    QCOMPARE(f.end.calls, 0);
}

// A Next during the dots of question 10 ends the program; the drawing stops.
void TestForm1Dots::nextDuringTheDotsOfQuestion10()
{
    Form1Fixture f;
    f.handIn({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {0, 1}, {1, 2}, {2, 3}, {3, 4}});
    f.start();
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

// Quit, or closing the window, in the third pause: no further dot, no further pause,
// and the score kept for the ending.
void TestForm1Dots::endDuringTheDots()
{
    QFETCH(bool, afterNext);
    QFETCH(bool, byClosing);

    Form1Fixture f;
    f.handIn({{1, 2}, {0, 2}});
    const auto end = [&] {
        if (byClosing)
            f.close();
        else
            f.quit();
    };
    int pausesBefore = 0;
    if (afterNext) {
        f.start();
        f.run({"9", "0", "I"});
        pausesBefore = f.pump.pauses;
        f.pump.inPause(3, end);
        f.next();
    } else {
        f.pump.inPause(3, end);
        f.start();
    }

    QCOMPARE(f.end.calls, 1);
    QCOMPARE(f.pump.pauses, pausesBefore + 3);
    QCOMPARE(f.dotsShown(), 3);
    QCOMPARE(f.end.result.score, afterNext ? 10 : 0);
    QCOMPARE(f.end.result.rightAnswers, afterNext ? 1 : 0);
}

void TestForm1Dots::closingWhileWaiting()
{
    Form1Fixture f;
    f.handIn({{1, 2}});
    f.start();
    f.close();
    QCOMPARE(f.end.calls, 1);
    QCOMPARE(f.pump.pauses, PausesPerDrawing);
}

// The program's end is not instant: clicks already queued behind it still arrive, and
// must find nothing to do (after Next on question 10 there is no result cell 11), and
// closing the window then ends nothing twice.
void TestForm1Dots::nothingReactsAfterTheEnd()
{
    Form1Fixture f;
    f.handIn({{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {0, 2}, {1, 3}, {2, 4}, {3, 5}});
    f.start();
    for (int q = 1; q <= 10; ++q)
        f.run({"5:-", "N"});
    QCOMPARE(f.end.calls, 1);
    const std::vector<std::uint32_t> last = f.picture();
    const std::size_t said = f.controls.announced.size();

    f.run({"9", "I", "5:-", "N", "Q"});
    f.close();

    QCOMPARE(f.end.calls, 1);
    QCOMPARE(int(f.state().QuestionNo), 11);
    QCOMPARE(f.text(Text7), std::string());
    QCOMPARE(f.marks(), std::string("----------"));
    QCOMPARE(f.pump.pauses, 10 * PausesPerDrawing);
    QVERIFY(f.picture() == last);
    QCOMPARE(f.controls.announced.size(), said);
}

QTEST_APPLESS_MAIN(TestForm1Dots)
#include "test_form1_dots.moc"
