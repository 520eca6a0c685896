// A failure of the calendar file, worded for the user and typed so that a
// window can tell what happened (a place taken meanwhile is not the same as
// a read-only disk).
#pragma once

#include <QString>

#include <stdexcept>

namespace qd::store {

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        PlaceTaken,        // the slot or row written to already holds an entry
        ChangedElsewhere,  // the entry the window read is no longer stored as it was
        ReadOnly,
        DiskFull,
        Locked,            // another program holds the file
        Damaged,
        Other,
    };

    explicit StoreError(const QString& message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}
    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }

private:
    QString message_;
    Kind kind_;
};

}  // namespace qd::store
