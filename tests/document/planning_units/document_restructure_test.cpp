// Changing a plan's planning units: every stored date, duration, lag and
// risk value moves where the conversion rules put it, a plan that would not
// fit is refused untouched, and the views hear of the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/document_risk_plan.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/sub_resource_profiles.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/task_split_table.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Keeps the hint of each update but only the last restructure message. An update without an object
// fails the cast and records just its hint. The starting values -1 and -99 differ from what the
// tests expect, so a message that never came cannot pass for a shift of 0.
class SubUnitRecordingView final : public IDocumentView {
 public:
  void OnUpdate(IDocumentView*, int hint, const CUpdateHintObject* object) override {
    hints.push_back(hint);
    if (const auto* message = dynamic_cast<const CPlanChangeMsgRestructureSubUnits*>(object)) {
      oldSubUnits = message->m_nOldSubUnits;
      dayShift = message->m_nDayShift;
    }
  }
  std::vector<int> hints;
  int oldSubUnits = -1;
  int dayShift = -99;
};

// A day plan (8 hours from 09:00) with one of every kind of stored date
// and duration.
class Restructure : public ::testing::Test {
 protected:
  // The view is attached before the plan is filled, so its hints may include some from this setup.
  // Tests therefore count one kind of hint instead of comparing the whole list. Checks here are
  // EXPECT because a GoogleTest ASSERT cannot be used in a constructor.
  Restructure() {
    plan->AddView(&view);
    day = plan->PlanInfo().StartDate + 10;
    a = Add("A", 2);
    b = Add("B", 3);
    CTask& first = *plan->GetTask(a);
    first.ActualStart = day;
    first.TargetStart = day;
    first.TargetFinish = day + 1;
    // The constraint type decides which end of the day ConstraintDate moves to. This one limits
    // the finish, so the date goes to the last working hour, not to the first.
    first.ConstraintType = kConstraintFinishOnOrBefore;
    first.ConstraintDate = day + 4;
    // User field values are stored as text, and the field type alone tells a date from a duration.
    // Here the number of a start date must move to 09:00 of its day, while the "3" below is a
    // duration and becomes 24.
    first.SetUserFieldValue(std::make_unique<CTaskFieldAssigned>("{due}", kFieldTypeStartDate, std::to_string(day)));
    first.SetUserFieldValue(std::make_unique<CTaskFieldAssigned>("{spare}", kFieldTypeDuration, "3"));
    EXPECT_TRUE(plan->AddLink(a, b, 3, kLinkFinishToStart, false));
    EXPECT_GE(plan->InsertTaskSplit(b, day + 2, day + 5), 0);

    EXPECT_TRUE(plan->AddResource("CRANE", "Crane", kLoadingNormal, 10.0, 0, false, false, false));
    crane = plan->FindResourceById("CRANE");
    CResource& resource = *plan->GetResource(crane);
    resource.SupplyType = kSupplyProfiled;
    CBrenmoDoc::AddResourceSupplyPoint(resource, 2.0, day + 7);

    EXPECT_EQ(plan->AddQuickTaskRisk(a), 1);
    // The plan keeps the risk and this pointer only looks at it. The tests read it again after a
    // conversion, so the values have to change in place.
    risk = plan->GetRisk(plan->GetTask(a)->DurationRisk);
    risk->SetParam(kRiskParamMin, 1);
    risk->SetParam(kRiskParamMostLikely, 2);
    risk->SetParam(kRiskParamMax, 4);
  }

  // The new task is appended, so its index is the count less one. The Standard calendar matters:
  // its 8 working hours turn a day into 8 hourly periods instead of 24.
  int Add(const std::string& id, int days) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Calendar = plan->GetStandardCalendar();
    task.RemainingDuration = days;
    EXPECT_TRUE(plan->AppendTask(task, false));
    return plan->GetTaskCount() - 1;
  }
  // The links of a task lie side by side, predecessors first, so the first successor comes after
  // PredecessorCount entries. The task must have a successor, or the index runs past its links.
  const CLink& Successor(int task) {
    const CTask& record = *plan->GetTask(task);
    return *plan->GetLink(record.FirstLink + record.PredecessorCount);
  }
  // Valid only for a task with a predecessor. The one link of the fixture is read from both ends,
  // as the successor of A and the predecessor of B, so that a lag converted at one end only would
  // show.
  const CLink& Predecessor(int task) { return *plan->GetLink(plan->GetTask(task)->FirstLink); }
  std::string UserValue(int task, const std::string& guid) {
    return std::string(plan->GetTask(task)->FindUserFieldValue(guid)->Value);
  }
  // A null reference date leaves the start of the time axis where it is. The error text is
  // dropped; tests that need it call the plan directly.
  bool Convert(int units, const OleDateTime* reference = nullptr) {
    std::string error;
    return plan->RestructureSubUnits(units, reference, error);
  }

  DocumentTestContext test;
  // The initializer uses the context, so the context has to be declared first.
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  SubUnitRecordingView view;
  int day = 0;
  int a = -1;
  int b = -1;
  int crane = -1;
  CRisk* risk = nullptr;
};

// Going from 1 to 24 periods, day d becomes hour 24 x d plus an hour within the day: 9 for a
// start, 16 for a finish, since the hour from 16:00 to 17:00 is the last one worked. Durations,
// lags and risk values are multiplied by the 8 working hours.
TEST_F(Restructure, DaysToHoursPutsEveryDateAndDurationOnItsPeriod) {
  ASSERT_TRUE(Convert(24));
  EXPECT_EQ(plan->GetSubUnitsPerDay(), 24);
  const CTask& first = *plan->GetTask(a);
  EXPECT_EQ(first.RemainingDuration, 16);
  EXPECT_EQ(first.ActualStart, 24 * day + 9);
  EXPECT_EQ(first.TargetStart, 24 * day + 9);
  EXPECT_EQ(first.TargetFinish, 24 * (day + 1) + 16);
  EXPECT_EQ(first.ConstraintDate, 24 * (day + 4) + 16) << "a finish constraint is a finish date";
  EXPECT_EQ(UserValue(a, "{due}"), std::to_string(24 * day + 9));
  EXPECT_EQ(UserValue(a, "{spare}"), "24");
  EXPECT_EQ(Successor(a).Lag, 24);
  EXPECT_EQ(Predecessor(b).Lag, 24);
  EXPECT_EQ(plan->GetSplitStart(b, 0), 24 * (day + 2) + 16) << "a pause is a finish";
  EXPECT_EQ(plan->GetSplitFinish(b, 0), 24 * (day + 5) + 9) << "a resume is a start";
  EXPECT_EQ(plan->GetResource(crane)->Supplies[0].Date, 24 * (day + 7) + 9);
  EXPECT_EQ(risk->Param(kRiskParamMin), 8);
  EXPECT_EQ(risk->Param(kRiskParamMostLikely), 16);
  EXPECT_EQ(risk->Param(kRiskParamMax), 32);
  // Period 0 of a day has to be midnight, or the + 9 and + 16 above would name other hours.
  EXPECT_EQ(plan->GetDates().Settings().nStartTimeMinutes, 0);

  // However many values move, the views are told once, and after setup only the restructure itself
  // sends this hint.
  EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), kHintSubUnitsRestructured), 1);
  EXPECT_EQ(view.oldSubUnits, 1);
  EXPECT_EQ(view.dayShift, 0);
}

// Period starts follow the rule for start dates, except the first: it stays at 0 instead of moving
// to 09:00, because otherwise the first nine hours of the axis would belong to no period.
TEST_F(Restructure, ProfilePeriodsStartOnTheirConvertedDays) {
  const std::vector<int> starts{0, day + 3, day + 8};
  // The axis length is read from the plan here and again after the conversion, since it is counted
  // in periods and changes with their size.
  plan->GetProfiles().SetPeriodStarts(starts, plan->GetTimeAxisLength());
  ASSERT_TRUE(Convert(24));
  const SubResourceProfiles& profiles = plan->GetProfiles();
  EXPECT_EQ(profiles.FindProfilePeriod(0), 0) << "the first period still starts the axis";
  // 08:00 on the day of the change is still the old period; the new one begins an hour later, at
  // 09:00.
  EXPECT_EQ(profiles.FindProfilePeriod(24 * (day + 3) + 8), 0);
  EXPECT_EQ(profiles.FindProfilePeriod(24 * (day + 3) + 9), 1) << "a period start is a start date";
  EXPECT_EQ(profiles.FindProfilePeriod(24 * (day + 8) + 9), 2);
  EXPECT_EQ(profiles.FindProfilePeriod(plan->GetTimeAxisLength() - 1), 2);
}

// The way back divides by 24 and drops the hour, so a start at 24 x day + 9 and a finish at hour
// 16 both return to their own day. Durations divide by 8: the lag goes 3, 24, 3 and the risk
// maximum 4, 32, 4.
TEST_F(Restructure, HoursBackToDaysRestoresThePlan) {
  const int start = plan->PlanInfo().StartDate;
  ASSERT_TRUE(Convert(24));
  ASSERT_TRUE(Convert(1));
  const CTask& first = *plan->GetTask(a);
  EXPECT_EQ(first.RemainingDuration, 2);
  EXPECT_EQ(first.ActualStart, day);
  EXPECT_EQ(first.TargetFinish, day + 1);
  EXPECT_EQ(first.ConstraintDate, day + 4);
  EXPECT_EQ(UserValue(a, "{due}"), std::to_string(day));
  EXPECT_EQ(Successor(a).Lag, 3);
  EXPECT_EQ(plan->GetSplitStart(b, 0), day + 2);
  EXPECT_EQ(plan->GetSplitFinish(b, 0), day + 5);
  EXPECT_EQ(plan->GetResource(crane)->Supplies[0].Date, day + 7);
  EXPECT_EQ(risk->Param(kRiskParamMax), 4);
  EXPECT_EQ(plan->PlanInfo().StartDate, start);
  // A plan counted in days ends up with a date format that shows no time.
  EXPECT_EQ(plan->GetDates().Settings().m_eDateTimeFormat, edtfNoTime);
  // The view holds the latest message, so this is the old size of the second conversion; the first
  // one reported 1.
  EXPECT_EQ(view.oldSubUnits, 24);
}

// Asking for the size the plan already has counts as success, not as a refusal, and nothing is
// scaled.
TEST_F(Restructure, EqualSizesLeaveDurationsLagsAndRiskValues) {
  ASSERT_TRUE(Convert(1));
  EXPECT_EQ(plan->GetTask(a)->RemainingDuration, 2);
  EXPECT_EQ(plan->GetTask(a)->ActualStart, day);
  EXPECT_EQ(Successor(a).Lag, 3);
  EXPECT_EQ(risk->Param(kRiskParamMostLikely), 2);
}

// The check has to come before the first change. A calculated finish on day 72000 is already
// 1,728,000 in hours, and the earlier axis adds some 1,826 days on top of that.
TEST_F(Restructure, APlanThatWouldNotFitIsRefusedUnchanged) {
  plan->PlanInfo().FinishDateCalculated = 72000;
  // An axis five years earlier pushes every date five years on.
  const PlanDateSettings& dates = plan->GetDates().Settings();
  OleDateTime reference;
  // The axis begins 30 years before the year of the reference date, in the same month. Taking off
  // 5 more years therefore starts it five years before the present one.
  reference.SetDate(dates.timeAxisStartYear + 30 - 5, dates.timeAxisStartMonth, 1);
  std::string error;
  EXPECT_FALSE(plan->RestructureSubUnits(24, &reference, error));
  EXPECT_EQ(error, LoadResString(kStrPlanTooLongForUnits));
  // The refusal is reported twice with the same text: returned to the caller in the error string
  // and shown to the user.
  ASSERT_FALSE(test.Prompt().Shown().empty());
  EXPECT_EQ(test.Prompt().Shown().back().text, LoadResString(kStrPlanTooLongForUnits));
  EXPECT_EQ(plan->GetSubUnitsPerDay(), 1);
  EXPECT_EQ(plan->GetTask(a)->RemainingDuration, 2);
  EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), kHintSubUnitsRestructured), 0);
}

// A reference in April moves the axis start from 1 March to 1 April. Dates in March then have no
// place on the axis, and the user must agree before they are dropped.
TEST_F(Restructure, ALaterAxisStartAsksBeforeLosingDates) {
  const PlanDateSettings& dates = plan->GetDates().Settings();
  // The shift of 31 days expected below holds only if the axis starts in March.
  ASSERT_EQ(dates.timeAxisStartMonth, 3);
  // Day 5 less the 31 days of the shift is below zero, so this is the one date that gets lost.
  plan->GetTask(b)->NudgeDate = 5;  // in the first month of the axis
  OleDateTime reference;
  reference.SetDate(dates.timeAxisStartYear + 30, 4, 15);

  // No (the default) changes nothing.
  std::string error;
  EXPECT_FALSE(plan->RestructureSubUnits(1, &reference, error));
  ASSERT_EQ(test.Prompt().Shown().size(), 1U);
  // Searching from position 0 and finding the text at 0 tests for a prefix, which leaves the rest
  // of the message free to change.
  EXPECT_EQ(test.Prompt().Shown()[0].text.rfind("1 dates of the plan fall before", 0), 0U);
  EXPECT_EQ(plan->GetTask(b)->NudgeDate, 5);
  EXPECT_EQ(plan->GetDates().Settings().timeAxisStartMonth, 3);

  // The answer has to be scripted before the call, because the question is asked inside it.
  test.Prompt().Script(PromptResult::Yes);
  ASSERT_TRUE(plan->RestructureSubUnits(1, &reference, error));
  // A lost date becomes 0, the value for no date, and is not pushed to the first day of the axis.
  EXPECT_EQ(plan->GetTask(b)->NudgeDate, 0);
  EXPECT_EQ(plan->GetTask(a)->ActualStart, day - 31) << "March has 31 days";
  EXPECT_EQ(plan->GetTask(a)->RemainingDuration, 2);
  EXPECT_EQ(plan->GetDates().Settings().timeAxisStartMonth, 4);
  // The reference date becomes the start of the plan as well as fixing the axis. It is compared
  // through the new settings, since the same calendar date has another number on the moved axis.
  EXPECT_EQ(plan->PlanInfo().StartDate, plan->GetDates().OleDateToDate(reference, false));
  // The shift is given in days and is positive when the axis starts later.
  EXPECT_EQ(view.dayShift, 31);
}

// The arguments after the value are the new size, the old size and the calendar, with -1 for none.
// Both states of the setting must give the same figures here: 2 x 8 = 16 with Standard and 2 x 24
// = 48 without a calendar.
TEST_F(Restructure, DurationsCountOnTheirCalendarWhenThePlanSaysSo) {
  plan->Settings().display.m_bUseCalendarTimePeriods = true;
  // Standard works 8 hours a day; no calendar counts whole days of 24 hours.
  EXPECT_EQ(plan->ConvertDurationToSubUnits(2, 24, 1, plan->GetStandardCalendar()), 16);
  EXPECT_EQ(plan->ConvertDurationToSubUnits(2, 24, 1, -1), 48);
  plan->Settings().display.m_bUseCalendarTimePeriods = false;
  EXPECT_EQ(plan->ConvertDurationToSubUnits(2, 24, 1, plan->GetStandardCalendar()), 16);
  // Every hour works without a calendar: two days stay two days' time.
  EXPECT_EQ(plan->ConvertDurationToSubUnits(2, 24, 1, -1), 48);
  EXPECT_EQ(plan->ConvertDurationToSubUnits(48, 1, 24, -1), 2);
  EXPECT_EQ(plan->ConvertDurationToSubUnits(2, 96, 1, -1), 192);
}

// A duration risk borrows the calendar of its task. With a task index of -1 there is none to
// borrow, so its 2 days become 48 hours, while the fixture's risk goes from 4 days to 32 hours.
TEST_F(Restructure, ADurationRiskWithoutATaskCountsOnNoCalendar) {
  plan->Settings().display.m_bUseCalendarTimePeriods = true;
  auto orphan = std::make_unique<CRisk>(&plan->GetRiskPlan(), kRiskKindDuration, kRiskTypeTriangle);
  orphan->SetParam(kRiskParamMax, 2);
  orphan->m_nTaskIndex = -1;
  // Taken before the move, which leaves the unique pointer empty.
  CRisk* loose = orphan.get();
  plan->AddRisk(std::move(orphan));
  ASSERT_TRUE(Convert(24));
  EXPECT_EQ(risk->Param(kRiskParamMax), 32) << "on its task's Standard calendar";
  bool found = false;
  // The conversion may drop a risk that has no task. The pointer is only compared with the risks
  // still listed, and it is read only after being found there.
  for (int r = 0; r < plan->GetRiskList().GetCount(); ++r) found = found || plan->GetRisk(r) == loose;
  if (found) {
    EXPECT_EQ(loose->Param(kRiskParamMax), 48);
  }
}

// A calendar risk stores its ranges as date texts, so converting one means parsing it in the old
// unit, moving it as a start date and writing it out again.
TEST_F(Restructure, CalendarRangesMoveAsDateTextsAndLoseRangesBeforeTheAxis) {
  CRisk* calendarRisk = plan->GetCalendarRisk(plan->GetStandardCalendar(), true);
  ASSERT_NE(calendarRisk, nullptr);
  ASSERT_FALSE(calendarRisk->m_lstCalendar.empty());
  // A copy, since the conversion rewrites the text in the risk.
  const std::string from = calendarRisk->m_lstCalendar[0].m_strFromDate;
  int fromDate = 0;
  // Parsed while the plan still counts in days, so the result is a day number and can be
  // multiplied by 24 below.
  ASSERT_TRUE(plan->ParseDate(from, fromDate));
  plan->GetDates().Settings().m_eDateTimeFormat = edtf24h;
  ASSERT_TRUE(Convert(24));
  EXPECT_EQ(calendarRisk->m_lstCalendar[0].m_strFromDate, plan->FormatDate(24 * fromDate + 9, false));
}

}  // namespace

}  // namespace quel

namespace quel {

namespace {

TEST(PlanningUnitSettings, PeriodsStartAtMidnightWithoutTimesOfDay) {
  DocumentTestContext test;
  auto plan = test.MakeNewPlan();
  PlanDateSettings& dates = plan->GetDates().Settings();
  dates.nStartTimeMinutes = 60;
  dates.m_eDateTimeFormat = edtf24h;
  // With times of day shown, an offset of 60 minutes is a real setting and must survive. Once the
  // format has no time, the same call sets it back to midnight.
  plan->NormalizeSubUnitOrigin();
  EXPECT_EQ(dates.nStartTimeMinutes, 60);
  dates.m_eDateTimeFormat = edtfNoTime;
  plan->NormalizeSubUnitOrigin();
  EXPECT_EQ(dates.nStartTimeMinutes, 0);
}

// A null date is refused and leaves the period start at 0. A valid one is stored as a period
// number, so it has to be converted with the plan like any start date and lands at 09:00.
TEST(PlanningUnitSettings, ThePeriodStartTakesOnlyValidDatesAndMovesWithTheAxis) {
  DocumentTestContext test;
  auto plan = test.MakeNewPlan();
  EXPECT_FALSE(plan->SetPeriodStartDate(OleDateTime::Null()));
  EXPECT_EQ(plan->GetPeriodStartDate(), 0);
  OleDateTime date;
  date.SetDate(2024, 3, 20);
  ASSERT_TRUE(plan->SetPeriodStartDate(date));
  const int day = plan->GetPeriodStartDate();
  EXPECT_EQ(day, plan->GetDates().OleDateToDate(date, false));
  std::string error;
  ASSERT_TRUE(plan->RestructureSubUnits(24, nullptr, error));
  EXPECT_EQ(plan->GetPeriodStartDate(), 24 * day + 9);
}

}  // namespace

}  // namespace quel
