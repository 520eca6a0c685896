// Small checks and actions on the windows' controls that many tests share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QWidget;

namespace qd::test {

// The box shows the ticked picture.
bool ticked(const QLabel* box);

void click(QWidget* widget);

// A plain mouse move with no button held, as hovering delivers it.
void moveOver(QWidget* widget);

// Starting with the focus on the first widget of `order` (in an active
// window), Tab moves it through the others in turn; false names the first
// stop out of order.
bool tabsThrough(const QList<QWidget*>& order);

// The list's lines, top to bottom.
QStringList listLines(const QListWidget* list);

// A printed text that starts at zone `zone` (1-based), as
// RecordingPrinter::lines() shows it.
QString atZone(int zone, const QString& text);

}  // namespace qd::test
