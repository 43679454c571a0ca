#pragma once
// The time-of-day grid of the work week and exception dialogs on the grid
// widget: no headers of its own (the hour row is the grid's), a rectangle
// of cells selected at a time.
#include <QString>

#include "scheduling/calendars/dialogs/calendar_time_grid.h"

class QWidget;

namespace quel {

class GridWidget;

GridWidget* MakeTimeGridWidget(CGridCalTime& grid, QWidget* parent);
// The selected rectangle; empty when nothing is selected.
TimeGridSelection TimeGridWidgetSelection(const GridWidget& widget);
// The selection's text for the label under the grid; `none` when nothing
// is selected.
QString TimeGridSelectionLabel(const CGridCalTime& grid, const GridWidget& widget, const QString& none);

}  // namespace quel
