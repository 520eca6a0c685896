/*
 * Builds the SQL for every row type from its RowMapping and runs it, turning SQLite's exceptions
 * into store errors. Changes are optimistic: updateRow and deleteRow look for the row by the
 * values it had when read, so an entry altered meanwhile is not overwritten. When no row matches,
 * unmatched() looks at what the file holds now to tell a change made elsewhere from a value the
 * match cannot meet.
 */
#include "store/RowAccess.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/RowMapping.h"
#include "store/SqliteFailure.h"

#include <QStringList>

namespace qd::store {

// Rows are handed over one at a time while the statement is still open, so a large table need not
// fit in memory. Whatever `visit` wants to keep it must copy.
template <class Row>
void forEachRow(Database& db, const Query<Row>& query, const std::function<void(const Row&)>& visit)
{
    using Mapping = RowMapping<Row>;
    try {
        CachedStatement statement(db, std::string("SELECT ") + Mapping::columns + " FROM " + Mapping::table + " "
                                          + query.clause);
        // SQLite counts parameters from 1, so parameters[0] is bound at index 1.
        for (std::size_t i = 0; i < query.parameters.size(); ++i)
            statement->bind(int(i) + 1, query.parameters[i]);
        while (statement->executeStep())
            visit(Mapping::read(*statement));
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

template <class Row>
std::vector<Row> selectRows(Database& db, const Query<Row>& query)
{
    std::vector<Row> rows;
    forEachRow<Row>(db, query, [&rows](const Row& row) { rows.push_back(row); });
    return rows;
}

template <class Row>
std::int64_t insertRow(Database& db, const Row& row)
{
    try {
        CachedStatement insertion(db, RowMapping<Row>::insertion);
        RowMapping<Row>::bindInsert(*insertion, row);
        insertion->exec();
        // The rowid belongs to the connection's latest insert, so it is read before anything else
        // can insert there.
        return Connection::of(db).getLastInsertRowid();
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

// Joins the mapping's conditions for a WHERE: conditions a and b give "a AND b". bindMatch
// supplies their values, so its order must follow that of the match list.
template <class Row>
std::string matchClause()
{
    std::string clause;
    for (const MatchCondition& test : RowMapping<Row>::match)
        clause += (clause.empty() ? "" : " AND ") + std::string(test.condition);
    return clause;
}

// Each condition of the match as a result column, followed by what the file
// holds in the column it tests.
template <class Row>
std::string matchTests()
{
    std::string tests;
    for (const MatchCondition& test : RowMapping<Row>::match)
        tests += (tests.empty() ? "" : ", ") + std::string(test.condition) + ", quote(" + test.column + ")";
    return tests;
}

// No row holds what was read. The row still stored under the read rowid is
// put to the same test with what it holds now: when even that fails,
// another program stored a value in a form no match meets, and saying so
// tells the user more than blaming a change made elsewhere.
template <class Row>
StoreError unmatched(Database& db, const Row& read)
{
    using Mapping = RowMapping<Row>;
    const std::vector<Row> now = selectRows(db, Query<Row>{"WHERE rowid = ?", {read.rowid}});
    if (now.empty())
        return changedElsewhere();
    SQLite::Statement s(Connection::of(db), "SELECT " + matchTests<Row>() + " FROM " + Mapping::table + " WHERE rowid = ?");
    Mapping::bindMatch(s, 1, now.front());
    // The rowid's placeholder stands last in the statement, so its index is the parameter count,
    // however many the conditions take.
    s.bind(s.getBindParameterCount(), read.rowid);
    s.executeStep();
    QStringList unmatchable;
    for (std::size_t i = 0; i < Mapping::match.size(); ++i) {
        // Condition i is in column 2i and the quoted value in 2i + 1, so the third condition (i =
        // 2) reads columns 4 and 5. A NULL result reads as 0 and counts as not met.
        if (s.getColumn(int(2 * i)).getInt() != 0)
            continue;
        const QString held = QString::fromStdString(s.getColumn(int(2 * i + 1)).getString());
        unmatchable << QStringLiteral("%1 holds %2").arg(QLatin1String(Mapping::match[i].column), held);
    }
    // The row can be found by its present values, so it was the values read earlier that no longer
    // fit.
    if (unmatchable.isEmpty())
        return changedElsewhere();
    return StoreError(QStringLiteral("another program stored the entry in a form this program cannot find it by, "
                                     "so it was left as it is (%1)")
                          .arg(unmatchable.join(QStringLiteral(", "))));
}

}  // namespace

template <class Row>
void updateRow(Database& db, const Row& read, const Row& changed)
{
    using Mapping = RowMapping<Row>;
    try {
        CachedStatement s(db, std::string("UPDATE ") + Mapping::table + " SET " + Mapping::assignments + " WHERE "
                                  + matchClause<Row>());
        // bindValues returns the index where the match begins: if the new values take 1 to 5, the
        // old ones start at 6. The SET part must therefore stay ahead of the WHERE in the text.
        Mapping::bindMatch(*s, Mapping::bindValues(*s, 1, changed), read);
        // exec() returns the number of rows changed; 0 means that no row still holds what was
        // read.
        if (s->exec() != 1)
            throw unmatched(db, read);
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

template <class Row>
void deleteRow(Database& db, const Row& read)
{
    using Mapping = RowMapping<Row>;
    try {
        CachedStatement s(db, std::string("DELETE FROM ") + Mapping::table + " WHERE " + matchClause<Row>());
        Mapping::bindMatch(*s, 1, read);
        if (s->exec() != 1)
            throw unmatched(db, read);
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// The templates are defined here and not in a header, so each row type needs its instantiation
// below. A type left out compiles where it is used but fails to link.
#define QD_ROW_ACCESS(Row)                                                   \
    template std::vector<Row> selectRows<Row>(Database&, const Query<Row>&); \
    template void forEachRow<Row>(Database&, const Query<Row>&, const std::function<void(const Row&)>&); \
    template std::int64_t insertRow<Row>(Database&, const Row&);             \
    template void updateRow<Row>(Database&, const Row&, const Row&);         \
    template void deleteRow<Row>(Database&, const Row&);

QD_ROW_ACCESS(Appointment)
QD_ROW_ACCESS(ToDoItem)
QD_ROW_ACCESS(Settings)
QD_ROW_ACCESS(SpecialDay)
QD_ROW_ACCESS(HelpPage)

}  // namespace qd::store
