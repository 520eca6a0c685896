/*
 * Builds print statements as plain values; nothing reaches a printer here.
 */
#include "platform/Printer.h"

namespace qd::platform {

PrintStatement atZone(int zone, const QString& text)
{
    PrintStatement statement;
    // Zone 3 takes two steps, zone 1 none.
    for (int i = 1; i < zone; ++i)
        statement.parts.emplace_back(ZoneStep{});
    statement.parts.emplace_back(text);
    return statement;
}

PrintStatement blankLine()
{
    return {};
}

}  // namespace qd::platform
