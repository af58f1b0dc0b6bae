// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a run of ten questions. Each button is one operation: it takes the box
// texts it reads (the entry and the answer live only in their boxes, read afresh at
// every press) and returns what the window must show. Marks, score and the question
// number are kept here, never in widgets.
#include "engine/Problem.h"
#include "engine/Quiz.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

// What a button leaves on screen. Anything not named keeps what it shows.
struct Shown {
    std::optional<std::string> entry;   // Text7
    std::optional<std::string> answer;  // Text5
    int markedCell = 0;                 // element of Text2 given `mark`; 0 for none
    std::string mark;
    std::optional<std::string> score;   // Text8
    std::optional<std::string> reveal;  // Label8's caption
    std::optional<bool> revealShown;    // Label8 shown or hidden
    bool drawNext = false;              // clear the picture and pose the next question
    bool endProgram = false;
};

class Run {
public:
    const QuizState &state() const { return state_; }
    bool ended() const { return ended_; }
    // Questions whose cell shows the right mark: a repeated right Input counts once, a
    // wrong one after it takes it back.
    int rightAnswers() const;

    // Start-up: question 1, no points, the score box showing 0.
    Shown load();
    // The question that the picture now shows.
    void pose(const Problem &problem);

    Shown keypad(const std::string &entry, int index) const;  // Command2
    Shown input(const std::string &entry);                     // Command3
    Shown next(const std::string &answer);                     // Command5
    Shown quit();                                              // Command1

private:
    QuizState state_;
    bool ended_ = false;
    std::array<bool, QuestionCount> markedRight_{}; // by question, from question 1

};

} // namespace engine
