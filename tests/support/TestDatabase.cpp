/*
 * Copies the blank template into a temporary folder and opens the copy, throwing when there is no
 * copy to open.
 */
#include "support/TestDatabase.h"
#include "store/Connection.h"

#include <QFile>

#include <SQLiteCpp/Database.h>

#include <stdexcept>

namespace qd::test {

QString blankTemplatePath()
{
    return QStringLiteral(QUILLDAY_BLANK_TEMPLATE);
}

TestDatabase::TestDatabase()
{
    if (!dir_.isValid() || !QFile::copy(blankTemplatePath(), path()))
        throw std::runtime_error("cannot copy the blank template");
    // QFile::copy carries the permissions over, so a read-only template would give a read-only
    // database.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    reopen();
}

void TestDatabase::reopen()
{
    db_ = store::Database::open(path());
}

void TestDatabase::execute(const QString& sql)
{
    store::Connection::of(*db_).exec(sql.toStdString());
}

}  // namespace qd::test
