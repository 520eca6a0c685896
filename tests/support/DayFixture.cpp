#include "support/DayFixture.h"

#include "shared/ProgramVariables.h"
#include "store/SettingsRow.h"

namespace qd::test {

DayFixture::DayFixture(Date day, Date now, const QString& userName)
{
    vars().DatabasePath = file.path();
    vars().DisplayDate = day;
    services.clock.time = now;
    if (!userName.isEmpty()) {
        store::Settings settings = store::readSettings(file.db());
        settings.UserName = userName;
        store::writeSettings(file.db(), settings);
    }
}

}  // namespace qd::test
