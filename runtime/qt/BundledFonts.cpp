// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/BundledFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

namespace widgets {

namespace {

// Resource aliases set by the build, whichever font files it bundled.
const QString ProportionalResource = QStringLiteral(":/fonts/proportional.ttf");
const QString FixedResource = QStringLiteral(":/fonts/fixed.ttf");
const QString LatinResource = QStringLiteral(":/fonts/latin.ttf");

// Qt's default on a Linux desktop without settings of its own is 9-point "Sans Serif",
// which fontconfig resolves to DejaVu Sans; the program brings that face, cut to Latin.
const QString DefaultFamily = QStringLiteral("DejaVu Sans");
constexpr int DefaultPointSize = 9;

bool install(const QString &face, const QString &resource)
{
    const int id = QFontDatabase::addApplicationFont(resource);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qCritical("tapedrill: the bundled font %s cannot be loaded", qPrintable(resource));
        return false;
    }
    if (!families.contains(face))
        QFont::insertSubstitutions(face, families);
    return true;
}

} // namespace

bool installBundledFonts(const QString &proportionalFace, const QString &fixedFace)
{
    const bool latin = install(DefaultFamily, LatinResource);
    QGuiApplication::setFont(QFont(DefaultFamily, DefaultPointSize));
    const bool proportional = install(proportionalFace, ProportionalResource);
    const bool fixed = install(fixedFace, FixedResource);
    return latin && proportional && fixed;
}

} // namespace widgets
