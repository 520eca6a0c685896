// Where the sync's password comes from: the desktop keyring (through
// QtKeychain, the Secret Service), or a command the user named at set-up,
// run at every sync, for scripts and machines without a keyring. The
// password itself is never written to the calendar file or a setting.
#pragma once

#include "store/SyncRecords.h"

#include <QString>

#include <stdexcept>

namespace qd::sync {

class PasswordUnavailable : public std::runtime_error {
public:
    explicit PasswordUnavailable(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

// No desktop keyring answered. What to do about it depends on where the
// user set the sync up (the command's options or the program's window), so
// the reason names none.
class KeyringUnavailable : public PasswordUnavailable {
public:
    using PasswordUnavailable::PasswordUnavailable;
};

// The password the set-up names; empty when the server asks for none.
// `calendarPath` is the file the set-up was read from: a command is run
// only from a file of the user's own that no one else may change.
// Throws PasswordUnavailable, KeyringUnavailable for a keyring that gave none.
QString passwordFor(const store::SyncSetup& setup, const QString& calendarPath);

// Runs the command with the shell; its output, without the line end, is the
// password. Throws PasswordUnavailable.
QString passwordFromCommand(const QString& command);

// Throws KeyringUnavailable when no keyring takes it.
void keepInKeyring(const store::SyncSetup& setup, const QString& password);

// The password typed on the terminal, not shown; read from the standard
// input as a line when it is no terminal.
QString askPassword(const QString& prompt);

}  // namespace qd::sync
