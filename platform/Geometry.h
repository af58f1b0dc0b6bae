// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-pixel places and areas of the picture.
#include <algorithm>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size &) const = default;
};

// The pixels from (left, top) to (right, bottom), both corners included; empty when
// right < left or bottom < top, as the default one is.
struct Rect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    // The rectangle with both points as corners, whichever way round they are given.
    static constexpr Rect spanning(Point a, Point b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static constexpr Rect sized(Point topLeft, Size size)
    {
        return {topLeft.x, topLeft.y, topLeft.x + size.width - 1, topLeft.y + size.height - 1};
    }

    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    constexpr bool isEmpty() const { return right < left || bottom < top; }
    constexpr bool contains(Point p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    constexpr bool contains(const Rect &r) const
    {
        return !r.isEmpty() && contains(Point{r.left, r.top}) && contains(Point{r.right, r.bottom});
    }
    // The pixels in both; an empty rectangle where they do not meet.
    constexpr Rect intersected(const Rect &r) const
    {
        const Rect both{std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                        std::min(bottom, r.bottom)};
        return both.isEmpty() ? Rect{} : both;
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr Rect united(const Rect &r) const
    {
        if (isEmpty())
            return r;
        if (r.isEmpty())
            return *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                std::max(bottom, r.bottom)};
    }
    bool operator==(const Rect &) const = default;
};

} // namespace platform
