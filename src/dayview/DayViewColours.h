// The day view's designed colours.
#pragma once

#include <QColor>

namespace qd::dayview {

inline const QColor WindowBack{192, 192, 255};
inline const QColor BandBack{128, 128, 255};
inline const QColor HeaderBack{0, 0, 192};
inline const QColor ClockText{64, 64, 64};
inline const QColor FlashGrey{128, 128, 128};
inline const QColor RowHighlight{192, 255, 255};

}  // namespace qd::dayview
