// Small checks and actions on the windows' controls that many tests share.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace qd::test {

// The box shows the ticked picture.
bool ticked(const QLabel* box);

void click(QWidget* widget);

// A plain mouse move with no button held, as hovering delivers it.
void moveOver(QWidget* widget);

// A printed text that starts at zone `zone` (1-based), as
// RecordingPrinter::lines() shows it.
QString atZone(int zone, const QString& text);

}  // namespace qd::test
