#pragma once
// The Gantt view's date header: the header record filled from the view's
// settings and geometry, and the first time snapped to the zoom level's unit.
#include "views/common/timescale/timescale_header.h"

namespace quel {

class BarchartGeometry;
class BarchartSettings;

// On screen every field is filled; for printing only the plan, unit, style,
// week numbering, colours, tier count and grid lines (the print driver
// supplies the rest).
TimescaleHeader MakeBarchartTimescaleHeader(const BarchartSettings& settings, const BarchartGeometry& geometry,
                                            const TimescalePlan& plan, bool printing, bool synchronised);
// The header keeps a pointer to the plan: a temporary would die before it is drawn.
TimescaleHeader MakeBarchartTimescaleHeader(const BarchartSettings& settings, const BarchartGeometry& geometry,
                                            const TimescalePlan&& plan, bool printing, bool synchronised) = delete;

// The first visible time rounded to the zoom level's unit and the header
// style; the chart's scroll bar takes it as its position.
int SnapFirstVisibleTime(const BarchartSettings& settings, const TimescalePlan& plan, int firstTime);

// Sub-units the chart scrolls by one arrow (or page) step at the zoom level,
// back (left) or on.
int BarchartTimeStep(const BarchartSettings& settings, int unitsPerDay, bool left, bool page);

}  // namespace quel
