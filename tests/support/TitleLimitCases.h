// The title-limit table both entry editors are tested with: titles count
// characters, never UTF-16 units, and keep NUL out.
#pragma once

class QLineEdit;
class QWidget;

namespace qd::test {

// Columns: before, how ("type" as one key, or "paste"), input, after, movesOn.
void addTitleLimitRows();

// Works the current row on `editor`'s title `box`: types or pastes the input,
// checks the box and where the focus went (`details` when it moves on),
// then saves with Enter. The caller checks what was stored against "after".
void enterTitleLimitRow(QWidget& editor, QLineEdit* box, QWidget* details);

}  // namespace qd::test
