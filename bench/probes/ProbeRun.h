// What every start-up probe does once its window is first painted: end at
// once (the start is timed from outside, by the process's run time), or
// step through days and print the resident memory at chosen counts.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <unistd.h>

namespace qd::bench {

inline double residentMiB()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Arguments: [switches N] [report A,B,C]. `step` shows the next day.
class ProbeRun : public QObject {
public:
    ProbeRun(const QStringList& arguments, std::function<void()> step) : step_(std::move(step))
    {
        const int at = int(arguments.indexOf(QStringLiteral("switches")));
        switches_ = at >= 0 ? arguments.value(at + 1).toInt() : 0;
        const int report = int(arguments.indexOf(QStringLiteral("report")));
        for (const QString& count : arguments.value(report + 1).split(u',', Qt::SkipEmptyParts))
            if (report >= 0)
                reportAt_ << count.toInt();
    }

    // Runs once the window named `windowName` has painted for the first time.
    void watch(const char* windowName)
    {
        windowName_ = windowName;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String(windowName_)) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

private:
    void run()
    {
        for (int done = 1; done <= switches_; ++done) {
            step_();
            QCoreApplication::processEvents();
            if (reportAt_.contains(done))
                std::printf("rss_after %d %.2f\n", done, residentMiB());
        }
        std::fflush(stdout);
        // Tearing the program down is not part of what is measured.
        std::_Exit(0);
    }

    std::function<void()> step_;
    const char* windowName_ = "";
    int switches_ = 0;
    QList<int> reportAt_;
};

}  // namespace qd::bench
