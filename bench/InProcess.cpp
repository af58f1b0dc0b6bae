// SPDX-License-Identifier: GPL-3.0-or-later
#include "InProcess.h"

#include "Process.h"
#include "display/TapeDisplay.h"
#include "engine/Problem.h"
#include "engine/TapeModel.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "runtime/qt/FormWindow.h"
#include "runtime/qt/ProcessTime.h"
#include "runtime/qt/QtEventPump.h"
#include "runtime/qt/Texts.h"
#include "support/ServiceFakes.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>

namespace bench {

namespace {

using Wall = std::chrono::steady_clock;
// Milliseconds with their fraction, from the steady clock, so a change of the system time cannot
// shift a measurement.
double msSince(Wall::time_point start) { return std::chrono::duration<double, std::milli>(Wall::now() - start).count(); }

constexpr double AnimationCpuGoalMs = 5.0;
constexpr double MedianOvershootGoalMs = 1.0;
constexpr double WorstOvershootGoalMs = 5.0;
constexpr double DrawingWorkGoalMs = 1.0;
// RSS moves in whole pages and with the allocator's own bookkeeping; more than this
// over the run would be a leak per Input (a few bytes each at the least).
constexpr long InputGrowthNoiseKiB = 64;
// These Inputs run before the first memory reading, so that what is allocated once and kept does
// not count as growth.
constexpr int WarmUpInputs = 1000;
constexpr int InputsBetweenEventRuns = 100;
constexpr double FirstDrawingTimeoutS = 30.0;
constexpr int PollIntervalMs = 10;
const QString AnyAnswer = QStringLiteral("1");
const QString WrongEntry = QStringLiteral(" 7");

// The program keeps running whatever is clicked; ending is not measured here.
class KeepRunning final : public platform::ProgramEnd {
public:
    void endProgram() override {}
    bool ended() const override { return false; }
};

// Runs the event loop until `done` holds (checked every few ms) or the time is up.
bool runEventsUntil(const std::function<bool()> &done, double timeoutS)
{
    // A nested loop that two timers can end: the poll once the condition holds, the single shot
    // when the time is up. Both have the loop as their context object, so a time limit left over
    // from an early finish is dropped with the loop and cannot fire into a dead one.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(PollIntervalMs);
    QTimer::singleShot(std::chrono::milliseconds(static_cast<long long>(timeoutS * 1000)), &loop, &QEventLoop::quit);
    loop.exec();
    // Asked once more, so a condition that came true just as the time ran out still counts as met.
    return done();
}

// The limit lies a second beyond the wait, so the condition normally ends it. It is checked every
// 10 ms, so the wait runs slightly over, not under.
void runEventsFor(double seconds)
{
    const auto start = Wall::now();
    runEventsUntil([&] { return msSince(start) >= seconds * 1000; }, seconds + 1);
}

bool lastDotShown(const widgets::FormWindow &form)
{
    const QImage picture = form.picture();
    // The image is addressed in device pixels and the dot in logical ones: at a ratio of 2, a dot
    // centred on x = 100 is looked up at pixel 200.
    const qreal ratio = picture.devicePixelRatio();
    const platform::Point lastDot = display::dotPlace(engine::DotCount - 1);
    return picture.pixelColor(qRound(lastDot.x * ratio), qRound(lastDot.y * ratio))
        == QColor(Qt::yellow);
}

// The main window as the program shows it, on the given clock and pump, once its
// first question has been drawn: the drawing runs from the event loop after the
// window is shown, and this waits until it has come back, pauses and all.
class DrawnForm {
public:
    // The caller's clock and pump must outlive this object, as the window works with them after
    // the constructor returns.
    DrawnForm(platform::MonotonicClock &clock, platform::EventPump &pump)
        : form_({clock, pump, random_, timeOfDay_, end_})
    {
        form_.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form_.size(),
                                              form_.screen()->availableGeometry()));
        form_.show();
        // The wait turns the event loop itself, because the drawing is started from there; a
        // blocking sleep would never see it.
        drawn_ = runEventsUntil([this] { return lastDotShown(form_); }, FirstDrawingTimeoutS);
    }
    // False when the first drawing never came: nothing can be measured then.
    bool drawn() const { return drawn_; }
    widgets::FormWindow &form() { return form_; }

private:
    // These three stand before form_ because members are built in the order of declaration and
    // form_'s constructor is handed them; they are also destroyed after it.
    platform::SeededRandom random_;
    fakes::FixedTimeOfDay timeOfDay_{"10:15:07"};
    KeepRunning end_;
    widgets::FormWindow form_;
    bool drawn_ = false;
};

// The controls DrawProblem writes, as real widgets.
class LabelControls final : public display::TapeControls {
public:
    LabelControls()
    {
        // Every widget is a child of owner_, which deletes it; the pointers kept here own nothing.
        for (auto &label : dots_)
            label = new QLabel(&owner_);
        for (auto &label : gaps_)
            label = new QLabel(&owner_);
        start_ = new QLineEdit(&owner_);
        end_ = new QLineEdit(&owner_);
    }
    void setDotLabel(int i, int left, int top, const std::string &caption) override
    {
        // An index out of range throws; a negative one turns into a huge unsigned value and throws
        // too.
        dots_.at(static_cast<std::size_t>(i))->move(left, top);
        dots_.at(static_cast<std::size_t>(i))->setText(widgets::qtText(caption));
    }
    void setGapLabel(int j, int left, int top, const std::string &caption) override
    {
        gaps_.at(static_cast<std::size_t>(j))->move(left, top);
        gaps_.at(static_cast<std::size_t>(j))->setText(widgets::qtText(caption));
    }
    void setQuestionTexts(const std::string &start, const std::string &end) override
    {
        start_->setText(widgets::qtText(start));
        end_->setText(widgets::qtText(end));
    }
    QWidget &owner() { return owner_; }

private:
    QWidget owner_;
    std::array<QLabel *, engine::DotCount> dots_{};
    std::array<QLabel *, engine::GapCount> gaps_{};
    QLineEdit *start_ = nullptr;
    QLineEdit *end_ = nullptr;
};

} // namespace

// Clicks Next on a shown window and takes the CPU time and wall time spent within each click. The
// goal is judged on the median CPU time, so a single disturbed run does not decide it; the range
// is only reported.
Row animationCpu(int animations)
{
    Row row{"CPU over one question animation, " + std::to_string(animations) + " runs", "", "", "<= 5 ms", false};
    platform::SteadyClock clock;
    widgets::QtEventPump pump;
    DrawnForm shown(clock, pump);
    // The result is still empty here, which marks the row as not measured.
    if (!shown.drawn())
        return row;
    widgets::FormWindow &form = shown.form();
    // The last dot can be seen before the pause after it is over; this lets that pause pass before
    // the first timed click.
    runEventsFor(display::PauseSeconds);

    // Next with an answer standing clears the picture and draws the next question.
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
    for (int i = 0; i < animations; ++i) {
        // Set again before each click and ahead of both readings, so its cost is not counted.
        form.controls().Text5->setText(AnyAnswer);
        const double cpuBefore = widgets::processCpuSeconds();
        const auto wallStart = Wall::now();
        form.controls().Command5->click();
        cpuMs.push_back((widgets::processCpuSeconds() - cpuBefore) * 1000);
        wallMs.push_back(msSince(wallStart));
    }

    // The reference: the same ten pauses as a loop that reads the clock and services
    // pending events on every turn, never sleeping.
    const double spinCpuBefore = widgets::processCpuSeconds();
    const auto spinStart = Wall::now();
    for (int dot = 0; dot < engine::DotCount; ++dot) {
        const double start = clock.seconds();
        while (clock.seconds() < start + display::PauseSeconds)
            QCoreApplication::processEvents();
    }
    // CPU time over wall time gives the share of one core: 1900 ms of CPU in 2000 ms is shown as
    // 95 %.
    const double spinMs = (widgets::processCpuSeconds() - spinCpuBefore) * 1000;
    const double spinWallMs = msSince(spinStart);

    const double animationMs = median(cpuMs);
    // The unit of the smallest value is "to ", so the two calls join into a range such as "3.1 to
    // 4.8 ms".
    row.result = "median " + format(animationMs, 2, "ms") + " (" + format(smallest(cpuMs), 1, "to ")
        + format(largest(cpuMs), 1, "ms") + ") per " + format(median(wallMs) / 1000, 2, "s");
    row.reference = "busy-wait: " + format(spinMs, 0, "ms") + " (" + format(100 * spinMs / spinWallMs, 0, "%)");
    row.met = animationMs <= AnimationCpuGoalMs;
    return row;
}

// Calls PauseStep directly on the real clock and pump. The surface, controls and problem source
// are there because TapeDisplay needs them to be built; no question is drawn.
Row pauseLengths(int count)
{
    Row row{"Pause overshoot, " + std::to_string(count) + " pauses", "", "-",
            "median <= 1 ms, worst <= 5 ms, none early", false};
    platform::DrawingSurface surface(window::PictureSize);
    LabelControls controls;
    platform::SteadyClock clock;
    widgets::QtEventPump pump;
    KeepRunning end;
    platform::SeededRandom random;
    display::TapeDisplay display(surface, controls, clock, pump, end,
                                 [&random] { return engine::PickProblem(random); });
    std::vector<double> overshootMs;
    int early = 0;
    for (int i = 0; i < count; ++i) {
        const auto start = Wall::now();
        display.PauseStep();
        // With a pause of 200 ms, a measured 200.4 ms gives +0.4, and 199.9 ms gives -0.1 and
        // counts as early.
        const double over = msSince(start) - display::PauseSeconds * 1000;
        overshootMs.push_back(over);
        early += over < 0 ? 1 : 0;
    }
    const double med = median(overshootMs);
    const double worst = largest(overshootMs);
    row.result = "median +" + format(med, 2, "ms") + ", worst +" + format(worst, 2, "ms") + ", early "
        + std::to_string(early);
    // Early pauses need their own test: a negative overshoot passes both upper limits.
    row.met = med <= MedianOvershootGoalMs && worst <= WorstOvershootGoalMs && early == 0;
    return row;
}

Row drawingWork(int count)
{
    Row row{"DrawProblem work without pauses", "", "-", "<= 1 ms", false};
    platform::DrawingSurface surface(window::PictureSize);
    LabelControls controls;
    // update() only queues a repaint, so the timed part pays for asking and not for painting.
    surface.setChangedHandler([&controls](const platform::Rect &changed) {
        controls.owner().update(QRect(QPoint(changed.left, changed.top), QPoint(changed.right, changed.bottom)));
    });
    controls.owner().resize(widgets::ClientSize);
    // The owner has to be visible, since Qt ignores update() on a hidden widget and the repaint
    // requests would cost next to nothing.
    controls.owner().show();
    fakes::VirtualClock clock;
    fakes::Pump pump(clock);
    KeepRunning end;
    platform::SeededRandom random;
    display::TapeDisplay display(surface, controls, clock, pump, end,
                                 [&random] { return engine::PickProblem(random); });
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        // The clock starts before clear(), so wiping the old picture is part of the measured work.
        const auto start = Wall::now();
        surface.clear(); // as Next does before every drawing
        display.DrawProblem();
        ms.push_back(msSince(start));
        QCoreApplication::processEvents(); // the repaint it asked for, outside the timing
    }
    // The median decides; the worst drawing is only shown, as a single one may be held up by the
    // system.
    const double med = median(ms);
    row.result = "median " + format(med, 3, "ms") + ", worst " + format(largest(ms), 3, "ms") + " ("
        + std::to_string(count) + " drawings)";
    row.met = med <= DrawingWorkGoalMs;
    return row;
}

// Compares resident memory before and after a long run of Inputs on one question. The virtual
// clock keeps the first drawing from waiting out its pauses.
Row inputMemory(int count)
{
    Row row{"Resident memory over " + std::to_string(count) + " Inputs", "", "-", "no growth", false};
    fakes::VirtualClock clock;
    fakes::Pump pump(clock);
    DrawnForm shown(clock, pump);
    if (!shown.drawn())
        return row;
    const widgets::FormWindow &form = shown.form();
    const widgets::Controls &c = form.controls();
    // Read once, because the loop presses only Command3 and never Command5, which would bring the
    // next question and another answer.
    const QString rightEntry = widgets::qtText(platform::numberToSignedText(form.quizState().CorrectAnswer));
    const auto inputs = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Even turns enter the right answer and odd ones the wrong one, so both paths are
            // exercised equally.
            c.Text7->setText(i % 2 ? WrongEntry : rightEntry);
            c.Command3->click();
            if (i % InputsBetweenEventRuns == 0)
                QCoreApplication::processEvents(); // repaints and deferred work, as a user's pace allows
        }
        // Empties the event queue before the caller reads the memory, so pending repaints and
        // deferred deletions are not taken for growth.
        QCoreApplication::processEvents();
    };
    inputs(WarmUpInputs);
    const long before = statusKiB("VmRSS");
    inputs(count);
    const long after = statusKiB("VmRSS");
    const long growth = after - before;
    // Only the plus sign is added by hand, since a negative number brings its own minus: 80000 to
    // 80040 reads "+40 KiB" and meets the goal of 64.
    row.result = std::to_string(before) + " -> " + std::to_string(after) + " KiB (" + (growth >= 0 ? "+" : "")
        + std::to_string(growth) + " KiB)";
    row.goal = "no growth (page noise " + std::to_string(InputGrowthNoiseKiB) + " KiB)";
    // Shrinking also passes, as only growth is limited.
    row.met = growth <= InputGrowthNoiseKiB;
    return row;
}

} // namespace bench
