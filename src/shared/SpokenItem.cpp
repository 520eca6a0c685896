#include "shared/SpokenItem.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace qd {
namespace {

constexpr const char* CheckableProperty = "qdSpokenCheckable";
constexpr const char* CheckedProperty = "qdSpokenChecked";

class ListItemInterface final : public QAccessibleWidget {
public:
    explicit ListItemInterface(QWidget* item) : QAccessibleWidget(item, QAccessible::ListItem) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.selectable = true;
        state.selected = widget()->hasFocus();
        if (widget()->property(CheckableProperty).toBool()) {
            state.checkable = true;
            state.checked = widget()->property(CheckedProperty).toBool();
        }
        return state;
    }
};

QAccessibleInterface* listItemFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(CheckableProperty).isValid())
        return new ListItemInterface(widget);
    return nullptr;
}

}  // namespace

void speakAsListItem(QWidget* item, bool checkable)
{
    static const bool installed = [] {
        QAccessible::installFactory(listItemFactory);
        return true;
    }();
    Q_UNUSED(installed);
    item->setProperty(CheckableProperty, checkable);
}

void setSpoken(QWidget* item, const QString& text, bool checked)
{
    if (item->accessibleName() != text)
        item->setAccessibleName(text);
    if (!item->property(CheckableProperty).toBool() || item->property(CheckedProperty).toBool() == checked)
        return;
    item->setProperty(CheckedProperty, checked);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace qd
