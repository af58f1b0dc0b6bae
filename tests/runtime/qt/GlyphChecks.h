// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a control shows, and which of its characters its own face cannot draw.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QString>
#include <QWidget>

namespace glyphs {

inline QString shownText(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text();
    if (auto *button = qobject_cast<QPushButton *>(w))
        return button->text();
    return {};
}

// Characters of `s` that the primary face of `font` lacks; blanks need none. A glyph
// borrowed from a fallback face would not count: it brings other shapes and metrics.
inline QString missingGlyphs(const QFont &font, const QString &s)
{
    const QRawFont face = QRawFont::fromFont(font);
    QString missing;
    for (char32_t ch : s.toUcs4())
        if (ch != U' ' && !face.supportsCharacter(ch))
            missing += QString::fromUcs4(&ch, 1);
    return missing;
}

} // namespace glyphs
