// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A random user for Form1: clicks the real buttons, types and pastes into the text
// boxes, closes the window, also while the dots appear, and checks after every action
// what must hold whatever was done. Time is virtual: each pause moves the clock on at
// once and, now and then, performs another action inside it (so Next can come during the dots).
#include "support/ServiceFakes.h"
#include "runtime/qt/FormWindow.h"
#include "runtime/qt/Texts.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>

namespace monkey {

// One run of the program, from start-up to its end.
struct Program {
    explicit Program(const QString &timeOfDay) : timeOfDay(widgets::utf8(timeOfDay)) {}
    fakes::VirtualClock clock;
    fakes::Pump pump{clock, fakes::millisecondPastAsked};
    platform::SeededRandom random;
    fakes::FixedTimeOfDay timeOfDay;
    fakes::RecordingEnd end;
    std::unique_ptr<widgets::FormWindow> form;
};

// How often the roads that matter were taken, so that a run that never reached them
// cannot pass for one that checked them.
struct Roads {
    int endedByQuit = 0;
    int endedByClose = 0;
    int endedByLastNext = 0;
    int endedDuringDots = 0;
    int nextsDuringDots = 0;
    int rightInputs = 0;
    int wrongInputs = 0;
    int longPastes = 0;
    Roads &operator+=(const Roads &other);
};

class Monkey {
public:
    Monkey(unsigned seed, int actions);
    // Runs programs one after another until the actions are used up or an invariant
    // fails; returns the failure with the recent actions, or "" when all held.
    QString run();
    const Roads &roads() const { return roads_; }

private:
    void startProgram();
    void act();
    void inPause();

    void answer();
    void key(int index);
    void input();
    void next();
    void quit();
    void close();
    void type(QLineEdit *box);
    void paste(QLineEdit *box);

    void typedInto(const QLineEdit *box, const QString &text);

    void check();
    void checkInput(const QString &entry, int question, std::int64_t scoreBefore);
    void syncQuestion();
    void fail(const QString &what);
    void note(const QString &action);
    QLineEdit *anyEnabledBox();
    bool chance(double p);
    int below(int n);

    std::mt19937 rng_;
    int actionsLeft_;
    int actionCount_ = 0;
    int depth_ = 0;
    QString failure_;
    std::deque<QString> recent_;

    std::unique_ptr<Program> program_;
    bool endExpected_ = false;
    std::int64_t rightInputs_ = 0; // of the program running
    int syncedQuestion_ = 0;
    bool questionTyped_ = false;
    std::map<const QLineEdit *, QString> expected_; // what each enabled box must hold
    std::array<QString, 11> settled_;               // marks of the questions left behind
    Roads roads_;
};

} // namespace monkey
