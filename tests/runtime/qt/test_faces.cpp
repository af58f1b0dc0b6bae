// SPDX-License-Identifier: GPL-3.0-or-later
// The designed faces fall back to the first installed face of their stand-in lists,
// whatever else is installed. Each row starts from a font database that holds only
// the row's font files; rows whose files this machine lacks are skipped. The files
// are looked for under TAPEDRILL_FONT_DIRS (folders separated by ':'), by default
// /usr/share/fonts.
#include "GlyphChecks.h"
#include "runtime/qt/Controls.h"
#include "runtime/qt/Fonts.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Ipa = QStringLiteral("ipagp.ttf|ipag.ttf");
const QString Noto = QStringLiteral("NotoSansCJK-Regular.ttc");
const QString Vl = QStringLiteral("VL-PGothic-Regular.ttf|VL-Gothic-Regular.ttf");
const QString Takao = QStringLiteral("TakaoPGothic.ttf|TakaoGothic.ttf");

// Marks written into the result cells at run time, in the fixed face.
const QString Marks = QString::fromUtf8("○×");

QString fontFile(const QString &name)
{
    QString dirs = qEnvironmentVariable("TAPEDRILL_FONT_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/share/fonts");
    for (const QString &dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        QDirIterator it(dir, {name}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext())
            return it.next();
    }
    return {};
}

} // namespace

class TestFaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstInstalledStandIn_data();
    void firstInstalledStandIn();
    void cleanup() { QFontDatabase::removeAllApplicationFonts(); }
};

void TestFaces::initTestCase()
{
    // The machine's own fonts are out of sight (see main), so a face is found only
    // if a row loads it.
    QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")),
             "the system's fonts are visible");
    widgets::installFontSubstitutions();
}

void TestFaces::firstInstalledStandIn_data()
{
    QTest::addColumn<QString>("files"); // loaded in this order, '|' between files
    QTest::addColumn<QString>("proportional");
    QTest::addColumn<QString>("fixed");
    QTest::addRow("IPA alone") << Ipa << "IPAPGothic" << "IPAGothic";
    QTest::addRow("Noto alone") << Noto << "Noto Sans CJK JP" << "Noto Sans Mono CJK JP";
    QTest::addRow("VL alone") << Vl << "VL PGothic" << "VL Gothic";
    QTest::addRow("Takao alone") << Takao << "TakaoPGothic" << "TakaoGothic";
    QTest::addRow("IPA before Takao") << Takao + u'|' + Ipa << "IPAPGothic" << "IPAGothic";
    QTest::addRow("Takao before VL and Noto")
        << Noto + u'|' + Vl + u'|' + Takao << "TakaoPGothic" << "TakaoGothic";
    QTest::addRow("VL before Noto") << Noto + u'|' + Vl << "VL PGothic" << "VL Gothic";
}

void TestFaces::firstInstalledStandIn()
{
    QFETCH(QString, files);
    QFETCH(QString, proportional);
    QFETCH(QString, fixed);
    for (const QString &name : files.split(u'|')) {
        const QString path = fontFile(name);
        if (path.isEmpty())
            QSKIP(qPrintable(name + QStringLiteral(" is not installed")));
        QVERIFY2(QFontDatabase::addApplicationFont(path) >= 0, qPrintable(path));
    }

    const QString expected[] = {proportional, fixed};
    for (widgets::Face face : {widgets::Face::Proportional, widgets::Face::Fixed}) {
        const QFont font = widgets::controlFont(face, 12, false);
        QCOMPARE(QFontInfo(font).family(), expected[int(face)]);
        QCOMPARE(glyphs::missingGlyphs(font, Marks), QString());
    }

    // The controls as the window creates them: each one in a designed face shows its
    // text in the stand-in, with a glyph for every character.
    QWidget form;
    widgets::buildControls(form);
    int inDesignedFaces = 0;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        const QString family = w->font().family();
        for (widgets::Face face : {widgets::Face::Proportional, widgets::Face::Fixed}) {
            if (family != widgets::faceName(face))
                continue;
            ++inDesignedFaces;
            QCOMPARE(QFontInfo(w->font()).family(), expected[int(face)]);
            QVERIFY2(glyphs::missingGlyphs(w->font(), glyphs::shownText(w)).isEmpty(),
                     qPrintable(w->objectName() + u' ' + glyphs::missingGlyphs(w->font(), glyphs::shownText(w))));
        }
    }
    QVERIFY(inDesignedFaces > 0);
}

// Fontconfig reads its configuration once, at the first font look-up: a configuration
// without font folders hides the machine's fonts from the whole run.
int main(int argc, char *argv[])
{
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    QFile file(config.filePath(QStringLiteral("fonts.conf")));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>");
    file.write(config.filePath(QStringLiteral("cache")).toUtf8());
    file.write("</cachedir></fontconfig>\n");
    file.close();
    qputenv("FONTCONFIG_FILE", file.fileName().toUtf8());

    QApplication app(argc, argv);
    TestFaces test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_faces.moc"
