// The file's one settings row. Every change is written at once, so a crash
// never loses a setting.
#pragma once

#include "store/Database.h"
#include "store/Rows.h"

namespace qd::store {

Settings readSettings(Database& db);
void writeSettings(Database& db, const Settings& settings);

}  // namespace qd::store
