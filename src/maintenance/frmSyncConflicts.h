// The entries a sync found changed both here and on the server, whose two
// versions it kept: shown once when a sync keeps them, and again from the
// sync's set-up window.
#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace qd::maintenance {

class frmSyncConflicts : public QWidget {
    Q_OBJECT
public:
    // The one conflicts window, shown over `owner` (none: a window of its
    // own) with `conflicts`; an open one shows them instead of what it showed.
    static frmSyncConflicts* open(const QStringList& conflicts, QWidget* owner);

    QPlainTextEdit* txtConflicts = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    explicit frmSyncConflicts(QWidget* owner);
    void showConflicts(const QStringList& conflicts);
};

}  // namespace qd::maintenance
