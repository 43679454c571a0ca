/*
 * Measures how far a row's contents reach above and below the bar in eighths of the bar height,
 * then converts that to pixels. GetRowExtent is the common base: UpdateRowGeometry adds the row
 * spacing to it, and RowSpacingFromHeight works back from a row height to the spacing. A change to
 * the extent rules therefore affects both directions.
 */
#include "views/barchart/geometry/row_geometry.h"

#include <algorithm>

#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

constexpr int kNoText = CCustomBars::kNoTextField;

RowExtent ExtentWithSpacing(const BarchartSettings& settings, int spacing) {
  RowExtent extent = GetRowExtent(settings);
  extent.top -= spacing;
  extent.bottom += spacing;
  return extent;
}

}  // namespace

RowExtent GetRowExtent(const BarchartSettings& settings) {
  RowExtent extent;
  if (settings.m_showBaseline != 0) {
    if (settings.m_baselineMode == u's') extent.bottom = 12;
    if (settings.m_baselineMode == u'u') extent.bottom = 16;
  }
  for (const TaskKindDefaults& kind : settings.m_defaultTaskStyles) {
    if (kind.aboveText.GetFieldId() != kNoText) extent.top = -4;
  }
  for (const CCustomBars& bar : settings.m_customBars) {
    if (bar.display == 0) continue;
    // Custom bar rows are half a bar height apart. A bar on row -1 has k = -4, and text above it
    // moves the top to -8.
    const int k = 4 * bar.row;
    if (bar.topText != kNoText && k - 4 < extent.top) extent.top = k - 4;
    if (k < extent.top) extent.top = k;
    if (k > extent.bottom) extent.bottom = k;
  }
  return extent;
}

RowGeometry UpdateRowGeometry(const BarchartSettings& settings, int barHeight) {
  const RowExtent extent = ExtentWithSpacing(settings, std::max(settings.m_rowSpacing, 0));
  // Multiplies before dividing to limit rounding loss. A top of -4 with a bar height of 16 puts
  // the second value at 8 pixels.
  return {extent.Size() * barHeight / 8, -extent.top * barHeight / 8};
}

int RowsBottomWithTotals(int clientHeight, int totalsHeight) { return clientHeight - (totalsHeight + 2); }

int RowSpacingFromHeight(const BarchartSettings& settings, int barHeight, int rowHeight) {
  const int extent = GetRowExtent(settings).Size();
  const int eighth = std::max(1, barHeight / 8);
  // Spacing counts twice, above and below, hence the halving, with the 1 rounding up. For bar
  // height 16, extent 8 and row height 22: (22 - 16) / 2 = 3, and (3 + 1) / 2 = 2.
  return std::max(0, ((rowHeight - eighth * extent) / eighth + 1) / 2);
}

bool RefindCurtainCalendar(BarchartSettings& settings, std::span<const std::string> calendarNames) {
  for (std::size_t i = 0; i < calendarNames.size(); ++i) {
    if (calendarNames[i] == settings.m_curtainCalendarName) {
      settings.m_curtainCalendarIndex = static_cast<std::int32_t>(i);
      return true;
    }
  }
  // With no name matching, index, name and mode are reset together so they stay consistent; an
  // empty list leaves index 0 with an empty name.
  settings.m_curtainCalendarIndex = 0;
  settings.m_curtainCalendarName = calendarNames.empty() ? std::string() : calendarNames.front();
  settings.m_curtainMode = 0;
  return false;
}

}  // namespace quel
