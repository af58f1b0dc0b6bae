// SPDX-License-Identifier: GPL-3.0-or-later
// The widget window carries what the program says of its own accord (which sentences,
// and when, is the program's test) to screen readers as Qt's announcement events,
// politely, as Qt carries them to AT-SPI, UI Automation and the page. Built where Qt
// has those events (6.8 and later).
#include "WindowFixture.h"

#include <QAccessible>
#include <QtTest>

#include <utility>
#include <vector>

using fixture::WindowFixture;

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

} // namespace

class TestAnnouncementEvents : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saidPolitely();

private:
    std::unique_ptr<WindowFixture> fx;
};

void TestAnnouncementEvents::init()
{
    heard.clear();
    previousHandler = QAccessible::installUpdateHandler(listen);
    fx = std::make_unique<WindowFixture>();
    fx->handIn({{2, 3}, {0, 1}});
}

void TestAnnouncementEvents::cleanup()
{
    fx.reset();
    QAccessible::installUpdateHandler(previousHandler);
}

// A question, a wrong mark with the correct answer, a right one with the score, and
// the next question, each once, from the window itself.
void TestAnnouncementEvents::saidPolitely()
{
    QVERIFY(fx->start());
    QTRY_COMPARE(fx->pump.pauses, fixture::PausesPerDrawing);
    fx->run({"9", "I", "C", "1", "5", "0", "I", "N"});

    QStringList said;
    for (const Heard &h : std::as_const(heard)) {
        said << h.sentence;
        QCOMPARE(h.politeness, QAccessible::AnnouncementPoliteness::Polite);
    }
    QCOMPARE(said, (QStringList{QStringLiteral("はじめの点の番号 2、おわりの点の番号 3"),
                                QStringLiteral("第1問の結果 ×、正解は 150"),
                                QStringLiteral("第1問の結果 ○、得点 10"),
                                QStringLiteral("はじめの点の番号 0、おわりの点の番号 1")}));
}

QTEST_MAIN(TestAnnouncementEvents)
#include "test_announcements.moc"
