// A failure of the calendar file, worded for the user.
#pragma once

#include <QString>

#include <stdexcept>

namespace qd::store {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace qd::store
