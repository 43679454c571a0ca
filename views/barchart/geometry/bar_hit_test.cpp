/*
 * Maps a mouse position to a part of a task's bar and to a row. Across, the margins for the task
 * type cut the line around the bar into half-open zones, and zones the task type or the caller
 * does not permit are then dropped. Down, the row offset and the bar's height are both measured
 * from one pixel below the heading, so the two row functions must keep the same origin.
 */
#include "views/barchart/geometry/bar_hit_test.h"

#include "model/fields/task_schedule_fields.h"
#include "views/barchart/geometry/barchart_geometry.h"

namespace quel {

namespace {

bool IsSummaryLike(int taskType) { return taskType == kTaskSummary || taskType == kTaskHammock; }

}  // namespace

// The result depends on width only for tasks that are neither milestones nor summary-like. A bar
// from 100 to 120 is narrow, as 20 / 2 is below 12: 8 pixels inside and 4 beyond its end make the
// finish edge, 112 to 123. From a width of 24 on, the fixed 12 and 1 apply.
BarZoneMargins BarZoneMarginsOf(int taskType, int startX, int finishX) {
  if (IsMilestoneTaskType(taskType)) return {4, 4, 0, 0};
  if (IsSummaryLike(taskType)) return {};
  const int width = finishX - startX;
  // A narrow bar gives its right 40 % to the finish edge.
  if (width / 2 < 12) return {1, 0, width * 40 / 100, 4};
  return {1, 0, 12, 1};
}

BarZone ClassifyBarPoint(int taskType, int startX, int finishX, int x, bool allowMove) {
  if (taskType == kTaskMonitor) return BarZone::None;
  const BarZoneMargins m = BarZoneMarginsOf(taskType, startX, finishX);
  const int s = startX;
  const int f = finishX;
  BarZone zone = BarZone::None;
  // The first match wins where zones overlap. A milestone with both ends at 100 has its start edge
  // at 96 to 103, so its finish handle is left with 104 to 111.
  if (s - m.beforeStart - kLinkHandleWidth <= x && x < s - m.beforeStart)
    zone = BarZone::StartHandle;
  else if (s - m.beforeStart <= x && x < s + m.afterStart)
    zone = BarZone::StartEdge;
  else if (s <= x && x < f - m.insideFinish)
    zone = BarZone::Body;
  else if (f - m.insideFinish <= x && x < f + m.afterFinish)
    zone = BarZone::FinishEdge;
  else if (f + m.afterFinish <= x && x < f + m.afterFinish + kLinkHandleWidth)
    zone = BarZone::FinishHandle;
  const bool summaryLike = IsSummaryLike(taskType);
  // Summary tasks and hammocks keep just their two link handles. For other types, turning
  // `allowMove` off still leaves the finish edge and the handles.
  if ((zone == BarZone::StartEdge || zone == BarZone::Body) && (!allowMove || summaryLike)) return BarZone::None;
  if (zone == BarZone::FinishEdge && summaryLike) return BarZone::None;
  return zone;
}

int RowOffsetAt(const BarchartGeometry& geometry, int y) {
  const int down = y - geometry.m_headerHeight - 1;
  // The sign is tested before dividing because -5 / 20 truncates to 0 and would pass for the first
  // row. A row height of zero also gives -1. The offset is not checked against the number of rows.
  if (down < 0 || geometry.m_rowHeight <= 0) return -1;
  return down / geometry.m_rowHeight;
}

bool IsWithinBarHeight(const BarchartGeometry& geometry, int y, int rowOffset) {
  // With a heading of 40, rows of 20, a bar offset of 3 and a line height of 14, the bar at row
  // offset 1 covers y from 64 to 77.
  const int within = y - rowOffset * geometry.m_rowHeight - geometry.m_barOffset - geometry.m_headerHeight - 1;
  return within >= 0 && within < geometry.m_lineHeight;
}

}  // namespace quel
