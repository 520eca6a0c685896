// Window geometry is designed in twips; the screen works in pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qd {

constexpr int TwipsPerPixel = 15;

constexpr int px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
inline QSize pxSize(int widthTwips, int heightTwips) { return {px(widthTwips), px(heightTwips)}; }
inline QRect pxRect(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return {px(leftTwips), px(topTwips), px(widthTwips), px(heightTwips)};
}

}  // namespace qd
