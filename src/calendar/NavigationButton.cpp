#include "calendar/NavigationButton.h"

#include "shared/WidgetLook.h"

#include <QToolButton>

namespace qd::calendar {

QToolButton* navigationButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                              const QIcon& picture, const QColor& colour)
{
    auto* button = named<QToolButton>(parent, name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setIcon(picture);
    button->setIconSize({16, 16});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setBackColour(button, colour);
    return button;
}

}  // namespace qd::calendar
