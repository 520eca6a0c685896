/*
 * Decides which colour can be seen on a given background. Each colour is reduced to a relative
 * luminance, two luminances make a contrast ratio, and the ratio is held against a threshold. Text
 * and marks share one fallback rule and differ in the colour they prefer and the contrast they ask
 * for.
 */
#include "shared/Colours.h"

#include <algorithm>
#include <cmath>

namespace qd::colours {
namespace {

constexpr double ReadableContrast = 4.5;
constexpr double MarkContrast = 3.0;

double channelLuminance(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour)
{
    return 0.2126 * channelLuminance(colour.redF()) + 0.7152 * channelLuminance(colour.greenF())
         + 0.0722 * channelLuminance(colour.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant, and 0.05
    // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool readsOn(const QColor& text, const QColor& back)
{
    return contrastRatio(text, back) >= ReadableContrast;
}

namespace {

// `preferred` where it has `contrast` to `back`, else black or white.
QColor standingOut(const QColor& preferred, const QColor& back, double contrast)
{
    if (contrastRatio(preferred, back) >= contrast)
        return preferred;
    // A tie goes to black.
    return contrastRatio(vbBlack, back) >= contrastRatio(vbWhite, back) ? vbBlack : vbWhite;
}

}  // namespace

QColor readableTextOn(const QColor& back, const QPalette& palette)
{
    return standingOut(palette.color(QPalette::ButtonText), back, ReadableContrast);
}

QColor markOn(const QColor& back, const QColor& preferred)
{
    return standingOut(preferred, back, MarkContrast);
}

}  // namespace qd::colours
