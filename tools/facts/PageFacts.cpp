// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFacts.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

// Gives "#rrggbb" and drops any alpha: (0, 0, 192) becomes "#0000c0".
QString colourName(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

// Whatever is neither a push button nor a line edit counts as a label. colours() chooses its
// palette roles by these same words, so the two must change together.
QString kindOf(const QWidget &w)
{
    if (qobject_cast<const QPushButton *>(&w))
        return QStringLiteral("button");
    if (qobject_cast<const QLineEdit *>(&w))
        return QStringLiteral("textbox");
    return QStringLiteral("label");
}

// Left is the fallback, so an alignment with no horizontal flag, or a justified one, gives "left"
// too.
QString horizontal(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

// Top is the fallback in the same way.
QString vertical(Qt::Alignment a)
{
    if (a & Qt::AlignBottom)
        return QStringLiteral("bottom");
    if (a & Qt::AlignVCenter)
        return QStringLiteral("center");
    return QStringLiteral("top");
}

// The colours the control is drawn in, in the group its state draws it with.
QJsonObject colours(const QWidget &w, const QString &kind)
{
    const QPalette &p = w.palette();
    const QPalette::ColorGroup group = w.isEnabled() ? QPalette::Active : QPalette::Disabled;
    // A label that does not fill its background lets what lies behind it show through, so no
    // palette colour would be true for it.
    if (kind == QLatin1String("label"))
        return {{"text", colourName(p.color(group, QPalette::WindowText))},
                {"background", w.autoFillBackground() ? colourName(p.color(group, QPalette::Window))
                                                      : QStringLiteral("transparent")}};
    if (kind == QLatin1String("button"))
        return {{"text", colourName(p.color(group, QPalette::ButtonText))},
                {"background", colourName(p.color(group, QPalette::Button))},
                {"frame", colourName(p.color(group, QPalette::Mid))}};
    return {{"text", colourName(p.color(group, QPalette::Text))},
            {"background", colourName(p.color(group, QPalette::Base))},
            {"frame", colourName(p.color(group, QPalette::Mid))}};
}

} // namespace

// Only reads the widget. The font and the stacking number are the caller's: w.font() is not
// consulted, so the caller must pass the font it wants described.
QJsonObject pageFacts(const QWidget &w, const QFont &font, int stacking)
{
    const QString kind = kindOf(w);
    // Stays as it is for buttons, which have no alignment to ask for and centre their text both
    // ways.
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    int frame = 0;
    bool wraps = false;
    if (const auto *label = qobject_cast<const QLabel *>(&w)) {
        alignment = label->alignment();
        // A QFrame keeps a line width even with no frame shape, so the shape is asked first and
        // the width counts only where a frame is drawn.
        frame = label->frameShape() == QFrame::NoFrame ? 0 : label->lineWidth();
        wraps = label->wordWrap();
    } else if (const auto *box = qobject_cast<const QLineEdit *>(&w)) {
        alignment = box->alignment();
        frame = box->hasFrame() ? 1 : 0;
    } else {
        frame = 1;
    }
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() would
    // be -1. A disabled control is reported as not focusable whatever its policy, since Tab passes
    // over it.
    return {
        {"kind", kind},
        {"fontPixelSize", QFontInfo(font).pixelSize()},
        {"fontWeight", font.bold() ? 700 : 400},
        {"colours", colours(w, kind)},
        {"align", horizontal(alignment)},
        {"verticalAlign", vertical(alignment)},
        {"wraps", wraps},
        {"frameWidth", frame},
        {"visible", !w.isHidden()},
        {"enabled", w.isEnabled()},
        {"focusable", w.isEnabled() && (w.focusPolicy() & Qt::TabFocus) != 0},
        {"stacking", stacking},
    };
}
