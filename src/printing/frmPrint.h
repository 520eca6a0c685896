// The print choice of the day view: the detailed listing of the shown date,
// the image of the day view, or a range of dates.
#pragma once

#include <QWidget>

class QPushButton;

namespace qd::printing {

enum class DayPrintChoice { Nothing, Detail, Image, Range };

class frmPrint : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 2535;   // twips
    static constexpr int Height = 4350;

    // Shows the window modally over `owner`; the user's choice, also left in
    // vars().PrintChoice (1 detail, 2 image, 0 anything else).
    static DayPrintChoice choose(QWidget* owner);

    QPushButton* cmdDetailed = nullptr;
    QPushButton* cmdQuickPrint = nullptr;
    QPushButton* cmdDateRange = nullptr;
    QPushButton* cmdNeverMind = nullptr;

private:
    explicit frmPrint(QWidget* owner);
    void pick(DayPrintChoice choice);

    DayPrintChoice choice_ = DayPrintChoice::Nothing;
};

}  // namespace qd::printing
