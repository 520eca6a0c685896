/*
 * Collects typed keys in vars().TypedDigits and drops them when no further key arrives in time.
 * Views filter a key event through typedCharacter, store it with addDigit, and read the buffer
 * with take, which also empties it and stops the timer.
 */
#include "shared/TypedKeys.h"

#include "shared/ProgramVariables.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace qd {

TypedKeys& TypedKeys::instance()
{
    // Owned by the application, so it goes before the event loop does.
    static TypedKeys* keys = new TypedKeys(QCoreApplication::instance());
    return *keys;
}

TypedKeys::TypedKeys(QObject* parent) : QObject(parent)
{
    Timer6 = new QTimer(this);
    Timer6->setObjectName(QStringLiteral("Timer6"));
    Timer6->setInterval(2000);
    Timer6->setSingleShot(true);
    connect(Timer6, &QTimer::timeout, this, [this] { clear(); });
}

QChar TypedKeys::typedCharacter(const QKeyEvent& event)
{
    // Shift is left out of the mask, so shifted characters still count as typed.
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    if (held || event.text().size() != 1)
        return {};
    return event.text().front();
}

int TypedKeys::numberOf(const QString& digits, int maxDigits)
{
    // The whole length counts: with maxDigits 2, "123" gives 0 rather than 12, while "12" runs
    // through 1 to 12.
    if (digits.size() > maxDigits)
        return 0;
    // Leading digits, as the old Val() read them; the buffer holds nothing else.
    int number = 0;
    for (const QChar digit : digits) {
        if (!digit.isDigit())
            break;
        number = number * 10 + digit.digitValue();
    }
    return number;
}

void TypedKeys::addDigit(QChar digit)
{
    vars().TypedDigits += digit;
    // Starting a running timer restarts it, so the interval counts from the latest key.
    Timer6->start();
}

QString TypedKeys::take()
{
    const QString digits = vars().TypedDigits;
    clear();
    return digits;
}

void TypedKeys::clear()
{
    Timer6->stop();
    vars().TypedDigits.clear();
}

}  // namespace qd
