#include "window/Fonts.h"

#include <cmath>

namespace window {

namespace {

constexpr double DesignDotsPerInch = 96.0;
constexpr double PointsPerInch = 72.0;

// fonts-ipafont-gothic: the same split into a proportional and a fixed-pitch face,
// with the full set of kana, kanji and full-width forms the captions use.
const QString ProportionalStandIn = QStringLiteral("IPAPGothic");
const QString FixedStandIn = QStringLiteral("IPAGothic");

} // namespace

QString FaceName(Face face)
{
    switch (face) {
    case Face::Proportional:
        return QStringLiteral("ＭＳ Ｐゴシック");
    case Face::Fixed:
        return QStringLiteral("ＭＳ ゴシック");
    }
    return {};
}

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(FaceName(Face::Proportional), ProportionalStandIn);
    QFont::insertSubstitution(FaceName(Face::Fixed), FixedStandIn);
}

int PointsToPixels(double points)
{
    return static_cast<int>(std::lround(points * DesignDotsPerInch / PointsPerInch));
}

QFont ControlFont(Face face, double points, bool bold)
{
    QFont font(FaceName(face));
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace window
