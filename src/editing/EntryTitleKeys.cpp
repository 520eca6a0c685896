#include "editing/EntryTitleKeys.h"

#include "shared/Characters.h"
#include "store/Rows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace qd::editing {

EntryTitleKeys::EntryTitleKeys(QLineEdit* title, QWidget* details, std::function<void()> save)
    : QObject(title), title_(title), details_(details), save_(std::move(save))
{
    title->installEventFilter(this);
}

bool EntryTitleKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != title_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        save_();
        return true;
    }
    // The title box handles the key after this filter, so the focus moves
    // once it has: the character that fills the title still lands in it.
    if (!key->text().isEmpty() && characterCount(title_->text()) == store::TitleLimit - 1)
        QTimer::singleShot(0, details_, [details = details_] { details->setFocus(Qt::OtherFocusReason); });
    return false;
}

}  // namespace qd::editing
