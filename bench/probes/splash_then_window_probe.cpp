// The floor of any start with a splash: a plain splash window, then after
// exactly 1.5 s an empty window of the main window's size, to its first
// paint. Nothing is read and nothing is drawn but the windows themselves.
#include "ProbeRun.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTimer wait;
    wait.setSingleShot(true);
    wait.setTimerType(Qt::PreciseTimer);
    wait.start(1500);

    QLabel splash(QStringLiteral("Starting"));
    splash.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    splash.setAlignment(Qt::AlignCenter);
    splash.resize(367, 179);
    splash.show();

    QWidget window;
    window.setObjectName(QStringLiteral("MainWindow"));
    window.resize(775, 522);
    qd::bench::ProbeRun probe(QApplication::arguments(), [] {});
    probe.watch("MainWindow");
    QObject::connect(&wait, &QTimer::timeout, &window, [&] {
        splash.close();
        window.show();
    });
    return QApplication::exec();
}
