#pragma once
// What part of a task's bar lies under the mouse: the link handles on
// either side, the start edge, the body and the finish edge. Margins follow
// the task type and, for normal tasks, the bar's width; the rows are found
// from the view's geometry.

namespace quel {

class BarchartGeometry;

enum class BarZone { None = 0, StartHandle = 1, StartEdge = 2, Body = 3, FinishEdge = 4, FinishHandle = 5 };

// m before the start, o after the start, d inside the finish, c after it.
struct BarZoneMargins {
  int beforeStart = 0;
  int afterStart = 0;
  int insideFinish = 0;
  int afterFinish = 0;
};

// Link handles reach this far beyond the bar's margins.
inline constexpr int kLinkHandleWidth = 12;

BarZoneMargins BarZoneMarginsOf(int taskType, int startX, int finishX);
// The zone of x on a bar from startX to finishX, with the refusals of the
// task type applied; `allowMove` off gives start edge and body no zone.
BarZone ClassifyBarPoint(int taskType, int startX, int finishX, int x, bool allowMove);

// The row offset from the first visible row under y, -1 in the heading.
int RowOffsetAt(const BarchartGeometry& geometry, int y);
// Whether y lies within the height of the bar of that row offset.
bool IsWithinBarHeight(const BarchartGeometry& geometry, int y, int rowOffset);

}  // namespace quel
