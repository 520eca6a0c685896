/*
 * Records each box before answering it from the front of a queue, so a box is remembered even when
 * its script has run out.
 */
#include "support/FakeDialogs.h"

namespace qd::test {

platform::Answer FakeDialogs::message(const QString& text, const QString& title, platform::Buttons buttons,
                                      platform::Icon icon)
{
    messages.push_back({text, title, buttons, icon});
    // With a single No queued, the first box gets No and a second one falls back to OK or Yes by
    // its buttons.
    if (answers.empty())
        return buttons == platform::Buttons::OK || buttons == platform::Buttons::OKCancel ? platform::Answer::OK
                                                                                         : platform::Answer::Yes;
    const platform::Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> FakeDialogs::input(const QString& prompt, const QString& title, const QString&)
{
    prompts << prompt + QStringLiteral(" | ") + title;
    if (inputs.empty())
        return std::nullopt;
    // A queued entry may itself be empty, which cancels this box and leaves later replies in
    // place.
    auto reply = inputs.front();
    inputs.pop_front();
    return reply;
}

}  // namespace qd::test
