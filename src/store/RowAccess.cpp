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

template <class Row>
void updateRow(Database& db, const Row& row)
{
    try {
        RowMapping<Row>::update(db.sql(), row);
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

template <class Row>
void deleteRow(Database& db, std::int64_t rowid)
{
    try {
        SQLite::Statement s(db.sql(), std::string("DELETE FROM ") + RowMapping<Row>::table + " WHERE rowid = ?");
        s.bind(1, rowid);
        s.exec();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

#define QD_ROW_ACCESS(Row)                                                   \
    template std::vector<Row> selectRows<Row>(Database&, const Query<Row>&); \
    template std::int64_t insertRow<Row>(Database&, const Row&);             \
    template void updateRow<Row>(Database&, const Row&);                     \
    template void deleteRow<Row>(Database&, std::int64_t);

QD_ROW_ACCESS(Appointment)
QD_ROW_ACCESS(ToDoItem)
QD_ROW_ACCESS(Settings)
QD_ROW_ACCESS(SpecialDay)
QD_ROW_ACCESS(HelpPage)

}  // namespace qd::store
