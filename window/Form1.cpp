// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Form1.h"

#include "platform/NumberText.h"
#include "window/Accessibility.h"
#include <QCloseEvent>
#include <QEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>

namespace window {

namespace {

// Form_Load moves the two result rows from where they were designed to element i at
// left 32*i + 50. The cells are 41 wide, so each covers 9 pixels of its right neighbour.
constexpr int ResultRowLeft = 50;
constexpr int ResultRowPitch = 32;
constexpr int QuestionNumberRowTop = 450; // Text1
constexpr int ResultCellRowTop = 477;     // Text2

} // namespace

Form1::Form1(const Services &services, engine::ProblemSource *problems, QWidget *parent)
    : QWidget(parent),
      services_(services),
      randomProblems_(services.random),
      problems_(problems ? *problems : randomProblems_),
      c_(buildControls(*this)),
      surface_(PictureSize, devicePixelRatioF()),
      display_(surface_, *this, services.clock, services.pump, services.end,
               [this] { return poseQuestion(); })
{
    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent covers all it is asked for
    surface_.setChangedHandler([this](const QRect &changed) { update(changed); });
    connectHandlers();
    // Loaded comes before shown.
    Form_Load();
    describeControls(*this, c_);
}

// The one place where events reach their handlers.
void Form1::connectHandlers()
{
    // Once the program has ended nothing reacts any more, not even a click that was
    // already queued behind the one that ended it.
    const auto wire = [this](QPushButton *button, auto handler) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            if (!services_.end.ended())
                handler();
        });
    };
    wire(c_.Command1, [this] { Command1_Click(); });
    for (int element = c_.Command2.first; element <= c_.Command2.last; ++element) {
        const auto Index = static_cast<std::int16_t>(element);
        wire(c_.Command2[element], [this, Index] { Command2_Click(Index); });
    }
    wire(c_.Command3, [this] { Command3_Click(); });
    wire(c_.Command5, [this] { Command5_Click(); });
}

bool Form1::event(QEvent *event)
{
    // Activated poses the first question. Without a window manager a shown window may
    // never be activated, so being shown counts as well; either way only once a run.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        scheduleFirstActivation();
    return QWidget::event(event);
}

void Form1::scheduleFirstActivation()
{
    if (activationScheduled_)
        return;
    activationScheduled_ = true;
    // Now that the window has its screen, draw at that screen's resolution.
    if (!qFuzzyCompare(devicePixelRatioF(), surface_.image().devicePixelRatio()))
        surface_.setDevicePixelRatio(devicePixelRatioF());
    // Queued, so that it runs from the main loop rather than inside show(): the first
    // paint then comes during the first pause, and a Quit or a close during the first
    // drawing finds app.exec() running (exit() before it starts would be lost).
    QMetaObject::invokeMethod(this, &Form1::Form_Activate, Qt::QueuedConnection);
}

void Form1::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), FormGround);
    const QRect area = event->rect() & QRect(QPoint(0, 0), PictureSize);
    if (area.isEmpty())
        return;
    const QImage &image = surface_.image();
    const qreal ratio = image.devicePixelRatio();
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    painter.drawImage(QRectF(area), image, source);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The only window: closing it ends the program, with nothing to confirm or save.
    event->accept();
    if (!services_.end.ended())
        endProgram();
}

void Form1::Form_Load()
{
    for (int i = c_.Text1.first; i <= c_.Text1.last; ++i) {
        c_.Text1[i]->move(ResultRowPitch * i + ResultRowLeft, QuestionNumberRowTop);
        c_.Text1[i]->setText(platform::numberToPlainText(i));
    }
    for (int i = c_.Text2.first; i <= c_.Text2.last; ++i)
        c_.Text2[i]->move(ResultRowPitch * i + ResultRowLeft, ResultCellRowTop);
    engine::SeedFromClock(services_.random, services_.timeOfDay);
    present(run_.load());
}

void Form1::Form_Activate()
{
    // In the browser the window comes up with the focus one control past the start
    // control; nothing has been typed yet, so it goes back there.
    startFocus(c_)->setFocus(Qt::ActiveWindowFocusReason);
    display_.DrawProblem();
}

void Form1::Command1_Click()
{
    present(run_.quit());
}

void Form1::Command2_Click(std::int16_t Index)
{
    present(run_.keypad(c_.Text7->text(), Index));
}

void Form1::Command3_Click()
{
    present(run_.input(c_.Text7->text()));
}

void Form1::Command5_Click()
{
    present(run_.next(c_.Text5->text()));
}

// Writes what a button left, in the order the boxes are described: texts, mark, score,
// reveal, then the end or the next drawing (which may run further clicks meanwhile).
void Form1::present(const engine::Shown &shown)
{
    if (shown.entry)
        c_.Text7->setText(*shown.entry);
    if (shown.answer)
        c_.Text5->setText(*shown.answer);
    if (shown.markedCell != 0)
        showMark(c_, shown.markedCell, shown.mark);
    if (shown.score)
        c_.Text8->setText(*shown.score);
    if (shown.reveal)
        c_.Label8->setText(*shown.reveal);
    if (shown.revealShown)
        c_.Label8->setVisible(*shown.revealShown);
    if (shown.markedCell != 0)
        announce(*this, markAnnouncement(c_, shown));
    if (shown.endProgram) {
        endProgram();
        return;
    }
    if (shown.drawNext) {
        surface_.clear();
        display_.DrawProblem();
    }
}

void Form1::endProgram()
{
    services_.end.keepResult({run_.state().Score, run_.rightAnswers()});
    services_.end.endProgram();
}

engine::Problem Form1::poseQuestion()
{
    const engine::Problem problem = problems_.nextProblem();
    run_.pose(problem);
    return problem;
}

void Form1::setDotLabel(int i, int left, int top, const QString &caption)
{
    c_.Label4[i]->move(left, top);
    c_.Label4[i]->setText(caption);
}

void Form1::setGapLabel(int j, int left, int top, const QString &caption)
{
    c_.Label5[j]->move(left, top);
    c_.Label5[j]->setText(caption);
}

void Form1::setQuestionTexts(const QString &start, const QString &end)
{
    c_.Text3->setText(start);
    c_.Text4->setText(end);
    announce(*this, questionAnnouncement(c_));
}

} // namespace window
