#include "shared/FocusSelectsLine.h"

#include <QEvent>
#include <QListWidget>

namespace qd {
namespace {

class LineSelector final : public QObject {
public:
    explicit LineSelector(QListWidget* list) : QObject(list), list_(list) {}

protected:
    // Runs before the list's own focus handling, which would make the first
    // line current without selecting it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && list_->count() > 0 && list_->selectedItems().isEmpty())
            list_->setCurrentRow(list_->currentRow() < 0 ? 0 : list_->currentRow(),
                                 QItemSelectionModel::ClearAndSelect);
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* list_;
};

}  // namespace

void selectCurrentLineOnFocus(QListWidget* list)
{
    list->installEventFilter(new LineSelector(list));
}

}  // namespace qd
