// The range print window: the days from a start date through an end date,
// their appointments and/or to-do items, main lines or with details, all
// entries or only the open ones. It opens without waiting and closes once
// the listing has been printed.
#pragma once

#include "printing/RangeListing.h"
#include "shared/Date.h"
#include "store/OpenCalendar.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qd::store {
class Database;
}

namespace qd::printing {

// What the caller ticks: both kinds, or one with the other cleared.
enum class RangeKinds { Both, AppointmentsOnly, ToDosOnly };

// Where the listing comes from, asked at the moment of printing: the open
// calendar and the user name of the heading.
struct RangeSource {
    store::OpenCalendar calendar;
    std::function<QString()> userName;
};

class frmPrintRange : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 5880;   // twips
    static constexpr int Height = 3870;

    // Shows the window over `owner` without waiting, preset to the days
    // `first` through `last` and to `kinds`; a window already open takes the
    // new preset and comes to the front.
    static frmPrintRange* open(QWidget* owner, RangeSource source, Date first, Date last,
                               RangeKinds kinds = RangeKinds::Both);

    QLabel* Label1 = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QLabel* Label2 = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QCheckBox* chkAppointments = nullptr;
    QCheckBox* chkToDo = nullptr;
    QRadioButton* optMainLine = nullptr;
    QRadioButton* optDetail = nullptr;
    QCheckBox* chkNotCompleted = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdNeverMind = nullptr;

private:
    frmPrintRange(QWidget* owner, RangeSource source);
    void preset(Date first, Date last, RangeKinds kinds);
    void print();
    RangeRequest request() const;
    // Reads and prints the listing; false when the user cancelled it or it
    // could not be made (the user has been told).
    bool printListing(const RangeRequest& request);

    RangeSource source_;
};

}  // namespace qd::printing
