// Settings records 10 to 12 and the project record 30.
#include <set>
#include <string>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/dates/ole_date_time.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/mpx/mpx_text.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"

namespace quel {
namespace {

constexpr int kHourPlan = 24;
constexpr int kMinutesInDay = 1440;
// The date formats whose texts hold day, month and year as numbers (with
// or without the weekday and the time); others would be read as no date.
const std::set<int> kNumericDateFormats{0, 1, 8, 9};
// Date-format codes of the plan that read the day first or the month first.
constexpr int kMonthFirstCode = 10;

// Compares by value, so "011" is found as 11. The first match wins, and the pointer holds only
// while the records are unchanged.
const MpxRecord* FindRecord(const std::vector<MpxRecord>& records, int number) {
  for (const MpxRecord& record : records)
    if (ParseIntPrefix(record.Number()) == number) return &record;
  return nullptr;
}

// The fallback is for blank or absent fields only; other text goes through the integer parser, and
// callers check the range themselves.
int IntegerField(const MpxRecord& record, int n, int fallback) {
  const std::string& text = FieldAt(record.fields, n);
  if (Trim(text).empty()) return fallback;
  return ParseIntPrefix(text);
}

}  // namespace

// Values go into the plan or this object as they are read, so a false result does not undo them. A
// missing record leaves the defaults of its settings in place.
bool CMPXImport::ReadSettingsRecords() {
  CBrenmoDoc& plan = Plan();
  // Each record is looked for from the start, so one missing record does
  // not hide the others.
  if (const MpxRecord* currency = FindRecord(records_, 10); currency != nullptr && currency->Number() == "10") {
    PlanNumberFormat& format = plan.GetNumberFormat();
    format.SetCurrencySymbol(FieldAt(currency->fields, 1));
    // An empty decimal symbol keeps the plan's own, while the thousands separator is taken even
    // when empty. The check of the two comes after both are set.
    if (!FieldAt(currency->fields, 5).empty()) format.SetDecimalSymbol(FieldAt(currency->fields, 5));
    format.SetThousandsSeparator(FieldAt(currency->fields, 4));
    plan.CheckNumberSeparators();
  }
  if (const MpxRecord* defaults = FindRecord(records_, 11)) {
    const int unit = IntegerField(*defaults, 1, 2);
    defaultDurationUnit_ = unit >= 0 && unit <= 3 ? unit : 2;
    const std::string& dayText = FieldAt(defaults->fields, 4);
    if (!Trim(dayText).empty()) {
      const double hours = ParseNumber(dayText);
      // Zero and more than 24 are refused with a warning, and the plan keeps the hours it had.
      if (hours > 0 && hours <= 24)
        plan.GetDates().SetHoursPerDay(hours);
      else
        Warn(defaults->line, Format(LoadResString(kStrBadHours), dayText));
    }
    const int week = IntegerField(*defaults, 5, 40);
    // The upper limit is 7 days of 24 hours. Zero must not get through, because ConvertRate
    // divides by this value; a refused value leaves the 40 hours of the default.
    if (week > 0 && week <= 168)
      hoursPerWeek_ = week;
    else
      Warn(defaults->line, Format(LoadResString(kStrBadHours), FieldAt(defaults->fields, 5)));
  }
  const MpxRecord* dates = FindRecord(records_, 12);
  if (dates == nullptr) return true;
  const int order = IntegerField(*dates, 1, -1);
  if (order >= 0) {
    // Order 0 gives month first and code 10; 1 and 2 are day first and serve as the code
    // themselves; 3 is day first with code 4. A blank or negative order changes nothing.
    dayFirst_ = order != 0;
    plan.GetDates().Settings().m_eDateFormat = order == 0 ? kMonthFirstCode : order == 1 || order == 2 ? order : 4;
  }
  const int timeFormat = IntegerField(*dates, 2, 1);
  timeFormat_ = timeFormat == 0 || timeFormat == 1 ? timeFormat : 1;
  // The field holds minutes after midnight and only the whole hour is kept: 480 gives 8, and so
  // does 510. Values outside the day count as 480.
  int start = IntegerField(*dates, 3, 480);
  if (start < 0 || start > kMinutesInDay) start = 480;
  defaultStartHour_ = start / 60;
  const std::string& separator = FieldAt(dates->fields, 4);
  dateSeparator_ = separator.empty() ? '/' : separator[0];
  if (!FieldAt(dates->fields, 7).empty()) afternoonMarker_ = FieldAt(dates->fields, 7);
  const std::string& formatText = Trim(FieldAt(dates->fields, 8));
  if (formatText.empty()) return true;
  const int format = ParseIntPrefix(formatText);
  if (kNumericDateFormats.contains(format)) return true;
  PromptRequest request;
  request.text = LoadResString(kStrDateMode);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Warning;
  request.defaultResult = PromptResult::Yes;
  // Only a No ends the import; any other answer reads on with the dates as they are.
  if (run_.Context().Prompt().Ask(request).result == PromptResult::No) {
    WarnFile(request.text);
    return false;
  }
  return true;
}

void CMPXImport::ReadProjectRecord() {
  CBrenmoDoc& plan = Plan();
  const MpxRecord* project = nullptr;
  for (const MpxRecord& record : records_)
    if (record.Number() == "30") {
      project = &record;
      break;
    }
  // Without a project record an empty field list stands in, so the steps below still run and the
  // plan still gets its sub-units.
  static const std::vector<std::string> none;
  const std::vector<std::string>& fields = project != nullptr ? project->fields : none;
  projectCalendarName_ = FieldAt(fields, 4);
  PlanInformation& info = plan.PlanInfo();
  // An empty title leaves the plan's title alone, unlike company, manager and notes, which are
  // overwritten even by empty fields.
  if (!FieldAt(fields, 1).empty()) {
    plan.SetTitle(FieldAt(fields, 1));
    info.Title = FieldAt(fields, 1);
  }
  info.Company = FieldAt(fields, 2);
  info.Manager = FieldAt(fields, 3);
  info.Notes = ReplaceAll(FieldAt(fields, 9), "\x7f", "\r\n");

  const std::optional<DateParts> start = ParseDateParts(FieldAt(fields, 5));
  // Text without a digit, such as "NA", is taken as no date and passes without a warning.
  if (!start && project != nullptr && FieldAt(fields, 5).find_first_of("0123456789") != std::string::npos)
    Warn(project->line, Format(LoadResString(kStrMpxBadDate), FieldAt(fields, 5)));
  if (subUnitsPerDay_ == kHourPlan) {
    PlanDateSettings& settings = plan.GetDates().Settings();
    settings.m_eDateTimeFormat = edtf24h;
    settings.nStartTimeMinutes = 0;
  }
  const OleDateTime reference = start ? OleDateTime(start->year, start->month, start->day) : OleDateTime();
  std::string error;
  // The start stays a calendar date up to here and becomes a plan date only after the sub-units
  // are set. A failure is a warning and does not stop the import.
  if (!plan.RestructureSubUnits(subUnitsPerDay_, start ? &reference : nullptr, error)) WarnFile(error);
  if (start) info.StartDate = plan.GetDates().OleDateToDate(reference, false);
  projectStartGiven_ = start.has_value();
  const int line = project != nullptr ? project->line : 0;
  int dataDate = ReadDateField(FieldAt(fields, 8), line);
  // Noted before the fallback to the start date, so that TakeStartFromTasks can tell a date from
  // the file from a substitute.
  dataDateGiven_ = dataDate != 0;
  if (dataDate == 0) dataDate = info.StartDate;
  // Integer division cuts the time off: in an hour plan 50 becomes 48, the start of that day; in a
  // day plan nothing changes.
  info.TimeNow = dataDate / subUnitsPerDay_ * subUnitsPerDay_;
}

// Must run after ReadTasks, which supplies the earliest start. In an hour plan with an earliest
// start of 130 and no data date, the plan starts at 120; a data date of 96 in the file would make
// it 96.
void CMPXImport::TakeStartFromTasks() {
  if (projectStartGiven_) return;
  PlanInformation& info = Plan().PlanInfo();
  int start = earliestTaskStart_;
  // A data date before the first task stays inside the plan.
  if (dataDateGiven_ && (start == 0 || info.TimeNow < start)) start = info.TimeNow;
  // With neither a task start nor a data date, the plan keeps its start date.
  if (start == 0) return;
  info.StartDate = start / subUnitsPerDay_ * subUnitsPerDay_;
  // A data date that was only a substitute moves along with the new start.
  if (!dataDateGiven_) info.TimeNow = info.StartDate;
}

}  // namespace quel
