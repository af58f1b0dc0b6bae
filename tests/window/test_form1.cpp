// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 end to end: start-up, a whole run of ten questions with typed boxes, and the
// keypad's wiring, all through clicks on the real buttons. The rules of a run are
// tested on the engine alone; here, that the window carries them out.
#include "Form1Fixture.h"

#include <QApplication>
#include <QtTest>
#include <deque>
#include <utility>
#include <vector>

using fixture::Form1Fixture;

namespace {

const QString Hidden; // Label8 not shown

// The run's questions by their dots; their answers in cm/s are 90, 30, 390, 210, 240,
// 90, 300, 270, 120, 330.
const std::vector<std::pair<int, int>> Run{
    {1, 2}, {0, 1}, {5, 8}, {2, 5}, {3, 5}, {0, 3}, {4, 6}, {4, 5}, {1, 3}, {5, 6},
};

QString texts(const std::pair<int, int> &question)
{
    return QStringLiteral("%1-%2").arg(question.first).arg(question.second);
}

void expectState(const Form1Fixture &f, int questionNo, const QString &marks, const QString &text8,
                 const QString &text5, const QString &text7, const QString &reveal)
{
    QCOMPARE(int(f.state().QuestionNo), questionNo);
    QCOMPARE(f.marks(), marks);
    QCOMPARE(f.c().Text8->text(), text8);
    QCOMPARE(f.c().Text5->text(), text5);
    QCOMPARE(f.c().Text7->text(), text7);
    QCOMPARE(f.c().Label8->isVisible(), !reveal.isEmpty());
    if (!reveal.isEmpty())
        QCOMPARE(f.c().Label8->text(), reveal);
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void loadedBeforeShown();
    void startUp();
    void ground();
    void wholeRun();
    void keypadWiring();
    void questionsHandedIn();
};

// Form_Load has run when the constructor returns; nothing is drawn or picked until the
// window is shown.
void TestForm1::loadedBeforeShown()
{
    Form1Fixture f;
    f.timeOfDay.text = QStringLiteral("14:02:07");
    f.create();

    for (int i = 1; i <= 10; ++i)
        QCOMPARE(f.c().Text1[i]->text(), QString::number(i));
    QCOMPARE(f.marks(), QStringLiteral("----------"));
    QCOMPARE(f.c().Text8->text(), QStringLiteral("0"));
    QCOMPARE(int(f.state().QuestionNo), 1);
    QCOMPARE(f.state().Score, std::int64_t{0});
    QCOMPARE(f.random.seeds.size(), std::size_t(1));
    QVERIFY(f.random.seeds.front() == 7.0);
    QCOMPARE(f.random.draws, 0);
    QCOMPARE(f.pump.pauses, 0);
    QCOMPARE(f.question(), QStringLiteral("-"));
    QVERIFY(!f.c().Label8->isVisibleTo(f.form.get()));
}

// With no questions handed in, the first is drawn from the generator that the clock
// seeded: the one that the engine's choice makes of the same numbers.
void TestForm1::startUp()
{
    Form1Fixture f;
    const std::deque<float> numbers{0.1f, 0.6f, 0.55f, 0.3f, 0.8f};
    f.random.numbers = numbers;
    fakes::ScriptedRandom same(numbers);
    const engine::Problem expected = engine::PickProblem(same);
    f.create();
    f.form->show();
    // Posed from the main loop once the window is up, not inside show().
    QCOMPARE(f.random.draws, 0);
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(f.pump.pauses, fixture::PausesPerDrawing);

    QCOMPARE(f.question(), QStringLiteral("%1-%2").arg(expected.StartDot).arg(expected.EndDot));
    QCOMPARE(f.state().CorrectAnswer, expected.CorrectAnswer);
    QCOMPARE(f.random.draws, same.draws);
    QCOMPARE(f.pump.pauses, fixture::PausesPerDrawing);
    QCOMPARE(f.dotsShown(), 10);
    QCOMPARE(f.random.seeds.size(), std::size_t(1));
    QCOMPARE(QApplication::focusWidget(), f.c().Command5);
    expectState(f, 1, "----------", "0", "", "", Hidden);
    QCOMPARE(f.end.calls, 0);
}

// The window's ground is black wherever neither the picture nor a shown control
// covers it, also around the controls' corners.
void TestForm1::ground()
{
    Form1Fixture f;
    QVERIFY(f.start());
    const QImage &picture = f.form->picture();
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(Qt::red); // what shows where the window paints nothing
    f.form->render(&shown);
    QRegion controls;
    for (const QWidget *w : f.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            controls += w->geometry();
    }
    int ground = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0 || controls.contains(QPoint(x, y)))
                continue;
            ++ground;
            if (shown.pixelColor(x, y) != QColor(0, 0, 0))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is not black").arg(x).arg(y)));
        }
    }
    QVERIFY(ground > shown.width() * shown.height() / 2);
}

// One run of ten questions with right, wrong and repeated Inputs, and Next on question
// 10 ending the program. Every box a user can type into is typed into: each button
// reads the boxes as they stand at its press, and a box is written only when the run
// says so.
void TestForm1::wholeRun()
{
    Form1Fixture f;
    f.handIn(Run);
    QVERIFY(f.start());
    const QImage picture = f.form->picture();
    QCOMPARE(f.dotsShown(), 10);
    const QString digits400(400, QLatin1Char('9'));

    struct Step {
        const char *name;
        QStringList steps;
        int questionNo;
        QString marks, text8, text5, text7, reveal;
    };
    const Step run[] = {
        {"q1 right", {"9", "0", "I"}, 1, "o---------", "10", " 9 0", " 9 0", Hidden},
        {"q1 next", {"N"}, 2, "o---------", "10", "", "", Hidden},
        {"q2 wrong", {"3", "I"}, 2, "ox--------", "10", " 3", " 3", "正解は 30"},
        {"q2 next", {"N"}, 3, "ox--------", "10", "", "", Hidden},
        {"q3 right", {"3", "9", "0", "I"}, 3, "oxo-------", "20", " 3 9 0", " 3 9 0", Hidden},
        {"q3 next", {"N"}, 4, "oxo-------", "20", "", "", Hidden},
        // Scores twice, counts once: the ending then tells the two apart.
        {"q4 right twice", {"2", "1", "0", "I", "I"}, 4, "oxoo------", "40", " 2 1 0", " 2 1 0", Hidden},
        {"q4 next", {"N"}, 5, "oxoo------", "40", "", "", Hidden},
        {"q5 typed then keyed, wrong", {"7:2", "4", "I"}, 5, "oxoox-----", "40", "2 4", "2 4", "正解は 240"},
        {"q5 next", {"N"}, 6, "oxoox-----", "40", "", "", Hidden},
        {"q6 typed entry", {"7:90", "I"}, 6, "oxooxo----", "50", "90", "90", Hidden},
        {"q6 next", {"N"}, 7, "oxooxo----", "50", "", "", Hidden},
        {"q7 typed answer box", {"5:わからない"}, 7, "oxooxo----", "50", "わからない", "", Hidden},
        {"q7 next without a mark", {"N"}, 8, "oxooxo----", "50", "", "", Hidden},
        {"q8 right with a point", {"2", "7", "0", ".", "0", "I"}, 8, "oxooxo-o--", "60", " 2 7 0. 0", " 2 7 0. 0", Hidden},
        {"q8 next", {"N"}, 9, "oxooxo-o--", "60", "", "", Hidden},
        {"q9 long typed entry, wrong", {"7:" + digits400, "I"}, 9, "oxooxo-ox-", "60", digits400, digits400, "正解は 120"},
        {"q9 next", {"N"}, 10, "oxooxo-ox-", "60", "", "", Hidden},
        {"q10 typed score box", {"8:満点"}, 10, "oxooxo-ox-", "60満点", "", "", Hidden},
        {"q10 wrong keeps the typed score", {"1", "I"}, 10, "oxooxo-oxx", "60満点", " 1", " 1", "正解は 330"},
        {"q10 right rewrites the score", {"C", "3", "3", "0", "I"}, 10, "oxooxo-oxo", "70", " 3 3 0", " 3 3 0", "正解は 330"},
    };
    for (const Step &step : run) {
        const int drawingsBefore = f.pump.pauses / fixture::PausesPerDrawing;
        f.run(step.steps);
        expectState(f, step.questionNo, step.marks, step.text8, step.text5, step.text7, step.reveal);
        if (QTest::currentTestFailed()) {
            qWarning("after step \"%s\"", step.name);
            return;
        }
        // Each Next that moves on draws the question once, the same picture every time.
        QCOMPARE(f.pump.pauses, step.questionNo * fixture::PausesPerDrawing);
        QCOMPARE(f.question(), texts(Run[static_cast<std::size_t>(step.questionNo - 1)]));
        if (f.pump.pauses / fixture::PausesPerDrawing != drawingsBefore)
            QVERIFY2(f.form->picture() == picture, step.name);
    }
    QCOMPARE(f.end.calls, 0);

    f.next();
    QCOMPARE(f.end.calls, 1);
    expectState(f, 11, "oxooxo-oxo", "70", "", "", Hidden);
    QCOMPARE(f.end.result.score, 70);
    QCOMPARE(f.end.result.rightAnswers, 6);
    QCOMPARE(f.pump.pauses, 10 * fixture::PausesPerDrawing);
    QVERIFY(f.form->picture() == picture);
    QCOMPARE(f.posed(), 10);
    QCOMPARE(f.random.draws, 0);
}

// Each keypad button does what its caption shows: found by caption as a user finds it,
// the digits and the point append to the entry and the clear key empties it.
void TestForm1::keypadWiring()
{
    Form1Fixture f;
    f.handIn({{1, 2}});
    QVERIFY(f.start());
    const auto press = [&f](const QString &caption) {
        for (QPushButton *key : f.c().Command2) {
            if (key->text() == caption) {
                f.click(key);
                return true;
            }
        }
        return false;
    };

    for (const QChar caption : QStringLiteral("０１２３４５６７８９・"))
        QVERIFY2(press(caption), qPrintable(QString(caption)));
    QCOMPARE(f.c().Text7->text(), QStringLiteral(" 0 1 2 3 4 5 6 7 8 9."));
    QVERIFY(press(QStringLiteral("クリア")));
    expectState(f, 1, "----------", "0", "", "", Hidden);
}

// Questions handed in are asked in their order and marked by their own answers; the
// random numbers are seeded as ever but never drawn.
void TestForm1::questionsHandedIn()
{
    engine::ProblemList problems({engine::problemBetween(2, 5), engine::problemBetween(5, 8)});
    Form1Fixture f;
    f.problems = &problems;
    QVERIFY(f.start());
    QCOMPARE(f.question(), QStringLiteral("2-5"));

    f.run({"2", "1", "0", "I", "N", "3", "9", "0", "I"});
    expectState(f, 2, "oo--------", "20", " 3 9 0", " 3 9 0", Hidden);
    QCOMPARE(f.question(), QStringLiteral("5-8"));
    QCOMPARE(problems.handedOut(), 2);
    QCOMPARE(f.random.seeds.size(), std::size_t(1));
    QCOMPARE(f.random.draws, 0);
}

QTEST_MAIN(TestForm1)
#include "test_form1.moc"
