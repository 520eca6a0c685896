// The anchor the day view is measured against: a plain Qt window that reads
// one day from the calendar file and paints its 29 slots and 24 rows itself,
// with a button to the next day.
#pragma once

#include "shared/Date.h"
#include "store/Rows.h"

#include <QWidget>

#include <vector>

class QPushButton;

namespace qd::store {
class Database;
}

namespace qd::bench {

class PlainDayWindow : public QWidget {
public:
    PlainDayWindow(store::Database& db, Date day);

    QPushButton* next = nullptr;

    void showDay(Date day);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    store::Database& db_;
    Date day_;
    std::vector<store::Appointment> appointments_;
    std::vector<store::ToDoItem> toDos_;
};

}  // namespace qd::bench
