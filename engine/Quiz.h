// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answer entry and scoring as plain values: the keypad's effect on the entry text,
// the judgement of a submitted text, and the texts shown for marks, score and reveal.
// Texts are UTF-8.
#include <cstdint>
#include <string>

namespace engine {

inline constexpr int QuestionCount = 10;
inline constexpr int PointsPerRightAnswer = 10;
inline constexpr int FirstKey = 0;
inline constexpr int ClearKey = 10;   // keypad element "クリア"
inline constexpr int PointKey = 11;   // keypad element "・"
inline constexpr int LastKey = PointKey;

inline const std::string RightMark = "○"; // U+25CB
inline const std::string WrongMark = "×"; // U+00D7

// The entry text after keypad element `index` (0..11) is pressed.
std::string keypadEntry(const std::string &entry, int index);

// Whether the submitted text reads as exactly `correctAnswer`.
bool isRight(const std::string &answerText, double correctAnswer);

// "正解は" and the answer with its sign-position blank: "正解は 90".
std::string revealText(double correctAnswer);

// The state of a run that outlives a handler.
struct QuizState {
    std::int16_t QuestionNo = 1;  // 1..10 while questions are asked; 11 ends the run
    std::int64_t Score = 0;       // +10 per right Input, never lowered
    double CorrectAnswer = 0;     // of the question on screen
};

} // namespace engine
