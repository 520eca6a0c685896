-- The calendar file: five tables. Booleans are -1 (true) and 0 (false);
-- Date is the day number (days since 30 December 1899) and Time the
-- OLE date-time in whole seconds.

CREATE TABLE Appointments (
    Date                  INTEGER NOT NULL,
    Time                  REAL    NOT NULL,
    FormLocation          INTEGER NOT NULL CHECK (FormLocation BETWEEN 0 AND 28),
    additionaltimeperiods INTEGER NOT NULL DEFAULT 0 CHECK (additionaltimeperiods BETWEEN 0 AND 28),
    Text                  TEXT    NOT NULL DEFAULT '' CHECK (length(Text) <= 50),
    Memo                  TEXT    NOT NULL DEFAULT '',
    Details               INTEGER NOT NULL DEFAULT 0 CHECK (Details IN (-1, 0)),
    Strikethru            INTEGER NOT NULL DEFAULT 0 CHECK (Strikethru IN (-1, 0)),
    UNIQUE (Date, FormLocation)
);
CREATE INDEX AppointmentsByTime ON Appointments (Time);

CREATE TABLE ToDo (
    Date         INTEGER NOT NULL,
    Time         REAL    NOT NULL,
    FormLocation INTEGER NOT NULL CHECK (FormLocation BETWEEN 0 AND 23),
    Text         TEXT    NOT NULL DEFAULT '' CHECK (length(Text) <= 50),
    Memo         TEXT    NOT NULL DEFAULT '',
    Details      INTEGER NOT NULL DEFAULT 0 CHECK (Details IN (-1, 0)),
    Completed    INTEGER NOT NULL DEFAULT 0 CHECK (Completed IN (-1, 0)),
    UNIQUE (Date, FormLocation)
);
CREATE INDEX ToDoByTime ON ToDo (Time);

-- Exactly one row. NeverSetUp is -1 in the blank template until the first
-- start-up has asked for the user's name.
CREATE TABLE UserName (
    UserName       TEXT    NOT NULL DEFAULT '',
    TimeAdjust     INTEGER NOT NULL DEFAULT 0 CHECK (TimeAdjust BETWEEN -12 AND 12),
    ReminderAdjust INTEGER NOT NULL DEFAULT 0 CHECK (ReminderAdjust BETWEEN 0 AND 60),
    Reminder       INTEGER NOT NULL DEFAULT 0,
    NeverSetUp     INTEGER NOT NULL DEFAULT 0 CHECK (NeverSetUp IN (-1, 0))
);

CREATE TABLE SpecialDays (
    Month INTEGER NOT NULL CHECK (Month BETWEEN 1 AND 12),
    Day   INTEGER NOT NULL CHECK (Day BETWEEN 1 AND CASE
              WHEN Month = 2 THEN 29
              WHEN Month IN (4, 6, 9, 11) THEN 30
              ELSE 31 END),
    Text  TEXT    NOT NULL CHECK (length(Text) BETWEEN 1 AND 50)
);

-- Pages are numbered in stored (rowid) order.
CREATE TABLE Help (
    Title TEXT NOT NULL,
    Text  TEXT NOT NULL
);
