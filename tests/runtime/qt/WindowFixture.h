// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widget window on scripted services: questions are handed in, or where none are,
// drawn from a script of random numbers; time is virtual (the pump moves the clock on
// instead of waiting, so a drawing takes no real time), a scripted click can run inside
// any given pause, and ending the program is only recorded. Clicks go to the real
// buttons with QTest::mouseClick.
#include "engine/ProblemSource.h"
#include "engine/Quiz.h"
#include "engine/TapeModel.h"
#include "runtime/qt/FormWindow.h"
#include "runtime/qt/Texts.h"
#include "support/ScriptedRun.h"
#include "support/TapeChecks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtGlobal>
#include <memory>
#include <utility>
#include <vector>

namespace fixture {

inline constexpr int PausesPerDrawing = engine::DotCount;

struct WindowFixture : fakes::ScriptedRun {
    std::unique_ptr<widgets::FormWindow> form;

    const widgets::Controls &c() const { return form->controls(); }
    const engine::QuizState &state() const { return form->quizState(); }

    void create()
    {
        form = std::make_unique<widgets::FormWindow>(services(), problems);
    }

    // Shows the window; the first question is drawn once the main loop gets to it.
    bool start()
    {
        create();
        form->show();
        return QTest::qWaitFor([this] { return pump.pauses > 0; });
    }

    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void key(int index) { click(c().Command2[index]); }
    void input() { click(c().Command3); }
    void next() { click(c().Command5); }
    void quit() { click(c().Command1); }

    // Typing as a user does, at the end of what the box holds; any text, Japanese too.
    static void type(QLineEdit *box, const QString &text)
    {
        box->end(false);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
    }

    // Runs a script of steps: "0".."9" digit keys, "." point key, "C" clear key,
    // "I" Input, "N" Next, "Q" Quit, "7:text" / "5:text" / "8:text" typed into that box.
    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            if (step.size() > 2 && step.at(1) == QLatin1Char(':'))
                type(box(step.at(0)), step.mid(2));
            else if (step == QLatin1String("."))
                key(engine::PointKey);
            else if (step == QLatin1String("C"))
                key(engine::ClearKey);
            else if (step == QLatin1String("I"))
                input();
            else if (step == QLatin1String("N"))
                next();
            else if (step == QLatin1String("Q"))
                quit();
            else
                key(step.toInt());
        }
    }

    QLineEdit *box(QChar name) const
    {
        switch (name.toLatin1()) {
        case '5': return c().Text5;
        case '7': return c().Text7;
        default: return c().Text8;
        }
    }

    // The result row as ten characters: 'o' for "○", 'x' for "×", '-' for empty,
    // '?' for anything else.
    QString marks() const
    {
        QString row;
        for (const QLineEdit *cell : c().Text2) {
            const std::string t = widgets::utf8(cell->text());
            row += t.empty() ? QLatin1Char('-')
                 : t == engine::RightMark ? QLatin1Char('o')
                 : t == engine::WrongMark ? QLatin1Char('x') : QLatin1Char('?');
        }
        return row;
    }

    QString question() const { return c().Text3->text() + QLatin1Char('-') + c().Text4->text(); }

    // How many of the tape's dots the picture shows.
    int dotsShown() const { return checks::dotsShown(form->surface()); }
};

} // namespace fixture
