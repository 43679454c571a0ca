// Activities as tasks through a whole import over the stand-in: values,
// types, duration risks, dates and date user fields, the activity ids as
// task IDs or comments, and the warnings of what could not be copied.
#include <algorithm>

#include "companions/common/locale_values.h"
#include "core/text.h"
#include "core/dates/ole_date_time.h"
#include "modules/openplan_bridge/open_plan_activity_values.h"
#include "platform/automation/change_type.h"
#include "tests/modules/openplan_bridge/open_plan_fixture.h"

namespace quel::openplan {
namespace {

// Every date except the actual finish, so each activity using these attributes gives exactly one
// warning. The leading space lets the text follow straight after another attribute.
constexpr const char* kActivityDates =
    " early_start='2024-03-05' early_finish='2024-03-08' late_start='2024-03-11' late_finish='2024-03-14'"
    " base_start='2024-03-04' base_finish='2024-03-07' act_start='2024-03-04'";

class OpenPlanActivitiesTest : public OpenPlanModuleTest {
 protected:
  // Earlier plans are closed first so that the count of one proves the import made a single plan.
  // A failed ASSERT leaves only this helper, and the test itself goes on.
  void ImportActivities(const std::string& activities, OpenPlanProjectsForm::Unit unit = OpenPlanProjectsForm::Unit::Day) {
    CloseAllPlans();
    Database(OpenPlanProject("start_date='2024-03-04'", activities));
    Import(unit);
    ASSERT_EQ(PlanCount(), 1);
  }
  // Looks a task up by ID, so it serves only where the activity ids became task IDs; other tests
  // go by position.
  Ref<Dispatch> Task(const std::string& id) {
    return GetObjectValue(*GetObjectValue(*ActivePlan(), "Tasks"), "Item", {Variant::Text(id)});
  }
  // Asks with 0, which does not create a risk, and returns an empty reference when the answer is
  // not an object. A test can thus tell a task without a distribution from one that has it.
  Ref<Dispatch> Risk(const std::string& id) {
    const Variant risk = CallMethod(*Task(id), "RiskRemainingDuration", {Variant::I4(0)});
    return Ref<Dispatch>(risk.BaseType() == VT_DISPATCH ? risk.ObjectValue() : nullptr);
  }
  bool Warned(const std::string& text) const {
    return std::find(module_.ImportWarnings.begin(), module_.ImportWarnings.end(), text) != module_.ImportWarnings.end();
  }
  // Joins the warnings into one text, shown when a check fails.
  std::string Warnings() const {
    std::string all;
    for (const std::string& warning : module_.ImportWarnings) all += warning + "\n";
    return all;
  }
};

TEST_F(OpenPlanActivitiesTest, AnActivitysValuesDatesAndDateFieldsGoToItsTask) {
  ImportActivities(std::string("<activity act_id='A1' description='Dig' orig_dur='6d' rem_dur='4d' distribution='None'") +
                   kActivityDates + "/>");
  const Ref<Dispatch> task = Task("A1");
  EXPECT_EQ(GetText(*task, "Description"), "Dig");
  // The import runs in days, so '4d' arrives as 4 and '6d' as 6.
  EXPECT_EQ(GetLong(*task, "RemainingDuration"), 4);
  EXPECT_EQ(GetLong(*task, "OriginalDuration"), 6);
  const Ref<Dispatch> dates = GetObjectValue(*task, "Dates");
  // The whole part of an OLE date is the day and the fraction the time, so floor compares the day
  // whatever hour the plan gives it.
  EXPECT_EQ(std::floor(GetValue(*dates, "BaselineStart").RealValue()), OleDateTime(2024, 3, 4).GetValue());
  EXPECT_EQ(std::floor(GetValue(*dates, "ActualStart").RealValue()), OleDateTime(2024, 3, 4).GetValue());
  const Ref<Dispatch> fields = GetObjectValue(*task, "UserFields");
  // The activity id is also kept as a custom setting of the task, apart from the task's own ID.
  EXPECT_EQ(GetValue(*fields, "GetCustomSetting", {Variant::I4(2), Variant::Text("Welcom"), Variant::Text("OrigTaskID"),
                                                   Variant::Text("")})
                .TextValue(),
            "A1");
  // Turns the user field into a date and returns its day of the month: early_start 2024-03-05
  // gives 5.
  const auto dateText = [&](const char* field) {
    Variant text;
    ChangeType(text, GetValue(*fields, "UserField", {Variant::Text(field)}), VT_DATE);
    return OleDateTime(text.RealValue()).GetDay();
  };
  EXPECT_EQ(dateText("EarlyStart"), 5);
  EXPECT_EQ(dateText("LateFinish"), 14);
  EXPECT_TRUE(Warned("Invalid use of Null: the actual finish is not set on task A1")) << Warnings();
  // The missing actual finish is the only thing to warn about, so a second warning would mean that
  // some other value failed to copy.
  EXPECT_EQ(module_.ImportWarnings.size(), 1u) << Warnings();
}

TEST_F(OpenPlanActivitiesTest, DateFieldsAreWrittenDayFirstWithTheUsersSeparator) {
  EXPECT_EQ(DayMonthYearText(OleDateTime(2024, 3, 5).GetValue(), "/"), "05/03/2024");
  EXPECT_EQ(DayMonthYearText(OleDateTime(2024, 3, 5).GetValue(), "."), "05.03.2024");
  SetLocaleValue(kLocaleDateSeparator, ".");
  EXPECT_EQ(LocaleDateSeparator(), ".");
  // The separator is a shared setting that outlives this call, so it is put back for the tests
  // that follow.
  SetLocaleValue(kLocaleDateSeparator, "/");
}

// With "." as the separator the field text would be "05.03.2024", which the plan does not read as
// it stands. The date must still arrive, and without an extra warning.
TEST_F(OpenPlanActivitiesTest, ADateTextThePlanReadsOtherwiseStillGivesTheDate) {
  // The plan reads day-first dates with "/"; the user's separator is ".".
  SetLocaleValue(kLocaleDateSeparator, ".");
  ImportActivities(std::string("<activity act_id='A1'") + kActivityDates + "/>");
  SetLocaleValue(kLocaleDateSeparator, "/");
  Variant date;
  ChangeType(date, GetValue(*GetObjectValue(*Task("A1"), "UserFields"), "UserField", {Variant::Text("EarlyStart")}),
             VT_DATE);
  // Must be 5 March; with day and month swapped it would be 3 May.
  EXPECT_EQ(std::floor(date.RealValue()), OleDateTime(2024, 3, 5).GetValue());
  EXPECT_EQ(module_.ImportWarnings.size(), 1u) << Warnings();
}

TEST_F(OpenPlanActivitiesTest, TypesAndDistributionsGiveTheirTaskTypesAndRisks) {
  // Each piece of text closes the activity before it and opens the next. M1 is given a
  // distribution on purpose, to show that a milestone's is ignored.
  ImportActivities(std::string("<activity act_id='M1' act_type='Start Milestone' distribution='Triangular' opt_dur='1d' pes_dur='3d'") + kActivityDates +
                   "/><activity act_id='N1' rem_dur='16d' opt_dur='10d' pes_dur='22d' distribution='Normal'" + kActivityDates +
                   "/><activity act_id='N2' rem_dur='16d' opt_dur='10d' pes_dur='25d' distribution='Normal'" + kActivityDates +
                   "/><activity act_id='T1' rem_dur='12d' opt_dur='10d' pes_dur='20d' distribution='Triangular'" + kActivityDates +
                   "/><activity act_id='U1' rem_dur='12d' opt_dur='10d' pes_dur='20d' distribution='Uniform'" + kActivityDates +
                   "/><activity act_id='B1' rem_dur='12d' opt_dur='10d' pes_dur='20d' distribution='Beta'" + kActivityDates +
                   "/><activity act_id='X1' rem_dur='12d' opt_dur='10d' pes_dur='20d' distribution='Weibull'" + kActivityDates +
                   "/><activity act_id='H1' act_type='Hammock'" + kActivityDates + "/>");
  EXPECT_EQ(GetLong(*Task("M1"), "TaskType"), 2);
  EXPECT_FALSE(Risk("M1")) << "a milestone gets no distribution";
  EXPECT_EQ(GetLong(*Task("H1"), "TaskType"), 4);
  ASSERT_TRUE(Risk("N1"));
  EXPECT_EQ(GetLong(*Risk("N1"), "DistributionType"), 2);
  EXPECT_EQ(GetReal(*Risk("N1"), "Mean"), 16);
  // The deviation is a sixth of the range from the optimistic to the pessimistic duration: (22 -
  // 10) / 6 = 2. For N2 it is (25 - 10) / 6 = 2.5.
  EXPECT_EQ(GetReal(*Risk("N1"), "StdDeviation"), 2);
  EXPECT_EQ(GetReal(*Risk("N2"), "StdDeviation"), 2) << "2.5 rounds to the even 2";
  ASSERT_TRUE(Risk("T1"));
  // The types checked in this test are 0 for triangular, 1 for uniform, 2 for normal and 3 for
  // beta.
  EXPECT_EQ(GetLong(*Risk("T1"), "DistributionType"), 0);
  EXPECT_EQ(GetReal(*Risk("T1"), "Min"), 10);
  // The most likely value is the remaining duration of 12, not the middle of the range, which
  // would be 15.
  EXPECT_EQ(GetReal(*Risk("T1"), "MostLikely"), 12);
  EXPECT_EQ(GetReal(*Risk("T1"), "Max"), 20);
  EXPECT_EQ(GetLong(*Risk("U1"), "DistributionType"), 1);
  EXPECT_EQ(GetReal(*Risk("U1"), "Max"), 20);
  EXPECT_EQ(GetLong(*Risk("B1"), "DistributionType"), 3);
  // A task made by hand in the same plan shows which type a new distribution starts with, so X1 is
  // compared with that instead of a fixed number.
  const Ref<Dispatch> extra(CallMethod(*GetObjectValue(*ActivePlan(), "Tasks"), "Add").ObjectValue());
  PutValue(*extra, "RemainingDuration", {Variant::I4(5)});
  const Ref<Dispatch> fresh(CallMethod(*extra, "RiskRemainingDuration", {Variant::I4(-1)}).ObjectValue());
  ASSERT_TRUE(fresh);
  EXPECT_EQ(GetLong(*Risk("X1"), "DistributionType"), GetLong(*fresh, "DistributionType"))
      << "an unknown name leaves the new distribution's type";
}

TEST_F(OpenPlanActivitiesTest, AMissingDateOrABadDurationIsWarnedAndTheRestOfTheActivityCopied) {
  // Two things go wrong in one activity: 'xd' has no number in it, and there is an actual finish
  // but no actual start.
  ImportActivities("<activity act_id='A1' description='Dig' rem_dur='xd' act_finish='2024-03-06'"
                   " base_start='2024-03-04' base_finish='2024-03-07' early_start='2024-03-05' early_finish='2024-03-08'"
                   " late_start='2024-03-11' late_finish='2024-03-14'/>");
  EXPECT_TRUE(Warned("Invalid use of Null: the actual start is not set on task A1")) << Warnings();
  // This warning names the task by its description, while the one about the date uses its ID.
  EXPECT_TRUE(Warned("Error loading task Dig : Type mismatch: xd is not a duration")) << Warnings();
  EXPECT_EQ(std::floor(GetValue(*GetObjectValue(*Task("A1"), "Dates"), "BaselineFinish").RealValue()),
            OleDateTime(2024, 3, 7).GetValue())
      << "the baselines are still copied";
}

TEST_F(OpenPlanActivitiesTest, ActivityIdsOf32CharactersBecomeTaskIdsAndOneOf33PutsThemAllInTheComments) {
  // The longest id that can still be a task ID; the second import uses one character more.
  const std::string id32(32, 'A');
  ImportActivities("<activity act_id='" + id32 + "'" + kActivityDates + "/><activity act_id='B'" + kActivityDates + "/>");
  EXPECT_EQ(GetText(*Task(id32), "ID"), id32);
  EXPECT_EQ(GetText(*Task("B"), "ID"), "B");
  const std::string id33(33, 'A');
  // B would fit as an ID, but one id that is too long sends all of them to the comments, so the
  // plan never mixes the two ways.
  ImportActivities("<activity act_id='" + id33 + "'" + kActivityDates + "/><activity act_id='B'" + kActivityDates + "/>");
  const Ref<Dispatch> tasks = GetObjectValue(*ActivePlan(), "Tasks");
  // Taken by position, because these tasks keep the IDs the plan gave them.
  const Ref<Dispatch> first = GetObjectValue(*tasks, "Item", {Variant::I4(1)});
  EXPECT_NE(GetText(*first, "ID"), id33);
  EXPECT_EQ(GetText(*first, "Comment"), id33);
  EXPECT_EQ(GetText(*GetObjectValue(*tasks, "Item", {Variant::I4(2)}), "Comment"), "B");
  // Counted by how it begins, to show that the warning comes once for the import and not once for
  // each activity.
  EXPECT_EQ(std::count_if(module_.ImportWarnings.begin(), module_.ImportWarnings.end(),
                          [](const std::string& w) { return w.starts_with("WARNING: Open Plan activity ID's"); }),
            1);
  EXPECT_TRUE(Warned("WARNING: Open Plan activity ID's could not be used as Quellarion task names because they exceed 32 "
                     "characters.\r\nOpenPlan activity ID's have been placed into the comment field for reference"));
}

TEST_F(OpenPlanActivitiesTest, IdsThatAreTakenOrRepeatedLeaveNoHalfRenamedPlan) {
  // The second activity's id is the ID the plan gives the first task.
  const std::string generated = [this] {
    // A throwaway plan reveals the ID that a new plan gives its first task. It is closed again, so
    // it does not linger beside the plan the import makes.
    const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
    const std::string id = GetText(*Ref<Dispatch>(CallMethod(*GetObjectValue(*plan, "Tasks"), "Add").ObjectValue()), "ID");
    CallMethod(*plan, "Close", {Variant::Bool(false)});
    return id;
  }();
  // While the tasks are being renamed the first may still hold the very ID the second is to get,
  // so renaming them directly one by one could clash.
  ImportActivities("<activity act_id='Z'" + std::string(kActivityDates) + "/><activity act_id='" + generated + "'" + kActivityDates + "/>");
  EXPECT_EQ(GetText(*Task("Z"), "Description"), "");
  EXPECT_EQ(GetText(*Task(generated), "ID"), generated) << "renamed through temporary IDs";
  // Task IDs do not tell letter case apart.
  ImportActivities("<activity act_id='D' description='one'" + std::string(kActivityDates) + "/><activity act_id='d' description='two'" +
                   kActivityDates + "/>");
  // D and d count as the same ID, so neither is used: both go to the comments, in the letter case
  // they came with.
  const Ref<Dispatch> tasks = GetObjectValue(*ActivePlan(), "Tasks");
  EXPECT_EQ(GetText(*GetObjectValue(*tasks, "Item", {Variant::I4(1)}), "Comment"), "D");
  EXPECT_EQ(GetText(*GetObjectValue(*tasks, "Item", {Variant::I4(2)}), "Comment"), "d");
  // Compared in upper case, so a task renamed to "d" would be caught as well.
  EXPECT_NE(MakeUpper(GetText(*GetObjectValue(*tasks, "Item", {Variant::I4(1)}), "ID")), "D") << "no task was renamed";
}

}  // namespace
}  // namespace quel::openplan
