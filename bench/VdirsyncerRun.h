// vdirsyncer, the anchor of the first sync: a pair of a folder of .ics
// files and a CalDAV calendar, pushed from the folder by `vdirsyncer sync`
// in a process of its own.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace qd::bench {

class VdirsyncerRun {
public:
    // Writes the configuration and runs `vdirsyncer discover` (not timed).
    VdirsyncerRun(const QString& folder, const QUrl& calendar, const QString& user, const QString& password);

    // Runs `vdirsyncer sync`; its wall time in seconds, negative when it
    // failed (it has said why on standard error).
    double sync();

private:
    bool run(const QStringList& arguments);

    QTemporaryDir dir_;
    bool discovered_ = false;
};

}  // namespace qd::bench
