// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/FormWindow.h"

#include "runtime/qt/QtAccessibility.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <utility>

namespace widgets {

namespace {

QRect qtRect(const platform::Rect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

} // namespace

FormWindow::FormWindow(const window::Services &services, engine::ProblemSource *problems, QWidget *parent)
    : QWidget(parent),
      c_(buildControls(*this)),
      widgets_(*this, c_),
      surface_(window::PictureSize, devicePixelRatioF()),
      form_(widgets_, surface_, services, problems)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent covers all it is asked for
    surface_.setChangedHandler([this](const platform::Rect &changed) { update(qtRect(changed)); });
    connectHandlers();
    // Loaded comes before shown.
    form_.Form_Load();
    describeControls(*this, c_);
}

// Each button's click runs what the program's wiring names for it.
void FormWindow::connectHandlers()
{
    for (window::Wire &wire : form_.wiring()) {
        auto *button = static_cast<QPushButton *>(widgetOf(c_, wire.button));
        connect(button, &QPushButton::clicked, this, std::move(wire.click));
    }
}

QImage FormWindow::picture() const
{
    QImage image(reinterpret_cast<const uchar *>(surface_.pixels()), surface_.pixelWidth(),
                 surface_.pixelHeight(), surface_.pixelWidth() * static_cast<int>(sizeof(std::uint32_t)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(surface_.devicePixelRatio());
    return image;
}

bool FormWindow::event(QEvent *event)
{
    // Activated poses the first question. Without a window manager a shown window may
    // never be activated, so being shown counts as well; either way only once a run.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        raiseActivatedOnce();
    return QWidget::event(event);
}

void FormWindow::raiseActivatedOnce()
{
    if (activationRaised_)
        return;
    activationRaised_ = true;
    // Now that the window has its screen, draw at that screen's resolution.
    if (!qFuzzyCompare(devicePixelRatioF(), surface_.devicePixelRatio()))
        surface_.setDevicePixelRatio(devicePixelRatioF());
    // Queued, so that it runs from the main loop rather than inside show(): the first
    // paint then comes during the first pause, and a Quit or a close during the first
    // drawing finds app.exec() running (exit() before it starts would be lost).
    QMetaObject::invokeMethod(this, [this] { form_.Form_Activate(); }, Qt::QueuedConnection);
}

// Only the ground and a blit: the picture is drawn by the program, into the surface.
// Outside the part drawn on the picture is transparent, so only that part is blitted.
void FormWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), FormGround);
    const QRect area = event->rect() & qtRect(surface_.drawnArea());
    if (area.isEmpty())
        return;
    const QImage image = picture();
    const qreal ratio = image.devicePixelRatio();
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    painter.drawImage(QRectF(area), image, source);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // The only window: closing it ends the program.
    event->accept();
    form_.Form_Closed();
}

} // namespace widgets
