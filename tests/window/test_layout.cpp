// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window as created: kind, place, texts, fonts, colours,
// states, and captions that keep all their lines.
#include "LayoutFixture.h"
#include "window/Fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QTest>
#include <limits>

namespace {

// Selects the widget class a row's control is cast to in controls(), and with it the checks made
// on it.
enum class Kind { Label, TextBox, Button };

// These are the families the fonts must resolve to, not the ones asked for, so the checks need
// both installed.
const QString Proportional = QStringLiteral("IPAPGothic");
const QString Fixed = QStringLiteral("IPAGothic");
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor DarkBlue(0, 0, 192);

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any row, so the substitutions are in place when the first control is built
    // and its family resolved. The child run of elementOutOfRange() passes through here too.
    void initTestCase() { window::installFontSubstitutions(); }
    void controls_data();
    void controls();
    void window();
    void captionLines_data();
    void captionLines();
    void elementOutOfRange_data();
    void elementOutOfRange();
};

// Each row's tag is the object name of its control: controls() finds the widget by the tag, so a
// tag cannot be a free description. The helpers below stream the values in column order, converted
// to the column's exact type, such as int for an alignment.
void TestLayout::controls_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("topSpread"); // the top may lie up to this far below place's
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment"); // horizontal; buttons always centre
    QTest::addColumn<QString>("face");  // resolved family; empty: the window's font
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("ink");    // labels only
    QTest::addColumn<QColor>("ground"); // labels only
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");

    // Covers labels with an exact top in the proportional face. Left alone, the last three
    // parameters expect white on black and visible.
    const auto label = [](const QString &name, QRect place, const char *caption, int px,
                          bool bold, QColor ink = White, QColor ground = Black,
                          bool visible = true) {
        QTest::addRow("%s", qPrintable(name))
            << Kind::Label << place << 0 << QString::fromUtf8(caption) << int(Qt::AlignLeft)
            << Proportional << px << bold << ink << ground << true << visible;
    };
    // The two empty colours only fill the ink and ground columns, which the text box checks do not
    // read.
    const auto box = [](const QString &name, QRect place, const char *text, Qt::Alignment a,
                        const QString &face, int px, bool bold, bool enabled = true) {
        QTest::addRow("%s", qPrintable(name))
            << Kind::TextBox << place << 0 << QString::fromUtf8(text) << int(a) << face << px
            << bold << QColor() << QColor() << enabled << true;
    };
    // The alignment here only fills its column, since the button checks do not compare it.
    const auto button = [](const QString &name, QRect place, const char *caption, int px) {
        QTest::addRow("%s", qPrintable(name))
            << Kind::Button << place << 0 << QString::fromUtf8(caption) << int(Qt::AlignHCenter)
            << Proportional << px << true << QColor() << QColor() << true << true;
    };

    label("Label1", {8, 8, 305, 41}, "速さの求め方の練習", 32, true, Yellow, DarkBlue);
    button("Command1", {688, 8, 97, 33}, "終　了", 16);
    box("Text3", {32, 68, 33, 25}, "", Qt::AlignRight, Proportional, 16, true);
    label("Label6", {64, 72, 377, 17}, "番目と　　　番目の間の平均の速さを求めなさい。", 16, true);
    box("Text4", {112, 68, 33, 25}, "", Qt::AlignRight, Proportional, 16, true);
    box("Text8", {664, 80, 89, 33}, "", Qt::AlignHCenter, Proportional, 27, false);
    label("Label7", {608, 88, 169, 25}, "得点　　　　　　点", 24, false);
    box("Text5", {272, 104, 65, 25}, "", Qt::AlignRight, Proportional, 16, true);
    label("Label3", {344, 112, 65, 25}, "ｃｍ／秒", 16, true);
    // The one row expected to be hidden. Its place, font and colours are checked all the same, as
    // none of them needs the label to be shown.
    label("Label8", {424, 104, 169, 25}, "", 24, true, Yellow, Black, false);
    box("Text7", {576, 376, 145, 33}, "", Qt::AlignRight, Proportional, 19, true);
    button("Command3", {576, 536, 145, 33}, "入　　力", 19);
    button("Command5", {728, 536, 57, 33}, "次", 19);
    box("Text6", {0, 560, 185, 18}, "Quorvale　Ystrem(2001.5)", Qt::AlignLeft, Proportional,
        11, false);

    // Listed as the keys lie on the pad, with the element number given apart because it does not
    // follow the position. Keys are 49 by 33 but stand 48 and 32 apart, so neighbours share one
    // pixel line: ７ spans x 576 to 624 and ８ starts at 624.
    const struct {
        int element;
        const char *caption;
        int left, top;
    } keys[] = {{7, "７", 576, 408}, {8, "８", 624, 408}, {9, "９", 672, 408},
                {4, "４", 576, 440}, {5, "５", 624, 440}, {6, "６", 672, 440},
                {1, "１", 576, 472}, {2, "２", 624, 472}, {3, "３", 672, 472},
                {0, "０", 576, 504}, {11, "・", 624, 504}, {10, "クリア", 672, 504}};
    // Element 10 has a three-character caption and is expected at 13 pixels, the other keys at 19.
    for (const auto &k : keys)
        button(element("Command2", k.element), {k.left, k.top, 49, 33}, k.caption,
               k.element == 10 ? 13 : 19);

    // Elements count from 1, so the left edge uses i - 1: cell 1 stands at 168 and cell 10 at 168
    // + 40 * 9 = 528. Both rows are expected disabled, and they differ in face: Text1
    // proportional, Text2 fixed.
    for (int i = 1; i <= 10; ++i) {
        const int left = 168 + 40 * (i - 1);
        box(element("Text1", i), {left, 496, 41, 33}, "", Qt::AlignHCenter, Proportional, 21,
            true, false);
        box(element("Text2", i), {left, 528, 41, 33}, "", Qt::AlignHCenter, Fixed, 21, true,
            false);
    }

    label("Label2(0)", {320, 8, 345, 33},
          "赤の点が記録タイマーの打点です。記録タイマーは１秒間に６０個の点を打ちます。", 16,
          false);
    label("Label2(1)", {320, 40, 345, 17}, "点０がスタートです。点と点の間は１／６０秒です。",
          16, false);

    // Created empty in the lower left corner, tops 496 to 520 and 520 to 536.
    for (int i = 0; i <= 9; ++i)
        QTest::addRow("%s", qPrintable(element("Label4", i)))
            << Kind::Label << QRect(i == 1 ? 24 : 16, 496, 17, 17) << 24 << QString()
            << int(Qt::AlignLeft) << Proportional << 13 << false << White << Black << true
            << true;
    // The empty face makes controls() expect the window's own font, so the 0 pixels and the false
    // for bold are not compared.
    for (int j = 0; j <= 8; ++j)
        QTest::addRow("%s", qPrintable(element("Label5", j)))
            << Kind::Label << QRect(j == 1 || j == 7 ? 48 : 56, 520, 49, 17) << 16 << QString()
            << int(Qt::AlignLeft) << QString() << 0 << false << White << Black << true << true;
}

// Runs once for each row and builds new controls each time, so no row sees what another did.
// Checks common to all kinds come first, then those of the row's kind.
void TestLayout::controls()
{
    QFETCH(Kind, kind);
    QFETCH(QRect, place);
    QFETCH(int, topSpread);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    const BuiltControls b;
    QWidget *w = b.named(QString::fromLatin1(QTest::currentDataTag()));
    // A failed QVERIFY leaves the function, so the lines below may use the pointer.
    QVERIFY(w);
    // With the form as direct parent, x() and y() below are in the form's coordinates.
    QCOMPARE(w->parentWidget(), b.form.get());

    QCOMPARE(w->x(), place.x());
    QCOMPARE(w->size(), place.size());
    // A spread of 0 demands the exact top. Label4's rows, with top 496 and spread 24, accept 496
    // to 520.
    QVERIFY2(w->y() >= place.y() && w->y() <= place.y() + topSpread,
             qPrintable(QString::number(w->y())));
    QCOMPARE(w->isEnabled(), enabled);
    // isHidden() tells the control's own state, whereas isVisible() would be false for every
    // control while the form is not shown.
    QCOMPARE(!w->isHidden(), visible);

    if (face.isEmpty()) {
        // Qt sets this attribute when a widget is given a font of its own. Comparing fonts alone
        // would also pass for a label given a copy of the form's font, which would not follow a
        // later change.
        QVERIFY(!w->testAttribute(Qt::WA_SetFont));
        QCOMPARE(w->font(), b.form->font());
    } else {
        // QFontInfo gives the family really used after substitution, while font().family() would
        // give the name asked for.
        QCOMPARE(QFontInfo(w->font()).family(), face);
        QCOMPARE(w->font().pixelSize(), pixels);
        QCOMPARE(w->font().bold(), bold);
        QVERIFY(!w->font().italic() && !w->font().underline() && !w->font().strikeOut());
    }

    // The application's palette for this widget class, untouched by the form. The form's
    // background is black, and a box or button that inherited it would fail the Window comparison
    // below.
    const QPalette platform = QApplication::palette(w);
    switch (kind) {
    case Kind::Label: {
        auto *l = qobject_cast<QLabel *>(w);
        QVERIFY(l);
        QCOMPARE(l->text(), text);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(l->wordWrap());
        QCOMPARE(l->focusPolicy(), Qt::NoFocus);
        QVERIFY(l->autoFillBackground());
        // Alike in every colour group: a label looks the same in an inactive window.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(l->palette().color(group, QPalette::WindowText), ink);
            QCOMPARE(l->palette().color(group, QPalette::Window), ground);
        }
        // Only the heading has a frame, one pixel wide.
        const bool heading = l->objectName() == QLatin1String("Label1");
        QCOMPARE(l->frameShape(), heading ? QFrame::Box : QFrame::NoFrame);
        QCOMPARE(l->frameWidth(), heading ? 1 : 0);
        break;
    }
    case Kind::TextBox: {
        auto *t = qobject_cast<QLineEdit *>(w);
        QVERIFY(t);
        QCOMPARE(t->text(), text);
        // A line edit's alignment also carries a vertical part, which the column does not hold, so
        // it is masked off.
        QCOMPARE(int(t->alignment() & Qt::AlignHorizontal_Mask), alignment);
        // QLineEdit limits text to 32767 characters by default, so this passes only if building
        // the controls raises the limit.
        QCOMPARE(t->maxLength(), std::numeric_limits<int>::max());
        QCOMPARE(t->echoMode(), QLineEdit::Normal);
        QVERIFY(t->hasFrame() && !t->isReadOnly());
        QCOMPARE(t->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(t->palette().color(QPalette::Window), platform.color(QPalette::Window));
        // Disabled cells show greyed text, not the colour of an enabled box.
        QVERIFY(t->palette().color(QPalette::Disabled, QPalette::Text)
                != t->palette().color(QPalette::Active, QPalette::Text));
        break;
    }
    case Kind::Button: {
        auto *p = qobject_cast<QPushButton *>(w);
        QVERIFY(p);
        QCOMPARE(p->text(), text);
        QVERIFY(!p->autoDefault() && !p->isDefault());
        QCOMPARE(p->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(p->palette().color(QPalette::Window), platform.color(QPalette::Window));
        QCOMPARE(p->palette().color(QPalette::Button), platform.color(QPalette::Button));
        break;
    }
    }
}

void TestLayout::window()
{
    const BuiltControls b;
    QCOMPARE(b.form->windowTitle(), QString::fromUtf8("Tessuriの練習問題"));
    QCOMPARE(b.form->size(), QSize(792, 573));
    QVERIFY(b.form->autoFillBackground());
    QCOMPARE(b.form->palette().color(QPalette::Window), Black);
    QVERIFY(!b.form->testAttribute(Qt::WA_SetFont));
    // In order: single controls, keys, the two rows of cells, the instructions, dot numbers and
    // gaps, 67 in all. The search goes down through all levels, so a widget nested inside a
    // control would upset the count too.
    QCOMPARE(b.form->findChildren<QWidget *>().size(), 14 + 12 + 10 + 10 + 2 + 10 + 9);
    const QList<QSize> sizes = b.form->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

namespace {

// Rows holding any pixel other than the label's background.
QList<bool> inkRows(QLabel *label)
{
    // grab() renders the label into a pixmap even when its window has never been shown.
    const QImage image = label->grab().toImage();
    const QRgb ground = label->palette().color(QPalette::Window).rgb();
    // The frame is left out: its sides would put ink in every row and run all the lines together
    // into one band.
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

// Counts the rows with ink that follow a blank row or come first, which are the tops of the lines.
// Blank, ink, ink, blank, ink gives 2, and an empty list gives 0. Lines must have at least one
// blank row between them to be told apart.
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

// The second count is what finds a cut caption. If Label2(0) wrapped to three lines and its own
// height showed two, the first count would pass and the taller label would show the third.
void TestLayout::captionLines()
{
    QFETCH(int, lines);
    const BuiltControls b;
    auto *label = qobject_cast<QLabel *>(b.named(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(label);
    QCOMPARE(lineCount(inkRows(label)), lines);
    // Only the height grows: a new width could wrap the caption differently and make the two
    // counts incomparable.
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

// The test starts its own program again for the same row, with an environment variable that tells
// the child to reach for the element. The parent then judges how the child ended and what it
// printed.
void TestLayout::elementOutOfRange()
{
    QFETCH(QString, array);
    QFETCH(int, element);
    QFETCH(QString, message);
    static const char *const ChildVariable = "TAPEDRILL_REACH_ELEMENT";

    // This has to come before the process is started, or each child would start another. The
    // element access should end the child; QFAIL runs only if it returns, and its word "reached"
    // is what the parent looks for.
    if (qEnvironmentVariableIsSet(ChildVariable)) {
        QWidget form;
        const window::Controls c = window::buildControls(form);
        const int asked = qEnvironmentVariableIntValue(ChildVariable);
        const QWidget *reached = array == QLatin1String("Text2") ? static_cast<QWidget *>(c.Text2[asked])
                                                                : c.Command2[asked];
        QFAIL(qPrintable(QStringLiteral("reached %1").arg(reached ? reached->objectName() : "nothing")));
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The number travels as text, so -1 arrives as "-1" and is read back as an int.
    env.insert(QString::fromLatin1(ChildVariable), QString::number(element));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("elementOutOfRange:") + QString::fromLatin1(QTest::currentDataTag())});
    // False if the child could not be started or is still running after a minute, so a hanging
    // child fails the test instead of blocking it.
    QVERIFY(child.waitForFinished(60'000));
    // Both streams are joined, so the message is found whichever one it was written to.
    const QString output = QString::fromUtf8(child.readAllStandardError() + child.readAllStandardOutput());
    // A stopped program may be reported as a crash or as a plain non-zero exit code, so either
    // counts. A failed QFAIL also exits non-zero, which is why the output is checked as well.
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(output));
    QVERIFY2(output.contains(message), qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("reached")), qPrintable(output));
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
