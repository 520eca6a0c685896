#include "shared/TextLineDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStaticText>

namespace qd {
namespace {

// Qt's own styles draw an item's parts by the common rules this follows;
// another style (a desktop theme's) may draw items its own way, and does.
bool drawsItemsByTheCommonRules(const QStyle& style)
{
    const QString name = style.name();
    return name == QLatin1String("fusion") || name == QLatin1String("windows");
}

QPalette::ColorGroup colourGroup(const QStyleOptionViewItem& item)
{
    if (!(item.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return item.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

// The text in `area`, elided when it does not fit, placed as the style
// places it: aligned in the area less the focus frame's margin on each side.
void drawText(QPainter& painter, const QStyleOptionViewItem& item, const QStyle& style, const QRect& area)
{
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QRect textArea = area.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(item.direction);
    textOption.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));

    // Left-aligned text is measured by its own layout; any other is laid
    // out in the whole width, so it is measured apart.
    const bool leftAligned = (textOption.alignment() & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute)) == Qt::AlignLeft;
    QStaticText text(item.text);
    text.setTextFormat(Qt::PlainText);
    text.setTextOption(textOption);
    if (!leftAligned)
        text.setTextWidth(textArea.width());
    text.prepare(QTransform(), item.font);
    const qreal width = leftAligned ? text.size().width() : QFontMetricsF(item.font).horizontalAdvance(item.text);
    if (item.textElideMode != Qt::ElideNone && width > textArea.width()) {
        text.setText(QFontMetrics(item.font).elidedText(item.text, item.textElideMode, textArea.width()));
        text.prepare(QTransform(), item.font);
    }
    const QSize used(textArea.width(), int(text.size().height()));
    const QRect placed = QStyle::alignedRect(item.direction, item.displayAlignment & Qt::AlignVertical_Mask, used, textArea);
    painter.setFont(item.font);
    painter.drawStaticText(QPointF(textArea.x(), placed.top()), text);
}

void drawFocus(QPainter& painter, const QStyleOptionViewItem& item, const QStyle& style)
{
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(item);
    focus.rect = style.subElementRect(QStyle::SE_ItemViewItemFocusRect, &item, item.widget);
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    focus.backgroundColor =
        item.palette.color(group, item.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, item.widget);
}

}  // namespace

void TextLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle& style = item.widget ? *item.widget->style() : *QApplication::style();
    constexpr QStyleOptionViewItem::ViewItemFeatures beyondText =
        QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if ((item.features & beyondText) || (item.state & QStyle::State_Editing) || !drawsItemsByTheCommonRules(style)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    painter->setClipRect(item.rect);
    style.drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, item.widget);
    if (!item.text.isEmpty()) {
        const QPalette::ColorRole role = item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        painter->setPen(item.palette.color(colourGroup(item), role));
        drawText(*painter, item, style, item.rect);
    }
    if (item.state & QStyle::State_HasFocus)
        drawFocus(*painter, item, style);
    painter->restore();
}

}  // namespace qd
