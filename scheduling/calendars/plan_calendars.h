#pragma once
// The calendar table of a plan: 1000 slots shared by the plan's calendars
// (slots 0..N-1, in their user-visible order) and the temporary calendars
// derived for resources with sub-resources (slots 999, 998, ... down to
// 1000-T). Every slot in use has a period bitmap of the time axis (a set bit
// means non-working); empty slots hold nothing, so a plan pays only for the
// calendars it has. The scheduling engine reads only the bitmaps; the work
// week and the exceptions are what the bitmaps are built from.
//
// The table is a plain value: copying it gives an independent backup (with
// the same reference holder), and assigning the backup back restores it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scheduling/calendars/calendar_axis.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/calendar_references.h"

namespace quel {

inline constexpr int kCalendarSlots = 1000;

// What GetPeriodExceptionState reports of a period.
enum PeriodExceptionState : int {
  kNonWorkingAsWorkWeek = 0,   // non-working, as the work week says
  kNonWorkingByException = 1,  // non-working though the work week says working
  kWorkingByException = 2,     // working though the work week says non-working
  kWorkingAsWorkWeek = 3,      // working, as the work week says
};

class PlanCalendars {
 public:
  // The text of a date number in the plan's date format (start sense).
  using DateTextFunction = std::function<std::string(int date)>;
  // The same moment on an axis with newU periods per day whose start moved by
  // dayShift days (finish or start sense); 0 stays 0.
  using DateConverter = std::function<int(int date, int newU, int oldU, int dayShift, bool finish)>;

  // An empty table (no calendars) on that axis.
  explicit PlanCalendars(const CalendarAxis& axis = {});

  // --- Axis and collaborators -------------------------------------------
  const CalendarAxis& GetAxis() const { return axis_; }
  const AxisDates& Dates() const { return dates_; }
  // Takes new plan settings. When the periods per day or the axis start
  // change, every bitmap is reallocated and rebuilt and the temporary
  // calendars are freed (their owner derives them again); exception dates
  // are not moved (ConvertCalendarsToSubUnits does that).
  void SetAxis(const CalendarAxis& axis);
  // L = U × 73000.
  int GetTimeAxisLength() const { return dates_.Length(); }
  // Tasks, resources, links and risks that refer to calendars; may be null
  // (nothing is in use, nothing to renumber). Not owned.
  void SetReferenceHolder(ICalendarReferenceHolder* holder) { holder_ = holder; }
  // Formats the start date of a new exception's default name; without one
  // the date is written as YYYY-MM-DD.
  void SetDateTextFunction(DateTextFunction function) { dateText_ = std::move(function); }

  // --- The table ----------------------------------------------------------
  int GetCalendarCount() const { return static_cast<int>(records_.size()); }
  int GetTemporaryCalendarCount() const { return static_cast<int>(temporary_.size()); }
  // The record of plan calendar c; null when c is not below the count.
  const CalendarRecord* GetCalendar(int c) const;
  CalendarRecord* GetCalendar(int c);
  // The bitmap of a slot (plan or temporary calendar); null for an empty slot.
  const CalendarBitmap* GetBitmap(int slot) const;
  CalendarBitmap* GetBitmap(int slot);

  // Replaces every calendar by the three of a new plan: "Standard" (Saturday
  // and Sunday non-working, 5 days a week), "7 Day" (everything working, 7)
  // and "6 Day" (Sunday non-working, 6), named from the string table.
  void CreateDefaultCalendars();

  // The first plan calendar named exactly so (case-sensitive); -1 when none.
  int FindCalendar(std::string_view name) const;
  bool LookupCalendar(std::string_view name, int& index) const;
  // Adds a calendar at slot N: everything working, no exceptions, the plan's
  // hours per day and days per week. False, with nothing changed, when the
  // plan's and the temporary calendars already fill the table, the name is
  // taken, or it is empty.
  bool AddCalendar(std::string_view name);
  // The same with the work week (WorkWeek and NonWorkingDays) of `workWeek`,
  // laid into the new bitmap as it is made: one pass over the axis instead
  // of clearing it and laying the week again.
  bool AddCalendar(std::string_view name, const CalendarRecord& workWeek);
  // Deletes plan calendar c. Refused (false) without a message for an index
  // outside the plan's calendars; refused with the message text (not shown)
  // when tasks (6229), the default task (6227, unless allowed) or resources
  // (6228) use it, checked in that order. Otherwise the later calendars move
  // down one slot and the reference holder renumbers its references.
  bool DeleteCalendar(int c, std::string& message, bool allowDefaultTaskCalendar);
  // Copies the whole record (name included) and the bitmap of plan calendar
  // src over plan calendar dest; false when either is not a plan calendar.
  bool CopyCalendar(int dest, int src);

  // --- Temporary calendars ------------------------------------------------
  void FreeTemporaryCalendars();
  // Takes the bitmap into the next temporary slot (999 - T) and returns that
  // slot; -1, with nothing changed, when the slot is a plan calendar's or the
  // bitmap does not fit the axis.
  int AddTemporaryCalendar(CalendarBitmap bitmap);

  // --- Periods and the work week ------------------------------------------
  // True when period t is working in the slot's bitmap. A slot without a
  // bitmap works everywhere; a period off the axis is not working.
  bool IsWorkingPeriod(int slot, int t) const;
  // True when the period of the day is working in the calendar's work week.
  bool IsWorkWeekPeriod(int c, int weekday, int period) const;
  bool IsNonWorkingWeekday(int c, int weekday) const;
  // A PeriodExceptionState; -1 for a calendar or period that does not exist.
  int GetPeriodExceptionState(int t, int c) const;
  // Marks the weekday working or not in NonWorkingDays; with alsoPeriods
  // every period of the day too (SetWorkWeekPeriod). False for bad arguments.
  bool SetWorkWeekDay(int c, int weekday, bool working, bool alsoPeriods);
  // Sets one period of the work week, keeps the weekday's NonWorkingDays bit
  // in step (set exactly when all its periods are non-working) and writes the
  // period on every such weekday of the bitmap, over any exception there
  // (re-apply the exceptions afterwards). False for bad arguments.
  bool SetWorkWeekPeriod(int c, int weekday, int period, bool working);
  // Writes periods first..last (clamped into the axis) in the bitmap only.
  // False when c is not a plan calendar or last < first.
  bool SetCalendarPeriods(int c, int first, int last, bool working);
  // Gives period t the value of the work week again.
  bool ResetPeriodToWorkWeek(int c, int t);
  // True when all periods of the axis day are non-working.
  bool IsNonWorkingDayNumber(int c, int day) const;
  // Writes the U periods of an axis day (nothing for a day off the axis).
  static void SetDayPeriods(CalendarBitmap& bitmap, int day, int subUnitsPerDay, bool working);
  // The calendar's duration day and week; 24 and 7 for an index that is not
  // a plan calendar.
  void GetCalendarHoursAndDays(int c, double& hours, double& days) const;

  // --- Bitmaps ------------------------------------------------------------
  // Lays the work week over the whole axis and applies the exceptions
  // (recording their occurrences). Returns the number of exceptions.
  int RebuildCalendarBitmap(int c);
  // The same for a bitmap and record: a plan calendar's own pair is rebuilt
  // as above; any other bitmap (a backup, a preview) gets the record's work
  // week and exceptions without touching the table. The bitmap is resized to
  // the axis when needed.
  int BuildCalendarBitmap(CalendarBitmap& bitmap, const CalendarRecord& record);
  // The bitmap words of the record's work week laid from the axis start, for
  // one whole cycle (lcm(7U, 64) / 64 words): word i of a bitmap holding
  // only the work week is entry i % size, its bits from the axis length on
  // cleared.
  std::vector<std::uint64_t> WorkWeekWords(const CalendarRecord& record) const;

  // Converts every plan calendar to newU periods per day on an axis starting
  // on the 1st of (year, month), dayShift days after the old start: new work
  // weeks (from the working day where the periods grow finer), new bitmaps,
  // exception dates moved by `convert` and their working time converted. The
  // temporary calendars are freed. The bitmaps are complete on return.
  // False, with nothing changed, for periods per day outside 1..1440 or a
  // month outside 1..12.
  bool ConvertCalendarsToSubUnits(int year, int month, int oldU, int newU, int dayShift,
                                  const DateConverter& convert);

  // --- Exceptions ---------------------------------------------------------
  // A new exception record, not yet in any calendar: a new Key, Type Daily,
  // the given name or "Exception - <start date>".
  CalendarExceptionRecord AddCalendarException(std::string_view name, int start, int finish,
                                               std::vector<int> workTime) const;
  // Applies the record to the calendar's bitmap on every occurrence (noting
  // the applied range and first occurrence, and recording the occurrences
  // when asked), then puts it into the calendar's list: over the entry with
  // the same Key, else at the end. A record without a Key gets one. False,
  // with nothing changed, when c is not a plan calendar.
  bool ApplyCalendarException(int c, const CalendarExceptionRecord& record, bool recordOccurrences);
  // Applies every exception in list order, recording occurrences; the
  // occurrence index is rebuilt from scratch. Returns the number applied.
  int ApplyAllExceptions(int c);
  // Gives the days of the record's last applied range the work week again and
  // applies all exceptions again. When the calendar holds an exception with
  // the record's Key, that entry becomes the record (with no first
  // occurrence): this is how an edited exception takes effect.
  bool RestoreExceptionRange(int c, const CalendarExceptionRecord& record);
  bool FindCalendarException(int c, std::string_view key, int& position) const;
  // Removes the exception at the position and rebuilds the bitmap; false for
  // a position that does not exist.
  bool DeleteCalendarException(int c, int position);
  bool DeleteCalendarExceptionByKey(int c, std::string_view key);
  // Removes every exception and rebuilds the bitmap (nothing when none).
  void ClearCalendarExceptions(int c);
  // Converts a working-time list with the plan's period length and working
  // day start.
  std::vector<int> ConvertExceptionWorkTime(int oldU, int newU, const std::vector<int>& source) const;

  // --- What a bitmap was laid from -----------------------------------------
  // Words first..last of a bitmap.
  struct WordRange {
    std::size_t first = 0;
    std::size_t last = 0;
  };
  // True when plan calendar c's bitmap is known to be its work week with
  // its exceptions laid over it in list order (as a rebuild makes it, or
  // exceptions added since): then every word outside `ranges` (sorted, at
  // least one word apart) is the laid work week's. False, with `ranges`
  // empty, when that is not known: the bitmap was written or copied some
  // other way, or the record's work week or exceptions changed since.
  bool LaidExceptionWords(int c, std::vector<WordRange>& ranges) const;

 private:
  bool IsPlanCalendar(int c) const { return c >= 0 && c < GetCalendarCount(); }
  void LayWorkWeek(CalendarBitmap& bitmap, const CalendarRecord& record) const;
  // Writes every occurrence of the exception into the bitmap; with a record
  // it is the calendar's own bitmap and its bookkeeping is updated, and the
  // days written are marked in `touched` when one is given.
  void WriteOccurrences(CalendarBitmap& bitmap, CalendarExceptionRecord& exception, CalendarRecord* calendar,
                        bool recordOccurrences, std::vector<std::uint64_t>* touched = nullptr) const;
  void RebuildExceptionIndex(CalendarRecord& record) const;
  // The bitmap of plan calendar c is its record's work week and exceptions.
  void NoteLaid(int c);
  // Whether each plan calendar's note still holds (its bitmap unchanged); a
  // bitmap moved inside the table keeps its words but not its stamp, so the
  // notes are taken again after the move (index for index).
  std::vector<bool> LaidNow() const;
  void RestampLaid(const std::vector<bool>& laid);

  // What a plan calendar's bitmap was laid from: while the bitmap's stamp is
  // this one, it is this work week with these exceptions laid over it, and
  // it differs from the week only on the days marked in `touched` (bit d:
  // axis day d; empty while no exception wrote a day).
  struct LaidDefinition {
    CalendarBitmap::Stamp stamp;  // id 0: nothing known
    std::array<std::array<std::uint8_t, kWorkWeekRowBytes>, 7> week{};
    std::vector<CalendarExceptionRecord> exceptions;
    std::vector<std::uint64_t> touched;
  };

  CalendarAxis axis_;
  AxisDates dates_;
  std::vector<CalendarRecord> records_;   // slots 0..N-1
  std::vector<CalendarBitmap> bitmaps_;   // their bitmaps, index for index
  std::vector<LaidDefinition> laid_;      // and what those were laid from
  std::vector<CalendarBitmap> temporary_; // temporary_[i] is slot 999 - i
  ICalendarReferenceHolder* holder_ = nullptr;
  DateTextFunction dateText_;
};

}  // namespace quel
