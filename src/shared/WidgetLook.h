// Small helpers that give widgets the designed look: absolute places in
// twips, back and text colours, the single border of a label.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
class QLabel;

namespace qd {

// Windows open centred on the screen they are shown on.
void centreOnScreen(QWidget* window);
void place(QWidget* widget, int leftTwips, int topTwips, int widthTwips, int heightTwips);
void setBackColour(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);
QColor textColour(const QWidget* widget);
void setSingleBorder(QLabel* label);
// A font by the designed name and size; fontconfig finds the nearest face.
// "MS Sans Serif" 8.25 is every window's own font.
QFont designFont(const QString& family, double points, bool bold = false);

}  // namespace qd
