// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds on the window: a spoken name for every button and box,
// labels that read out their captions, a description of the tape, and a whole question
// answered through the accessibility interfaces alone.
#include "WindowFixture.h"
#include "support/AverageSpeed.h"
#include "product/Product.h"
#include "runtime/qt/Texts.h"
#include "window/Accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSet>
#include <QTest>
#include <functional>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Depth first through the accessible tree, as an assistive tool walks it.
QAccessibleInterface *find(QAccessibleInterface *root,
                           const std::function<bool(QAccessibleInterface *)> &match)
{
    if (match(root))
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface *found = find(root->child(i), match))
            return found;
    }
    return nullptr;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fx.reset(); }
    void names_data();
    void names();
    void everyControlSpeaks();
    void tapeDescription();
    void answerThroughAccessibilityAlone();

private:
    QAccessibleInterface *named(const QString &name) const;
    QString value(const QString &name) const;
    bool press(const QString &name, const std::function<bool()> &done);

    std::unique_ptr<fixture::WindowFixture> fx;
};

void TestAccessibility::init()
{
    fx = std::make_unique<fixture::WindowFixture>();
    fx->handIn({{2, 3}, {0, 1}});
    QVERIFY(fx->start());
}

QAccessibleInterface *TestAccessibility::named(const QString &name) const
{
    QAccessibleInterface *found = find(accessible(fx->form.get()), [&](QAccessibleInterface *i) {
        return i->text(QAccessible::Name) == name;
    });
    return found;
}

QString TestAccessibility::value(const QString &name) const
{
    QAccessibleInterface *found = named(name);
    return found ? found->text(QAccessible::Value) : QStringLiteral("<nothing named %1>").arg(name);
}

// A button's press action clicks it a moment later; a second press of the same key
// before that would merge with the first, so wait for its effect as a user would.
bool TestAccessibility::press(const QString &name, const std::function<bool()> &done)
{
    QAccessibleInterface *button = named(name);
    if (!button || !button->actionInterface())
        return false;
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return QTest::qWaitFor(done);
}

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addRow("digit-key") << "Command2(7)" << "数字 7" << QAccessible::Button;
    QTest::addRow("zero-key") << "Command2(0)" << "数字 0" << QAccessible::Button;
    QTest::addRow("clear-key") << "Command2(10)" << "クリア" << QAccessible::Button;
    QTest::addRow("point-key") << "Command2(11)" << "小数点" << QAccessible::Button;
    QTest::addRow("input") << "Command3" << "入力" << QAccessible::Button;
    QTest::addRow("next") << "Command5" << "次の問題" << QAccessible::Button;
    QTest::addRow("quit") << "Command1" << "終了" << QAccessible::Button;
    QTest::addRow("entry") << "Text7" << "入力中の数" << QAccessible::EditableText;
    QTest::addRow("answer") << "Text5" << "答え" << QAccessible::EditableText;
    QTest::addRow("score") << "Text8" << "得点" << QAccessible::EditableText;
    QTest::addRow("first-dot") << "Text3" << "はじめの点の番号" << QAccessible::EditableText;
    QTest::addRow("second-dot") << "Text4" << "おわりの点の番号" << QAccessible::EditableText;
    QTest::addRow("result-1") << "Text2(1)" << "第1問の結果" << QAccessible::EditableText;
    QTest::addRow("result-10") << "Text2(10)" << "第10問の結果" << QAccessible::EditableText;
    QTest::addRow("question-no-3") << "Text1(3)" << "第3問の番号" << QAccessible::EditableText;
}

void TestAccessibility::names()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    auto *widget = fx->form->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(accessible(widget)->text(QAccessible::Name), name);
    QCOMPARE(accessible(widget)->role(), role);
}

// Buttons and boxes have names of their own, one for each; a label is read by its
// caption and told apart by its description.
void TestAccessibility::everyControlSpeaks()
{
    QSet<QString> names;
    int controls = 0;
    for (QWidget *w : fx->form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface *i = accessible(w);
        QVERIFY2(i, qPrintable(w->objectName()));
        const QString name = i->text(QAccessible::Name);
        if (qobject_cast<QLabel *>(w)) {
            QVERIFY2(!i->text(QAccessible::Description).isEmpty(), qPrintable(w->objectName()));
            if (w->isVisible() && name.isEmpty())
                QFAIL(qPrintable(w->objectName() + QStringLiteral(" shows nothing to read")));
            continue;
        }
        ++controls;
        QVERIFY2(!name.isEmpty(), qPrintable(w->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(w->objectName() + QStringLiteral(": ") + name));
        names.insert(name);
    }
    // 3 buttons, 12 keys, 6 single boxes and two rows of 10 cells.
    QCOMPARE(controls, 41);
}

void TestAccessibility::tapeDescription()
{
    QAccessibleInterface *form = accessible(fx->form.get());
    QCOMPARE(form->text(QAccessible::Name), QString::fromUtf8(product::Title));
    const QString description = form->text(QAccessible::Description);
    QCOMPARE(description, widgets::qtText(window::tapeDescription()));
    QVERIFY(description.contains(QStringLiteral("1/60秒")));
    QVERIFY(description.contains(QStringLiteral("点0から点9まで10個")));
    QVERIFY(description.contains(QStringLiteral("5mm、15mm、25mm、35mm、45mm、55mm、65mm、75mm、85mm")));
}

// The question is read from the boxes, the keys and Input are pressed by their press
// action, and the marks, the score and the revealed answer are read back.
void TestAccessibility::answerThroughAccessibilityAlone()
{
    const int a = value(QStringLiteral("はじめの点の番号")).toInt();
    const int b = value(QStringLiteral("おわりの点の番号")).toInt();
    QCOMPARE(a, 2);
    QCOMPARE(b, 3);
    const QString entry = QStringLiteral("入力中の数");
    for (const QChar digit : QString::number(oracle::averageSpeed(a, b))) {
        const QString before = value(entry);
        QVERIFY(press(QStringLiteral("数字 ") + digit, [&] { return value(entry) != before; }));
    }
    QVERIFY(press(QStringLiteral("入力"), [&] { return !value(QStringLiteral("第1問の結果")).isEmpty(); }));
    QCOMPARE(value(QStringLiteral("第1問の結果")), QStringLiteral("○"));
    QCOMPARE(value(QStringLiteral("得点")), QString::number(engine::PointsPerRightAnswer));

    // A wrong answer: the revealed correct one is what the reveal label reads out.
    QVERIFY(press(QStringLiteral("次の問題"), [&] { return value(QStringLiteral("答え")).isEmpty(); }));
    QCOMPARE(value(QStringLiteral("はじめの点の番号")) + value(QStringLiteral("おわりの点の番号")),
             QStringLiteral("01"));
    QVERIFY(press(QStringLiteral("数字 9"), [&] { return !value(entry).isEmpty(); }));
    QVERIFY(press(QStringLiteral("入力"), [&] { return !value(QStringLiteral("第2問の結果")).isEmpty(); }));
    QCOMPARE(value(QStringLiteral("第2問の結果")), QStringLiteral("×"));
    QAccessibleInterface *reveal = find(accessible(fx->form.get()), [](QAccessibleInterface *i) {
        return i->text(QAccessible::Description) == QStringLiteral("正しい答えの表示");
    });
    QVERIFY(reveal);
    QVERIFY(!reveal->state().invisible);
    QCOMPARE(reveal->text(QAccessible::Name), QStringLiteral("正解は %1").arg(oracle::averageSpeed(0, 1)));
    QCOMPARE(value(QStringLiteral("得点")), QString::number(engine::PointsPerRightAnswer));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
