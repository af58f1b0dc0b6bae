// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the yardsticks of start-up share: a plain top-level window of the drill's size,
// centred as the drill's is, that paints a yellow dot where the benchmark watches for
// the drill's first one. The dot's centre and radius come on the command line
// ("X Y RADIUS"), from the benchmark, which knows where the drill draws it.
#include "product/Product.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace bench {

class DotWindow : public QWidget {
public:
    // False where the command line does not give the dot.
    bool placeDot(const QStringList &arguments)
    {
        bool ok[3] = {false, false, false};
        if (arguments.size() == 4) {
            centre_ = {arguments[1].toInt(&ok[0]), arguments[2].toInt(&ok[1])};
            radius_ = arguments[3].toInt(&ok[2]);
        }
        return ok[0] && ok[1] && ok[2];
    }

    // As the drill: its client size, in the middle of the screen's free area.
    void showCentred()
    {
        resize(product::ClientWidth, product::ClientHeight);
        move(screen()->availableGeometry().center() - rect().center());
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::yellow);
        painter.setBrush(Qt::yellow);
        painter.drawEllipse(centre_, radius_, radius_);
    }

private:
    QPoint centre_;
    int radius_ = 0;
};

} // namespace bench
