// PlanInformation through late-bound calls on the sample plan of the
// headless host: stored texts and settings, the checked puts, the dates
// read as the day they fall on, the cost sums, and the Plan Information
// dialog's engine reading what automation wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/plan_services/plan_information.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/automation/result_codes.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// Writes and reads members of the plan's Information object by name, then checks the same values
// inside the document. SetUp clears the modified flag after fetching the object, so Modified()
// reports only what the test itself did. A refused put must return the right code and leave both
// the flag and the stored value alone. Several tests change Document() directly to create a state
// first, such as a running risk analysis or a started task.
class PlanInformationObjectTest : public SamplePlanAutomationTest {
 protected:
  void SetUp() override {
    SamplePlanAutomationTest::SetUp();
    info_ = Object(*plan_, "Information");
    Document().SetModifiedFlag(false);
  }
  void TearDown() override {
    // Lets go of the object before the base fixture takes down the plan it belongs to.
    info_ = Ref<Dispatch>();
    SamplePlanAutomationTest::TearDown();
  }
  bool Modified() { return Document().IsModified(); }
  // An automation date is a count of days whose fraction is the time of day, which is why the
  // tests use std::floor to compare days. A plan without a data date reads 0.
  double DataDate() { return Get(*info_, "DataDate").value.RealValue(); }

  Ref<Dispatch> info_;
};

TEST_F(PlanInformationObjectTest, TextsAreStoredAsGivenAndTheDialogShowsThem) {
  const std::vector<std::string> members = {"Title", "SubTitle1", "SubTitle2", "Planner", "Company", "Manager", "Notes"};
  for (const std::string& member : members) {
    // Each text contains its member's name, so a put that landed in the wrong field would show up.
    ASSERT_EQ(Put(*info_, member, Variant::Text(member + " text")).hr, S_OK) << member;
    EXPECT_EQ(Get(*info_, member).value.TextValue(), member + " text") << member;
  }
  EXPECT_TRUE(Modified());
  // A second object of the plan reads the same plan.
  EXPECT_EQ(Get(*Object(*plan_, "Information"), "Planner").value.TextValue(), "Planner text");
  // Loads from the document and not from info_, so the texts must really have reached the plan.
  const PlanInformationEdit shown = LoadPlanInformation(Document());
  EXPECT_EQ(shown.title, "Title text");
  EXPECT_EQ(shown.subTitle2, "SubTitle2 text");
  EXPECT_EQ(shown.manager, "Manager text");
  EXPECT_EQ(shown.notes, "Notes text");
  // An empty text is a valid value that clears the title, not a missing argument.
  ASSERT_EQ(Put(*info_, "Title", Variant::Text("")).hr, S_OK);
  EXPECT_EQ(Get(*info_, "Title").value.TextValue(), "");
}

TEST_F(PlanInformationObjectTest, CheckedNumbersAreRefusedWithoutMarkingThePlan) {
  struct Case {
    const char* member;
    Variant value;
  };
  // StartWeek refuses 0, although the next test stores -3. WeekStartDay refuses 7 and -1,
  // DCFPeriod likewise. PlanningUnit accepts 1, 24 and 96 in these tests but refuses 2, which lies
  // between them, so its check is a list of units and not a plain range.
  const std::vector<Case> refused = {
      {"StartWeek", Variant::I4(0)},        {"WeekStartDay", Variant::I4(7)},  {"WeekStartDay", Variant::I4(-1)},
      {"DCFCashDirection", Variant::I4(2)}, {"DCFPeriod", Variant::I4(7)},     {"DCFPeriod", Variant::I4(-1)},
      {"PlanningUnit", Variant::I4(0)},     {"PlanningUnit", Variant::I4(97)}, {"PlanningUnit", Variant::I4(2)},
  };
  for (const Case& row : refused) {
    const InvokeResult result = Put(*info_, row.member, row.value);
    EXPECT_EQ(result.hr, MakeInterfaceError(5001)) << row.member << " " << row.value.IntValue();
    // Must be fatal, because the next line dereferences the optional.
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->description, "Error - Value is out of range.");
  }
  EXPECT_FALSE(Modified());
  // A text that is no number fails on its type, before any range is looked at.
  EXPECT_EQ(Put(*info_, "StartWeek", Variant::Text("soon")).hr, DISP_E_TYPEMISMATCH);
  const auto unit = static_cast<std::int32_t>(Get(*info_, "PlanningUnit").value.IntValue());
  EXPECT_EQ(Put(*info_, "PlanningUnit", Variant::I4(unit)).hr, S_OK);
  EXPECT_FALSE(Modified()) << "the plan's own unit changes nothing";
}

TEST_F(PlanInformationObjectTest, AcceptedNumbersReadBackAsStored) {
  struct Case {
    const char* member;
    Variant value;
    double reads;
  };
  // The discount rate is put as a percentage and reads back with four decimals, so 7.123456 gives
  // 7.1235.
  const std::vector<Case> cases = {
      {"StartWeek", Variant::I4(-3), -3},          {"WeekStartDay", Variant::I4(6), 6},
      {"DCFCashDirection", Variant::I4(1), 1},     {"DCFPeriod", Variant::I4(3), 3},
      {"DCFDiscountRate", Variant::R8(7.123456), 7.1235}, {"DCFDiscountRate", Variant::R8(-5), -5},
  };
  for (const Case& row : cases) {
    ASSERT_EQ(Put(*info_, row.member, row.value).hr, S_OK) << row.member;
    const Variant got = Get(*info_, row.member).value;
    // Rows put as real numbers are read as real numbers, the others as integers; reading the rate
    // as an integer would lose its decimals.
    const double value = row.value.Type() == VT_R8 ? got.RealValue() : static_cast<double>(got.IntValue());
    EXPECT_DOUBLE_EQ(value, row.reads) << row.member;
  }
  EXPECT_TRUE(Modified());
  // Depends on the order of the table: -5 is the last rate put, and -5 / 100 is -0.05.
  EXPECT_DOUBLE_EQ(Document().Settings().npv.DiscountRate, -0.05) << "the plan keeps the fraction";
  EXPECT_EQ(Document().Settings().display.m_nStartWeek, -3);
}

TEST_F(PlanInformationObjectTest, PlanStartMayNotPassTheDataDate) {
  const double dataDate = DataDate();
  ASSERT_NE(dataDate, 0.0);
  // A start equal to the data date is still allowed, so the limit is inclusive.
  ASSERT_EQ(Put(*info_, "StartDate", Variant::Date(dataDate)).hr, S_OK);
  EXPECT_DOUBLE_EQ(Get(*info_, "StartDate").value.RealValue(), dataDate);
  const PlanDates& dates = Document().GetDates();
  // TimeNow + 1 is one planning period past the data date, the smallest step over the limit.
  const double oneLater = dates.DateToOleDate(Document().PlanInfo().TimeNow + 1, false, true).GetValue();
  EXPECT_EQ(Put(*info_, "StartDate", Variant::Date(oneLater)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*info_, "StartDate", Variant::Date(OleDateTime(1800, 1, 1).GetValue())).hr, MakeInterfaceError(5001));
  Document().SetRiskRunning(true);
  // The same value was accepted above, so 5005 can only come from the running analysis.
  EXPECT_EQ(Put(*info_, "StartDate", Variant::Date(dataDate)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*info_, "DataDate", Variant::Date(dataDate)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*info_, "PlanningUnit", Variant::I4(24)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*info_, "Title", Variant::Text("during")).hr, S_OK) << "texts stay allowed";
  host_.SetModalFormShowing(true);
  // Both states are on now, which shows the order of the checks: a date still gives 5005, while a
  // title, which the risk run does not block, gives 5004.
  EXPECT_EQ(Put(*info_, "StartDate", Variant::Date(dataDate)).hr, MakeInterfaceError(5005)) << "the risk run first";
  EXPECT_EQ(Put(*info_, "Title", Variant::Text("modal")).hr, MakeInterfaceError(5004));
  // Both flags are switched off again so that teardown meets the host and the plan in their
  // ordinary state.
  host_.SetModalFormShowing(false);
  Document().SetRiskRunning(false);
}

TEST_F(PlanInformationObjectTest, DataDateIsTheStartOfItsDayAndFollowsEveryActualDate) {
  const OleDateTime current(DataDate());
  // Puts 14:30 on the day of the data date, and the next line moves it on by seven days. The time
  // of day is there to show that the put drops it.
  const OleDateTime later(current.GetYear(), current.GetMonth(), current.GetDay(), 14, 30, 0);
  const double afternoon = later.GetValue() + 7.0;
  ASSERT_EQ(Put(*info_, "DataDate", Variant::Date(afternoon)).hr, S_OK);
  EXPECT_DOUBLE_EQ(std::floor(DataDate()), std::floor(afternoon));
  const PlanDates& dates = Document().GetDates();
  EXPECT_EQ(dates.GetSubUnitOfDay(Document().PlanInfo().TimeNow), 1) << "the first period of that day";
  // The data date is held in two places, the plan information and the date settings, and the put
  // must update both.
  EXPECT_EQ(Document().GetDates().Settings().dataDate, Document().PlanInfo().TimeNow);
  // A task started on a day makes that day and every earlier one refused.
  CTask* task = Document().GetTask(0);
  ASSERT_NE(task, nullptr);
  const int started = Document().PlanInfo().TimeNow;
  // Written straight into the record, with the data date itself as the day. The refused puts below
  // therefore start at the current data date and go back from there.
  task->ActualStart = started;
  // The accepted put above has marked the plan, so the flag must be cleared before the refusals
  // are checked for leaving it alone.
  Document().SetModifiedFlag(false);
  const double onStart = dates.DateToOleDate(started, false, true).GetValue();
  EXPECT_EQ(Put(*info_, "DataDate", Variant::Date(onStart)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*info_, "DataDate", Variant::Date(onStart - 3)).hr, MakeInterfaceError(5001));
  EXPECT_FALSE(Modified());
  EXPECT_EQ(Document().PlanInfo().TimeNow, started);
  // One day after the latest actual date is the first day accepted again.
  EXPECT_EQ(Put(*info_, "DataDate", Variant::Date(onStart + 1)).hr, S_OK);
}

TEST_F(PlanInformationObjectTest, UnsetDatesReadZero) {
  ASSERT_EQ(Put(*info_, "DCFStartDate", Variant::Date(0.0)).hr, S_OK);
  // Date 0.0 means no date and is stored as period 0, not converted to a day.
  EXPECT_EQ(Document().PlanInfo().DCFStartDate, 0);
  EXPECT_EQ(Get(*info_, "DCFStartDate").value.RealValue(), 0.0);
  const double day = std::floor(DataDate()) + 2;
  // The fraction 0.6 is 14:24 on that day; the date read back must still fall on the same day.
  ASSERT_EQ(Put(*info_, "DCFStartDate", Variant::Date(day + 0.6)).hr, S_OK);
  EXPECT_DOUBLE_EQ(std::floor(Get(*info_, "DCFStartDate").value.RealValue()), day);
  // Set directly in the plan, so that only the reading of an unset data date is tested.
  Document().PlanInfo().TimeNow = 0;
  EXPECT_EQ(DataDate(), 0.0);
}

TEST_F(PlanInformationObjectTest, CalculatedFinishIsTheScheduledPlanFinish) {
  const int finish = Document().GetTimeAnalysis().GetPlanFinish();
  ASSERT_GT(finish, 0);
  // The expected value goes through the plan's own date conversion, so the check is about which
  // finish is reported and not about the calendar arithmetic.
  EXPECT_DOUBLE_EQ(Get(*info_, "FinishDateCalculated").value.RealValue(),
                   Document().GetDates().DateToOleDate(finish, true, true).GetValue());
  // A later data date pushes the unfinished work, and the finish follows at once.
  const double later = std::floor(DataDate()) + 60;
  // The test makes no scheduling call of its own, so the put has to reschedule the plan for the
  // finish to move past the new date.
  ASSERT_EQ(Put(*info_, "DataDate", Variant::Date(later)).hr, S_OK);
  EXPECT_GT(Get(*info_, "FinishDateCalculated").value.RealValue(), later);
}

TEST_F(PlanInformationObjectTest, PlanningUnitConvertsTheWholePlan) {
  ASSERT_EQ(Get(*info_, "PlanningUnit").value.IntValue(), 1) << "the sample plans in days";
  // The plan goes from 1 to 96 units a day and then from 96 to 24, so the conversion is tried
  // towards finer and towards coarser periods.
  for (const int unit : {96, 24}) {
    ASSERT_EQ(Put(*info_, "PlanningUnit", Variant::I4(unit)).hr, S_OK) << unit;
    EXPECT_EQ(Get(*info_, "PlanningUnit").value.IntValue(), unit);
    EXPECT_EQ(Document().GetDates().GetUnitsPerDay(), unit);
  }
  EXPECT_TRUE(Modified());
  EXPECT_GT(Get(*info_, "FinishDateCalculated").value.RealValue(), 0.0) << "scheduled again";
}

TEST_F(PlanInformationObjectTest, CostSumsCountNeitherSummariesNorMonitors) {
  double budget = 0.0;
  double actual = 0.0;
  double remaining = 0.0;
  bool summaryWithCost = false;
  const CBrenmoDoc& plan = Document();
  plan.GetRecords().Tasks().ForEach([&](const CTask& task) {
    const bool skipped = task.SummaryLevel != 0 || task.TaskType == kTaskMonitor;
    // Looks at the cost before the task is left out. If no skipped task had a remaining cost, sums
    // that wrongly included them could still match.
    if (skipped && plan.GetTaskNumericField(task_field::kRemainingCost, task) != 0.0) summaryWithCost = true;
    if (skipped) return;
    budget += plan.GetTaskNumericField(task_field::kBudgetCost, task);
    actual += plan.GetTaskNumericField(task_field::kActualCost, task);
    remaining += plan.GetTaskNumericField(task_field::kRemainingCost, task);
  });
  EXPECT_TRUE(summaryWithCost) << "the sample's summaries carry their tasks' costs";
  EXPECT_DOUBLE_EQ(Get(*info_, "CostBudget").value.RealValue(), budget);
  EXPECT_DOUBLE_EQ(Get(*info_, "CostActual").value.RealValue(), actual);
  EXPECT_DOUBLE_EQ(Get(*info_, "CostRemaining").value.RealValue(), remaining);
  // The total may be added up in another order than the two sums here, so the last digits can
  // differ and a small tolerance is needed.
  EXPECT_NEAR(Get(*info_, "CostTotal").value.RealValue(), actual + remaining, 1e-6);
  EXPECT_GT(remaining, 0.0);
}

TEST_F(PlanInformationObjectTest, ObjectOfAClosedPlanFails) {
  ASSERT_EQ(Call(*plan_, "Close", {Variant::Bool(false)}).hr, S_OK);
  // info_ still holds the object after the close, and reading as well as writing through it must
  // report 6880.
  EXPECT_EQ(Get(*info_, "Title").hr, MakeInterfaceError(6880));
  EXPECT_EQ(Put(*info_, "Title", Variant::Text("gone")).hr, MakeInterfaceError(6880));
}

}  // namespace
}  // namespace quel
