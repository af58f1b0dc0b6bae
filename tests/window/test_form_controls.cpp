// SPDX-License-Identifier: GPL-3.0-or-later
// The controls by name, as the program and every run time name them: single controls
// and the elements of each array, their kinds, and the names the checks use.
#include "support/TestStrings.h"
#include "window/FormControls.h"

#include <QtTest>
#include <set>
#include <string>

using window::ControlId;
using window::ControlKind;
using window::ControlName;

// The test table stores its columns by meta type, so ControlId has to be known to Qt before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(ControlId)

class TestFormControls : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void everyControlOnce();
};

void TestFormControls::names_data()
{
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<std::string>("name");
    QTest::addColumn<ControlKind>("kind");
    // The values are streamed in the order of the columns above. The name is made a std::string
    // because a row's value must have exactly its column's type.
    const auto row = [](const char *tag, ControlId id, bool exists, const char *name, ControlKind kind) {
        QTest::addRow("%s", tag) << id << exists << std::string(name) << kind;
    };
    row("single", {ControlName::Text7}, true, "Text7", ControlKind::TextBox);
    row("last-key", {ControlName::Command2, 11}, true, "Command2(11)", ControlKind::Button);
    row("first-key", {ControlName::Command2, 0}, true, "Command2(0)", ControlKind::Button);
    row("first-result", {ControlName::Text2, 1}, true, "Text2(1)", ControlKind::TextBox);
    row("first-dot-label", {ControlName::Label4, 0}, true, "Label4(0)", ControlKind::Label);
    row("last-gap-label", {ControlName::Label5, 8}, true, "Label5(8)", ControlKind::Label);
    row("next", {ControlName::Command5}, true, "Command5", ControlKind::Button);
    row("reveal", {ControlName::Label8}, true, "Label8", ControlKind::Label);
    // objectName() and kindOf() are checked for elements that do not exist as well. Text2 starts
    // at 1, so both 0 and 11 lie outside it, while Command2 starts at 0 and ends at 11.
    row("result-past-the-last", {ControlName::Text2, 11}, false, "Text2(11)", ControlKind::TextBox);
    row("result-0", {ControlName::Text2, 0}, false, "Text2(0)", ControlKind::TextBox);
    row("key-past-the-last", {ControlName::Command2, 12}, false, "Command2(12)", ControlKind::Button);
    // An array named without an element does not exist as a control, and its missing element is
    // written as -1.
    row("array-without-element", {ControlName::Label2}, false, "Label2(-1)", ControlKind::Label);
    // The opposite case: a single control given an element does not exist either, and its name
    // leaves the element out.
    row("single-with-element", {ControlName::Text3, 1}, false, "Text3", ControlKind::TextBox);
}

void TestFormControls::names()
{
    QFETCH(ControlId, id);
    QFETCH(bool, exists);
    QFETCH(std::string, name);
    QFETCH(ControlKind, kind);
    QCOMPARE(window::exists(id), exists);
    QCOMPARE(window::objectName(id), name);
    // The kind hangs on the name alone, so a row whose element does not exist still expects a
    // kind.
    QCOMPARE(window::kindOf(id.name), kind);
}

// 67 controls: 3 buttons, 12 keys, 6 boxes, two rows of 10 cells, 7 single labels,
// 2 instructions, 10 dot numbers and 9 gaps; each there, each named once, and named as
// its kind.
void TestFormControls::everyControlOnce()
{
    const std::vector<ControlId> all = window::allControls();
    QCOMPARE(all.size(), std::size_t(67));
    std::set<std::string> names;
    for (const ControlId id : all) {
        const std::string name = window::objectName(id);
        QVERIFY2(window::exists(id), name.c_str());
        // insert() reports false for a name already in the set, so two ids that give the same name
        // fail here, with that name as the message.
        QVERIFY2(names.insert(name).second, name.c_str());
        const ControlKind kind = window::kindOf(id.name);
        const std::string prefix = kind == ControlKind::Label ? "Label" : kind == ControlKind::TextBox ? "Text" : "Command";
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with the prefix, as "Command2(11)" does with "Command".
        QVERIFY2(name.rfind(prefix, 0) == 0, name.c_str());
    }
}

QTEST_APPLESS_MAIN(TestFormControls)
#include "test_form_controls.moc"
