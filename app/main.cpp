#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillday"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLDAY_VERSION));
    qd::platform::QtServices services;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Harlowen Calendar"));
    window.resize(775, 522);
    window.show();
    return QApplication::exec();
}
