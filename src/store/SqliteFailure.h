// SQLite's exceptions turned into the store's typed errors, so that no
// window needs to know SQLite's result codes.
#pragma once

#include "store/StoreError.h"

#include <SQLiteCpp/Exception.h>

namespace qd::store {

StoreError storeFailure(const SQLite::Exception& error);

}  // namespace qd::store
