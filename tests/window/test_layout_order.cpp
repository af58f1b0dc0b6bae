// SPDX-License-Identifier: GPL-3.0-or-later
// Which control lies in front where two overlap, and where the keyboard focus goes.
#include "LayoutFixture.h"
#include "window/Fonts.h"

#include <QApplication>
#include <QTest>

namespace {

// Where Form_Load puts the result rows, and where the tape drawing puts the dot-number
// and distance labels (DotX(i) = 7i^2 + 40).
void placeAsAtRunTime(const window::Controls &c)
{
    for (int i = 1; i <= 10; ++i) {
        c.Text1[i]->move(32 * i + 50, 450);
        c.Text2[i]->move(32 * i + 50, 477);
    }
    for (int i = 0; i <= 9; ++i)
        c.Label4[i]->move(7 * i * i + 40 - 2, 212);
    for (int j = 0; j <= 8; ++j)
        c.Label5[j]->move(7 * j * j + 40 + 5, 275 + 9 * j);
}

QString focusName()
{
    const QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

} // namespace

class TestLayoutOrder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::installFontSubstitutions(); }
    void stacking();
    void overlaps_data();
    void overlaps();
    void tabOrder();
    void clickFocus_data();
    void clickFocus();
};

// The full stacking order: every text box and button lies in front of every label.
void TestLayoutOrder::stacking()
{
    QStringList frontToBack{"Text8", "Text6", "Text5", "Text4", "Text3", "Command1"};
    for (int k = 0; k <= 11; ++k)
        frontToBack << element("Command2", k);
    frontToBack << "Command3" << "Text7" << "Command5";
    for (int i = 1; i <= 10; ++i)
        frontToBack << element("Text1", i);
    for (int i = 1; i <= 10; ++i)
        frontToBack << element("Text2", i);
    frontToBack << "Label8" << "Label7" << "Label2(1)";
    for (int j = 8; j >= 1; --j)
        frontToBack << element("Label5", j);
    frontToBack << "Label6";
    for (int i = 9; i >= 1; --i)
        frontToBack << element("Label4", i);
    frontToBack << "Label5(0)" << "Label4(0)" << "Label3" << "Label2(0)" << "Label1";

    const BuiltControls b;
    QStringList actual; // children are kept back to front
    for (QObject *child : b.form->children())
        if (child->isWidgetType())
            actual.prepend(child->objectName());
    QCOMPARE(actual, frontToBack);
}

// What is seen where controls overlap once the result rows and the tape labels stand
// where the program puts them at run time.
void TestLayoutOrder::overlaps_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("seen");

    for (int i = 1; i <= 9; ++i) {
        const int nextLeft = 32 * (i + 1) + 50; // element i covers its left 9 pixels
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
    QTest::addRow("Label4(1)-over-Label4(0)") << QPoint(50, 220) << "Label4(1)";
    QTest::addRow("Label5(1)-over-Label5(0)") << QPoint(60, 288) << "Label5(1)";
    QTest::addRow("Label5(2)-over-Label5(1)") << QPoint(80, 296) << "Label5(2)";
    QTest::addRow("Text6-bottom-edge") << QPoint(10, 572) << "Text6";
}

void TestLayoutOrder::overlaps()
{
    QFETCH(QPoint, point);
    QFETCH(QString, seen);
    const BuiltControls b;
    placeAsAtRunTime(b.c);
    QCOMPARE(b.nameAt(point), seen);
}

void TestLayoutOrder::tabOrder()
{
    QStringList order{"Command5", "Text7", "Command3"};
    for (int k = 11; k >= 0; --k)
        order << element("Command2", k);
    order << "Command1" << "Text3" << "Text4" << "Text5" << "Text6" << "Text8";

    const BuiltControls b;
    QCOMPARE(b.form->focusWidget(), b.c.Command5); // where the focus goes when first shown
    b.form->show();
    QVERIFY(QTest::qWaitForWindowActive(b.form.get()));
    QCOMPARE(focusName(), QStringLiteral("Command5"));

    const auto walk = [&](Qt::Key key) {
        QStringList seen;
        for (qsizetype n = 0; n < order.size(); ++n) {
            seen << focusName();
            QWidget *focused = QApplication::focusWidget(); // as a real key press goes
            QTest::keyClick(focused ? focused : b.form.get(), key);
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
    const BuiltControls b;
    b.form->show();
    QVERIFY(QTest::qWaitForWindowActive(b.form.get()));
    QTest::mouseClick(b.named(clicked), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(focusName(), focus);
}

QTEST_MAIN(TestLayoutOrder)
#include "test_layout_order.moc"
