// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold after every action of the random user, whatever it was.
#include "Monkey.h"
#include "MonkeyTexts.h"

#include "engine/Quiz.h"
#include "platform/NumberText.h"
#include "support/AverageSpeed.h"

namespace monkey {

namespace {

// Judges the program against the model that the actions keep. act() calls check() after an action,
// and input() calls checkInput() before that, because check() computes the score from the right
// Inputs counted there. syncQuestion() takes over the text of a newly posed question, which
// check() then tests against the askable range and a separately computed answer. Each violated
// rule goes to fail() and ends the check at once.
constexpr int FirstQuestion = 1;
constexpr int LastQuestion = engine::QuestionCount;
constexpr int LastStartDot = 5;
constexpr int SmallestGap = 1;
constexpr int LargestGap = 3;
const QString RevealStart = QStringLiteral("正解は ");
const QString RightMark = widgets::qtText(engine::RightMark);
const QString WrongMark = widgets::qtText(engine::WrongMark);

// Allows starts 0 to 5 with gaps 1 to 3, 18 questions in all: 5 to 8 passes, while 5 to 9 and 3 to
// 3 do not.
bool askable(int start, int end)
{
    return start >= 0 && start <= LastStartDot && end - start >= SmallestGap && end - start <= LargestGap;
}

// The answer of some question the drill may ask.
bool someAnswer(double answer)
{
    for (int start = 0; start <= LastStartDot; ++start) {
        for (int gap = SmallestGap; gap <= LargestGap; ++gap) {
            // Compared without tolerance, so CorrectAnswer must be exactly the double that the
            // oracle computes.
            if (answer == oracle::averageSpeed(start, start + gap))
                return true;
        }
    }
    return false;
}

} // namespace

// A new question rewrites Text3 and Text4: from then on they hold what it posed.
void Monkey::syncQuestion()
{
    if (!program_ || program_->end.ended())
        return;
    const widgets::Controls &c = program_->form->controls();
    const int question = program_->form->quizState().QuestionNo;
    // With the same question, the expectations stay as they are; reading the boxes again would
    // hide an unwanted change. The number starts at 0, so question 1 counts as new.
    if (question == syncedQuestion_)
        return;
    syncedQuestion_ = question;
    expected_[c.Text3] = c.Text3->text();
    expected_[c.Text4] = c.Text4->text();
    questionTyped_ = false;
}

void Monkey::check()
{
    // Must precede the comparison of the boxes, because next() sets no expectation for Text3 and
    // Text4.
    syncQuestion();
    // A Next during the dots hands its dots to the wait under way, never a wait of its own.
    if (program_->pump.deepest > 1)
        return fail(QStringLiteral("a wait ran inside another"));
    const bool ended = program_->end.ended();
    // Works both ways: an end nobody asked for fails, and so does a Quit, close or last Next that
    // leaves the program running.
    if (ended != endExpected_)
        return fail(ended ? QStringLiteral("the program ended") : QStringLiteral("the program did not end"));
    if (ended)
        return;

    const widgets::Controls &c = program_->form->controls();
    const engine::QuizState &state = program_->form->quizState();
    const int question = state.QuestionNo;
    if (question < FirstQuestion || question > LastQuestion)
        return fail(QStringLiteral("QuestionNo is %1").arg(question));
    // Ten points for each right Input of this run, as judged here from the entries.
    if (state.Score != engine::PointsPerRightAnswer * rightInputs_)
        return fail(QStringLiteral("Score is %1 after %2 right Inputs").arg(state.Score).arg(rightInputs_));

    // On question 4, Text2(5) must be empty, Text2(3) must still equal the mark saved by next(),
    // and Text2(4) may be empty or hold either mark.
    for (int i = c.Text2.first; i <= c.Text2.last; ++i) {
        const QString mark = c.Text2[i]->text();
        if (!mark.isEmpty() && mark != RightMark && mark != WrongMark)
            return fail(QStringLiteral("Text2(%1) holds %2").arg(i).arg(shortened(mark)));
        if (i > question && !mark.isEmpty())
            return fail(QStringLiteral("Text2(%1) is marked on question %2").arg(i).arg(question));
        if (i < question && mark != settled_[static_cast<std::size_t>(i)])
            return fail(QStringLiteral("Text2(%1) changed after Next").arg(i));
    }

    const double answer = state.CorrectAnswer;
    // This weaker test holds even when the user has typed over the question and the boxes no
    // longer tell which one was posed.
    if (!someAnswer(answer))
        return fail(QStringLiteral("CorrectAnswer is %1").arg(answer));
    if (!questionTyped_) {
        bool startRead = false;
        bool endRead = false;
        const int start = c.Text3->text().toInt(&startRead);
        const int end = c.Text4->text().toInt(&endRead);
        // Converting back to text rejects forms that toInt() accepts but the program should not
        // show, such as "03" or "+3".
        const bool posed = startRead && endRead && c.Text3->text() == QString::number(start)
            && c.Text4->text() == QString::number(end) && askable(start, end);
        if (!posed || answer != oracle::averageSpeed(start, end))
            return fail(QStringLiteral("the question reads %1 to %2 with CorrectAnswer %3")
                            .arg(c.Text3->text(), c.Text4->text()).arg(answer));
    }

    // Covers all six boxes from startProgram(), so a change to a box that the action should not
    // touch is found too.
    for (const auto &[box, text] : expected_) {
        if (box->text() != text)
            return fail(QStringLiteral("%1 reads %2, expected %3").arg(box->objectName(), shortened(box->text()), shortened(text)));
    }
}

// Input pumps no events, so its effects are all its own: the whole entry in Text5,
// and a mark that agrees with the score and the reveal.
void Monkey::checkInput(const QString &entry, int question, std::int64_t scoreBefore)
{
    const widgets::Controls &c = program_->form->controls();
    const engine::QuizState &state = program_->form->quizState();
    if (c.Text5->text() != entry)
        return fail(QStringLiteral("Text5 holds %1 of the %2 characters of the entry").arg(c.Text5->text().size()).arg(entry.size()));
    // Decides by number, not by spelling: any entry that textToNumber() turns into the answer is
    // right.
    const bool right = platform::textToNumber(widgets::utf8(entry)) == state.CorrectAnswer;
    const QString mark = c.Text2[question]->text();
    if (mark != (right ? RightMark : WrongMark))
        return fail(QStringLiteral("Text2(%1) reads %2 for an entry that is %3").arg(question).arg(shortened(mark), right ? "right" : "wrong"));
    if (right) {
        ++roads_.rightInputs;
        // Counts Inputs, not questions, so repeating a right Input on one question must score
        // again.
        ++rightInputs_;
        if (state.Score != scoreBefore + engine::PointsPerRightAnswer)
            return fail(QStringLiteral("a right Input took the score from %1 to %2").arg(scoreBefore).arg(state.Score));
        if (c.Text8->text() != QString::number(state.Score))
            return fail(QStringLiteral("Text8 shows %1 for a score of %2").arg(c.Text8->text()).arg(state.Score));
        // Updated only after a right Input; after a wrong one check() still demands the old text
        // in Text8.
        expected_[c.Text8] = c.Text8->text();
    } else {
        ++roads_.wrongInputs;
        const QString reveal = RevealStart + QString::number(static_cast<qint64>(state.CorrectAnswer));
        if (state.Score != scoreBefore)
            return fail(QStringLiteral("a wrong Input changed the score"));
        // isHidden() reports the label's own state, whether or not its window is visible.
        if (c.Label8->isHidden() || c.Label8->text() != reveal)
            return fail(QStringLiteral("after a wrong Input Label8 is %1 \"%2\"").arg(c.Label8->isHidden() ? "hidden" : "shown", c.Label8->text()));
    }
}

} // namespace monkey
