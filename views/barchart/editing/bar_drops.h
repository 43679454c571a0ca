#pragma once
// What a drop on the Gantt view changes, worked out from the pointer and
// the view's geometry: a bar's new finish and duration (stretch), its new
// start (move), and the new sizes of columns, dividers, row spacing and
// the timescale. The tips of a drag show the same values.
#include <span>
#include <vector>

namespace quel {

class BarchartGeometry;
class CBrenmoDoc;
class CTask;

// A stretch dropped at some x: the dropped finish fd, the start st it
// counts from, the duration d (negative backwards) and the finish it gives.
struct StretchDrop {
  int droppedFinish = 0;
  int start = 0;
  int duration = 0;
  int finish = 0;
  // The duration a tip shows (0 for a negative one).
  int ShownDuration() const { return duration < 0 ? 0 : duration; }
};

// The plan time of a dropped finish at x (clamped to the time axis).
int DroppedFinishTime(const BarchartGeometry& geometry, int x, int axisLength);
StretchDrop ComputeStretchDrop(const CBrenmoDoc& document, const CTask& task, const BarchartGeometry& geometry, int x);
// Writes the stretch into the task (its remaining duration and progress).
void ApplyStretchDrop(CBrenmoDoc& document, CTask& task, const StretchDrop& drop);
// A stretch of a task in progress that changes its remaining duration and
// still finishes on or after the data date asks whether the remaining
// quantities of its spread-loaded resources follow the new duration.
bool StretchAsksAboutSpreadResources(const CBrenmoDoc& document, const CTask& task, const StretchDrop& drop);
// Scales the remaining quantity of the task's spread-loaded assignments by
// newRemaining / oldRemaining (nothing when oldRemaining is not positive).
void ScaleSpreadRemaining(CBrenmoDoc& document, const CTask& task, int oldRemaining, int newRemaining);

// The date a move dropped at x gives: the start, or the finish of a finish
// milestone. `grabOffset` is where the bar was held, from its start x.
// The tip (`toEarlyDate`) also shows a date between the data date and the
// early date as the early date.
int ComputeMoveDrop(const CBrenmoDoc& document, const CTask& task, const BarchartGeometry& geometry, int x,
                    int grabOffset, bool toEarlyDate);
// The date a bar shows now: its actual date when started, else its current.
int PresentMoveDate(const CTask& task);
// Moves the task to that date: started before the data date (completed when
// its end is before it too), else nudged to it.
void ApplyMoveDrop(CBrenmoDoc& document, CTask& task, int date);

// A column border dropped at `line`: the width in width units, at least 1.
int DroppedColumnWidth(int line, int columnLeft, int widthUnit);
// The border nearest x (the left one on a tie; the first or last beyond
// them), plus 1. `borders` rise; empty: x unchanged.
int SnapToColumn(int x, std::span<const int> borders);
// The left sheet's column borders from 14 over the columns' widths in
// width units.
std::vector<int> LeftSheetBorders(std::span<const int> widths, int widthUnit);
// The sheet divider dropped at x: before the chart divider by 40 while the
// chart shows, snapped when `snap` holds borders, within 14 and the client
// width - 4.
int DroppedSheetDivider(int x, bool chartShown, int chartDivider, int clientWidth, std::span<const int> snap);
// The chart divider dropped at x: 40 past the sheet divider at least.
int DroppedChartDivider(int x, int sheetDivider, int clientWidth);
// A double click on the sheet divider: the first border past it, + 1.
int FittedSheetDivider(int sheetDivider, std::span<const int> borders);
// A row border dragged by `delta` pixels (from the row's top): the row
// spacing for the bar height and the rows' extent in eighths.
int DroppedRowSpacing(int delta, int barHeight, int extentEighths);

// The timescale dragged by dx from its press: the chart's first time, at
// least 1 and at most the last unit, and the zoom scale, at least 0.1.
int PannedFirstTime(int pressStart, int dx, double pixelsPerUnit, int lastUnit);
double ZoomedScale(double pressZoom, int dx);

}  // namespace quel
