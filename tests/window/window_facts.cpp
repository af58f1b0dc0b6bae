// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the checks of the running program compare against, read off the window
// itself as loaded and not yet shown: the title, app id and version, the client size,
// the tape's area, and every control by its objectName with its place, text and the
// name a screen reader speaks.
//   window_facts <file.json>
#include "display/TapeDisplay.h"
#include "product/Product.h"
#include "support/ServiceFakes.h"
#include "window/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

#include <cstdio>

namespace {

QJsonObject place(const QRect &r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

QString textOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QPushButton *>(w))
        return button->text();
    if (const auto *box = qobject_cast<const QLineEdit *>(w))
        return box->text();
    return {};
}

QString spokenName(QWidget *w)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    // Built, never shown: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_facts <file.json>\n");
        return 2;
    }

    // Loading reads the time of day and seeds; nothing else of the services is used.
    fakes::ScriptedRandom random;
    fakes::VirtualClock clock;
    fakes::Pump pump{clock};
    fakes::FixedTimeOfDay timeOfDay{QStringLiteral("00:00:00")};
    fakes::RecordingEnd end;
    window::Form1 form({clock, pump, random, timeOfDay, end});

    QJsonObject controls;
    for (QWidget *w : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QJsonObject control = place(w->geometry());
        control.insert("text", textOf(w));
        control.insert("accessibleName", spokenName(w));
        controls.insert(w->objectName(), control);
    }
    const QJsonObject facts{
        {"title", form.windowTitle()},
        {"appId", QString::fromUtf8(product::AppId)},
        {"version", QString::fromUtf8(product::Version)},
        {"client", QJsonObject{{"width", form.width()}, {"height", form.height()}}},
        {"tape", place(display::tapeArea())},
        {"controls", controls},
    };

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(facts).toJson()) < 0 || !file.commit()) {
        std::fprintf(stderr, "window_facts: cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
