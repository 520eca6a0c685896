// Installs the test doubles of every desktop service for one test and
// resets the program variables.
#pragma once

#include "support/FakeChime.h"
#include "support/FakeClipboard.h"
#include "support/FakeClock.h"
#include "support/FakeDialogs.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeNotifier.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedModal.h"

namespace qd::test {

struct TestServices {
    TestServices();

    FakeDialogs dialogs;
    FakeFileDialogs fileDialogs;
    FakeClock clock;
    FakeChime chime;
    RecordingPrinter printer;
    FakeClipboard clipboard;
    ScriptedModal modal;
    FakeNotifier notifier;
};

}  // namespace qd::test
