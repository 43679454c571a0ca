#pragma once
// The height of a Gantt row and the place of the bar in it, from what the
// rows show: the bar, a baseline bar below it, texts above it and custom
// bars on their own row positions, plus the user's row spacing. Heights are
// counted in eighths of the bar height, the bar taking 0 to 8.
#include <span>
#include <string>

namespace quel {

class BarchartSettings;

struct RowExtent {
  int bottom = 8;
  int top = 0;
  int Size() const { return bottom - top; }
};

struct RowGeometry {
  int rowHeight = 0;
  int barOffset = 0;
};

RowExtent GetRowExtent(const BarchartSettings& settings);
// For a bar height in pixels and the settings' row spacing.
RowGeometry UpdateRowGeometry(const BarchartSettings& settings, int barHeight);
// The rows' bottom y with the totals row shown.
int RowsBottomWithTotals(int clientHeight, int totalsHeight);
// The row spacing that gives a dragged row border's height in pixels.
int RowSpacingFromHeight(const BarchartSettings& settings, int barHeight, int rowHeight);

// Finds the view's curtain calendar again by its name among the plan's
// calendar names; when it is gone the view names the first calendar and
// shows no curtain. False when the calendar was not found.
bool RefindCurtainCalendar(BarchartSettings& settings, std::span<const std::string> calendarNames);

}  // namespace quel
