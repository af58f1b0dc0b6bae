// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Run.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// QuestionNo after the last question: reaching it ends the run.
constexpr std::int16_t PastLastQuestion = QuestionCount + 1;

std::string scoreText(std::int64_t score)
{
    return platform::numberToPlainText(static_cast<double>(score));
}

} // namespace

Shown Run::load()
{
    state_ = QuizState{};
    ended_ = false;
    markedRight_.fill(false);
    Shown shown;
    shown.score = scoreText(state_.Score);
    return shown;
}

void Run::pose(const Problem &problem)
{
    state_.CorrectAnswer = problem.CorrectAnswer;
}

Shown Run::keypad(const std::string &entry, int index) const
{
    Shown shown;
    if (!ended_ && index >= FirstKey && index <= LastKey)
        shown.entry = keypadEntry(entry, index);
    return shown;
}

// The entry becomes the answer, and the answer is judged. Every press judges again:
// a right one adds its points again, a wrong one after a right one turns the mark.
Shown Run::input(const std::string &entry)
{
    Shown shown;
    if (ended_)
        return shown;
    shown.answer = entry;
    shown.markedCell = state_.QuestionNo;
    const bool right = isRight(entry, state_.CorrectAnswer);
    markedRight_.at(static_cast<std::size_t>(state_.QuestionNo - 1)) = right;
    if (right) {
        shown.mark = RightMark;
        state_.Score += PointsPerRightAnswer;
        shown.score = scoreText(state_.Score);
    } else {
        shown.mark = WrongMark;
        shown.reveal = revealText(state_.CorrectAnswer);
        shown.revealShown = true;
    }
    return shown;
}

// Moves on only once an answer stands in the answer box: any text but the empty one.
Shown Run::next(const std::string &answer)
{
    Shown shown;
    if (ended_ || answer.empty())
        return shown;
    shown.entry = std::string();
    shown.answer = std::string();
    ++state_.QuestionNo;
    shown.revealShown = false;
    if (state_.QuestionNo == PastLastQuestion) {
        ended_ = true;
        shown.endProgram = true;
    } else {
        shown.drawNext = true;
    }
    return shown;
}

int Run::rightAnswers() const
{
    return static_cast<int>(std::count(markedRight_.begin(), markedRight_.end(), true));
}

Shown Run::quit()
{
    ended_ = true;
    Shown shown;
    shown.endProgram = true;
    return shown;
}

} // namespace engine
