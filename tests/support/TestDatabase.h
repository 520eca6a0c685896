// A fresh copy of the blank template in a temporary folder, removed with
// the fixture.
#pragma once

#include "store/Database.h"

#include <QTemporaryDir>

#include <memory>

namespace qd::test {

class TestDatabase {
public:
    TestDatabase();
    // The folder holding the copy; other files of a test may go here too.
    QString folder() const { return dir_.path(); }
    QString path() const { return dir_.filePath(QStringLiteral("Quillday.mdb")); }
    store::Database& db() { return *db_; }
    // Closes the file (so it can be copied or reopened as closed).
    void close() { db_.reset(); }
    void reopen();
    // Runs SQL on the open file behind the windows' back.
    void execute(const QString& sql);

private:
    QTemporaryDir dir_;
    std::unique_ptr<store::Database> db_;
};

QString blankTemplatePath();

}  // namespace qd::test
