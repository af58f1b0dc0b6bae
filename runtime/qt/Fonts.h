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

// Finds, once, the family each designed face is shown in: the designed face where it
// is installed, else the first of its stand-ins that is. The controls name that family
// directly, so that no font look-up goes through substitutes and the fallback lists
// built for them; where none is installed they name the designed face. Call at
// start-up, once the application's own fonts are added and before any control is
// made, and again whenever the installed fonts change.
void resolveFaces();

// The family the controls name for `face`, as resolveFaces found it.
QString faceFamily(Face face);

// The layout's sizes are points on a 96 dpi screen. Fonts get the matching pixel
// size so that the text keeps fitting its fixed-size control whatever the screen's
// logical dpi is.
int pointsToPixels(double points);

QFont controlFont(Face face, double points, bool bold);

} // namespace widgets
