// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/CaptionLabel.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>
#include <cmath>

namespace widgets {

namespace {

// The share of an em that the layout's face gives an ideographic space.
constexpr qreal GapSpaceEms = 2.0 / 3.0;
// Text positions are kept in 1/64 pixel; a gap this close past a whole em is on it.
constexpr qreal PositionGrain = 1.0 / 64.0;

struct Run {
    int start = 0;
    int length = 0;
};

QList<Run> gapRuns(const QString &text)
{
    QList<Run> runs;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != IdeographicSpace)
            continue;
        int end = i;
        while (end < text.size() && text[end] == IdeographicSpace)
            ++end;
        runs.append({i, end - i});
        i = end;
    }
    return runs;
}

QTextLayout::FormatRange spacingFormat(int start, int length, qreal pixels)
{
    QTextCharFormat format;
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(pixels);
    return {start, length, format};
}

// Line by line as a plain-text label lays out its caption, so that the lines sit
// where QLabel would put them.
void layOutLines(QTextLayout &layout, qreal width, qreal height)
{
    const qreal leading = QFontMetricsF(layout.font()).leading();
    qreal y = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        y = std::ceil(y + leading);
        line.setPosition({0, y});
        y += line.ascent() + line.descent();
        if (y >= height)
            break;
    }
    layout.endLayout();
}

} // namespace

GapSpacing narrowGapSpacing(qreal gapStart, qreal em)
{
    // Full-width characters before the gap fill whole ems in the layout's face; the
    // stand-in sets kana narrower, and the gap takes up what they leave.
    const qreal onGrid = std::ceil((gapStart - PositionGrain) / em) * em;
    const qreal narrowing = GapSpaceEms * em - em;
    return {onGrid - gapStart + narrowing, narrowing};
}

void layOutCaption(QTextLayout &layout, qreal width, qreal height)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    // A gap's start depends on the gaps before it on its line, so each is measured
    // with the earlier ones already narrowed.
    const qreal em = QFontInfo(layout.font()).pixelSize();
    QList<QTextLayout::FormatRange> formats;
    for (const Run &run : gapRuns(layout.text())) {
        layout.setFormats(formats);
        layOutLines(layout, width, height);
        const QTextLine line = layout.lineForTextPosition(run.start);
        if (!line.isValid())
            break; // below the last line shown
        const GapSpacing spacing = narrowGapSpacing(line.cursorToX(run.start) - line.x(), em);
        formats.append(spacingFormat(run.start, 1, spacing.first));
        if (run.length > 1)
            formats.append(spacingFormat(run.start + 1, run.length - 1, spacing.rest));
    }
    layout.setFormats(formats);
    layOutLines(layout, width, height);
}

const QTextLayout &CaptionLabel::laidOut(const LayoutKey &key)
{
    if (layout_ && key == layoutKey_)
        return *layout_;
    QString shown = key.text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout_.emplace(shown, key.font, this);
    layOutCaption(*layout_, key.box.width(), key.box.height());
    layoutKey_ = key;
    return *layout_;
}

void CaptionLabel::paintEvent(QPaintEvent *event)
{
    if (!text().contains(QChar(IdeographicSpace))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QTextLayout &layout = laidOut({text(), font(), box.size()});

    // What does not fit the label's height is cut off.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, box.topLeft());
}

} // namespace widgets
