// The keys of an entry editor's title box: Enter is swallowed and saves;
// the key that arrives when the title is one character short of
// store::TitleLimit still takes effect there, and then the typing moves on
// to the details box.
#pragma once

#include <QObject>

#include <functional>

class QLineEdit;
class QWidget;

namespace qd::editing {

class EntryTitleKeys final : public QObject {
public:
    // Watches `title`; `save` runs on Enter.
    EntryTitleKeys(QLineEdit* title, QWidget* details, std::function<void()> save);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* title_;
    QWidget* details_;
    std::function<void()> save_;
};

}  // namespace qd::editing
