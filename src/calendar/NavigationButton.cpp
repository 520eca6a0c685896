#include "calendar/NavigationButton.h"

#include "shared/WidgetLook.h"

#include <QKeyEvent>
#include <QToolButton>

namespace qd::calendar {
namespace {

// Enter presses a stepping button that has the keyboard, as Space does and
// as it does the light green buttons; a tool button takes only Space.
class SteppingButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QToolButton::keyPressEvent(event);
    }
};

}  // namespace

QToolButton* navigationButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                              const QIcon& picture, const QColor& colour)
{
    auto* button = new SteppingButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setIcon(picture);
    button->setIconSize({16, 16});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setBackColour(button, colour);
    return button;
}

}  // namespace qd::calendar
