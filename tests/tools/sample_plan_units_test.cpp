// The building samples converted between days, hours and quarter hours:
// every task keeps the moments it starts and finishes and the plan keeps
// its finish, with progress, constraints, lags into summaries (counted on no
// calendar), holidays and short working days.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/analysis/time_analysis.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/document_test_context.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// A plan date as the moment it stands for, to the minute. A finish at the
// start of the working day is the end of the day before: a plan of days
// writes it so.
std::string UnitMomentText(const CBrenmoDoc& plan, int date, bool finish) {
  if (date == 0) return "-";
  OleDateTime moment = plan.GetDates().DateToOleDate(date, finish, true);
  const int dayStart = plan.GetDates().GetDayStartMinutes();
  const int dayFinish = plan.GetDates().GetDayFinishMinutes();
  if (finish && moment.GetHour() * 60 + moment.GetMinute() == dayStart)
    moment -= 1.0 - (dayFinish - dayStart) / 1440.0;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", moment.GetYear(), moment.GetMonth(), moment.GetDay(),
                moment.GetHour(), moment.GetMinute());
  return text;
}

// The moments that must survive a change of units, one line per task. A
// start milestone is its start and a finish milestone its finish: at a day's
// end the other one is a period on in a plan of days and the same moment in
// a plan of hours.
std::vector<std::string> UnitScheduleLines(const CBrenmoDoc& plan) {
  std::vector<std::string> lines;
  lines.push_back("plan finish " + UnitMomentText(plan, plan.GetTimeAnalysis().GetPlanFinish(), true) + " data date " +
                  UnitMomentText(plan, plan.PlanInfo().TimeNow, false));
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    const bool start = task.TaskType != kTaskFinishMilestone;
    const bool finish = task.TaskType != kTaskStartMilestone;
    std::string line = task.ID;
    line += " early " + (start ? UnitMomentText(plan, task.EarlyStart, false) : "") + " to " +
            (finish ? UnitMomentText(plan, task.EarlyFinish, true) : "");
    // A summary's late finish is its early finish and its float, which
    // counts working periods of its tasks, laid on no calendar: a day of
    // float is a whole day in a plan of days and 8 hours in one of hours.
    if (task.TaskType != kTaskSummary)
      line += " late " + (start ? UnitMomentText(plan, task.LateStart, false) : "") + " to " +
              (finish ? UnitMomentText(plan, task.LateFinish, true) : "");
    line += " actual " + UnitMomentText(plan, task.ActualStart, false) + " to " +
            UnitMomentText(plan, task.ActualFinish, true);
    lines.push_back(line);
  }
  return lines;
}

CTask& UnitSampleTask(CBrenmoDoc& plan, const char* id) {
  const int index = plan.GetTaskIndexById(id);
  EXPECT_GE(index, 0) << id;
  return *plan.GetTask(index);
}

int UnitSampleDay(const CBrenmoDoc& plan, int year, int month, int day, bool finish = false) {
  return plan.GetDates().OleDateToDate(OleDateTime(year, month, day), finish);
}

// Status at the start of 2 April 2025: the site works done as planned, the
// foundations a week late with 9 days to go; the walls wait for the bricks
// (not before 5 May) and handover is promised for the end of July.
void AddUnitSampleProgress(CBrenmoDoc& plan) {
  for (const char* id : {"A1010", "A1020", "A1030"}) {
    CTask& task = UnitSampleTask(plan, id);
    task.ActualStart = task.EarlyStart;
    task.ActualFinish = task.EarlyFinish;
  }
  CTask& foundations = UnitSampleTask(plan, "A2010");
  foundations.ActualStart = UnitSampleDay(plan, 2025, 3, 31);
  foundations.RemainingDuration = 9 * plan.GetSubUnitsPerDay();
  CTask& walls = UnitSampleTask(plan, "A3220");
  walls.ConstraintType = kConstraintStartOnOrAfter;
  walls.ConstraintDate = UnitSampleDay(plan, 2025, 5, 5);
  CTask& snagging = UnitSampleTask(plan, "A6020");
  snagging.ConstraintType = kConstraintFinishOnOrBefore;
  snagging.ConstraintDate = UnitSampleDay(plan, 2025, 7, 31, true);
  SetPlanDataDate(plan, UnitSampleDay(plan, 2025, 4, 2));
}

// Mornings only on the standard calendar for the week of 12 May 2025 (an
// hour plan: the exception has a working flag per hour).
void AddUnitSampleShortDays(CBrenmoDoc& plan) {
  const int units = plan.GetSubUnitsPerDay();
  ASSERT_EQ(units, 24);
  std::vector<int> morning(24, 0);
  for (int hour = 9; hour < 13; ++hour) morning[static_cast<std::size_t>(hour)] = 1;
  const int first = UnitSampleDay(plan, 2025, 5, 12);
  const int last = UnitSampleDay(plan, 2025, 5, 16) + units - 1;
  const CalendarExceptionRecord mornings = plan.GetCalendars().AddCalendarException("Mornings", first, last, morning);
  ASSERT_TRUE(plan.ApplyCalendarException(plan.GetStandardCalendar(), mornings, true));
}

struct UnitChangeCase {
  const char* name;
  const char* sample;
  bool progress;
  // Converted to hours and given short days before the schedule is taken.
  bool shortDays;
  std::vector<int> conversions;
};

void PrintTo(const UnitChangeCase& c, std::ostream* out) { *out << c.name; }

class SampleUnitChange : public ::testing::TestWithParam<UnitChangeCase> {};

TEST_P(SampleUnitChange, KeepsEveryTasksDatesAndThePlanFinish) {
  const UnitChangeCase& c = GetParam();
  // A copy of its own: opening a plan locks it, and the cases run side by
  // side in separate processes.
  TempDir folder;
  const auto copy = folder.path() / c.sample;
  std::filesystem::copy_file(BuildProgramFolder() / "Samples" / c.sample, copy);
  DocumentTestContext context;
  auto plan = context.MakeDocument();
  ASSERT_TRUE(plan->OnOpenDocument(copy));
  std::string error;
  if (c.progress) AddUnitSampleProgress(*plan);
  if (c.shortDays) {
    ASSERT_TRUE(plan->RestructureSubUnits(24, nullptr, error)) << error;
    AddUnitSampleShortDays(*plan);
  }
  plan->RunTimeAnalysis(0, 0);
  const std::vector<std::string> before = UnitScheduleLines(*plan);
  for (const int units : c.conversions) {
    ASSERT_TRUE(plan->RestructureSubUnits(units, nullptr, error)) << error;
    ASSERT_EQ(plan->GetSubUnitsPerDay(), units);
    const std::vector<std::string> after = UnitScheduleLines(*plan);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t line = 0; line < before.size(); ++line)
      EXPECT_EQ(after[line], before[line]) << "after the change to " << units << " periods a day";
  }
}

const UnitChangeCase kUnitChangeCases[] = {
    {"DaysToHours", "Building Plan.plan", false, false, {24}},
    {"DaysToQuarterHours", "Building Plan.plan", false, false, {96}},
    {"DaysToHoursToQuarterHours", "Building Plan.plan", false, false, {24, 96}},
    {"ProgressedDaysToHoursToQuarterHours", "Building Plan.plan", true, false, {24, 96}},
    {"ProgressedDaysToHoursAndBack", "Building Plan.plan", true, false, {24, 1}},
    {"ProgressedQuarterHoursBackToDays", "Building Plan.plan", true, false, {96, 24, 1}},
    {"RisksDaysToHoursToQuarterHours", "Building Plan with Risks.plan", false, false, {24, 96}},
    {"ShortDaysHoursToQuarterHoursAndBack", "Building Plan.plan", true, true, {96, 24}},
};

INSTANTIATE_TEST_SUITE_P(Samples, SampleUnitChange, ::testing::ValuesIn(kUnitChangeCases),
                         [](const ::testing::TestParamInfo<UnitChangeCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quel
