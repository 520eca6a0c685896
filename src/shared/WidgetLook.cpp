#include "shared/WidgetLook.h"

#include "shared/Colours.h"
#include "shared/Pictures.h"
#include "shared/Twips.h"
#include "shared/WrappingButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

namespace qd {

QString indexedName(const char* name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

void closeWindowsNamed(std::span<const char* const> names)
{
    for (const char* name : names)
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                window->close();
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* shown = window->screen())
        window->move(shown->availableGeometry().center() - window->rect().center());
}

void place(QWidget* widget, int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    widget->setGeometry(pxRect(leftTwips, topTwips, widthTwips, heightTwips));
}

namespace {

// Text colours for the enabled states only: a disabled control keeps the
// desktop's greyed text.
void setEnabledColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

}  // namespace

// The setters leave a widget alone when it already looks so: a new palette
// would repaint it, and views that are filled again and again (the day view
// at every change of date) would repaint every row for nothing.
// A back colour brings a text colour that reads on it, whatever the
// desktop's theme; a designed text colour is set after it.
void setBackColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    if (widget->autoFillBackground() && palette.color(QPalette::Window) == colour
        && palette.color(QPalette::Button) == colour)
        return;
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    const QColor text = colours::readableTextOn(colour);
    setEnabledColour(palette, QPalette::WindowText, text);
    setEnabledColour(palette, QPalette::ButtonText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::ButtonText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void keepFaceReadableFor(QWidget* window, const QColor& designedText)
{
    if (!colours::readsOn(designedText, window->palette().color(QPalette::Window)))
        setBackColour(window, colours::LightFace);
}

void setBackPicture(QWidget* widget, const QPixmap& picture)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    const QColor average = picture.toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    setEnabledColour(palette, QPalette::WindowText, colours::readableTextOn(average));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor textColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

// A tooltip guesses whether its text is markup; text wrapped as escaped
// markup leaves nothing to guess.
void setPlainToolTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(text.isEmpty() ? text : QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>"));
}

void setSingleBorder(QLabel* label)
{
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
}

void setWhiteBack(QWidget* textBox)
{
    QPalette palette = textBox->palette();
    palette.setColor(QPalette::Base, colours::vbWhite);
    setEnabledColour(palette, QPalette::Text, colours::readableTextOn(colours::vbWhite));
    textBox->setPalette(palette);
}

void setTicked(QLabel* box, bool ticked)
{
    const QPixmap picture = ticked ? pictures::checkedBox() : pictures::uncheckedBox();
    if (box->pixmap().cacheKey() != picture.cacheKey())
        box->setPixmap(picture);
}

bool isTicked(const QLabel* box)
{
    return box->pixmap().cacheKey() == pictures::checkedBox().cacheKey();
}

QPushButton* dialogButton(QWidget* parent, const QString& name, const QString& caption, const QString& toolTip)
{
    auto* button = new WrappingButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    // Enter presses the button that has the keyboard, as Space does: outside
    // a QDialog a push button would ignore it.
    button->setAutoDefault(true);
    setBackColour(button, colours::DialogButton);
    return button;
}

void setTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void disableDialogButton(QPushButton* button)
{
    button->setEnabled(false);
    setBackColour(button, colours::system(colours::System::ButtonFace));
}

QFont designFont(const QString& family, double points, bool bold)
{
    // The windows were drawn with a narrow bitmap sans; the Arial-metric face
    // keeps their texts inside the designed widths.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

bool pressOnEnter(const QKeyEvent& event, const QWidget& window, const std::function<void()>& otherwise)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    if (auto* button = qobject_cast<QPushButton*>(window.focusWidget()))
        button->click();
    else
        otherwise();
    return true;
}

}  // namespace qd
