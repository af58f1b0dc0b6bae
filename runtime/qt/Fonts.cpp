// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/Fonts.h"

#include <QFontDatabase>
#include <array>
#include <cmath>

namespace widgets {

namespace {

constexpr double DesignDotsPerInch = 96.0;
constexpr double PointsPerInch = 72.0;
constexpr Face Faces[] = {Face::Proportional, Face::Fixed};

// By Face; empty until resolved, or where no face of the list is installed.
std::array<QString, std::size(Faces)> resolvedFamilies;

} // namespace

QString faceName(Face face)
{
    switch (face) {
    case Face::Proportional:
        return QStringLiteral("ＭＳ Ｐゴシック");
    case Face::Fixed:
        return QStringLiteral("ＭＳ ゴシック");
    }
    return {};
}

// Each list keeps the split of the designed pair: proportional kana and Latin for
// the captions, fixed-pitch for the result cells. All have the kana, kanji and
// full-width forms the captions use.
QStringList standInFaces(Face face)
{
    switch (face) {
    case Face::Proportional:
        return {
            // Windows: the designed face by its English name (same metrics as the
            // layout), then the faces every Windows 10 and 11 has.
            QStringLiteral("MS PGothic"),
            QStringLiteral("Yu Gothic UI"),
            QStringLiteral("Yu Gothic"),
            QStringLiteral("Meiryo UI"),
            QStringLiteral("Meiryo"),
            // Linux, by how well the captions keep fitting their controls: IPA, the
            // faces the layout is checked with; Takao, made from IPA, with the same
            // metrics; VL, a little wider; Noto, whose taller lines cut off the
            // bottom of two-line and boxed captions.
            QStringLiteral("IPAPGothic"),
            QStringLiteral("TakaoPGothic"),
            QStringLiteral("VL PGothic"),
            QStringLiteral("Noto Sans CJK JP"),
        };
    case Face::Fixed:
        return {
            QStringLiteral("MS Gothic"),
            QStringLiteral("IPAGothic"),
            QStringLiteral("TakaoGothic"),
            QStringLiteral("VL Gothic"),
            QStringLiteral("Noto Sans Mono CJK JP"),
        };
    }
    return {};
}

void resolveFaces()
{
    const QStringList installed = QFontDatabase::families();
    for (Face face : Faces) {
        QStringList candidates = standInFaces(face);
        candidates.prepend(faceName(face));
        QString &resolved = resolvedFamilies[static_cast<std::size_t>(face)];
        resolved.clear();
        for (const QString &family : candidates) {
            if (installed.contains(family, Qt::CaseInsensitive)) {
                resolved = family;
                break;
            }
        }
    }
}

QString faceFamily(Face face)
{
    const QString &resolved = resolvedFamilies[static_cast<std::size_t>(face)];
    return resolved.isEmpty() ? faceName(face) : resolved;
}

int pointsToPixels(double points)
{
    return static_cast<int>(std::lround(points * DesignDotsPerInch / PointsPerInch));
}

QFont controlFont(Face face, double points, bool bold)
{
    QFont font(faceFamily(face));
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    return font;
}

} // namespace widgets
