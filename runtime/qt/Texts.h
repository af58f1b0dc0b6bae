// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one crossing between the program's UTF-8 texts and Qt's.
#include <QString>
#include <string>

namespace widgets {

inline QString qtText(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace widgets
