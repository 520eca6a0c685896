/*
 * Shows modal Qt boxes with the active window as parent and translates between the program's
 * button and answer enums and Qt's. message() turns the requested set into Qt buttons, waits for
 * the box, then maps the result back with the same set, which decides the answer when no known
 * button was pressed. input() needs no such mapping.
 */
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace qd::platform {
namespace {

QMessageBox::StandardButtons standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK: return QMessageBox::Ok;
    case Buttons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer answerFor(int button, Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default:
        // The box was closed without a button.
        switch (buttons) {
        case Buttons::OK: return Answer::OK;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
        }
    }
}

}  // namespace

Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                    standardButtons(buttons), QApplication::activeWindow());
    // Otherwise Qt guesses the format, and text that looks like HTML would be rendered as markup.
    box.setTextFormat(Qt::PlainText);
    // A box shown in the middle of long work still gets the ordinary pointer.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    // The arrow goes on top of Qt's stack of override cursors, so the restore after exec() must
    // run under the same condition to bring the earlier cursor back.
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    return answerFor(pressed, buttons);
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    // Only ok tells a cancel from an accepted empty entry, which comes back as an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

}  // namespace qd::platform
