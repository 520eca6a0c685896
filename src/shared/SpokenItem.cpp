/*
 * Presents plain widgets to screen readers as list items, and speaks news through a one-pixel
 * child widget. Both rest on one accessibility factory, which recognises its widgets by a dynamic
 * property or an object name. The tick is kept in a second property, which the interface reads
 * whenever it is asked for its state.
 */
#include "shared/SpokenItem.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace qd {
namespace {

constexpr const char* CheckableProperty = "qdSpokenCheckable";
constexpr const char* CheckedProperty = "qdSpokenChecked";
constexpr const char* AnnouncementName = "qdAnnouncement";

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

QAccessibleInterface* spokenFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The property's presence decides, not its value: an item marked false is still a list item,
    // only without a tick to report.
    if (widget->property(CheckableProperty).isValid())
        return new ListItemInterface(widget);
    if (widget->objectName() == QLatin1String(AnnouncementName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // Null leaves the object to Qt's other factories, so ordinary controls keep their usual
    // interfaces.
    return nullptr;
}

void installSpokenFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(spokenFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

// Call this before anything asks for the item's interface: Qt caches one per object, and an
// earlier one would keep its old role.
void speakAsListItem(QWidget* item, bool checkable)
{
    installSpokenFactory();
    item->setProperty(CheckableProperty, checkable);
}

// Qt offers no announcement on this desktop; a screen reader reads a
// notification out as it appears. The notification is a point outside the
// window's face, so it appears to the screen reader only.
void announce(QWidget* window, const QString& news)
{
    installSpokenFactory();
    auto* notice = window->findChild<QWidget*>(QLatin1String(AnnouncementName), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QWidget(window);
        notice->setObjectName(QLatin1String(AnnouncementName));
        notice->setGeometry(-1, -1, 1, 1);
        notice->setFocusPolicy(Qt::NoFocus);
    }
    // Hiding first makes each show a fresh appearance, even when the notice is still up from
    // earlier news; the name is in place before it appears.
    notice->hide();
    notice->setAccessibleName(news);
    notice->show();
}

void setSpoken(QWidget* item, const QString& text, bool checked)
{
    if (item->accessibleName() != text)
        item->setAccessibleName(text);
    // A tick never set reads as false, so a first call with false sends no event.
    if (!item->property(CheckableProperty).toBool() || item->property(CheckedProperty).toBool() == checked)
        return;
    item->setProperty(CheckedProperty, checked);
    QAccessible::State changed;
    // This flags which state changed, not its new value, so it is true for unticking too; the
    // listener reads the value from the property stored above.
    changed.checked = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace qd
