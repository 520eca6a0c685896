// The red stepping buttons of the calendar windows: a short caption under a
// small picture. Enter presses one while it has the keyboard.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace qd::calendar {

QToolButton* navigationButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                              const QIcon& picture, const QColor& colour);

}  // namespace qd::calendar
