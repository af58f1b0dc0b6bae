// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up time and memory: a bare Qt Widgets window of the same
// size, placed the same way, with text in the same two Japanese faces, that paints a
// yellow dot where the drill paints its first one. Nothing else.
#include "display/TapeDisplay.h"
#include "runtime/qt/Controls.h"
#include "runtime/qt/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

constexpr double CaptionPoints = 12;
constexpr QRect CaptionPlace{320, 8, 345, 33};
constexpr QRect CellPlace{82, 477, 41, 33};

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(Qt::yellow);
        painter.setBrush(Qt::yellow);
        painter.drawEllipse(QPoint(display::dotPlace(0).x, display::dotPlace(0).y), display::DotRadius,
                            display::DotRadius);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    widgets::installFontSubstitutions();
    BareWindow form;
    form.resize(widgets::ClientSize);
    auto *caption = new QLabel(QStringLiteral("点０がスタートです。点と点の間は１／６０秒です。"), &form);
    caption->setFont(widgets::controlFont(widgets::Face::Proportional, CaptionPoints, false));
    caption->setGeometry(CaptionPlace);
    auto *cell = new QLabel(QStringLiteral("\u25CB"), &form);
    cell->setFont(widgets::controlFont(widgets::Face::Fixed, CaptionPoints, true));
    cell->setGeometry(CellPlace);
    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(), form.screen()->geometry()));
    form.show();
    return app.exec();
}
