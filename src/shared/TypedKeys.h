// The digits (and the year view's month letters) typed on the day, month
// and year views, one buffer for the whole program (vars().TypedDigits) with
// its expiry: a view may be shown anew between two keys, the keys typed so
// far stay.
#pragma once

#include <QObject>

class QKeyEvent;
class QTimer;

namespace qd {

class TypedKeys : public QObject {
    Q_OBJECT
public:
    static TypedKeys& instance();

    // The plain character of a key, or a null QChar for a key that types
    // nothing the views read (modifiers held, function keys).
    static QChar typedCharacter(const QKeyEvent& event);

    // The typed digits as a number: 0 when there are none, or more than
    // `maxDigits` of them.
    static int numberOf(const QString& digits, int maxDigits);

    // Appends a digit (or a month letter); the buffer empties 2 s after the
    // last one.
    void addDigit(QChar digit);
    // The digits typed so far; the buffer is empty afterwards.
    QString take();
    void clear();

    QTimer* Timer6 = nullptr;  // expiry, 2000 ms after the last digit

private:
    explicit TypedKeys(QObject* parent);
};

}  // namespace qd
