// A fresh calendar with the test doubles installed, set to show `day` while
// the computer's clock reads `now`.
#pragma once

#include "support/TestDatabase.h"
#include "support/TestServices.h"

namespace qd::test {

struct DayFixture {
    DayFixture(Date day, Date now, const QString& userName = {});

    TestServices services;
    TestDatabase file;
};

}  // namespace qd::test
