// SPDX-License-Identifier: GPL-3.0-or-later
// The designed faces fall back to the first installed face of their stand-in lists,
// whatever else is installed, and the controls, which name that face directly, draw
// exactly what they drew when they named the designed face and font matching went
// through its stand-ins as substitutes. Each row starts from a font database that
// holds only the row's font files; rows whose files this machine lacks are skipped.
// The files are looked for under TAPEDRILL_FONT_DIRS (folders separated by ':'), by
// default /usr/share/fonts.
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

// Loads the row's font files, in order; false (and the row skipped) where one is missing.
bool loadFiles(const QString &files)
{
    for (const QString &name : files.split(u'|')) {
        const QString path = fontFile(name);
        if (path.isEmpty()) {
            QTest::qSkip(qPrintable(name + QStringLiteral(" is not installed")), __FILE__, __LINE__);
            return false;
        }
        if (QFontDatabase::addApplicationFont(path) < 0) {
            QTest::qFail(qPrintable(path), __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

// The controls as built, every result cell with its first mark's face given as well.
struct Window {
    QWidget form;
    widgets::Controls c = widgets::buildControls(form);
    explicit Window(bool markFaces)
    {
        for (int cell = c.Text2.first; markFaces && cell <= c.Text2.last; ++cell)
            widgets::showMark(c, cell, QString());
    }
};

} // namespace

class TestFaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstInstalledStandIn_data() { rows(); }
    void firstInstalledStandIn();
    void sameAsThroughSubstitutes_data() { rows(); }
    void sameAsThroughSubstitutes();
    void cleanup() { QFontDatabase::removeAllApplicationFonts(); }

private:
    static void rows();
};

void TestFaces::initTestCase()
{
    // The machine's own fonts are out of sight (see main), so a face is found only
    // if a row loads it.
    QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")),
             "the system's fonts are visible");
    // Font matching's own way to a stand-in, which a designed face asked for by name
    // takes: the comparison below draws the window through it.
    for (widgets::Face face : {widgets::Face::Proportional, widgets::Face::Fixed})
        QFont::insertSubstitutions(widgets::faceName(face), widgets::standInFaces(face));
}

void TestFaces::rows()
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
    if (!loadFiles(files))
        return;
    widgets::resolveFaces();

    const QString expected[] = {proportional, fixed};
    for (widgets::Face face : {widgets::Face::Proportional, widgets::Face::Fixed}) {
        const QFont font = widgets::controlFont(face, 12, false);
        QCOMPARE(font.family(), expected[int(face)]);
        QCOMPARE(QFontInfo(font).family(), expected[int(face)]);
        QCOMPARE(glyphs::missingGlyphs(font, Marks), QString());
    }

    // The controls as the window creates them: each one in one of the two faces
    // shows its text in it, with a glyph for every character.
    const Window shown(true);
    int inTheFaces = 0;
    for (QWidget *w : shown.form.findChildren<QWidget *>()) {
        if (!QStringList(std::begin(expected), std::end(expected)).contains(w->font().family()))
            continue;
        ++inTheFaces;
        QCOMPARE(QFontInfo(w->font()).family(), w->font().family());
        QVERIFY2(glyphs::missingGlyphs(w->font(), glyphs::shownText(w)).isEmpty(),
                 qPrintable(w->objectName() + u' ' + glyphs::missingGlyphs(w->font(), glyphs::shownText(w))));
    }
    const int inWindowFont = shown.c.Label5.last - shown.c.Label5.first + 1; // the distances
    QCOMPARE(inTheFaces, shown.form.findChildren<QWidget *>().size() - inWindowFont);
}

// Every control, pixel for pixel, as the window draws it now (the installed face named
// directly, the result cells still without theirs) and as it did when the designed face
// was named and resolved through its substitutes, with every face given at once.
void TestFaces::sameAsThroughSubstitutes()
{
    QFETCH(QString, files);
    widgets::resolveFaces(); // with nothing loaded yet: the designed faces are named
    if (!loadFiles(files))
        return;
    Window slowWay(true);
    QCOMPARE(slowWay.c.Label1->font().family(), widgets::faceName(widgets::Face::Proportional));
    widgets::resolveFaces();
    Window direct(false);
    QVERIFY(direct.c.Label1->font().family() != widgets::faceName(widgets::Face::Proportional));

    for (QWidget *w : direct.form.findChildren<QWidget *>()) {
        QWidget *before = slowWay.form.findChild<QWidget *>(w->objectName());
        QVERIFY(before);
        QVERIFY2(before->grab().toImage() == w->grab().toImage(), qPrintable(w->objectName()));
    }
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
