// Lists whose items are one line of text each (the week view's days),
// drawn as the style draws them, for a fraction of the time: the style lays
// a line's text out again for each of its item's parts (its size, the place
// of its text, its eliding, its drawing), where this lays it out once.
#pragma once

#include <QStyledItemDelegate>

namespace qd {

class TextLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qd
