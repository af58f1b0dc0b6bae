// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stand-in for the window's controls that records what DrawProblem writes to them,
// and after how many pauses it posed each question.
#include "display/TapeDisplay.h"
#include "support/ServiceFakes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

struct Place {
    int left = 0;
    int top = 0;
    std::string caption;
    bool operator==(const Place &) const = default;
};

class Controls final : public display::TapeControls {
public:
    explicit Controls(const Pump &pump) : pump_(pump) {}
    void setDotLabel(int i, int left, int top, const std::string &caption) override
    {
        dots[i] = {left, top, caption};
        ++labelWrites;
    }
    void setGapLabel(int j, int left, int top, const std::string &caption) override
    {
        gaps[j] = {left, top, caption};
        ++labelWrites;
    }
    void setQuestionTexts(const std::string &start, const std::string &end) override
    {
        questions.emplace_back(start, end);
        pausesBeforeQuestion.push_back(pump_.pauses);
    }
    std::map<int, Place> dots;
    std::map<int, Place> gaps;
    int labelWrites = 0;
    std::vector<std::pair<std::string, std::string>> questions;
    std::vector<int> pausesBeforeQuestion;

private:
    const Pump &pump_;
};

} // namespace fakes
