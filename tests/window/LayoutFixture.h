// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain widget with the main window's controls built on it, for the layout tests.
#include "window/Controls.h"

#include <QString>
#include <QWidget>
#include <memory>

struct BuiltControls {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    window::Controls c = window::buildControls(*form);

    QWidget *named(const QString &name) const { return form->findChild<QWidget *>(name); }
    QString nameAt(QPoint p) const
    {
        QWidget *w = form->childAt(p);
        return w ? w->objectName() : QString();
    }
};

// "Command2(11)": the objectName of an array element.
inline QString element(const char *array, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
}
