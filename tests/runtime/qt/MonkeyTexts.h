// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the random user types and pastes, and how its log shows a text.
#include <QString>
#include <random>

namespace monkey {

struct Typing {
    enum class Way { Keys, InputMethod };
    QString text;
    Way way = Way::Keys;
    // False for control characters: a box may drop them, but must lose nothing else.
    bool exact = true;
};

// ASCII of an entry, Japanese (by key or input method), control characters, or a
// 500-digit number far beyond the range of a double.
Typing randomTyping(std::mt19937 &rng);

// 100,000 characters: a huge number, or the characters of a typed entry.
QString randomPaste(std::mt19937 &rng);

// The entry after keypad element `index`, written out: " d" per digit, "." for the point.
QString keyed(const QString &entry, int index);

// A text as the log shows it: its start, non-printable characters as "?", its length.
QString shortened(const QString &text);

} // namespace monkey
