#pragma once
// The date header above the chart of the time-scaled views: two or three
// tiers of labels (hours, days, week numbers, months, years by the unit and
// style) on a vertical gradient, with ticks between labels and grid lines
// running down through the chart. A view fills the record from its settings
// and calls the painter on screen and when printing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/colour_ref.h"
#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"

namespace quel {

class ChartCanvas;
class PlanDates;

// Timescale units as the views store them.
enum TimescaleUnit : int { kUnitHours = 1, kUnitDays = 2, kUnitWeeks = 3, kUnitMonths = 4, kUnitYears = 5 };

// Base width factor of a unit's step (1.0 outside 1-5).
double TimescaleUnitFactor(int unit);

// What the header reads of the plan.
struct TimescalePlan {
  const PlanDates* dates = nullptr;
  // First day of the plan's week, 0 Monday ... 6 Sunday.
  int weekStartDay = 0;
  // Number of the plan's first week (never 0).
  int firstWeekNumber = 1;
  int planStart = 0;
  // Months after January at which the financial year starts.
  int fiscalStartOffset = 0;
  // The plan's word for "week".
  std::string weekWord = "Week";
  // Calendar week number of a plan time; ISO weeks when empty.
  std::function<int(int)> weekOfYear;

  int UnitsPerDay() const;
  // 0 Monday ... 6 Sunday.
  int Weekday(int time) const;
  // 1 for the first day of the plan's week.
  int RelativeWeekday(int time) const;
  // The day start on or before the time whose relative weekday is 1.
  int WeekStart(int time) const;
  int DayStart(int time) const;
  // The 1st of the time's month, at its day start.
  int MonthStart(int time) const;
  int CalendarWeek(int time) const;
  // Whole weeks from one time to another, rounded down.
  int WeeksBetween(int from, int to) const;
};

// The first time a view shows for a time, a unit and a header style.
int RoundToUnit(const TimescalePlan& plan, int time, int unit, char16_t style);

struct TimescaleHeader {
  const TimescalePlan* pDoc = nullptr;
  // A printed page: no lead steps; the print driver supplies dates, sizes
  // and fonts.
  bool bPrinting = false;
  bool bPreview = false;
  // The clip rectangle is in device units already (printing code).
  bool bDeviceClip = false;
  int nUnit = kUnitDays;
  double dScale = 1.0;
  int nHeight = 0;
  int nFirstTime = 0;
  int nTextHeight = 0;
  int nTopTextHeight = 0;
  char16_t chStyle = u'a';
  bool bCalendarWeeks = false;
  ColourRef clrTop = 0;
  ColourRef clrBottom = 0;
  LOGFONT pFont;
  LOGFONT pTopFont;
  ColourRef clrText = 0;
  ColourRef clrTopText = 0;
  ColourRef clrLines = 0;
  int nTiers = 3;
  int nBottom = 0;
  int nLastTime = 0;
  int nUnitWidth = 0;
  bool bSynchronised = false;
  int nLeft = 0;
  int nRight = 0;
  int nClipRight = 0;
  // Pens of the grid lines: 0 years, 1 months, 2 weeks, 3 days, 4 hours; a
  // null pen draws nothing.
  std::array<CanvasPen, 5> pGridLines{CanvasPen::Null(), CanvasPen::Null(), CanvasPen::Null(), CanvasPen::Null(),
                                      CanvasPen::Null()};
  int printerDpi = 96;

  // Width in pixels of one step of the header.
  double StepWidth() const { return nUnitWidth * TimescaleUnitFactor(nUnit) * dScale; }
};

// "%2u %3.3s %4u %u": day, month name (the plan's own short names, else the
// full month names of the program), year and hour.
std::string FormatHeaderDate(const TimescaleHeader& header, int date, bool planMonthNames, bool finish);

// Paints the header with the chart area's left edge at x0.
void DrawTimescaleHeader(const TimescaleHeader& header, ChartCanvas& canvas, int x0);

// From the current position a line down to the header's bottom with the
// grid line of that index.
void DrawGridLine(const TimescaleHeader& header, ChartCanvas& canvas, int index);

}  // namespace quel
