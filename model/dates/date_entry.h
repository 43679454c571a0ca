#pragma once
// What the date boxes of dialogs and grids do with plan times: the text they
// show, what a typed text becomes, and the drop-down picker's start value,
// time field, place and result. The Qt controls only carry these out.
#include <string>
#include <string_view>

#include "core/dates/ole_date_time.h"
#include "platform/widgets/window_placement.h"

namespace quel {

class PlanDates;

// The open plan as a date box sees it; no dates means no plan is open.
struct DateEntryPlan {
  const PlanDates* dates = nullptr;
  int dataDate = 0;
  // First day of the week, 0 = Monday ... 6 = Sunday.
  int weekDay = 0;
};

inline constexpr int kNoPlanTime = -1;

// The first day of the week as a calendar counts it (0 = Sunday).
int CalendarFirstDayOfWeek(int planWeekDay);

// The text of a plan time: "" for kNoPlanTime, else the plan's date format,
// with its time display when showTime is set.
std::string FormatPlanTime(const PlanDates& dates, int planTime, bool showTime, bool finish);

// The value the picker opens on: the plan time, or, when that is no date,
// the data date at the working day's start (start dates) or end (finish
// dates) in plans with several sub-units per day.
OleDateTime PickerStartValue(const DateEntryPlan& plan, int planTime, bool finish);

// The picker's time field.
struct PickerTimeField {
  bool enabled = false;
  // The display format: "hh : 00 tt", "HH : 00", "hh : mm tt", "HH : mm", or
  // two blanks when the field is disabled.
  std::string format;
  int hour = 0;
  int minute = 0;
};
PickerTimeField MakePickerTimeField(const PlanDates& dates, const OleDateTime& value, bool showTime);

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};
// Where the picker's top-left corner goes: above the editor when the room
// above it holds the picker, else below; its right edge at the editor's,
// or at the screen's left edge when the picker is at least that wide.
ScreenPoint PickerPosition(const WindowRect& editor, int pickerWidth, int pickerHeight, const WindowRect& monitor);

// The plan time of a picked day and time of day; 0 when off the plan's axis.
int PickedPlanTime(const PlanDates& dates, const OleDateTime& day, int hour, int minute, bool finish);

// The state of a date text box: its plan time and the text it had when it
// got the focus.
class DateTextBoxState {
 public:
  int GetPlanTime() const { return planTime_; }
  // Holds the plan time; gives the text to show (none without a plan).
  bool SetPlanTime(const DateEntryPlan& plan, int planTime, bool showTime, bool finish, std::string& text);
  void FocusGained(std::string_view text) { focusText_ = text; }
  // The text to show after the focus left with `text` typed in: the parsed
  // date formatted again, or the text of focus time when it does not parse.
  // The plan time follows a changed, parsable text; an empty text is 0.
  std::string FocusLost(const DateEntryPlan& plan, std::string_view text, bool showTime, bool finish);

 private:
  int planTime_ = kNoPlanTime;
  std::string focusText_;
};

}  // namespace quel
