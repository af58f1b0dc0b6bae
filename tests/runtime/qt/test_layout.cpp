// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window as built: the look and behaviour of each kind of
// control, the texts a user reads in their order, the keypad's arrangement, and
// captions that fit and keep all their lines.
#include "LayoutFixture.h"
#include "runtime/qt/Fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <limits>

namespace {

const QString Proportional = QStringLiteral("IPAPGothic");
const QString Fixed = QStringLiteral("IPAGothic");
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor DarkBlue(0, 0, 192);

bool named(const QWidget *w, const char *name) { return w->objectName() == QLatin1String(name); }
bool inArray(const QWidget *w, const char *array)
{
    return w->objectName().startsWith(QLatin1String(array) + QLatin1Char('('));
}

template <typename Control>
QList<Control *> all(const BuiltControls &b)
{
    return b.form->findChildren<Control *>(Qt::FindDirectChildrenOnly);
}

// Top to bottom, and left to right where two share a top.
void sortAsRead(QList<QWidget *> &controls)
{
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
}

QString captionOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QPushButton *>(w))
        return button->text();
    return qobject_cast<const QLineEdit *>(w)->text();
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { widgets::resolveFaces(); }
    void window();
    void kindsByName();
    void labels();
    void textBoxes();
    void buttons();
    void faces();
    void emptyCellWithoutFace();
    void readingOrder();
    void keypad();
    void buttonCaptionsFit();
    void captionLines_data();
    void captionLines();
    void elementOutOfRange_data();
    void elementOutOfRange();
    void programsNames();
};

// The form keeps the platform's palette and font, which its text boxes and buttons
// inherit; its title, size and the controls' places are those of the loaded window,
// checked in test_layout_order, its black ground in test_form_window. The icon comes in the
// two sizes desktops show.
void TestLayout::window()
{
    const BuiltControls b;
    QVERIFY(!b.form->testAttribute(Qt::WA_SetPalette));
    QVERIFY(!b.form->testAttribute(Qt::WA_SetFont));
    const QList<QSize> sizes = widgets::programIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

// LabelN is a label, TextN a text box and CommandN a button, each a child of the form,
// and nothing else is on it.
void TestLayout::kindsByName()
{
    const BuiltControls b;
    for (QWidget *w : b.form->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        QCOMPARE(w->parentWidget(), b.form.get());
        const bool kindMatches = name.startsWith(QLatin1String("Label")) ? qobject_cast<QLabel *>(w) != nullptr
            : name.startsWith(QLatin1String("Text"))                     ? qobject_cast<QLineEdit *>(w) != nullptr
            : name.startsWith(QLatin1String("Command"))                  ? qobject_cast<QPushButton *>(w) != nullptr
                                                                         : false;
        QVERIFY2(kindMatches, qPrintable(name));
    }
    QCOMPARE(all<QLabel>(b).size(), 5 + 2 + 10 + 9);
    QCOMPARE(all<QLineEdit>(b).size(), 6 + 10 + 10);
    QCOMPARE(all<QPushButton>(b).size(), 3 + 12);
}

// Plain text from the top left, wrapped, never focused, on a filled ground that looks
// the same in an inactive window: white on black, but for the heading (yellow on dark
// blue, framed) and the reveal (yellow, hidden until a wrong answer).
void TestLayout::labels()
{
    const BuiltControls b;
    for (QLabel *l : all<QLabel>(b)) {
        const QString name = l->objectName();
        const bool heading = named(l, "Label1");
        const bool reveal = named(l, "Label8");
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY2(l->wordWrap(), qPrintable(name));
        QCOMPARE(l->focusPolicy(), Qt::NoFocus);
        QVERIFY2(l->autoFillBackground(), qPrintable(name));
        QVERIFY2(l->isEnabled(), qPrintable(name));
        QVERIFY2(l->isHidden() == reveal, qPrintable(name));
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(l->palette().color(group, QPalette::WindowText), heading || reveal ? Yellow : White);
            QCOMPARE(l->palette().color(group, QPalette::Window), heading ? DarkBlue : Black);
        }
        QCOMPARE(l->frameShape(), heading ? QFrame::Box : QFrame::NoFrame);
        QCOMPARE(l->frameWidth(), heading ? 1 : 0);
    }
}

// Boxes take any length of text and keep the platform's look. The result rows are shown
// but never typed into; numbers stand to the right, the score and the rows centred.
void TestLayout::textBoxes()
{
    const BuiltControls b;
    for (QLineEdit *t : all<QLineEdit>(b)) {
        const QString name = t->objectName();
        const bool row = inArray(t, "Text1") || inArray(t, "Text2");
        QCOMPARE(t->maxLength(), std::numeric_limits<int>::max());
        QVERIFY2(t->isEnabled() != row, qPrintable(name));
        QVERIFY2(!t->isHidden(), qPrintable(name));
        QCOMPARE(t->palette().color(QPalette::Window), QApplication::palette(t).color(QPalette::Window));
        // Disabled cells show greyed text, not the colour of an enabled box.
        QVERIFY(t->palette().color(QPalette::Disabled, QPalette::Text)
                != t->palette().color(QPalette::Active, QPalette::Text));

        const Qt::Alignment expected = row || named(t, "Text8") ? Qt::AlignHCenter
            : named(t, "Text6")                                  ? Qt::AlignLeft
                                                                 : Qt::AlignRight;
        QVERIFY2((t->alignment() & Qt::AlignHorizontal_Mask) == expected, qPrintable(name));
        QVERIFY2(t->text().isEmpty() || named(t, "Text6"), qPrintable(name)); // the credit line
    }
}

// Bold captions in the platform's colours.
void TestLayout::buttons()
{
    const BuiltControls b;
    for (QPushButton *p : all<QPushButton>(b)) {
        const QString name = p->objectName();
        const QPalette platform = QApplication::palette(p);
        QVERIFY2(p->font().bold(), qPrintable(name));
        QVERIFY2(p->isEnabled() && !p->isHidden(), qPrintable(name));
        QCOMPARE(p->palette().color(QPalette::Window), platform.color(QPalette::Window));
        QCOMPARE(p->palette().color(QPalette::Button), platform.color(QPalette::Button));
    }
}

// Every control names the proportional face as installed, but for the distances,
// which show in the window's own font, and the result cells, whose marks line up in
// the fixed face: a cell gets it with its first mark, and has the window's font until
// then.
void TestLayout::faces()
{
    const BuiltControls b;
    for (QWidget *w : b.form->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        const QFont font = w->font();
        if (inArray(w, "Label5") || inArray(w, "Text2")) {
            QVERIFY2(!w->testAttribute(Qt::WA_SetFont), qPrintable(name));
            QCOMPARE(font, b.form->font());
        } else {
            QCOMPARE(font.family(), Proportional);
        }
    }
    widgets::showMark(b.c, 3, QStringLiteral("×"));
    QCOMPARE(b.c.Text2[3]->text(), QStringLiteral("×"));
    QCOMPARE(b.c.Text2[3]->font().family(), Fixed);
    QCOMPARE(b.c.Text2[3]->font().pixelSize(), 21);
    QVERIFY(b.c.Text2[3]->font().bold());
    QVERIFY(!b.c.Text2[4]->testAttribute(Qt::WA_SetFont));
}

// An empty result cell looks the same in the window's font as in the fixed face, so
// the face can wait for the first mark.
void TestLayout::emptyCellWithoutFace()
{
    const BuiltControls b;
    QLineEdit *cell = b.c.Text2[1];
    const QImage before = cell->grab().toImage();
    widgets::showMark(b.c, 1, QString());
    QVERIFY(cell->testAttribute(Qt::WA_SetFont));
    QCOMPARE(cell->grab().toImage(), before);
}

// Every text on the window as a user reads it, top to bottom and left to right: the
// heading, the instructions beside it and Quit, the question, the score caption, the
// unit, Input and Next under the keypad, and the credit line. The keypad is read below.
void TestLayout::readingOrder()
{
    const BuiltControls b;
    QList<QWidget *> controls = b.form->findChildren<QWidget *>();
    sortAsRead(controls);
    QStringList read;
    for (const QWidget *w : controls) {
        if (!w->isHidden() && !inArray(w, "Command2") && !captionOf(w).isEmpty())
            read << captionOf(w);
    }
    const QStringList expected{
        QStringLiteral("速さの求め方の練習"),
        QStringLiteral("赤の点が記録タイマーの打点です。記録タイマーは１秒間に６０個の点を打ちます。"),
        QStringLiteral("終　了"),
        QStringLiteral("点０がスタートです。点と点の間は１／６０秒です。"),
        QStringLiteral("番目と　　　番目の間の平均の速さを求めなさい。"),
        QStringLiteral("得点　　　　　　点"),
        QStringLiteral("ｃｍ／秒"),
        QStringLiteral("入　　力"),
        QStringLiteral("次"),
        QStringLiteral("Quorvale　Ystrem(2001.5)"),
    };
    QCOMPARE(read, expected);
}

// Twelve keys of one size in four rows of three, as on a calculator; neighbours share
// their border line. The entry box above, the keys and Input below form one column.
void TestLayout::keypad()
{
    const BuiltControls b;
    QList<QWidget *> keys;
    for (QPushButton *key : b.c.Command2)
        keys << key;
    sortAsRead(keys);
    QCOMPARE(keys.size(), 12);
    const QStringList rows{QStringLiteral("７８９"), QStringLiteral("４５６"),
                           QStringLiteral("１２３"), QStringLiteral("０・クリア")};
    constexpr int Columns = 3;
    constexpr int SharedBorder = 1;
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const QWidget *key = keys[k];
        const qsizetype row = k / Columns;
        const qsizetype column = k % Columns;
        QCOMPARE(key->size(), keys.front()->size());
        if (column > 0) {
            QCOMPARE(key->y(), keys[k - 1]->y());
            QCOMPARE(key->x(), keys[k - 1]->geometry().right() + 1 - SharedBorder);
        }
        if (row > 0) {
            QCOMPARE(key->x(), keys[k - Columns]->x());
            QCOMPARE(key->y(), keys[k - Columns]->geometry().bottom() + 1 - SharedBorder);
        }
    }
    QStringList read;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QString captions;
        for (qsizetype column = 0; column < Columns; ++column)
            captions += captionOf(keys.at(row * Columns + column));
        read << captions;
    }
    QCOMPARE(read, rows);

    const QRect pad = keys.front()->geometry() | keys.back()->geometry();
    for (const QWidget *w : {static_cast<QWidget *>(b.c.Text7), static_cast<QWidget *>(b.c.Command3)}) {
        QCOMPARE(w->x(), pad.left());
        QCOMPARE(w->geometry().right(), pad.right());
    }
    QCOMPARE(b.c.Text7->geometry().bottom() + 1 - SharedBorder, pad.top());
    QCOMPARE(b.c.Command3->y(), pad.bottom() + 1 - SharedBorder);
}

// A button's caption is never cut: it fits its button in both directions.
void TestLayout::buttonCaptionsFit()
{
    const BuiltControls b;
    for (QPushButton *p : all<QPushButton>(b)) {
        const QFontMetrics metrics(p->font());
        QVERIFY2(metrics.horizontalAdvance(p->text()) < p->width(), qPrintable(p->objectName()));
        QVERIFY2(metrics.height() < p->height(), qPrintable(p->objectName()));
    }
}

namespace {

// Rows holding any pixel other than the label's background.
QList<bool> inkRows(QLabel *label)
{
    const QImage image = label->grab().toImage();
    const QRgb ground = label->palette().color(QPalette::Window).rgb();
    const int inside = label->frameWidth();
    QList<bool> rows;
    for (int y = inside; y < image.height() - inside; ++y) {
        bool ink = false;
        for (int x = inside; x < image.width() - inside && !ink; ++x)
            ink = image.pixel(x, y) != ground;
        rows << ink;
    }
    return rows;
}

int lineCount(const QList<bool> &inkRows)
{
    int bands = 0;
    for (qsizetype y = 0; y < inkRows.size(); ++y)
        bands += inkRows[y] && (y == 0 || !inkRows[y - 1]);
    return bands;
}

} // namespace

// A caption shows every line it has: drawn in its own label and in a taller one it has
// the same, expected number of lines. (The stand-in face's lines are a pixel taller than
// the design's, so the last pixel row of a second line may be cut; the line still shows.)
void TestLayout::captionLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addRow("Label1") << 1;
    QTest::addRow("Label2(0)") << 2;
    QTest::addRow("Label2(1)") << 1;
    QTest::addRow("Label3") << 1;
    QTest::addRow("Label6") << 1;
}

void TestLayout::captionLines()
{
    QFETCH(int, lines);
    const BuiltControls b;
    auto *label = qobject_cast<QLabel *>(b.named(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(label);
    QCOMPARE(lineCount(inkRows(label)), lines);
    label->resize(label->width(), label->height() + 3 * label->fontMetrics().lineSpacing());
    QCOMPARE(lineCount(inkRows(label)), lines);
}

// An element number outside its array stops the program in every build, release ones
// too, and says which element was asked for. Checked in a child run of this test.
void TestLayout::elementOutOfRange_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("message");
    QTest::addRow("result-cell-11") << "Text2" << 11 << "Text2(11) does not exist: its elements are 1 to 10";
    QTest::addRow("key-minus-1") << "Command2" << -1 << "Command2(-1) does not exist: its elements are 0 to 11";
}

void TestLayout::elementOutOfRange()
{
    QFETCH(QString, array);
    QFETCH(int, element);
    QFETCH(QString, message);
    static const char *const ChildVariable = "TAPEDRILL_REACH_ELEMENT";

    if (qEnvironmentVariableIsSet(ChildVariable)) {
        QWidget form;
        const widgets::Controls c = widgets::buildControls(form);
        const int asked = qEnvironmentVariableIntValue(ChildVariable);
        const QWidget *reached = array == QLatin1String("Text2") ? static_cast<QWidget *>(c.Text2[asked])
                                                                : c.Command2[asked];
        QFAIL(qPrintable(QStringLiteral("reached %1").arg(reached ? reached->objectName() : "nothing")));
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildVariable), QString::number(element));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("elementOutOfRange:") + QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(60'000));
    const QString output = QString::fromUtf8(child.readAllStandardError() + child.readAllStandardOutput());
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(output));
    QVERIFY2(output.contains(message), qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("reached")), qPrintable(output));
}

// Every control the program names is the widget of that name, of the kind the program
// takes it for.
void TestLayout::programsNames()
{
    const BuiltControls b;
    for (const window::ControlId id : window::allControls()) {
        const QWidget *w = widgets::widgetOf(b.c, id);
        const QString name = QString::fromStdString(window::objectName(id));
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->objectName(), name);
        switch (window::kindOf(id.name)) {
        case window::ControlKind::Label: QVERIFY2(qobject_cast<const QLabel *>(w), qPrintable(name)); break;
        case window::ControlKind::TextBox: QVERIFY2(qobject_cast<const QLineEdit *>(w), qPrintable(name)); break;
        case window::ControlKind::Button: QVERIFY2(qobject_cast<const QPushButton *>(w), qPrintable(name)); break;
        }
    }
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
