// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's facts, read off the window itself, for the checks of the running
// program and for cutting the page's faces: the title, the client size, the tape's
// area with the centres of its dots, the rows of the dimension diagram, the number of
// questions and the points for a right answer, the two faces, the Tab order, and every
// control by its objectName with its place, text and spoken name as loaded, and every
// text it shows, and the face it shows them in, during a whole run in which every key
// is pressed and each question is answered wrong, then right. The window runs on the
// program's own services, offscreen, with its questions handed in.
//   tapedrill-facts <file.json>
#include "PageFacts.h"
#include "display/TapeDisplay.h"
#include "engine/Problem.h"
#include "engine/ProblemSource.h"
#include "engine/Quiz.h"
#include "engine/TapeModel.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/Random.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/FormWindow.h"
#include "runtime/qt/QtEventPump.h"
#include "runtime/qt/QtProgramEnd.h"
#include "runtime/qt/Texts.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <map>
#include <vector>

namespace {

QJsonObject place(const QRect &r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

QJsonObject place(const platform::Rect &r)
{
    return place(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
}

// The tape's area, each dot's centre and the dots' radius.
QJsonObject tape()
{
    QJsonObject tape = place(display::tapeArea());
    QJsonArray dots;
    for (int i = 0; i < engine::DotCount; ++i)
        dots.append(QJsonObject{{"x", display::dotPlace(i).x}, {"y", display::dotPlace(i).y}});
    tape.insert("dots", dots);
    tape.insert("dotRadius", display::DotRadius);
    return tape;
}

// The diagram's rows; its extension lines stand under the dots.
QJsonObject diagram()
{
    const display::DiagramRows rows = display::diagramRows();
    return {{"rows", QJsonObject{{"extensionTop", rows.extensionTop},
                                 {"dimensionLine", rows.dimensionLine},
                                 {"extensionBottom", rows.extensionBottom}}}};
}

QString textOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QPushButton *>(w))
        return button->text();
    if (const auto *box = qobject_cast<const QLineEdit *>(w))
        return box->text();
    return {};
}

QString spokenName(QWidget *w)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Every text a control shows, and the face it shows them in: a result cell gets its
// face with its first mark.
struct Shown {
    QSet<QString> texts;
    QFont font;
    bool fontSeen = false;
};
using Shows = std::map<QString, Shown>;

void note(const widgets::FormWindow &form, Shows &shows)
{
    for (QWidget *w : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        Shown &shown = shows[w->objectName()];
        shown.texts.insert(textOf(w));
        if (!shown.fontSeen || !textOf(w).isEmpty()) {
            shown.font = w->font();
            shown.fontSeen = true;
        }
    }
}

// Every start dot and every gap, in a run's ten questions.
std::vector<engine::Problem> runQuestions()
{
    constexpr int StartDots = 6;
    constexpr int Gaps = 3;
    std::vector<engine::Problem> questions;
    for (int q = 0; q < engine::QuestionCount; ++q)
        questions.push_back(engine::problemBetween(q % StartDots, q % StartDots + 1 + q % Gaps));
    return questions;
}

// Every key, a wrong Input (the reveal and "×"), the answer keyed in and a right Input
// ("○", the score), then Next, for every question to the end. Runs from the event
// loop; the buttons answer at once, also while a question's dots appear. False where
// a question was not posed when its turn came.
bool wholeRun(widgets::FormWindow &form, const engine::ProblemList &questions, Shows &shows)
{
    const widgets::Controls &c = form.controls();
    const auto key = [&c](int index) { c.Command2[index]->click(); };
    for (int q = 1; q <= engine::QuestionCount; ++q) {
        if (questions.handedOut() != q)
            return false;
        note(form, shows);
        for (int index = engine::FirstKey; index <= engine::LastKey; ++index) {
            key(index);
            note(form, shows);
        }
        key(engine::ClearKey);
        key(0); // no motion here is that slow
        c.Command3->click();
        note(form, shows);
        key(engine::ClearKey);
        for (QChar ch : widgets::qtText(platform::numberToSignedText(form.quizState().CorrectAnswer))) {
            if (ch.isDigit())
                key(ch.digitValue());
            else if (ch == u'.')
                key(engine::PointKey);
        }
        c.Command3->click();
        note(form, shows);
        c.Command5->click();
    }
    return true;
}

// The controls in the order Tab visits them, from the one that has the focus at the
// start, as a keyboard walks the window; empty where no control has it.
QJsonArray tabOrder(const widgets::FormWindow &form)
{
    QJsonArray order;
    QWidget *const first = form.focusWidget();
    const auto stops = [&form](const QWidget *w) {
        return w->parentWidget() == &form && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
               && !w->isHidden();
    };
    for (QWidget *w = first; w && order.size() < form.children().size();) {
        order.append(w->objectName());
        do
            w = w->nextInFocusChain();
        while (w != first && !stops(w));
        if (w == first)
            break;
    }
    return order;
}

QJsonArray sorted(const QSet<QString> &texts)
{
    QStringList list(texts.begin(), texts.end());
    list.sort();
    return QJsonArray::fromStringList(list);
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen: the loaded window is never shown, the whole run's is shown on no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tapedrill-facts <file.json>\n");
        return 2;
    }
    widgets::resolveFaces();

    platform::SteadyClock clock;
    widgets::QtEventPump pump;
    platform::SeededRandom random;
    platform::SystemTimeOfDay timeOfDay;
    widgets::QtProgramEnd loadedEnd;
    widgets::FormWindow loaded({clock, pump, random, timeOfDay, loadedEnd});

    // The run ends the event loop when its last Next ends the drill.
    Shows shows;
    {
        engine::ProblemList questions(runQuestions());
        widgets::QtProgramEnd end;
        widgets::FormWindow form({clock, pump, random, timeOfDay, end}, &questions);
        form.show();
        bool posed = false;
        QMetaObject::invokeMethod(&form, [&] {
            posed = wholeRun(form, questions, shows);
            if (!end.ended())
                QCoreApplication::exit(1);
        }, Qt::QueuedConnection);
        if (app.exec() != 0 || !posed || !end.ended()) {
            std::fprintf(stderr, "tapedrill-facts: the whole run did not reach its end\n");
            return 1;
        }
    }

    note(loaded, shows);
    QJsonObject controls;
    for (QWidget *w : loaded.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QJsonObject control = place(w->geometry());
        control.insert("text", textOf(w));
        control.insert("accessibleName", spokenName(w));
        const Shown &shown = shows[w->objectName()];
        control.insert("face", shown.font.family());
        const QJsonObject look = pageFacts(*w, shown.font, static_cast<int>(loaded.children().indexOf(w)));
        for (auto it = look.begin(); it != look.end(); ++it)
            control.insert(it.key(), it.value());
        control.insert("shows", sorted(shown.texts));
        controls.insert(w->objectName(), control);
    }
    const QJsonObject facts{
        {"title", loaded.windowTitle()},
        {"description", loaded.accessibleDescription()},
        {"client", QJsonObject{{"width", loaded.width()}, {"height", loaded.height()}}},
        {"tape", tape()},
        {"diagram", diagram()},
        {"questions", engine::QuestionCount},
        {"pointsPerRightAnswer", engine::PointsPerRightAnswer},
        {"faces", QJsonObject{{"proportional", widgets::faceFamily(widgets::Face::Proportional)},
                              {"fixed", widgets::faceFamily(widgets::Face::Fixed)}}},
        {"controls", controls},
        {"tabOrder", tabOrder(loaded)},
    };

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(facts).toJson()) < 0 || !file.commit()) {
        std::fprintf(stderr, "tapedrill-facts: cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
