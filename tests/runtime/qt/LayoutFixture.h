// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain widget with the main window's controls built on it, for the layout tests.
#include "runtime/qt/Controls.h"

#include <QString>
#include <QWidget>
#include <memory>

struct BuiltControls {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    widgets::Controls c = widgets::buildControls(*form);

    QWidget *named(const QString &name) const { return form->findChild<QWidget *>(name); }
};
