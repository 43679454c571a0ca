/*
 * Holds the state behind the Calendars dialog and changes the plan directly as the user works,
 * with a backup taken at opening that Cancel puts back. Selecting a calendar refills a month grid
 * and an exception grid, and the working-times text follows the selected day. The selected
 * exception is remembered by key, since rows and positions shift when exceptions come and go.
 * Methods that change the plan therefore make the change first and then refill, passing the key to
 * be selected. The model keeps its own calendar count, which adding, deleting and importing each
 * adjust.
 */
#include "document/calendars/calendar_dialog_model.h"

#include <algorithm>
#include <utility>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/calendars/calendar_backup.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

CivilDate TodayOf(const CBrenmoDoc& plan) {
  const OleDateTime now = OleDateTime::FromTimePoint(plan.Context().Clock().Now(), true);
  return {now.GetYear(), now.GetMonth(), now.GetDay()};
}

// The month `months` after (before, when negative) year/month.
void AddMonths(int& year, int& month, int months) {
  // Counts months from year 0 so that a step can cross a year end. January 2024 less one month is
  // 2024 * 12 + 0 - 1 = 24287, which gives year 2023, remainder 11 and so month 12.
  const int index = year * 12 + (month - 1) + months;
  year = index / 12;
  month = index % 12 + 1;
}

int StepMonths(CalendarMonthStep step) {
  switch (step) {
    case CalendarMonthStep::previousYear:
      return -12;
    case CalendarMonthStep::previousMonth:
      return -1;
    case CalendarMonthStep::nextMonth:
      return 1;
    case CalendarMonthStep::nextYear:
      break;
  }
  // Reached for nextYear, and it gives the function a result for a value outside the listed steps
  // too.
  return 12;
}

// The exception dialog's repeat fields.
void CopyRepeatFields(const CalendarExceptionRecord& from, CalendarExceptionRecord& to) {
  to.Type = from.Type;
  to.Period = from.Period;
  to.MonthDay = from.MonthDay;
  to.MonthName = from.MonthName;
  to.MonthPosition = from.MonthPosition;
  to.MonthWeekDay = from.MonthWeekDay;
  to.Week = from.Week;
}

}  // namespace

CalendarDialogModel::CalendarDialogModel(CBrenmoDoc& plan)
    : plan_(plan), backup_(std::make_unique<CalendarBackup>(plan)), today_(TodayOf(plan)) {
  count_ = plan_.GetCalendars().GetCalendarCount();
  year_ = today_.year;
  month_ = today_.month;
  SetUpGrids();
  // SelectCalendar must come before ShowToday, which looks up the day's exception in the exception
  // grid and needs that grid filled.
  SelectCalendar(0);
  ShowToday();
}

CalendarDialogModel::~CalendarDialogModel() = default;

std::size_t CalendarDialogModel::BackupBitmapBytes() const { return backup_->BitmapBytes(); }

std::vector<std::string> CalendarDialogModel::CalendarNames() const { return plan_.GetCalendarNames(); }

void CalendarDialogModel::SetUpGrids() {
  monthGrid_.SetUp(plan_.Settings().display.m_nWeekDay);
  exceptionGrid_.SetUp();
}

void CalendarDialogModel::SelectCalendar(int calendar) {
  const int count = plan_.GetCalendars().GetCalendarCount();
  // The upper bound is kept at 0 or more, because std::clamp is undefined when it lies below the
  // lower one. Index 5 with three calendars gives 2; an empty table gives 0.
  calendar_ = std::clamp(calendar, 0, std::max(count - 1, 0));
  Refill({});
}

bool CalendarDialogModel::IsTimePeriodsEnabled() const { return plan_.Settings().display.m_bUseCalendarTimePeriods; }

void CalendarDialogModel::ShowMessage(unsigned int id) { ShowDocumentMessage(plan_.Context(), LoadResString(id)); }

bool CalendarDialogModel::CanAddCalendar() {
  const PlanCalendars& calendars = plan_.GetCalendars();
  // Temporary calendars take up room in the table as well, so they count towards the limit.
  if (calendars.GetCalendarCount() + calendars.GetTemporaryCalendarCount() < kCalendarDialogMaxCalendars) return true;
  ShowMessage(kStrCalendarTableFull);
  return false;
}

bool CalendarDialogModel::AddNewCalendar(const std::string& name, int copyEntry) {
  if (!plan_.AddCalendar(name)) {
    ShowMessage(kStrCouldNotCreateCalendar);
    return false;
  }
  const int added = plan_.GetCalendars().GetCalendarCount() - 1;
  // copyEntry is one higher than the calendar index, with 0 for no copy: entry 3 copies calendar
  // 2.
  if (copyEntry > 0 && plan_.CopyCalendar(added, copyEntry - 1)) {
    // The name is set again after the copy so that the new calendar does not carry the name of its
    // source.
    plan_.GetCalendars().GetCalendar(added)->Name = name;
    plan_.RefreshCalendarCodeList();
  }
  ++count_;
  SelectCalendar(added);
  return true;
}

bool CalendarDialogModel::DeleteSelectedCalendar() {
  std::string message;
  if (!plan_.DeleteCalendar(calendar_, message, false)) {
    if (!message.empty()) ShowDocumentMessage(plan_.Context(), message);
    return false;
  }
  --count_;
  SetUpGrids();
  // Indexes after the deleted calendar have moved down, so the selection goes back to the first
  // one instead of keeping a number that may now mean another calendar.
  SelectCalendar(0);
  return true;
}

void CalendarDialogModel::RenameSelectedCalendar(const std::string& name) { plan_.RenameCalendar(calendar_, name); }

void CalendarDialogModel::AfterImport(int added) {
  count_ += added;
  SetUpGrids();
  SelectCalendar(0);
}

std::string CalendarDialogModel::MonthTitle() const {
  // month_ runs from 1 to 12 while the tokens are counted from 0.
  return Format("%s %d", GetHashToken(LoadResString(kStrMonthNames), month_ - 1), year_);
}

bool CalendarDialogModel::CanStep(CalendarMonthStep step) const {
  // Works on copies, so asking whether a step is possible does not move the month shown.
  int year = year_;
  int month = month_;
  const int months = StepMonths(step);
  AddMonths(year, month, months);
  // Going back the target month's first day must be on the axis; going on,
  // the first day of the month after it (so the whole month is).
  if (months > 0) AddMonths(year, month, 1);
  const AxisDates& dates = plan_.GetCalendars().Dates();
  return dates.IsAxisDay(dates.DayNumber(year, month, 1));
}

bool CalendarDialogModel::Step(CalendarMonthStep step) {
  if (!CanStep(step)) {
    ShowMessage(kStrMonthOutsideCalendarRange);
    return false;
  }
  AddMonths(year_, month_, StepMonths(step));
  // The exception grid does not depend on the month and stays as it is.
  RefillMonth();
  return true;
}

void CalendarDialogModel::ShowToday() {
  year_ = today_.year;
  month_ = today_.month;
  selectDay_ = today_;
  RefillMonth();
  SelectDayCell(monthGrid_.SelectedCell());
}

void CalendarDialogModel::RefillMonth() {
  // The grid picks the cell from selectDay_. The cell has to be read back before the working times
  // are rebuilt, because they describe the day in that cell.
  monthGrid_.Fill(plan_.GetCalendars(), calendar_, year_, month_, today_, selectDay_);
  dayCell_ = monthGrid_.SelectedCell();
  RebuildWorkingTimes();
}

void CalendarDialogModel::RefillExceptions(const std::string& selectKey) {
  exceptionGrid_.Fill(plan_, calendar_);
  // A key that is no longer in the grid gives a negative row and clears the key too, so the two do
  // not disagree.
  exceptionRow_ = exceptionGrid_.RowOfKey(selectKey);
  exceptionKey_ = exceptionRow_ >= 0 ? selectKey : std::string();
}

void CalendarDialogModel::Refill(const std::string& selectKey) {
  RefillMonth();
  RefillExceptions(selectKey);
}

void CalendarDialogModel::RebuildWorkingTimes() {
  const CalendarDayEntry* day = SelectedDay();
  workingTimes_ = day != nullptr ? quel::WorkingTimesText(plan_.GetCalendars(), calendar_, *day,
                                                        plan_.GetDates().Settings().nStartTimeMinutes)
                                : std::string();
}

const CalendarDayEntry* CalendarDialogModel::SelectedDay() const { return monthGrid_.Entry(dayCell_.row, dayCell_.column); }

void CalendarDialogModel::SelectDayCell(GridCellPos cell) {
  const CalendarDayEntry* entry = monthGrid_.Entry(cell.row, cell.column);
  // A cell without a day clears the selected cell, text and exception, but selectDay_ keeps its
  // date for the next refill.
  if (entry == nullptr) {
    dayCell_ = {};
    workingTimes_.clear();
    exceptionRow_ = -1;
    exceptionKey_.clear();
    return;
  }
  dayCell_ = cell;
  selectDay_ = entry->date;
  // If several exceptions fall on the day, the last one in its list is selected.
  exceptionKey_ = entry->exceptions.empty() ? std::string() : entry->exceptions.back();
  exceptionRow_ = exceptionGrid_.RowOfKey(exceptionKey_);
  if (exceptionRow_ < 0) exceptionKey_.clear();
  RebuildWorkingTimes();
}

// Switches a day between its week's state and the opposite. A plain day gets a one-day exception,
// a day with such an exception loses it, and a longer or repeating exception is left to the caller
// through editException. With more than one exception on the day there is no single one to act on,
// so a message is shown instead.
CalendarDayAction CalendarDialogModel::DoubleClickDay(GridCellPos cell) {
  SelectDayCell(cell);
  const CalendarDayEntry* entry = SelectedDay();
  if (entry == nullptr) return CalendarDayAction::none;
  if (entry->exceptions.size() > 1) {
    ShowMessage(kStrSeveralExceptionsOnDay);
    return CalendarDayAction::none;
  }
  PlanCalendars& calendars = plan_.GetCalendars();
  const AxisDates& dates = calendars.Dates();
  if (const CalendarExceptionRecord* exception = SelectedException()) {
    // The ends are compared by day number, so a start and finish at different points of the same
    // day still count as one day.
    const bool oneDay = exception->Type == static_cast<int>(ExceptionRecurrence::Daily) &&
                        dates.DayOf(exception->StartDate) == dates.DayOf(exception->FinishDate);
    if (!oneDay) return CalendarDayAction::editException;
    // A one-day exception goes again: the day is as its week says.
    const std::string key = exceptionKey_;
    // exception points into the calendar's own list and must not be used after this call; the key
    // was copied for the same reason.
    plan_.DeleteCalendarExceptionByKey(calendar_, key);
    Refill({});
    return CalendarDayAction::none;
  }
  const int day = dates.Date(entry->date.year, entry->date.month, entry->date.day);
  // Zero means that the date has no place on the time axis.
  if (day == 0) return CalendarDayAction::none;
  // The exception takes the opposite of the week: a Saturday off in a plan with 24 sub-units a day
  // gets 24 ones, a working Monday 24 zeros.
  const int working = entry->state == kNonWorkingAsWorkWeek ? 1 : 0;
  if (entry->state != kNonWorkingAsWorkWeek && entry->state != kWorkingAsWorkWeek) return CalendarDayAction::none;
  const CalendarExceptionRecord added =
      calendars.AddCalendarException("", day, day, std::vector<int>(static_cast<std::size_t>(dates.SubUnitsPerDay()), working));
  plan_.ApplyCalendarException(calendar_, added, true);
  Refill(added.Key);
  return CalendarDayAction::none;
}

// The pointer leads into the calendar's exception list, so it holds only until that list changes.
// Callers that go on to change exceptions copy what they need first.
const CalendarExceptionRecord* CalendarDialogModel::SelectedException() const {
  if (exceptionKey_.empty()) return nullptr;
  const CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_);
  if (record == nullptr) return nullptr;
  const auto found = record->ExceptionIndex.find(exceptionKey_);
  if (found == record->ExceptionIndex.end()) return nullptr;
  return &record->Exceptions[static_cast<std::size_t>(found->second)];
}

void CalendarDialogModel::SelectExceptionRow(int row) {
  exceptionRow_ = row;
  exceptionKey_ = exceptionGrid_.KeyOfRow(row);
  const CalendarExceptionRecord* exception = SelectedException();
  // A negative first occurrence gives no date to go to; the row stays selected and the month does
  // not move.
  if (exception == nullptr || exception->FirstOccurrence < 0) return;
  const AxisDates& dates = plan_.GetCalendars().Dates();
  const CivilDate first = dates.CivilOfDay(dates.DayOf(exception->FirstOccurrence));
  year_ = first.year;
  month_ = first.month;
  selectDay_ = first;
  // Refills the month alone, since a full refill would rebuild the exception grid and reset the
  // row just chosen.
  RefillMonth();
}

void CalendarDialogModel::AddException(const CalendarExceptionRecord& result) {
  CalendarExceptionRecord added =
      plan_.GetCalendars().AddCalendarException(result.Name, result.StartDate, result.FinishDate, result.WorkTime);
  // Creating the record takes just name, dates and work time, so the repeat fields are added
  // before it is applied.
  CopyRepeatFields(result, added);
  plan_.ApplyCalendarException(calendar_, added, true);
  Refill(added.Key);
}

void CalendarDialogModel::UpdateSelectedException(const CalendarExceptionRecord& result) {
  const CalendarExceptionRecord* selected = SelectedException();
  if (selected == nullptr) return;
  // Starts from a copy of the selected record so that fields not assigned below, the key among
  // them, are kept. With the key unchanged, the refill can select the same exception again.
  CalendarExceptionRecord updated = *selected;
  updated.Name = result.Name;
  updated.StartDate = result.StartDate;
  updated.FinishDate = result.FinishDate;
  CopyRepeatFields(result, updated);
  updated.WorkTime = result.WorkTime;
  const std::string key = updated.Key;
  plan_.RestoreExceptionRange(calendar_, updated);
  Refill(key);
}

void CalendarDialogModel::DeleteSelectedException() {
  const CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_);
  int position = -1;
  if (record == nullptr || !plan_.GetCalendars().FindCalendarException(calendar_, exceptionKey_, position)) return;
  std::string next;
  // The neighbour is chosen before deletion, while positions still hold. Of A, B and C, deleting B
  // selects A and deleting A selects B; after the last exception the key stays empty and nothing
  // is selected.
  if (position > 0)
    next = record->Exceptions[static_cast<std::size_t>(position - 1)].Key;
  else if (record->GetExceptionCount() > 1)
    next = record->Exceptions[1].Key;
  const std::string key = exceptionKey_;
  plan_.DeleteCalendarExceptionByKey(calendar_, key);
  Refill(next);
}

// Taken before the work week is edited and handed back to AfterWorkWeek, which needs it to undo
// edits made directly in the record.
KeptWorkWeek CalendarDialogModel::KeepWorkWeek() const {
  KeptWorkWeek kept;
  if (const CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_)) {
    kept.nonWorkingDays = record->NonWorkingDays;
    kept.rows = record->WorkWeek;
  }
  return kept;
}

void CalendarDialogModel::AfterWorkWeek(bool accepted, bool changed, const KeptWorkWeek& kept) {
  if (!changed) return;
  if (!accepted) {
    if (CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_)) {
      // Day flags and period rows describe the same week and go back together, followed by the
      // bitmap, which would otherwise still show the rejected edit.
      record->NonWorkingDays = kept.nonWorkingDays;
      record->WorkWeek = kept.rows;
      plan_.RebuildCalendarBitmap(calendar_);
    }
  }
  Refill(exceptionKey_);
}

CRisk* CalendarDialogModel::ProbabilisticCalendarRisk() {
  // With false an existing risk is merely looked up, so a calendar that has one raises no
  // question. Creating one needs the user's consent below; a refusal gives null.
  if (CRisk* risk = plan_.GetCalendarRisk(calendar_, false)) return risk;
  const CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_);
  if (record == nullptr) return nullptr;
  const DocumentMessage asked = ShowDocumentMessage(plan_.Context(), Format(LoadResString(kStrMakeProbabilisticCalendar), record->Name),
                                                    PromptButtons::YesNo, PromptIcon::Question, PromptResult::Yes);
  if (asked.result != PromptResult::Yes) return nullptr;
  return plan_.GetCalendarRisk(calendar_, true);
}

void CalendarDialogModel::Cancel() { backup_->Restore(); }

}  // namespace quel
