/*
 * Moves one highlight between cells, painting the cell left blue and the cell entered magenta;
 * null only clears it.
 */
#include "calendar/HoverHighlight.h"

#include "shared/Colours.h"
#include "shared/WidgetLook.h"

namespace qd::calendar {

void HoverHighlight::moveTo(QWidget* cell)
{
    if (cell == hovered_)
        return;
    if (hovered_)
        setBackColour(hovered_, colours::vbBlue);
    if (cell)
        setBackColour(cell, colours::vbMagenta);
    hovered_ = cell;
}

}  // namespace qd::calendar
