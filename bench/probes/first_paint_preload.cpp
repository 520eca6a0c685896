// Loaded into a program started by the benchmark (LD_PRELOAD), so that the
// program itself is timed, libraries and all, as the user starts it: once
// the control named by QUILLDAY_PROBE_WINDOW has handled its first paint,
// the process ends at once (the start is timed from outside, by the
// process's run time). Nothing else of the program is touched.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdlib>

namespace {

class FirstPaintExit : public QObject {
public:
    explicit FirstPaintExit(QString name) : name_(std::move(name)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == name_) {
            qApp->removeEventFilter(this);
            // The paint itself ends when the round of events that delivered it returns.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    QString name_;
};

void watchForFirstPaint()
{
    const QString name = qEnvironmentVariable("QUILLDAY_PROBE_WINDOW");
    if (!name.isEmpty())
        qApp->installEventFilter(new FirstPaintExit(name));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstPaint)
