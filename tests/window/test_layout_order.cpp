// SPDX-License-Identifier: GPL-3.0-or-later
// Which control a user sees where two overlap, and where the keyboard focus goes, on
// the shown window with its first question drawn: the result rows and the tape's
// labels stand where the program puts them.
#include "Form1Fixture.h"
#include "window/Fonts.h"

#include <QApplication>
#include <QTest>
#include <memory>

using fixture::Form1Fixture;

namespace {

QString focusName()
{
    const QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

QString element(const char *array, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
}

} // namespace

class TestLayoutOrder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::installFontSubstitutions(); }
    void init();
    void cleanup() { f.reset(); }
    void boxesAndButtonsInFrontOfLabels();
    void overlaps_data();
    void overlaps();
    void tabOrder();
    void clickFocus_data();
    void clickFocus();

private:
    QString seenAt(QPoint p) const
    {
        const QWidget *w = f->form->childAt(p);
        return w ? w->objectName() : QString();
    }

    std::unique_ptr<Form1Fixture> f;
};

void TestLayoutOrder::init()
{
    f = std::make_unique<Form1Fixture>();
    f->random.pose(1, 1);
    QVERIFY(f->start());
    QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
}

// Wherever a text box or a button overlaps a label, the box or button is what shows.
void TestLayoutOrder::boxesAndButtonsInFrontOfLabels()
{
    QStringList overlapped;
    for (const QLabel *label : f->form->findChildren<QLabel *>()) {
        if (label->isHidden())
            continue;
        for (const QWidget *control : f->form->findChildren<QWidget *>()) {
            if (qobject_cast<const QLabel *>(control))
                continue;
            const QRect shared = label->geometry() & control->geometry();
            if (shared.isEmpty())
                continue;
            overlapped << control->objectName() + QLatin1Char('/') + label->objectName();
            const QWidget *seen = f->form->childAt(shared.center());
            QVERIFY2(seen && !qobject_cast<const QLabel *>(seen),
                     qPrintable(overlapped.last() + QStringLiteral(": ") + seenAt(shared.center())));
        }
    }
    QVERIFY(!overlapped.isEmpty());
}

// What is seen where controls overlap.
void TestLayoutOrder::overlaps_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("seen");

    // The result rows: cell i at left 32 * i + 50, 41 wide, covers the left 9 pixels of
    // cell i + 1.
    for (int i = 1; i <= 9; ++i) {
        const int nextLeft = 32 * (i + 1) + 50;
        QTest::addRow("Text1(%d)-covers-next", i)
            << QPoint(nextLeft + 8, 460) << element("Text1", i);
        QTest::addRow("Text1(%d)-uncovered", i + 1)
            << QPoint(nextLeft + 9, 460) << element("Text1", i + 1);
        QTest::addRow("Text2(%d)-covers-next", i)
            << QPoint(nextLeft, 500) << element("Text2", i);
    }
    QTest::addRow("Text1-covers-Text2-top") << QPoint(100, 482) << "Text1(1)";
    QTest::addRow("Text2-below-Text1") << QPoint(100, 483) << "Text2(1)";
    QTest::addRow("Text3-over-Label6") << QPoint(64, 80) << "Text3";
    QTest::addRow("Text4-over-Label6") << QPoint(120, 80) << "Text4";
    QTest::addRow("Text8-over-Label7") << QPoint(700, 100) << "Text8";
    QTest::addRow("Label7-beside-Text8") << QPoint(620, 100) << "Label7";
    QTest::addRow("keys-7-8-shared-column") << QPoint(624, 420) << "Command2(7)";
    QTest::addRow("keys-8-9-shared-column") << QPoint(672, 420) << "Command2(8)";
    QTest::addRow("keys-7-4-shared-row") << QPoint(590, 440) << "Command2(4)";
    QTest::addRow("keys-11-10-shared-column") << QPoint(672, 510) << "Command2(10)";
    QTest::addRow("keys-0-11-shared-column") << QPoint(624, 510) << "Command2(0)";
    QTest::addRow("key-7-over-Text7") << QPoint(590, 408) << "Command2(7)";
    QTest::addRow("key-0-over-Command3") << QPoint(590, 536) << "Command2(0)";
    QTest::addRow("Label2-lines-shared-row") << QPoint(400, 40) << "Label2(1)";
    // The tape's labels: dot numbers below the dots, distances stepping down.
    QTest::addRow("Label4(1)-over-Label4(0)") << QPoint(50, 220) << "Label4(1)";
    QTest::addRow("Label5(1)-over-Label5(0)") << QPoint(60, 288) << "Label5(1)";
    QTest::addRow("Label5(2)-over-Label5(1)") << QPoint(80, 296) << "Label5(2)";
    QTest::addRow("Text6-bottom-edge") << QPoint(10, 572) << "Text6";
}

void TestLayoutOrder::overlaps()
{
    QFETCH(QPoint, point);
    QFETCH(QString, seen);
    QCOMPARE(seenAt(point), seen);
}

// Tab from Next through the entry, Input and the keypad from the point key down to 0,
// then Quit and the boxes above, round to Next again; Shift+Tab the other way.
void TestLayoutOrder::tabOrder()
{
    const QStringList order{
        "Command5", "Text7", "Command3",
        "Command2(11)", "Command2(10)", "Command2(9)", "Command2(8)", "Command2(7)", "Command2(6)",
        "Command2(5)", "Command2(4)", "Command2(3)", "Command2(2)", "Command2(1)", "Command2(0)",
        "Command1", "Text3", "Text4", "Text5", "Text6", "Text8",
    };
    QCOMPARE(focusName(), QStringLiteral("Command5")); // where the focus is when first shown

    const auto walk = [&](Qt::Key key) {
        QStringList seen;
        for (qsizetype n = 0; n < order.size(); ++n) {
            seen << focusName();
            QWidget *focused = QApplication::focusWidget(); // as a real key press goes
            QTest::keyClick(focused ? focused : f->form.get(), key);
        }
        seen << focusName(); // back at the start
        return seen;
    };
    QCOMPARE(walk(Qt::Key_Tab), order + QStringList{"Command5"});
    QStringList backwards(order.rbegin(), order.rend());
    backwards.prepend("Command5");
    QCOMPARE(walk(Qt::Key_Backtab), backwards);
}

// A click focuses text boxes and buttons; labels and the disabled rows never take it.
void TestLayoutOrder::clickFocus_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("focus");
    QTest::addRow("text-box") << "Text6" << "Text6";
    QTest::addRow("button") << "Command2(3)" << "Command2(3)";
    QTest::addRow("label") << "Label6" << "Command5";
    QTest::addRow("question-cell") << "Text1(4)" << "Command5";
    QTest::addRow("result-cell") << "Text2(10)" << "Command5";
}

void TestLayoutOrder::clickFocus()
{
    QFETCH(QString, clicked);
    QFETCH(QString, focus);
    QWidget *target = f->form->findChild<QWidget *>(clicked);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(focusName(), focus);
}

QTEST_MAIN(TestLayoutOrder)
#include "test_layout_order.moc"
