// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Quiz.h"

#include "platform/NumberText.h"

namespace engine {

std::string keypadEntry(const std::string &entry, int index)
{
    if (index == ClearKey)
        return {};
    if (index == PointKey)
        return entry + '.';
    // A digit key appends its number with the sign-position blank: " 7".
    return entry + platform::numberToSignedText(index);
}

bool isRight(const std::string &answerText, double correctAnswer)
{
    // Exact equality: both sides are whole numbers or short decimals read exactly.
    return platform::textToNumber(answerText) == correctAnswer;
}

std::string revealText(double correctAnswer)
{
    return "正解は" + platform::numberToSignedText(correctAnswer);
}

} // namespace engine
