// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two Japanese faces the controls are designed for, their stand-ins on systems
// that lack them, and the point sizes of the layout turned into pixels.
#include <QFont>
#include <QString>
#include <QStringList>

namespace widgets {

enum class Face {
    Proportional, // "ＭＳ Ｐゴシック"
    Fixed,        // "ＭＳ ゴシック", for the result cells
};

QString faceName(Face face);

// The faces that stand in for a designed face where it is missing, best first:
// the same face under its English name, the Japanese faces of every Windows, then
// the common free Japanese faces of Linux distributions.
QStringList standInFaces(Face face);

// Makes each designed face fall back to the first of its stand-ins that is installed.
// Call once at start-up, before any font is resolved: fonts already cached keep the
// face they were given.
void installFontSubstitutions();

// The layout's sizes are points on a 96 dpi screen. Fonts get the matching pixel
// size so that the text keeps fitting its fixed-size control whatever the screen's
// logical dpi is.
int pointsToPixels(double points);

QFont controlFont(Face face, double points, bool bold);

} // namespace widgets
