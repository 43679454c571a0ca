// Tasks pasted between plans of other planning units: from an hour plan
// into a day plan and back their durations, lags, assignment rates and
// duration risks count the target's periods; a stream naming no units is
// taken as counting the target's.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_paste.h"
#include "document/editing/tasks/task_stream.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "platform/archive.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel {
namespace {

// U1 -> U2 with a lag of `lag`, U1 of `duration` periods with a Normal
// assignment of one R1 unit a period and a duration risk from `duration`
// to twice that.
std::unique_ptr<CBrenmoDoc> BuildUnitsStreamPlan(DocumentTestContext& context, int unitsPerDay, int duration,
                                                 int lag) {
  context.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", unitsPerDay);
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  EXPECT_EQ(plan->GetSubUnitsPerDay(), unitsPerDay);
  EXPECT_TRUE(plan->AddResource("R1", "Crew", kLoadingNormal, 10.0, 0, false, false, false));
  for (const char* id : {"U1", "U2"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = duration;
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  EXPECT_TRUE(plan->AddLink(0, 1, lag, kLinkFinishToStart, false));
  CAssignment assignment;
  EXPECT_TRUE(plan->FindResourceIndexById("R1", assignment.Resource));
  assignment.Amount = 1.0;
  assignment.Loading = kLoadingNormal;
  EXPECT_TRUE(plan->InsertAssignment(0, assignment, 0));
  AddDurationRisk(*plan, 0, kRiskTypeUniform, duration, duration, 2.0 * duration);
  return plan;
}

struct UnitsPasteCase {
  const char* name;
  int fromUnits, fromDuration, fromLag;
  int toUnits;
  bool namesUnits;
  int duration, lag;
  double amount;
};

class TaskStreamUnitsPaste : public ::testing::TestWithParam<UnitsPasteCase> {};

TEST_P(TaskStreamUnitsPaste, CountsTheTargetsPeriods) {
  const UnitsPasteCase& c = GetParam();
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> source = BuildUnitsStreamPlan(context, c.fromUnits, c.fromDuration, c.fromLag);
  std::unique_ptr<CBrenmoDoc> target = BuildUnitsStreamPlan(context, c.toUnits, 1, 0);
  const int before = target->GetTaskCount();
  std::string bytes = WriteTaskStream(*source, std::vector<int>{0, 1}, false);
  // An older writer's stream ends with the title.
  if (!c.namesUnits) {
    CArchive trailer = CArchive::ForStoring();
    trailer.WriteString(kPlanningUnitsMark);
    bytes.resize(bytes.size() - trailer.GetLength() - 8);
  }
  TaskStream stream;
  ASSERT_TRUE(ReadTaskStream(*target, bytes, stream));
  EXPECT_EQ(stream.subUnitsPerDay, c.namesUnits ? c.fromUnits : 0);
  ASSERT_EQ(PasteTaskStream(*target, nullptr, nullptr, before, stream, PlanRecords::kMaxTasks), 2);
  const CTask& first = *target->GetTask(before);
  const CTask& second = *target->GetTask(before + 1);
  EXPECT_EQ(first.RemainingDuration, c.duration);
  ASSERT_EQ(second.PredecessorCount, 1);
  EXPECT_EQ(target->GetLink(second.FirstLink)->Lag, c.lag);
  ASSERT_EQ(first.AssignmentCount, 1);
  EXPECT_DOUBLE_EQ(target->GetRecords().GetAssignment(first.FirstAssignment)->Amount, c.amount);
  ASSERT_GE(first.DurationRisk, 0);
  const CRisk& risk = *target->GetRisk(first.DurationRisk);
  EXPECT_EQ(risk.Param(kRiskParamMostLikely), c.duration);
  EXPECT_EQ(risk.Param(kRiskParamMax), 2.0 * c.duration);
}

// An 8-hour working day: 16 hours are 2 days, a lag of 8 hours is one day,
// an hourly rate of 1 is 8 a day; and back.
INSTANTIATE_TEST_SUITE_P(
    HoursAndDays, TaskStreamUnitsPaste,
    ::testing::Values(UnitsPasteCase{"HoursIntoDays", 24, 16, 8, 1, true, 2, 1, 8.0},
                      UnitsPasteCase{"DaysIntoHours", 1, 3, 1, 24, true, 24, 8, 0.125},
                      UnitsPasteCase{"QuarterHoursIntoHours", 96, 64, 8, 24, true, 16, 2, 4.0},
                      UnitsPasteCase{"AnOlderStreamCountsTheTargetsUnits", 24, 16, 8, 1, false, 16, 8, 1.0}),
    [](const ::testing::TestParamInfo<UnitsPasteCase>& shown) { return std::string(shown.param.name); });

// The user date and duration values and the split dates of a task pasted
// into a plan of other units name the same days in the target: a start on
// its first working period, a finish and a suspend on its last, a duration
// by the working periods of a day.
struct UnitsTextCase {
  const char* name;
  int fromUnits, toUnits;
  int day, fromHour, toHour;  // of a start; hours in hour plans only
  int finishHour, toFinishHour;
  int allowance, toAllowance;
};

class TaskStreamUnitsTexts : public ::testing::TestWithParam<UnitsTextCase> {};

TEST_P(TaskStreamUnitsTexts, NameTheSameDaysInTheTarget) {
  const UnitsTextCase& c = GetParam();
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> source = BuildUnitsStreamPlan(context, c.fromUnits, 8, 0);
  std::unique_ptr<CBrenmoDoc> target = BuildUnitsStreamPlan(context, c.toUnits, 1, 0);
  // The target holds the same user fields (values travel by field).
  const int sourceFields[3] = {source->GetTaskFields().FindOrAddUserField("Due", kFieldTypeStartDate),
                               source->GetTaskFields().FindOrAddUserField("Done by", kFieldTypeFinishDate),
                               source->GetTaskFields().FindOrAddUserField("Allowance", kFieldTypeDuration)};
  int fields[3] = {};
  for (std::size_t f = 0; f < 3; ++f)
    fields[f] = target->GetTaskFields().AddUserField(source->GetTaskFields().GetField(sourceFields[f]));
  const PlanDates& from = source->GetDates();
  const PlanDates& to = target->GetDates();
  const int year = from.Settings().timeAxisStartYear + 1;
  const auto date = [year](const PlanDates& dates, int day, int hour, bool finish) {
    int number = 0;
    EXPECT_TRUE(dates.PartsToDate(year, 3, day, hour, 0, finish, number));
    return number;
  };
  CTask& task = *source->GetTask(0);
  const std::pair<int, std::string> values[] = {
      {sourceFields[0], std::to_string(date(from, c.day, c.fromHour, false))},
      {sourceFields[1], std::to_string(date(from, c.day + 1, c.finishHour, true))},
      {sourceFields[2], std::to_string(c.allowance)}};
  for (const auto& [field, value] : values)
    task.SetUserFieldValue(CTaskFieldAssigned(source->GetTaskFields().GetField(field), value));
  const std::string pause = from.FormatDate(date(from, c.day + 2, c.finishHour, true), false);
  const std::string resume = from.FormatDate(date(from, c.day + 4, c.fromHour, false), false);
  source->SetTaskField(0, task_field::kSuspendDates, &task, pause + "," + resume, false);
  ASSERT_EQ(task.SplitCount, 1) << pause << "," << resume;
  const int before = target->GetTaskCount();
  TaskStream stream;
  ASSERT_TRUE(ReadTaskStream(*target, WriteTaskStream(*source, std::vector<int>{0, 1}, false), stream));
  ASSERT_EQ(PasteTaskStream(*target, nullptr, nullptr, before, stream, PlanRecords::kMaxTasks), 2);
  const CTask& pasted = *target->GetTask(before);
  EXPECT_EQ(target->GetTaskFieldText(fields[0], pasted), to.FormatDate(date(to, c.day, c.toHour, false), false));
  EXPECT_EQ(target->GetTaskFieldText(fields[1], pasted), to.FormatDate(date(to, c.day + 1, c.toFinishHour, true), true));
  std::string allowance;
  for (std::size_t i = 0; i < pasted.UserFieldValues.size(); ++i)
    if (pasted.UserFieldValues[i].Type == kFieldTypeDuration) allowance = pasted.UserFieldValues[i].Value;
  EXPECT_EQ(allowance, std::to_string(c.toAllowance));
  EXPECT_EQ(target->GetTaskFieldText(task_field::kSuspendDates, pasted),
            to.FormatDate(date(to, c.day + 2, c.toFinishHour, true), false) + "," +
                to.FormatDate(date(to, c.day + 4, c.toHour, false), false));
}

// An 8-hour working day from 09:00: a day plan's day is 09:00 to 17:00 of
// an hour plan, a finish or a suspend at 13:00 ends its day there, 16
// working hours are two days.
INSTANTIATE_TEST_SUITE_P(
    HoursAndDays, TaskStreamUnitsTexts,
    ::testing::Values(UnitsTextCase{"HoursIntoDays", 24, 1, 10, 9, 0, 17, 0, 16, 2},
                      UnitsTextCase{"AMiddayFinishIntoDays", 24, 1, 10, 9, 0, 13, 0, 16, 2},
                      UnitsTextCase{"DaysIntoHours", 1, 24, 10, 0, 9, 0, 17, 2, 16}),
    [](const ::testing::TestParamInfo<UnitsTextCase>& shown) { return std::string(shown.param.name); });

// Between plans of the same units whose axes start in other months, a
// pasted task's user dates name the same days on the target's axis; a user
// date before it is no date there.
TEST(TaskStreamAxisShift, UserDatesNameTheSameDays) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> source = BuildUnitsStreamPlan(context, 1, 5, 0);
  std::unique_ptr<CBrenmoDoc> target = BuildUnitsStreamPlan(context, 1, 1, 0);
  PlanDates& from = source->GetDates();
  PlanDates& to = target->GetDates();
  const int year = from.Settings().timeAxisStartYear;
  for (auto [dates, month] : {std::pair{&from, 1}, std::pair{&to, 3}}) {
    dates->Settings().timeAxisStartYear = year;
    dates->Settings().timeAxisStartMonth = month;
    dates->SetTimeAxisEnd(year, month, 1);
  }
  const int due = source->GetTaskFields().FindOrAddUserField("Due", kFieldTypeStartDate);
  const int early = source->GetTaskFields().FindOrAddUserField("Early", kFieldTypeFinishDate);
  const int dueHere = target->GetTaskFields().AddUserField(source->GetTaskFields().GetField(due));
  const int earlyHere = target->GetTaskFields().AddUserField(source->GetTaskFields().GetField(early));
  const auto date = [](const PlanDates& dates, int y, int month, int day) {
    int number = 0;
    EXPECT_TRUE(dates.PartsToDate(y, month, day, 0, 0, false, number));
    return number;
  };
  CTask& task = *source->GetTask(0);
  task.SetUserFieldValue(
      CTaskFieldAssigned(source->GetTaskFields().GetField(due), std::to_string(date(from, year + 1, 6, 10))));
  task.SetUserFieldValue(
      CTaskFieldAssigned(source->GetTaskFields().GetField(early), std::to_string(date(from, year, 2, 10))));
  const int before = target->GetTaskCount();
  TaskStream stream;
  ASSERT_TRUE(ReadTaskStream(*target, WriteTaskStream(*source, std::vector<int>{0, 1}, false), stream));
  ASSERT_EQ(PasteTaskStream(*target, nullptr, nullptr, before, stream, PlanRecords::kMaxTasks), 2);
  const CTask& pasted = *target->GetTask(before);
  EXPECT_EQ(target->GetTaskFieldText(dueHere, pasted), to.FormatDate(date(to, year + 1, 6, 10), false));
  EXPECT_EQ(target->GetTaskFieldText(earlyHere, pasted), target->GetTaskFieldText(earlyHere, *target->GetTask(0)));
}

}  // namespace
}  // namespace quel
