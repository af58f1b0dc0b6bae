// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonkeyTexts.h"

#include "engine/Quiz.h"

#include <QStringList>

namespace monkey {

namespace {

// Makes the random texts for the monkey and formats them for its log. All draws use the caller's
// generator, so they belong to the same seeded sequence as the choice of actions. keyed() is the
// exception: it draws nothing and predicts what a keypad press leaves in the entry.
constexpr int MaxAsciiLength = 8;
constexpr int MaxControlLength = 3;
constexpr int LongNumberDigits = 500;
constexpr int PasteLength = 100000;
constexpr int LogTextLength = 24;
constexpr char16_t FirstControl = 0x01;
constexpr char16_t LastControl = 0x1F;
constexpr char16_t Delete = 0x7F;

// A space appears three times and the dot twice among the 22 characters, which makes them likelier
// than any single digit.
const QString AsciiChars = QStringLiteral("0123456789 . . -+eE,x#");
const QStringList JapaneseTexts{
    QStringLiteral("正解は"),   QStringLiteral("９０"), QStringLiteral("１２．５"),
    QStringLiteral("\u3000"),   QStringLiteral("点０がスタート"), QStringLiteral("・"),
    QStringLiteral("\u25CB"),   QStringLiteral("\u00D7"), QStringLiteral("ｃｍ／ｓ"),
    QStringLiteral("𝟎𝟏"), // outside the BMP: surrogate pairs
};

int below(std::mt19937 &rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

QChar digit(std::mt19937 &rng) { return QChar(u'0' + below(rng, 10)); }

QChar asciiChar(std::mt19937 &rng) { return AsciiChars.at(below(rng, static_cast<int>(AsciiChars.size()))); }

} // namespace

Typing randomTyping(std::mt19937 &rng)
{
    Typing t;
    switch (below(rng, 5)) {
    case 0:
        for (int n = 1 + below(rng, MaxAsciiLength); n > 0; --n)
            t.text += asciiChar(rng);
        break;
    case 1:
        t.text = JapaneseTexts.at(below(rng, static_cast<int>(JapaneseTexts.size())));
        break;
    case 2:
        t.text = JapaneseTexts.at(below(rng, static_cast<int>(JapaneseTexts.size())));
        t.way = Typing::Way::InputMethod;
        break;
    case 3:
        // One in five is Delete; the rest run from 0x01 to 0x1F, as below(0x1F) gives 0 to 30. NUL
        // is never drawn.
        for (int n = 1 + below(rng, MaxControlLength); n > 0; --n)
            t.text += QChar(below(rng, 5) == 0 ? Delete : FirstControl + below(rng, LastControl));
        // A box may drop control characters, so type() then checks only the prefix and the length.
        t.exact = false;
        break;
    default:
        // No leading zero, so the 500-digit value is far beyond the range of a double.
        t.text += QChar(u'1' + below(rng, 9));
        for (int n = 1; n < LongNumberDigits; ++n)
            t.text += digit(rng);
        break;
    }
    return t;
}

// Japanese comes in by typing; a long run of it would only make every later layout
// of the box slower.
QString randomPaste(std::mt19937 &rng)
{
    const bool digitsOnly = below(rng, 2) == 0;
    QString content;
    content.reserve(PasteLength);
    for (int i = 0; i < PasteLength; ++i)
        content += digitsOnly ? digit(rng) : asciiChar(rng);
    return content;
}

// A digit brings a space before it, the point does not: 3, point, 5 on an empty entry gives " 3.
// 5".
QString keyed(const QString &entry, int index)
{
    if (index == engine::ClearKey)
        return QString();
    if (index == engine::PointKey)
        return entry + QLatin1Char('.');
    return entry + QLatin1Char(' ') + QChar(u'0' + index);
}

QString shortened(const QString &text)
{
    QString shown = text.left(LogTextLength);
    for (QChar &c : shown) {
        // Keeps control characters from breaking up the lines of the log.
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return text.size() > LogTextLength ? QStringLiteral("\"%1...\" (%2 chars)").arg(shown).arg(text.size())
                                       : QStringLiteral("\"%1\"").arg(shown);
}

} // namespace monkey
