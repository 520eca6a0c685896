#include "store/TextSearch.h"

#include "store/Database.h"
#include "store/RowAccess.h"
#include "store/StoreError.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace qd::store {
namespace {

// Reads the text as SQLite hands it over in UTF-16, without a copy.
void callTextTest(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto& test = *static_cast<const TextTest*>(sqlite3_user_data(context));
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(arguments[0]));
    const qsizetype units = sqlite3_value_bytes16(arguments[0]) / 2;
    try {
        sqlite3_result_int(context, test(QStringView(text, text ? units : 0)) ? 1 : 0);
    } catch (...) {
        sqlite3_result_error(context, "the text test failed", -1);
    }
}

// The text test is known to the connection only while one search runs.
// Statements stored in the file (views, triggers) may never call it.
class RegisteredTextTest {
public:
    RegisteredTextTest(Database& db, const TextTest& test) : db_(db)
    {
        check(sqlite3_create_function_v2(handle(), TextTestFunction, 1, SQLITE_UTF16 | SQLITE_DIRECTONLY,
                                         const_cast<TextTest*>(&test), callTextTest, nullptr, nullptr, nullptr));
    }
    ~RegisteredTextTest()
    {
        sqlite3_create_function_v2(handle(), TextTestFunction, 1, SQLITE_UTF16 | SQLITE_DIRECTONLY, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    }
    RegisteredTextTest(const RegisteredTextTest&) = delete;
    RegisteredTextTest& operator=(const RegisteredTextTest&) = delete;

private:
    sqlite3* handle() { return db_.sql().getHandle(); }
    void check(int result)
    {
        if (result != SQLITE_OK)
            throw StoreError(QStringLiteral("the search could not be prepared: %1")
                                 .arg(QString::fromUtf8(sqlite3_errstr(result))));
    }

    Database& db_;
};

}  // namespace

template <class Row>
std::vector<Row> searchRows(Database& db, const Query<Row>& query, const TextTest& test)
{
    RegisteredTextTest registered(db, test);
    return selectRows(db, query);
}

template std::vector<Appointment> searchRows<Appointment>(Database&, const Query<Appointment>&, const TextTest&);
template std::vector<ToDoItem> searchRows<ToDoItem>(Database&, const Query<ToDoItem>&, const TextTest&);

}  // namespace qd::store
