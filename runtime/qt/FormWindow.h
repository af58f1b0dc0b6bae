// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's window as a Qt widget: the controls built from their tables, the
// picture shown behind them, and the program's Form1 run over both. Loaded, activated
// and closed are raised here; everything they do is Form1's.
#include "engine/ProblemSource.h"
#include "engine/Quiz.h"
#include "platform/DrawingSurface.h"
#include "runtime/qt/Controls.h"
#include "runtime/qt/WidgetControls.h"
#include "window/Form1.h"

#include <QImage>
#include <QWidget>

namespace widgets {

class FormWindow final : public QWidget {
    Q_OBJECT

public:
    // Builds the controls and raises loaded: the window is loaded, not yet shown.
    // Its questions come from `problems` where given, else they are drawn from the
    // services' random numbers, as the drill asks them.
    explicit FormWindow(const window::Services &services, engine::ProblemSource *problems = nullptr,
                        QWidget *parent = nullptr);

    const engine::QuizState &quizState() const { return form_.quizState(); }
    const Controls &controls() const { return c_; }
    // The picture as it stands, without a copy.
    QImage picture() const;
    const platform::DrawingSurface &surface() const { return surface_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectHandlers();
    void raiseActivatedOnce();

    Controls c_;
    WidgetControls widgets_;
    platform::DrawingSurface surface_;
    window::Form1 form_;
    bool activationRaised_ = false;
};

} // namespace widgets
