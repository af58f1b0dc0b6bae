// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's UTF-8 texts in Qt Test: a failed comparison shows both texts, and a
// steps table reads as a list of words.
#include <QTest>

#include <string>
#include <vector>

template <>
inline char *QTest::toString(const std::string &text)
{
    return qstrdup(('"' + text + '"').c_str());
}

namespace texts {

using Steps = std::vector<std::string>;

inline Steps operator+(Steps a, const Steps &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// `text` `times` times over.
inline std::string repeated(const std::string &text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

} // namespace texts
