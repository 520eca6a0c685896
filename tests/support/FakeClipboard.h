// Holds the clipboard text in memory.
#pragma once

#include "platform/Clipboard.h"

namespace qd::test {

class FakeClipboard final : public platform::Clipboard {
public:
    QString text;
    int clears = 0;
    void clear() override
    {
        text.clear();
        ++clears;
    }
    void setText(const QString& value) override { text = value; }
};

}  // namespace qd::test
