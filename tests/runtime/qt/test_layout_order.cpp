// SPDX-License-Identifier: GPL-3.0-or-later
// The layout as designed, on the shown window with its first question drawn: the
// title, the size and where each control stands, which control a user sees where two
// overlap, and where the keyboard focus goes. The designed places are written here
// alone; every other check takes them from the window (window-facts.json).
#include "WindowFixture.h"
#include "runtime/qt/Fonts.h"

#include <QApplication>
#include <QTest>
#include <memory>

using fixture::WindowFixture;

namespace {

const char *const DesignedTitle = "Tessuriの練習問題";
const QSize DesignedClientSize(792, 573);

QString element(const char *array, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
}

struct Place {
    QString name;
    QRect rect;
};

// Every control but the tape's labels, which the drawing places.
QList<Place> designedPlaces()
{
    QList<Place> places{
        {"Label1", {8, 8, 305, 41}},
        {"Label2(0)", {320, 8, 345, 33}},
        {"Label2(1)", {320, 40, 345, 17}},
        {"Command1", {688, 8, 97, 33}},
        {"Text3", {32, 68, 33, 25}},
        {"Label6", {64, 72, 377, 17}},
        {"Text4", {112, 68, 33, 25}},
        {"Text8", {664, 80, 89, 33}},
        {"Label7", {608, 88, 169, 25}},
        {"Text5", {272, 104, 65, 25}},
        {"Label3", {344, 112, 65, 25}},
        {"Label8", {424, 104, 169, 25}},
        {"Text7", {576, 376, 145, 33}},
        {"Command2(7)", {576, 408, 49, 33}},
        {"Command2(8)", {624, 408, 49, 33}},
        {"Command2(9)", {672, 408, 49, 33}},
        {"Command2(4)", {576, 440, 49, 33}},
        {"Command2(5)", {624, 440, 49, 33}},
        {"Command2(6)", {672, 440, 49, 33}},
        {"Command2(1)", {576, 472, 49, 33}},
        {"Command2(2)", {624, 472, 49, 33}},
        {"Command2(3)", {672, 472, 49, 33}},
        {"Command2(0)", {576, 504, 49, 33}},
        {"Command2(11)", {624, 504, 49, 33}},
        {"Command2(10)", {672, 504, 49, 33}},
        {"Command3", {576, 536, 145, 33}},
        {"Command5", {728, 536, 57, 33}},
        {"Text6", {0, 560, 185, 18}},
    };
    // The result rows under the tape: cell i at left 32 i + 50, 41 wide, so that each
    // covers the left 9 pixels of the next.
    for (int i = 1; i <= 10; ++i) {
        places.append({element("Text1", i), {32 * i + 50, 450, 41, 33}});
        places.append({element("Text2", i), {32 * i + 50, 477, 41, 33}});
    }
    return places;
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
    void initTestCase() { widgets::resolveFaces(); }
    void init();
    void cleanup() { f.reset(); }
    void titleAndSize();
    void places_data();
    void places();
    void everyControlPlaced();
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

    std::unique_ptr<WindowFixture> f;
};

void TestLayoutOrder::init()
{
    f = std::make_unique<WindowFixture>();
    f->handIn({{1, 2}});
    QVERIFY(f->start());
    QVERIFY(QTest::qWaitForWindowActive(f->form.get()));
}

void TestLayoutOrder::titleAndSize()
{
    QCOMPARE(f->form->windowTitle(), QString::fromUtf8(DesignedTitle));
    QCOMPARE(f->form->size(), DesignedClientSize);
}

void TestLayoutOrder::places_data()
{
    QTest::addColumn<QRect>("place");
    for (const Place &p : designedPlaces())
        QTest::addRow("%s", qPrintable(p.name)) << p.rect;
}

void TestLayoutOrder::places()
{
    QFETCH(QRect, place);
    const QWidget *control = f->form->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
}

// A control added or renamed gets its designed place above.
void TestLayoutOrder::everyControlPlaced()
{
    QStringList designed;
    for (const Place &p : designedPlaces())
        designed << p.name;
    for (const QWidget *w : f->form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = w->objectName();
        const bool tapeLabel = name.startsWith(QLatin1String("Label4(")) || name.startsWith(QLatin1String("Label5("));
        QVERIFY2(tapeLabel || designed.contains(name), qPrintable(name));
    }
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

// Where two controls overlap, the one in front is what shows, on their shared area:
// the result rows each in front of the next and the question numbers in front of the
// results, the boxes in the question and the score captions' gaps, the keys' shared
// borders, and the tape's labels, each in front of its left neighbour.
void TestLayoutOrder::overlaps_data()
{
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("behind");
    const auto row = [](const QString &front, const QString &behind) {
        QTest::addRow("%s-over-%s", qPrintable(front), qPrintable(behind)) << front << behind;
    };
    for (int i = 1; i <= 9; ++i) {
        row(element("Text1", i), element("Text1", i + 1));
        row(element("Text2", i), element("Text2", i + 1));
    }
    row("Text1(1)", "Text2(1)");
    row("Text3", "Label6");
    row("Text4", "Label6");
    row("Text8", "Label7");
    row("Command2(7)", "Command2(8)");
    row("Command2(8)", "Command2(9)");
    row("Command2(4)", "Command2(7)");
    row("Command2(10)", "Command2(11)");
    row("Command2(0)", "Command2(11)");
    row("Command2(7)", "Text7");
    row("Command2(0)", "Command3");
    row("Label2(1)", "Label2(0)");
    row("Label4(1)", "Label4(0)");
    row("Label5(1)", "Label5(0)");
    row("Label5(2)", "Label5(1)");
}

void TestLayoutOrder::overlaps()
{
    QFETCH(QString, front);
    QFETCH(QString, behind);
    const QWidget *a = f->form->findChild<QWidget *>(front);
    const QWidget *b = f->form->findChild<QWidget *>(behind);
    QVERIFY(a && b);
    const QRect shared = a->geometry() & b->geometry();
    QVERIFY(!shared.isEmpty());
    QCOMPARE(seenAt(shared.center()), front);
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
