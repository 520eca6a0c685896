// A label control with its objectName and caption, as most labels of the
// windows are made.
#pragma once

#include "shared/WidgetLook.h"

#include <QLabel>

namespace qd {

inline QLabel* captionLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = named<QLabel>(parent, name);
    label->setText(caption);
    return label;
}

}  // namespace qd
