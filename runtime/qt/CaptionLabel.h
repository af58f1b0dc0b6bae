// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captions in the proportional face, with their gaps as wide as the layout expects.
//
// The gaps in the question sentence and the score caption are ideographic spaces
// (U+3000), and the boxes that sit in them were placed for a face whose ideographic
// space is 2/3 em wide and whose full-width characters fill whole ems. The stand-in
// face draws U+3000 a full em wide, so the words after a gap would slide under or past
// their box, and the score caption would wrap and lose its last character.
#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <optional>

namespace widgets {

inline constexpr char16_t IdeographicSpace = u'\u3000';

// Extra letter spacing, in pixels, for the spaces of a gap: `first` for its first
// space, `rest` for each of the others. A gap starts on the next whole em after
// `gapStart` (its distance from the start of its line) and each space is 2/3 em.
struct GapSpacing {
    qreal first = 0;
    qreal rest = 0;
};
GapSpacing narrowGapSpacing(qreal gapStart, qreal em);

// Lays `layout`'s text out as a label shows a caption: wrapped at `width`, lines from
// the top on whole pixels, and no lines past the one that reaches `height`; every
// run of ideographic spaces narrowed by narrowGapSpacing.
void layOutCaption(QTextLayout &layout, qreal width, qreal height);

// A label that draws its ideographic spaces narrowed; text() stays the caption as
// given, for tests and screen readers. A caption without U+3000 is painted by QLabel
// itself. Expects the labels' set-up of the main window: plain text, aligned left and
// top, word wrap, no indent.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // What the laid-out caption depends on.
    struct LayoutKey {
        QString text;
        QFont font;
        QSize box;
        bool operator==(const LayoutKey &) const = default;
    };
    const QTextLayout &laidOut(const LayoutKey &key);

    // Shaping and narrowing the gaps costs far more than drawing the result, and a
    // caption is repainted whenever a box in its gap changes: it is laid out once
    // and kept until its text, font or size changes.
    std::optional<QTextLayout> layout_;
    LayoutKey layoutKey_;
};

} // namespace widgets
