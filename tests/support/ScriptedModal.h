// Modal windows handed to the test instead of waiting for a person: each
// showing takes the next handler, which works the window (clicks, keys)
// until it closes. A showing with no handler left fails the test.
#pragma once

#include "platform/ModalRunner.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace qd::test {

class ScriptedModal final : public platform::ModalRunner {
public:
    using Handler = std::function<void(QWidget&)>;
    std::deque<Handler> handlers;
    QStringList shown;  // objectName of each window shown, in order

    void run(QWidget& window) override;
};

}  // namespace qd::test
