// An empty Qt window, shown and painted once: the floor of any start.
#include "ProbeRun.h"

#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("EmptyWindow"));
    window.resize(771, 518);
    qd::bench::ProbeRun probe(QApplication::arguments(), [] {});
    probe.watch("EmptyWindow");
    window.show();
    return QApplication::exec();
}
