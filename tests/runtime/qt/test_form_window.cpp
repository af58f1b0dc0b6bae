// SPDX-License-Identifier: GPL-3.0-or-later
// The widget window around the program's Form1: loaded before it shows, activated once
// from the main loop, the focus on Next, its black ground, each key's caption wired to
// its element, and closing the window as the end of the program. The handlers themselves are the
// program's, tested on stand-in controls.
#include "WindowFixture.h"

#include <QApplication>
#include <QMetaObject>
#include <QtTest>

using fixture::PausesPerDrawing;
using fixture::WindowFixture;

namespace {

// Returns once every event queued before it has been handled: a second activation, had
// one been raised, would have posed its question by then.
bool settled(QObject *context)
{
    bool reached = false;
    QMetaObject::invokeMethod(context, [&reached] { reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; });
}

} // namespace

class TestFormWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedBeforeShown();
    void activatedFromTheMainLoop();
    void ground();
    void keypadCaptionsWired();
    void endDuringTheFirstDrawing_data();
    void endDuringTheFirstDrawing();
    void closingEnds();
    void activationCountsOnce();
};

void TestFormWindow::initTestCase()
{
    // Closing the window here must stay a recorded end, never a real quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Form_Load has run when the constructor returns, on the widgets themselves; nothing is
// drawn or picked until the window is shown.
void TestFormWindow::loadedBeforeShown()
{
    WindowFixture f;
    f.handIn({{1, 2}});
    f.create();

    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(f.c().Text1[i]->text(), QString::number(i));
        QCOMPARE(f.c().Text1[i]->pos(), QPoint(32 * i + 50, 450));
    }
    QCOMPARE(f.c().Text8->text(), QStringLiteral("0"));
    QCOMPARE(f.posed(), 0);
    QCOMPARE(f.pump.pauses, 0);
    QVERIFY(!f.c().Label8->isVisibleTo(f.form.get()));
}

// The first question is posed from the main loop once the window is up, not inside
// show(), and the focus is on Next.
void TestFormWindow::activatedFromTheMainLoop()
{
    WindowFixture f;
    f.handIn({{1, 2}});
    f.create();
    f.form->show();
    QCOMPARE(f.posed(), 0);
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTRY_COMPARE(f.pump.pauses, PausesPerDrawing);

    QCOMPARE(f.posed(), 1);
    QCOMPARE(f.question(), QStringLiteral("1-2"));
    QCOMPARE(f.dotsShown(), 10);
    QCOMPARE(QApplication::focusWidget(), f.c().Command5);
}

// The window's ground is black wherever neither the picture nor a shown control
// covers it, also around the controls' corners.
void TestFormWindow::ground()
{
    WindowFixture f;
    f.handIn({{1, 2}});
    QVERIFY(f.start());
    const QImage picture = f.form->picture();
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

// Each keypad button does what its caption shows: found by caption as a user finds it,
// the digits and the point append to the entry and the clear key empties it.
void TestFormWindow::keypadCaptionsWired()
{
    WindowFixture f;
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
    QCOMPARE(f.c().Text7->text(), QString());
}

void TestFormWindow::endDuringTheFirstDrawing_data()
{
    QTest::addColumn<bool>("byClosing");
    QTest::addRow("quit") << false;
    QTest::addRow("close") << true;
}

// Quit, or closing the window, in the third pause of the drawing the main loop runs:
// the drawing goes no further, and a closed window is gone.
void TestFormWindow::endDuringTheFirstDrawing()
{
    QFETCH(bool, byClosing);
    WindowFixture f;
    f.handIn({{1, 2}});
    f.pump.inPause(3, [&] {
        if (byClosing)
            f.form->close();
        else
            f.quit();
    });
    QVERIFY(f.start());
    QVERIFY(settled(f.form.get()));

    QCOMPARE(f.end.calls, 1);
    QCOMPARE(f.pump.pauses, 3);
    QCOMPARE(f.dotsShown(), 3);
    QCOMPARE(f.form->isVisible(), !byClosing);
}

void TestFormWindow::closingEnds()
{
    WindowFixture f;
    f.handIn({{1, 2}});
    QVERIFY(f.start());
    QVERIFY(f.form->close());
    QCOMPARE(f.end.calls, 1);
    QCOMPARE(f.pump.pauses, PausesPerDrawing);
}

// Activated once more, deactivated, minimised and restored, hidden and shown: the
// first question stays the only one posed.
void TestFormWindow::activationCountsOnce()
{
    WindowFixture f;
    f.handIn({{1, 2}, {2, 4}});
    QVERIFY(f.start());
    QTRY_COMPARE(f.pump.pauses, PausesPerDrawing);

    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(f.form.get(), &deactivate);
    QCoreApplication::sendEvent(f.form.get(), &activate);
    QVERIFY(settled(f.form.get()));
    f.form->showMinimized();
    QVERIFY(settled(f.form.get()));
    f.form->showNormal();
    f.form->activateWindow();
    QVERIFY(settled(f.form.get()));
    f.form->hide();
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    QVERIFY(settled(f.form.get()));

    QCOMPARE(f.posed(), 1);
    QCOMPARE(f.pump.pauses, PausesPerDrawing);
    QCOMPARE(f.question(), QStringLiteral("1-2"));
    QCOMPARE(f.dotsShown(), 10);
}

QTEST_MAIN(TestFormWindow)
#include "test_form_window.moc"
