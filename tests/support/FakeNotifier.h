// Keeps each notification instead of showing it.
#pragma once

#include "platform/Notifier.h"

#include <QList>

namespace qd::test {

class FakeNotifier final : public platform::Notifier {
public:
    struct Notification {
        QString summary;
        QString body;
        bool operator==(const Notification&) const = default;
    };
    QList<Notification> sent;  // oldest first
    void notify(const QString& summary, const QString& body) override { sent.append({summary, body}); }
};

}  // namespace qd::test
