// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Quiz.h"

#include "platform/NumberText.h"

namespace engine {

QString keypadEntry(const QString &entry, int index)
{
    if (index == ClearKey)
        return QString();
    if (index == PointKey)
        return entry + QLatin1Char('.');
    // A digit key appends its number with the sign-position blank: " 7".
    return entry + platform::numberToSignedText(index);
}

bool isRight(const QString &answerText, double correctAnswer)
{
    // Exact equality: both sides are whole numbers or short decimals read exactly.
    return platform::textToNumber(answerText) == correctAnswer;
}

QString revealText(double correctAnswer)
{
    return QStringLiteral("正解は") + platform::numberToSignedText(correctAnswer);
}

} // namespace engine
