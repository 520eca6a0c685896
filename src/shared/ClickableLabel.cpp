#include "shared/ClickableLabel.h"

#include <QMouseEvent>

namespace qd {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click the label reports is its own: passed on, it would also
    // reach a parent that acts on double clicks (the day view's clock frame).
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit doubleClicked();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

void ClickableLabel::mouseMoveEvent(QMouseEvent* event)
{
    // The move is this label's: passed on, it would reach the window
    // beneath as a move over its background.
    emit mouseMoved();
    event->accept();
}

}  // namespace qd
