#include "store/RowAccess.h"

#include "store/Database.h"
#include "store/RowMapping.h"
#include "store/SqliteFailure.h"

namespace qd::store {

template <class Row>
std::vector<Row> selectRows(Database& db, const Query<Row>& query)
{
    using Mapping = RowMapping<Row>;
    try {
        SQLite::Statement statement(db.sql(), std::string("SELECT ") + Mapping::columns + " FROM " + Mapping::table
                                                  + " " + query.clause);
        for (std::size_t i = 0; i < query.parameters.size(); ++i)
            statement.bind(int(i) + 1, query.parameters[i]);
        std::vector<Row> rows;
        while (statement.executeStep())
            rows.push_back(Mapping::read(statement));
        return rows;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

template <class Row>
std::int64_t insertRow(Database& db, const Row& row)
{
    try {
        return RowMapping<Row>::insert(db.sql(), row);
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

namespace {

StoreError changedElsewhere()
{
    return StoreError(QStringLiteral("the entry was changed or removed in the calendar file after it was shown"),
                      StoreError::Kind::ChangedElsewhere);
}

}  // namespace

template <class Row>
void updateRow(Database& db, const Row& read, const Row& changed)
{
    using Mapping = RowMapping<Row>;
    try {
        SQLite::Statement s(db.sql(), std::string("UPDATE ") + Mapping::table + " SET " + Mapping::assignments
                                          + " WHERE " + Mapping::match);
        Mapping::bindMatch(s, Mapping::bindValues(s, 1, changed), read);
        if (s.exec() != 1)
            throw changedElsewhere();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

template <class Row>
void deleteRow(Database& db, const Row& read)
{
    using Mapping = RowMapping<Row>;
    try {
        SQLite::Statement s(db.sql(), std::string("DELETE FROM ") + Mapping::table + " WHERE " + Mapping::match);
        Mapping::bindMatch(s, 1, read);
        if (s.exec() != 1)
            throw changedElsewhere();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

#define QD_ROW_ACCESS(Row)                                                   \
    template std::vector<Row> selectRows<Row>(Database&, const Query<Row>&); \
    template std::int64_t insertRow<Row>(Database&, const Row&);             \
    template void updateRow<Row>(Database&, const Row&, const Row&);         \
    template void deleteRow<Row>(Database&, const Row&);

QD_ROW_ACCESS(Appointment)
QD_ROW_ACCESS(ToDoItem)
QD_ROW_ACCESS(Settings)
QD_ROW_ACCESS(SpecialDay)
QD_ROW_ACCESS(HelpPage)

}  // namespace qd::store
