// The colours the windows are designed with, and the system colours they
// name, which follow the desktop's palette.
#pragma once

#include <QColor>
#include <QPalette>

namespace qd::colours {

inline const QColor DialogButton{192, 255, 192};  // light green of every dialog button
inline const QColor vbBlack{0, 0, 0};
inline const QColor vbBlue{0, 0, 255};
inline const QColor vbGreen{0, 255, 0};
inline const QColor vbMagenta{255, 0, 255};
inline const QColor vbRed{255, 0, 0};
inline const QColor vbWhite{255, 255, 255};
inline const QColor vbYellow{255, 255, 0};
inline const QColor LightFace{240, 240, 240};  // the button face the windows were designed on

enum class System { ButtonFace, ButtonText, HighlightText, ApplicationWorkspace };

inline QColor system(System which, const QPalette& palette = QPalette())
{
    switch (which) {
    case System::ButtonFace: return palette.color(QPalette::Button);
    case System::ButtonText: return palette.color(QPalette::ButtonText);
    case System::HighlightText: return palette.color(QPalette::HighlightedText);
    case System::ApplicationWorkspace: return palette.color(QPalette::Dark);
    }
    return {};
}

// The contrast of two colours as the web's accessibility guidelines
// measure it: 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Text of this colour reads on `back`: a contrast of 4.5:1 or more.
bool readsOn(const QColor& text, const QColor& back);

// The colour text takes on `back`: the desktop's button text where it
// reads well there (4.5:1), else black or white, whichever reads better.
// A fixed back colour under a dark desktop theme still gets dark text.
QColor readableTextOn(const QColor& back, const QPalette& palette = QPalette());

// The colour a mark that is not text (a focus frame) takes on `back`:
// `preferred` where it stands out from it by 3:1, the guidelines' contrast
// for such marks, else black or white, whichever stands out more.
QColor markOn(const QColor& back, const QColor& preferred);

}  // namespace qd::colours
