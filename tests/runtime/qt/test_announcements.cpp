// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says to screen readers of its own accord: each change a sighted
// learner notices at once (a new question, a mark with the score or the correct
// answer), said once, politely, as Qt's announcement events carry it to AT-SPI, UI
// Automation and the page. Built where Qt has those events (6.8 and later).
#include "Form1Fixture.h"
#include "engine/Quiz.h"

#include <QAccessible>
#include <QtTest>

#include <utility>
#include <vector>

using fixture::Form1Fixture;

namespace {

struct Heard {
    QString sentence;
    QAccessible::AnnouncementPoliteness politeness;
};

// Everything announced while a test runs, through Qt's one update handler; whatever
// handler was there before still gets every event.
QList<Heard> heard;
QAccessible::UpdateHandler previousHandler = nullptr;

void listen(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Announcement) {
        const auto *announcement = static_cast<QAccessibleAnnouncementEvent *>(event);
        heard.append({announcement->message(), announcement->politeness()});
    }
    if (previousHandler)
        previousHandler(event);
}

// The questions posed, in turn: dots 2 and 3 twice (150 cm/s), then dots 0 and 1.
const QString DotsTwoThree = QStringLiteral("はじめの点の番号 2、おわりの点の番号 3");
const QString DotsZeroOne = QStringLiteral("はじめの点の番号 0、おわりの点の番号 1");
const QStringList RightFirst = {"1", "5", "0", "I"};

QString right(int question, int score)
{
    return QStringLiteral("第%1問の結果 ○、得点 %2").arg(question).arg(score);
}

QString wrong(int question, int answer)
{
    return QStringLiteral("第%1問の結果 ×、正解は %2").arg(question).arg(answer);
}

} // namespace

class TestAnnouncements : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void said_data();
    void said();

private:
    std::unique_ptr<Form1Fixture> fx;
};

void TestAnnouncements::init()
{
    heard.clear();
    previousHandler = QAccessible::installUpdateHandler(listen);
    fx = std::make_unique<Form1Fixture>();
    // The second question has the first one's dots, so it must still be said whole.
    std::vector<std::pair<int, int>> questions{{2, 3}, {2, 3}};
    questions.resize(engine::QuestionCount, {0, 1});
    fx->handIn(questions);
}

void TestAnnouncements::cleanup()
{
    fx.reset();
    QAccessible::installUpdateHandler(previousHandler);
}

void TestAnnouncements::said_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("sentences");

    QTest::addRow("the first question") << QStringList{} << QStringList{DotsTwoThree};
    QTest::addRow("Next without an answer, keys and typing say nothing")
        << QStringList{"N", "1", "5", "C", ".", "7:4", "5:9", "8:3"} << QStringList{DotsTwoThree};
    QTest::addRow("right: the mark and the score") << RightFirst << QStringList{DotsTwoThree, right(1, 10)};
    QTest::addRow("wrong: the mark and the correct answer")
        << QStringList{"9", "I"} << QStringList{DotsTwoThree, wrong(1, 150)};
    QTest::addRow("right after wrong")
        << QStringList{"9", "I", "C", "1", "5", "0", "I"}
        << QStringList{DotsTwoThree, wrong(1, 150), right(1, 10)};
    QTest::addRow("every Input is answered, right twice scoring twice")
        << QStringList{"9", "I", "I", "C", "1", "5", "0", "I", "I"}
        << QStringList{DotsTwoThree, wrong(1, 150), wrong(1, 150), right(1, 10), right(1, 20)};
    QTest::addRow("a new question with the same dots is said whole")
        << QStringList{"9", "I", "N", "1", "5", "0", "I"}
        << QStringList{DotsTwoThree, wrong(1, 150), DotsTwoThree, right(2, 10)};
    QTest::addRow("quit says nothing more") << QStringList{"9", "I", "Q", "I"}
                                            << QStringList{DotsTwoThree, wrong(1, 150)};

    // Every question answered right; Next after the tenth ends the drill, posing none.
    QStringList steps = RightFirst + QStringList{"N"} + RightFirst + QStringList{"N"};
    QStringList sentences{DotsTwoThree, right(1, 10), DotsTwoThree, right(2, 20)};
    for (int question = 3; question <= 10; ++question) {
        steps << "3" << "0" << "I" << "N";
        sentences << DotsZeroOne << right(question, 10 * question);
    }
    QTest::addRow("the end after question 10") << steps << sentences;
}

void TestAnnouncements::said()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, sentences);
    QVERIFY(fx->start());
    QTRY_COMPARE(fx->pump.pauses, fixture::PausesPerDrawing);
    fx->run(steps);

    QStringList said;
    for (const Heard &h : std::as_const(heard)) {
        said << h.sentence;
        QCOMPARE(h.politeness, QAccessible::AnnouncementPoliteness::Polite);
    }
    QCOMPARE(said, sentences);
}

QTEST_MAIN(TestAnnouncements)
#include "test_announcements.moc"
