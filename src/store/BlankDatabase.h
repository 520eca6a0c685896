// Writes a new blank calendar: the tables, one settings row that has never
// been set up, the help pages, and no entries. Only the template builder
// creates files this way; the program itself copies the template.
#pragma once

#include "store/Rows.h"

#include <QString>

#include <vector>

namespace qd::store {

void createBlankDatabase(const QString& path, const QString& schemaSql, const std::vector<HelpPage>& helpPages);

}  // namespace qd::store
