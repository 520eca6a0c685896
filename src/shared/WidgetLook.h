// Small helpers that give widgets the designed look: absolute places in
// twips, back and text colours, the single border of a label.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QKeyEvent;

#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>

class QPushButton;

namespace qd {

// A new child control with its objectName, so tests find it by name.
// Labels show their text as it is: a title or a file's text is never markup.
template <class Widget>
Widget* named(QWidget* parent, const QString& name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    if constexpr (std::is_base_of_v<QLabel, Widget>)
        widget->setTextFormat(Qt::PlainText);
    return widget;
}

// "name_index", the objectName of element `index` of a control array.
QString indexedName(const char* name, int index);

// Closes the open top-level windows with these objectNames, in this order.
void closeWindowsNamed(std::span<const char* const> names);
// Windows open centred on the screen they are shown on.
void centreOnScreen(QWidget* window);
void place(QWidget* widget, int leftTwips, int topTwips, int widthTwips, int heightTwips);
void setBackColour(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);
// Text colours designed for a light face: `window` keeps the desktop's face
// where `designedText` reads on it, and takes the designed light face where
// it does not (under a dark desktop theme).
void keepFaceReadableFor(QWidget* window, const QColor& designedText);
// A picture as the back, with text that reads on it.
void setBackPicture(QWidget* widget, const QPixmap& picture);
QColor textColour(const QWidget* widget);
void setSingleBorder(QLabel* label);
// A tooltip that shows `text` as it is, markup characters and all.
void setPlainToolTip(QWidget* widget, const QString& text);
// The white back colour text boxes get when a window loads.
void setWhiteBack(QWidget* textBox);
// A box picture, ticked or empty (details and completed boxes).
void setTicked(QLabel* box, bool ticked);
bool isTicked(const QLabel* box);
// A light green dialog button whose caption wraps; Enter presses it while it has the keyboard.
QPushButton* dialogButton(QWidget* parent, const QString& name, const QString& caption,
                          const QString& toolTip = {});
// Tab runs through `widgets` in this order.
void setTabOrder(std::initializer_list<QWidget*> widgets);
// A dialog button that does not apply to the entry shown: disabled and grey.
void disableDialogButton(QPushButton* button);
// Enter in a window without a default button: it presses the push button
// that has the keyboard in `window`, or else runs `otherwise`. False for any
// other key, which the caller passes on.
bool pressOnEnter(const QKeyEvent& event, const QWidget& window, const std::function<void()>& otherwise);
// A font by the designed name and size; fontconfig finds the nearest face.
// "MS Sans Serif" 8.25 is every window's own font.
QFont designFont(const QString& family, double points, bool bold = false);

}  // namespace qd
