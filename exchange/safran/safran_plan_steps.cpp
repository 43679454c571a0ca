// The Safran plan rows, calendars with their non-working time and the
// scheduling options.
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/dates/numbers_dates.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/safran/safran_import_steps.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Passed to ReportProgress in place of a step when the bar is to stay where it is.
constexpr int kSafranLeaveBar = -1;
// A "Day of Week" of 8 takes in the whole date span of its row; 1 to 7 pick out one weekday.
constexpr int kSafranEveryDay = 8;
constexpr int kSafranDaysPerWeek = 7;
// Calendars of the plan that no file calendar made.
constexpr int kSafranNoFileCalendar = std::numeric_limits<int>::min();
// Searched for a plan start when no Time Now can be read. Finish dates take no part.
constexpr std::string_view kSafranActivityDateColumns[] = {"Actual Start", "Early Start", "Late Start", "TSE"};

}  // namespace

void SafranImport::Report(std::string_view text, bool advance, std::string_view argument) {
  // The step is read before it is advanced, so the text appears at the old position and the next
  // report uses the new one: at step 4 with `advance`, this text is shown at 4 and the following
  // one at 5.
  const int step = run_.GetProgressStep();
  if (advance) run_.SetProgressStep(step + 1);
  run_.ReportProgress(run_.GetProgressWindow(), step, std::string(text), std::string(argument));
}

void SafranImport::Warn(std::string_view text, std::string_view argument) {
  run_.ReportProgress(run_.GetProgressWindow(), kSafranLeaveBar, std::string(text), std::string(argument));
}

int SafranImport::PlanDay(const std::optional<SafranDay>& day) const {
  int date = 0;
  // Since 0 stands for "no date", the steps test for a value above 0 before they treat a result as
  // a day.
  if (!day || !plan_.GetDates().PartsToDateChecked(day->year, day->month, day->day, 0, date)) return 0;
  return date;
}

int SafranImport::ActivityDate(std::string_view text) const {
  const std::string trimmed = Trim(text);
  return trimmed.empty() ? 0 : PlanDay(ParseSafranDate(trimmed, order_));
}

void SafranImport::ReadHeader(const UserLocale& user) {
  const SafranFile::Header header = file_.ReadHeader();
  order_ = SafranDateOrder(header.localeNumber, user);
  PlanNumberFormat& numbers = plan_.GetNumberFormat();
  numbers.SetDecimalSymbol(header.decimalPoint ? "." : ",");
  numbers.SetThousandsSeparator(header.decimalPoint ? "," : ".");
  if (!header.decimalPoint) numbers.SetRegional(true);
}

std::optional<SafranDay> SafranImport::EarliestActivityDate() {
  std::optional<SafranDay> earliest;
  // This moves the file to another section, so a caller must have finished its own row loop first,
  // as ReadPlans has.
  file_.SelectSection(kSafranActivities);
  file_.SetColumns("AC");
  while (file_.ReadRow("AC")) {
    for (const std::string_view column : kSafranActivityDateColumns) {
      const std::optional<SafranDay> day = ParseSafranDate(Trim(file_.Value(column)), order_);
      if (day && (!earliest || *day < *earliest)) earliest = day;
    }
  }
  return earliest;
}

void SafranImport::ReadPlans() {
  Report(LoadResString(kStrReadingProjects), true);
  file_.SelectSection(kSafranPlans);
  file_.SetColumns("NV");
  std::vector<std::string> names;
  std::map<std::string, std::string> descriptions;
  // An empty or unreadable Time Now takes no part: it would put the plan
  // start at the zero date.
  std::optional<SafranDay> earliest;
  std::optional<SafranDay> latest;
  bool progressRead = false;
  bool retainedLogic = true;
  while (file_.ReadRow("NV")) {
    const std::string& name = file_.Value("Name");
    descriptions[name] = file_.Value("Description");
    names.push_back(name);
    // The earliest Time Now becomes the plan start and the latest the data date: rows with 1 March
    // and 15 March give a start of 1 March and a data date of 15 March.
    if (const std::optional<SafranDay> now = ParseSafranDayDate(file_.Value("Time Now"), order_)) {
      if (!earliest || *now < *earliest) earliest = now;
      if (!latest || *now > *latest) latest = now;
    }
    const std::string& progress = file_.Value("Progress");
    // The first non-empty Progress decides for the whole plan and later rows are ignored. Without
    // one, retained logic stays on. Text with no leading number reads as 0 and therefore also
    // gives retained logic.
    if (!progressRead && !progress.empty()) {
      progressRead = true;
      retainedLogic = SafranWholeNumber(progress) == 0;
    }
  }
  PlanScheduleOptions& options = plan_.Settings().options;
  options.RetainedLogic = retainedLogic;
  // The title is taken over only when there is exactly one plan row. Two rows with the same name
  // count as two, although they share one entry in `descriptions`.
  if (names.size() == 1) {
    const std::string& title = descriptions[names.front()];
    plan_.SetTitle(title);
    plan_.PlanInfo().Title = title;
  }
  options.CriticalFloat = 0;
  options.VeryCriticalFloat = 0;
  if (!earliest) {
    earliest = EarliestActivityDate();
    latest = earliest;
    if (earliest)
      Warn(LoadResString(kStrSafranNoTimeNow),
           Format("%02d/%02d/%04d", earliest->day, earliest->month, earliest->year));
  }
  std::string error;
  if (earliest) {
    // The restructuring runs before the PlanDay calls below, so that start and data date are
    // converted on the axis it leaves behind. A failure adds a warning and the import goes on.
    const OleDateTime reference(earliest->year, earliest->month, earliest->day);
    if (!plan_.RestructureSubUnits(1, &reference, error)) run_.AddWarning(error);
  } else if (!plan_.RestructureSubUnits(1, nullptr, error)) {
    run_.AddWarning(error);
  }
  PlanInformation& info = plan_.PlanInfo();
  info.StartDate = PlanDay(earliest);
  info.TimeNow = PlanDay(latest);
  if (info.TimeNow == 0) info.TimeNow = info.StartDate;
  Report(LoadResString(kStrProjectsLoaded), true);
}

void SafranImport::ReadCalendars() {
  Report(LoadResString(kStrCreatingCalendars), false);
  file_.SelectSection(kSafranCalendars);
  file_.SetColumns("WP");
  // Indexed by plan calendar, each entry holding the file's number for it. FindReadCalendar and
  // FindImportedCalendar are asked with that file number later on.
  std::vector<int>& numbers = run_.CalendarNumbers();
  std::vector<int> rows;
  PlanCalendars& calendars = plan_.GetCalendars();
  while (file_.ReadRow("WP")) {
    const int number = SafranWholeNumber(file_.Value("Calendar ID"));
    rows.push_back(number);
    const int before = calendars.GetCalendarCount();
    // A refused name gets a second try under a name built from the number. If both are refused,
    // the row makes no calendar.
    if (!plan_.AddCalendar(file_.Value("Name")) && !plan_.AddCalendar(Format("Calendar UID = %d", number))) continue;
    const int count = calendars.GetCalendarCount();
    // The counts are compared because a successful call alone does not show that a calendar was
    // appended, and the number below goes to the last one.
    if (count <= before) continue;
    // Calendars already in the plan get the placeholder. With one such calendar and an empty list,
    // file calendar 7 gives {placeholder, 7}. The placeholder cannot equal a file number, as
    // SafranWholeNumber goes no lower than -2147483647.
    numbers.resize(static_cast<std::size_t>(count), kSafranNoFileCalendar);
    numbers[static_cast<std::size_t>(count - 1)] = number;
  }
  // A second pass is needed because ReadNonWorkingTime selects another section, which would upset
  // the calendar row loop above.
  for (const int number : rows) {
    const int calendar = run_.FindReadCalendar(number);
    if (calendar >= 0) ReadNonWorkingTime(calendar, number);
  }
  Report(LoadResString(kStrCalendarsLoaded), true);
}

void SafranImport::ReadNonWorkingTime(int calendar, int number) {
  file_.SelectSection(kSafranNonWorkingTime);
  file_.SetColumns("RE");
  // The rows of all calendars share one section, which is gone through again for each calendar.
  // Calendar 3 takes only rows whose first field is exactly "RE3".
  const std::string code = Format("RE%d", number);
  const PlanDateSettings& dates = plan_.GetDates().Settings();
  const auto addDays = [&](int from, int to) {
    // A missing end date arrives as 0 and so fails `to < from`; such a row adds nothing.
    if (from <= 0 || to < from) return;
    // One zero per sub-unit of the day: the exception leaves no working time on its days.
    std::vector<int> pattern(static_cast<std::size_t>(plan_.GetSubUnitsPerDay()), 0);
    const CalendarExceptionRecord exception = plan_.GetCalendars().AddCalendarException({}, from, to, pattern);
    plan_.ApplyCalendarException(calendar, exception, true);
  };
  while (file_.ReadRow("RE")) {
    if (file_.Value("Non-Working Time") != code) continue;
    const std::string dayText = Trim(file_.Value("Day of Week"));
    const int weekday = SafranWholeNumber(dayText);
    const std::string fromText = Trim(file_.Value("From Date"));
    const std::string toText = Trim(file_.Value("To Date"));
    const int from = PlanDay(ParseSafranDayDate(fromText, order_));
    const int to = PlanDay(ParseSafranDayDate(toText, order_));
    if (weekday == kSafranEveryDay) {
      addDays(from, to);
    } else if (weekday < 1 || weekday > kSafranDaysPerWeek) {
      continue;
    } else if (fromText.empty() && toText.empty()) {
      // A weekday without dates is a day off in each week. The file counts from 1, the work week
      // from 0. The bitmap is rebuilt only when the call reports success.
      if (plan_.GetCalendars().SetWorkWeekDay(calendar, weekday - 1, false, true)) plan_.RebuildCalendarBitmap(calendar);
    } else if (from > 0) {
      int day = from;
      while (GetPlanTimeWeekday(day, 1, dates.timeAxisStartMonth, dates.timeAxisStartYear) + 1 != weekday) ++day;
      for (; day <= to; day += kSafranDaysPerWeek) addDays(day, day);
    }
  }
}

void SafranImport::SetSchedulingOptions() {
  Report(LoadResString(kStrLoadingOptions), true);
  PlanScheduleOptions& options = plan_.Settings().options;
  options.SSLinkCalType = kLagCalendarNone;
  options.SFLinkCalType = kLagCalendarNone;
  options.FSLinkCalType = kLagCalendarNone;
  options.FFLinkCalType = kLagCalendarNone;
  Report(LoadResString(kStrOptionsLoaded), false);
}

}  // namespace quel
