// The program's first window. It shows the product and version while the
// start-up finds the calendar file; 1500 ms after it appears its timer runs
// the start-up, which ends in the main window or in the end of the program.
#pragma once

#include <QFrame>

#include <array>

class QLabel;
class QTimer;

namespace qd::startup {

class frmSplash : public QFrame {
    Q_OBJECT
public:
    static QString defaultLocation() { return QStringLiteral("./Quillday.mdb"); }

    // Creates and shows the splash for the calendar file at `databaseLocation`
    // (a full path when the user switches to another file). With
    // `locationRefused` the file is known to be unusable and the start-up
    // offers the other choices at once. Deleted when closed.
    static frmSplash* open(const QString& databaseLocation = defaultLocation(), bool locationRefused = false);

    bool locationRefused() const { return locationRefused_; }

    // "Version major.minor.revision" of this build.
    static QString versionText();

    // Closes the splash when it is still up and ends the program: used where
    // no main window will follow.
    void endProgram();

    std::array<QLabel*, 1> imgLogo{};
    QLabel* Image1 = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblstrDBLocation = nullptr;  // hidden: the file the start-up looks for
    QTimer* Timer1 = nullptr;            // 1500 ms, once per showing

signals:
    // The start-up gave up (the user quit, or no file could be found).
    void programEnded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    frmSplash(const QString& databaseLocation, bool locationRefused);

    bool locationRefused_;
    bool painted_ = false;
};

}  // namespace qd::startup
