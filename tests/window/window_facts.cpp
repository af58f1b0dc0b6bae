// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the checks of the running program and the page's faces are made from,
// read off the window itself: the title, app id and version, the client size, the
// tape's area, the two faces, the Tab order, and every control by its objectName with its place, text
// and spoken name as loaded, its face, and every text it shows during a whole run in
// which every key is pressed and each question is answered wrong, then right.
//   window_facts <file.json>
#include "Form1Fixture.h"
#include "display/TapeDisplay.h"
#include "engine/Quiz.h"
#include "platform/NumberText.h"
#include "product/Product.h"
#include "window/Fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <map>

namespace {

QJsonObject place(const QRect &r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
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

using Shows = std::map<QString, QSet<QString>>;

void note(const window::Form1 &form, Shows &shows)
{
    for (QWidget *w : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        shows[w->objectName()].insert(textOf(w));
}

// Every key, a wrong Input (the reveal and "×"), the answer keyed in and a right Input
// ("○", the score), then Next, for every question to the end.
Shows wholeRun()
{
    fixture::Form1Fixture f;
    for (int q = 0; q < engine::QuestionCount; ++q)
        f.random.pose(q % 6, 1 + q % 3);
    Shows shows;
    if (!f.start())
        return {};
    for (int q = 0; q < engine::QuestionCount; ++q) {
        note(*f.form, shows);
        for (int key = engine::FirstKey; key <= engine::LastKey; ++key) {
            f.key(key);
            note(*f.form, shows);
        }
        f.key(engine::ClearKey);
        f.key(0); // no motion here is that slow
        f.input();
        note(*f.form, shows);
        f.key(engine::ClearKey);
        for (QChar c : platform::numberToSignedText(f.state().CorrectAnswer)) {
            if (c.isDigit())
                f.key(c.digitValue());
            else if (c == u'.')
                f.key(engine::PointKey);
        }
        f.input();
        note(*f.form, shows);
        f.next();
    }
    return f.end.ended() ? shows : Shows();
}

// The controls in the order Tab visits them, from the one that has the focus at the
// start, as a keyboard walks the window; empty where no control has it.
QJsonArray tabOrder(const window::Form1 &form)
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
    // Offscreen: the facts' window is built and never shown, the whole run's is shown
    // on no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_facts <file.json>\n");
        return 2;
    }

    // Loading reads the time of day and seeds; nothing else of the services is used.
    fakes::ScriptedRandom random;
    fakes::VirtualClock clock;
    fakes::Pump pump{clock};
    fakes::FixedTimeOfDay timeOfDay{QStringLiteral("00:00:00")};
    fakes::RecordingEnd end;
    window::Form1 form({clock, pump, random, timeOfDay, end});

    Shows shows = wholeRun();
    if (shows.empty()) {
        std::fprintf(stderr, "window_facts: the whole run did not reach its end\n");
        return 1;
    }
    QJsonObject controls;
    for (QWidget *w : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QJsonObject control = place(w->geometry());
        control.insert("text", textOf(w));
        control.insert("accessibleName", spokenName(w));
        control.insert("face", w->font().family());
        shows[w->objectName()].insert(textOf(w));
        control.insert("shows", sorted(shows[w->objectName()]));
        controls.insert(w->objectName(), control);
    }
    const QJsonObject facts{
        {"title", form.windowTitle()},
        {"appId", QString::fromUtf8(product::AppId)},
        {"version", QString::fromUtf8(product::Version)},
        {"client", QJsonObject{{"width", form.width()}, {"height", form.height()}}},
        {"tape", place(display::tapeArea())},
        {"faces", QJsonObject{{"proportional", window::faceName(window::Face::Proportional)},
                              {"fixed", window::faceName(window::Face::Fixed)}}},
        {"controls", controls},
        {"tabOrder", tabOrder(form)},
    };

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(facts).toJson()) < 0 || !file.commit()) {
        std::fprintf(stderr, "window_facts: cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
