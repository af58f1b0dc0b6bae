// SPDX-License-Identifier: GPL-3.0-or-later
#include "Monkey.h"
#include "MonkeyTexts.h"

#include "engine/Quiz.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <vector>

namespace monkey {

namespace {

// Drives the form with weighted random actions and keeps a model of what it should show. run()
// starts a program and calls act() until the program ends, the actions run out or a failure is
// recorded; act() performs one action and then calls check(). The pump calls inPause(), which may
// enter act() again while a click is still being handled, so an action updates the expectations it
// can foresee before it clicks. Nested and outer actions share one budget, one log and one failure
// text.
constexpr double ActionInPauseChance = 0.25;
constexpr std::size_t RecentActions = 30;
constexpr int SecondsPerMinute = 60;
constexpr int LastQuestion = engine::QuestionCount;
constexpr int Keys = engine::PointKey + 1; // Command2(0) to Command2(11)

// Mostly keypad and typing, often Input and Next, rarely the end of the program.
enum class Action { Answer, Key, Input, Next, Type, Paste, Quit, Close };
// A weight is a share of TotalWeight, not a percentage: 360 of 975 makes Key about 37% of the
// actions.
struct Weighted {
    Action action;
    int weight;
};
constexpr std::array<Weighted, 8> Weights{{
    {Action::Answer, 60},
    {Action::Key, 360},
    {Action::Input, 140},
    {Action::Next, 140},
    {Action::Type, 260},
    {Action::Paste, 3},
    {Action::Quit, 6},
    {Action::Close, 6},
}};

// Sums to 975 at compile time, so act() rolls 0 to 974 and a changed weight needs no second edit.
constexpr int TotalWeight = [] {
    int total = 0;
    for (const Weighted &w : Weights)
        total += w.weight;
    return total;
}();

void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// One key press that carries `text`, as a keyboard layout delivers it; works for any
// text, where QTest::keyClicks accepts ASCII only.
void keyText(QLineEdit *box, const QString &text)
{
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
}

} // namespace

// A counter added to Roads needs a line here too, or its sum over several runs misses the
// right-hand side.
Roads &Roads::operator+=(const Roads &o)
{
    endedByQuit += o.endedByQuit;
    endedByClose += o.endedByClose;
    endedByLastNext += o.endedByLastNext;
    endedDuringDots += o.endedDuringDots;
    nextsDuringDots += o.nextsDuringDots;
    rightInputs += o.rightInputs;
    wrongInputs += o.wrongInputs;
    longPastes += o.longPastes;
    return *this;
}

Monkey::Monkey(unsigned seed, int actions) : rng_(seed), actionsLeft_(actions) {}

QString Monkey::run()
{
    while (actionsLeft_ > 0 && failure_.isEmpty()) {
        startProgram();
        while (actionsLeft_ > 0 && failure_.isEmpty() && !program_->end.ended())
            act();
        // The form is the last member of Program and is therefore destroyed first, while the
        // clock, pump and other services still exist.
        program_.reset();
    }
    return failure_;
}

void Monkey::startProgram()
{
    // Pads the seconds to two digits, so 7 gives 10:15:07.
    const QString time = QStringLiteral("10:15:%1").arg(below(SecondsPerMinute), 2, 10, QLatin1Char('0'));
    note(QStringLiteral("start at ") + time);
    program_ = std::make_unique<Program>(time);
    Program &p = *program_;
    p.pump.onPause = [this](int) { inPause(); };
    p.form = std::make_unique<widgets::FormWindow>(window::Services{p.clock, p.pump, p.random, p.timeOfDay, p.end});
    // The state of the previous program must be gone before show(), since an action in the first
    // pauses already reads and changes it.
    endExpected_ = false;
    rightInputs_ = 0;
    syncedQuestion_ = 0;
    questionTyped_ = false;
    settled_.fill(QString());
    const widgets::Controls &c = p.form->controls();
    // The keys are boxes of the previous form. Any left here would be dereferenced by check()
    // after their destruction.
    expected_.clear();
    for (const QLineEdit *box : {c.Text3, c.Text4, c.Text5, c.Text6, c.Text7, c.Text8})
        expected_[box] = box->text();
    p.form->show();
    // The first question is drawn from the event loop; actions may run in its pauses.
    if (!QTest::qWaitFor([&p] { return p.pump.pauses > 0 || p.end.ended(); }))
        fail(QStringLiteral("the first question was never drawn"));
    else if (failure_.isEmpty())
        check();
}

void Monkey::act()
{
    // Repeats the conditions of run() because inPause() comes here directly, possibly after the
    // program has ended or a check has failed.
    if (actionsLeft_ <= 0 || !failure_.isEmpty() || program_->end.ended())
        return;
    --actionsLeft_;
    ++actionCount_;
    // A question drawn since the last check must be recorded before this action can type over
    // Text3 or Text4.
    syncQuestion();
    int roll = below(TotalWeight);
    Action action = Action::Key;
    // Subtracts weights until the roll falls inside one. A roll of 500 becomes 440 after Answer
    // and 80 after Key, which is below 140 and so picks Input.
    for (const Weighted &w : Weights) {
        if (roll < w.weight) {
            action = w.action;
            break;
        }
        roll -= w.weight;
    }
    switch (action) {
    case Action::Answer: answer(); break;
    case Action::Key: key(below(Keys)); break;
    case Action::Input: input(); break;
    case Action::Next: next(); break;
    case Action::Type: type(anyEnabledBox()); break;
    case Action::Paste: paste(anyEnabledBox()); break;
    case Action::Quit: quit(); break;
    case Action::Close: close(); break;
    }
    if (failure_.isEmpty())
        check();
}

void Monkey::inPause()
{
    if (!chance(ActionInPauseChance))
        return;
    // The depth indents nested actions in the log and tells next(), quit() and close() that they
    // run inside a pause.
    ++depth_;
    act();
    --depth_;
}

// A learner who knows the answer keys it in, digit by digit, after a clear.
void Monkey::answer()
{
    // The cast leaves no decimal point in the text, for which digitValue() would return -1.
    const QString digits = QString::number(static_cast<qint64>(program_->form->quizState().CorrectAnswer));
    note(QStringLiteral("key in the answer ") + digits);
    // Keys append to Text7, so an old entry would otherwise stay in front of the answer. These
    // calls bypass act() and together cost one action.
    key(engine::ClearKey);
    for (const QChar d : digits)
        key(d.digitValue());
}

void Monkey::key(int index)
{
    note(QStringLiteral("key Command2(%1)").arg(index));
    const widgets::Controls &c = program_->form->controls();
    // Predicted from the text before the click; check() compares it with the box afterwards.
    expected_[c.Text7] = keyed(c.Text7->text(), index);
    click(c.Command2[index]);
}

void Monkey::input()
{
    const widgets::Controls &c = program_->form->controls();
    const engine::QuizState &state = program_->form->quizState();
    const QString entry = c.Text7->text();
    note(QStringLiteral("Input ") + shortened(entry));
    // Copies, because state refers to the live quiz state, which the click may change.
    const int question = state.QuestionNo;
    const std::int64_t scoreBefore = state.Score;
    expected_[c.Text5] = entry;
    click(c.Command3);
    checkInput(entry, question, scoreBefore);
}

void Monkey::next()
{
    const widgets::Controls &c = program_->form->controls();
    const int question = program_->form->quizState().QuestionNo;
    // An empty Text5 means that Next must leave the question where it is.
    const bool movesOn = !c.Text5->text().isEmpty();
    note(QStringLiteral("Next on question %1 with Text5 %2").arg(question).arg(movesOn ? "filled" : "empty"));
    if (movesOn) {
        // The mark is saved before the click, as a check() in a pause of this Next may already see
        // the question as left behind.
        settled_[static_cast<std::size_t>(question)] = c.Text2[question]->text();
        expected_[c.Text7].clear();
        expected_[c.Text5].clear();
        endExpected_ = endExpected_ || question == LastQuestion;
        roads_.nextsDuringDots += depth_ > 0 ? 1 : 0;
    }
    click(c.Command5);
    const bool ended = program_->end.ended();
    if (movesOn && question == LastQuestion && ended)
        ++roads_.endedByLastNext;
    const int now = program_->form->quizState().QuestionNo;
    // Only a higher number is required, not question + 1, because another Next inside a pause may
    // have moved on as well.
    if (!ended && (movesOn ? now <= question : now != question))
        fail(QStringLiteral("Next with Text5 %1 took question %2 to %3").arg(movesOn ? "filled" : "empty").arg(question).arg(now));
}

void Monkey::quit()
{
    note(QStringLiteral("Quit"));
    // Set ahead of the click, so that whichever check() comes next expects the end.
    endExpected_ = true;
    ++roads_.endedByQuit;
    roads_.endedDuringDots += depth_ > 0 ? 1 : 0;
    click(program_->form->controls().Command1);
}

void Monkey::close()
{
    note(QStringLiteral("close the window"));
    endExpected_ = true;
    ++roads_.endedByClose;
    roads_.endedDuringDots += depth_ > 0 ? 1 : 0;
    program_->form->close();
}

void Monkey::type(QLineEdit *box)
{
    // Moves the cursor to the end and drops any selection, so the new text is appended and
    // replaces nothing.
    box->end(false);
    const QString before = box->text();
    const Typing typing = randomTyping(rng_);
    const bool inputMethod = typing.way == Typing::Way::InputMethod;
    note(QStringLiteral("type %1 into %2").arg(shortened(typing.text), box->objectName())
         + (inputMethod ? QStringLiteral(" by input method") : QString()));
    if (inputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(typing.text);
        QApplication::sendEvent(box, &commit);
    } else {
        keyText(box, typing.text);
    }
    const QString after = box->text();
    // Inexact typing may lose characters but must keep the old text: three control characters
    // after "12" may leave two to five characters.
    const bool whole = typing.exact ? after == before + typing.text
                                    : after.startsWith(before) && after.size() <= before.size() + typing.text.size();
    if (!whole)
        return fail(QStringLiteral("%1 reads %2 after typing").arg(box->objectName(), shortened(after)));
    // Records what the box really holds, since inexact typing cannot be predicted.
    typedInto(box, after);
}

// 100,000 characters at once, by the paste shortcut or as a paste that sets the text.
void Monkey::paste(QLineEdit *box)
{
    box->end(false);
    const QString before = box->text();
    const QString content = randomPaste(rng_);
    const bool shortcut = chance(0.5);
    note(QStringLiteral("paste %1 into %2 %3").arg(shortened(content), box->objectName(), shortcut ? "with Ctrl+V" : "as text"));
    if (shortcut) {
        QGuiApplication::clipboard()->setText(content);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        box->setText(before + content);
    }
    ++roads_.longPastes;
    const QString after = box->text();
    // Every character must arrive. A box left at Qt's default maximum length of 32767 would fail
    // here.
    if (after != before + content)
        return fail(QStringLiteral("%1 holds %2 characters after pasting %3 onto %4").arg(box->objectName()).arg(after.size()).arg(content.size()).arg(before.size()));
    typedInto(box, after);
}

void Monkey::typedInto(const QLineEdit *box, const QString &text)
{
    expected_[box] = text;
    const widgets::Controls &c = program_->form->controls();
    // Stays set until syncQuestion() sees a new question; meanwhile check() no longer reads the
    // question from these boxes.
    questionTyped_ = questionTyped_ || box == c.Text3 || box == c.Text4;
}

void Monkey::fail(const QString &what)
{
    // The first failure wins, because later ones in the enclosing actions may only follow from it.
    if (!failure_.isEmpty())
        return;
    QStringList lines{what, QStringLiteral("after action %1; the last actions, oldest first:").arg(actionCount_)};
    for (const QString &line : recent_)
        lines << QStringLiteral("  ") + line;
    failure_ = lines.join(QLatin1Char('\n'));
    // Using up the budget stops nested actions and both loops of run().
    actionsLeft_ = 0;
}

void Monkey::note(const QString &action)
{
    // Numbers run on across programs, so the log can reach back into the one before.
    recent_.push_back(QString(depth_ * 2, QLatin1Char(' ')) + QStringLiteral("%1. ").arg(actionCount_) + action);
    if (recent_.size() > RecentActions)
        recent_.pop_front();
}

// Needs at least one enabled box, since below() takes an n of 1 or more.
QLineEdit *Monkey::anyEnabledBox()
{
    const widgets::Controls &c = program_->form->controls();
    std::vector<QLineEdit *> boxes;
    for (QLineEdit *box : {c.Text3, c.Text4, c.Text5, c.Text6, c.Text7, c.Text8}) {
        if (box->isEnabled())
            boxes.push_back(box);
    }
    return boxes.at(static_cast<std::size_t>(below(static_cast<int>(boxes.size()))));
}

bool Monkey::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

// Both bounds of the distribution are inclusive, hence n - 1: below(60) gives 0 to 59.
int Monkey::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

} // namespace monkey
