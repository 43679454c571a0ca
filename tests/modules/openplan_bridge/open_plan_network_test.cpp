// The network, the outline and the calendars of an import over the
// stand-in; generated projects checked against what they hold; the shipped
// sample database imported and scheduled.
#include <algorithm>
#include <cmath>

#include "core/dates/ole_date_time.h"
#include "exchange/openplan/fixture/openplan_fixture.h"
#include "modules/openplan_bridge/open_plan_links.h"
#include "tests/modules/openplan_bridge/open_plan_fixture.h"
#include "tests/support/program_folder.h"

namespace quel::openplan {
namespace {

// Begins with a space because it is appended straight after other attributes of the activity
// element.
constexpr const char* kNetworkDates =
    " early_start='2024-03-05' early_finish='2024-03-08' late_start='2024-03-11' late_finish='2024-03-14'"
    " base_start='2024-03-04' base_finish='2024-03-07' act_start='2024-03-04' act_finish='2024-03-06'";

// Builds the XML by joining text, without escaping. Extra attributes must therefore start with a
// space, and a value containing "<" must arrive as "&lt;". Children go between the tags, as the
// relationships do.
std::string Activity(const std::string& id, const std::string& extra = "", const std::string& children = "") {
  return "<activity act_id='" + id + "' rem_dur='3d'" + extra + kNetworkDates + ">" + children + "</activity>";
}

// Reads the imported plan back through its automation objects, so the tests check what a caller of
// the plan would see.
class OpenPlanNetworkTest : public OpenPlanModuleTest {
 protected:
  // Closes earlier plans first, so a count of one proves that this import made the plan. A failed
  // ASSERT here leaves only this helper; the calling test carries on.
  void ImportBody(const std::string& body, OpenPlanProjectsForm::Unit unit = OpenPlanProjectsForm::Unit::Day) {
    CloseAllPlans();
    Database(body);
    Import(unit);
    ASSERT_EQ(PlanCount(), 1);
  }
  Ref<Dispatch> Task(const std::string& id) {
    return GetObjectValue(*GetObjectValue(*ActivePlan(), "Tasks"), "Item", {Variant::Text(id)});
  }
  // Lists the links in the plan's own order as predecessor ID, link type and lag. The expected
  // lists must follow that order.
  std::vector<std::tuple<std::string, int, int>> Preceding(const std::string& id) {
    std::vector<std::tuple<std::string, int, int>> links;
    ForEachMember(*GetObjectValue(*GetObjectValue(*Task(id), "Links"), "Preceding"), [&links](Dispatch& link) {
      links.emplace_back(GetText(*GetObjectValue(link, "Task"), "ID"), GetLong(link, "LinkType"), GetLong(link, "Lag"));
    });
    return links;
  }
  // A task at the top level may give a value with no object in it, so both the type and the
  // pointer are checked before the ID is read. An empty string means no parent.
  std::string Parent(const std::string& id) {
    const Variant parent = GetValue(*Task(id), "ParentTask", {Variant::Bool(false)});
    return parent.BaseType() == VT_DISPATCH && parent.ObjectValue() ? GetText(*parent.ObjectValue(), "ID") : "";
  }
  // Counts the warnings that contain the text at any position, which lets callers pass a fragment
  // such as ": Link C to D" without knowing what comes before it.
  int WarningsStartingWith(const std::string& start) const {
    return static_cast<int>(std::count_if(module_.ImportWarnings.begin(), module_.ImportWarnings.end(),
                                          [&start](const std::string& w) { return w.find(start) != std::string::npos; }));
  }
  std::string Warnings() const {
    std::string all;
    for (const std::string& warning : module_.ImportWarnings) all += warning + "\n";
    return all;
  }
};

TEST_F(OpenPlanNetworkTest, RelationshipsBecomePrecedingLinksWithTheirTypesAndLags) {
  // C tests the conversion: Start to Finish with 2d becomes type 1 with lag 2, and the unknown Lag
  // to Lag falls back to type 2. D tests the refusals: two links from C, of which only one can
  // exist, and one from an activity the project does not hold.
  ImportBody(OpenPlanProject(
      "", Activity("A") + Activity("B") +
              Activity("C", "", "<relationship pred_id='A' lag='2d' rel_type='Start to Finish'/>"
                                "<relationship pred_id='B' lag='0d' rel_type='Lag to Lag'/>") +
              Activity("D", "", "<relationship pred_id='C' lag='1d' rel_type='Finish to Finish'/>"
                                "<relationship pred_id='C' lag='3d' rel_type='Finish to Finish'/>"
                                "<relationship pred_id='OUTSIDE' lag='0d' rel_type='Finish to Start'/>")));
  const auto c = Preceding("C");
  EXPECT_EQ(c, (std::vector<std::tuple<std::string, int, int>>{{"A", 1, 2}, {"B", 2, 0}}))
      << "start to finish with lag 2; an unknown type is finish to start";
  EXPECT_EQ(Preceding("D").size(), 1u);
  // Of the two C to D relationships one is added and the other is warned about, hence exactly one
  // warning and one link.
  EXPECT_EQ(WarningsStartingWith(": Link C to D could not be added."), 1) << Warnings();
  EXPECT_EQ(WarningsStartingWith(": Link OUTSIDE to D could not be added."), 1) << Warnings();
}

TEST_F(OpenPlanNetworkTest, DottedIdsNestAndAMissingParentIsWarned) {
  // A.B names a parent A that is not in the project, so it stays at the top and is warned about.
  // Activities 2 and A.B carry the same duration risk, but only 2 gets a child, so comparing them
  // shows that becoming a summary is what removes the risk.
  ImportBody(OpenPlanProject("", Activity("1") + Activity("1.1") + Activity("1.1.1") + Activity(".5") +
                                     Activity("A.B", " distribution='Triangular' opt_dur='2d' pes_dur='5d'") +
                                     Activity("2", " distribution='Triangular' opt_dur='2d' pes_dur='5d'") +
                                     Activity("2.1")));
  EXPECT_EQ(Parent("1.1"), "1");
  EXPECT_EQ(Parent("1.1.1"), "1.1");
  EXPECT_EQ(Parent(".5"), "");
  EXPECT_EQ(Parent("A.B"), "");
  EXPECT_EQ(WarningsStartingWith("Could not create summary structure between A.B and A"), 1) << Warnings();
  EXPECT_EQ(GetLong(*Task("2"), "TaskType"), 1);
  const Variant risk = CallMethod(*Task("2"), "RiskRemainingDuration", {Variant::I4(0)});
  EXPECT_FALSE(risk.BaseType() == VT_DISPATCH && risk.ObjectValue()) << "a summary loses its duration risk";
  const Variant kept = CallMethod(*Task("A.B"), "RiskRemainingDuration", {Variant::I4(0)});
  EXPECT_TRUE(kept.BaseType() == VT_DISPATCH && kept.ObjectValue());
}

// ParentActivityId works on the text alone, so no plan or database is needed. In ".5" the last
// stop is the first character, so the part before it is empty, just as for an ID without a stop.
TEST(OpenPlanOutline, TheParentIsThePartBeforeTheLastFullStop) {
  const std::pair<const char*, const char*> cases[] = {
      {"A.10.20", "A.10"}, {"A.10", "A"}, {"A", ""}, {".5", ""}, {"1.1.1", "1.1"}, {"", ""}};
  for (const auto& [id, parent] : cases) EXPECT_EQ(ParentActivityId(id), parent) << id;
}

TEST_F(OpenPlanNetworkTest, CalendarsGetTheirWeekAndHolidaysAndUnusualDaysAreWarned) {
  // The pattern runs from Sunday to Saturday, and the day elements 2 to 6 are Monday to Friday.
  // Every working day adds up to 480 minutes: 960 - 480 for a single period, and 240 + 240 for day
  // 2 of Split. Split is still expected to be reported as unusual, so an equal total is not enough
  // to avoid the warning.
  const std::string calendars =
      "<calendar_set name='CORP'>"
      "<calendar name='&lt; Default &gt;' pattern='0111110' period='480-960'>"
      "<holiday holiday='2024-03-12'/><holiday holiday='2024-03-13'/></calendar>"
      "<calendar name='Split' pattern='0111110'>"
      "<day day='2'><period start_min='480' finish_min='720'/><period start_min='780' finish_min='1020'/></day>"
      "<day day='3'><period start_min='480' finish_min='960'/></day><day day='4'><period start_min='480' finish_min='960'/></day>"
      "<day day='5'><period start_min='480' finish_min='960'/></day><day day='6'><period start_min='480' finish_min='960'/></day>"
      "</calendar></calendar_set>";
  // The 480 minutes per day are the 8 hours quoted in the warning. The four activities cover the
  // set's default calendar, a named one, a name found only in the plan, and a name found nowhere.
  const std::string project =
      "<project name='P1' description='D' title='T' calendar_set='CORP' minutes_per_day='480' minutes_per_week='2400'"
      " minutes_per_month='9600' start_date='2024-03-04'>" +
      Activity("A", " calendar='&lt; Default &gt;'") + Activity("B", " calendar='Split'") +
      Activity("C", " calendar='Standard'") + Activity("D", " calendar='Missing'") + "</project>";
  ImportBody(calendars + project, OpenPlanProjectsForm::Unit::Hours);
  const Ref<Dispatch> plan = ActivePlan();
  // The default calendar takes the name of its set, CORP, instead of its own name.
  EXPECT_EQ(GetText(*GetObjectValue(*Task("A"), "Calendar"), "Name"), "CORP");
  EXPECT_EQ(GetText(*GetObjectValue(*Task("B"), "Calendar"), "Name"), "Split");
  EXPECT_EQ(GetText(*GetObjectValue(*Task("C"), "Calendar"), "Name"), "Standard") << "the plan's own calendar";
  const Ref<Dispatch> corp = GetObjectValue(*GetObjectValue(*plan, "Calendars"), "Item", {Variant::Text("CORP")});
  // Sunday and Saturday off in every hour; Monday at work.
  for (int hour = 1; hour <= 24; ++hour) {
    // The plan counts weekdays from Monday as 0, so Saturday is 5 and Sunday is 6, unlike the
    // numbering in the XML. Hours run from 1 to 24.
    EXPECT_EQ(GetLong(*corp, "GetTemplateWorkingTime", {Variant::I4(6), Variant::I4(hour)}), 0) << hour;
    EXPECT_EQ(GetLong(*corp, "GetTemplateWorkingTime", {Variant::I4(5), Variant::I4(hour)}), 0) << hour;
  }
  // The two holidays are adjacent days but stay two separate exceptions.
  EXPECT_EQ(GetLong(*GetObjectValue(*corp, "CalendarExceptions"), "Count"), 2);
  EXPECT_EQ(WarningsStartingWith("CORP contains an unusual"), 0) << Warnings();
  EXPECT_EQ(WarningsStartingWith("CORP - Split contains an unusual hours per working day compared to the standard 8 hours"
                                 " for this project."),
            1)
      << Warnings();
  EXPECT_EQ(WarningsStartingWith("CORP - Missing contains an unusual"), 1) << "a calendar the set lacks";
}

TEST_F(OpenPlanNetworkTest, GeneratedProjectsImportWhole) {
  for (const int activities : {30, 200}) {
    SCOPED_TRACE(activities);
    // Writes the database file directly, so Database is not called. For 30 activities it asks for
    // 30 * 3 / 2 = 45 relationships, for 200 it asks for 300.
    WriteGeneratedOpenPlanProject(database_, activities, activities * 3 / 2, 11);
    // The number is read back from the database, so the check below rests on what was really
    // written and not on what was asked for.
    const long relationships = std::stol(Query("SELECT count(*) FROM relationships"));
    Import();
    ASSERT_EQ(PlanCount(), 1);
    const Ref<Dispatch> plan = ActivePlan();
    EXPECT_EQ(GetLong(*GetObjectValue(*plan, "Tasks"), "Count"), activities);
    long links = 0;
    ForEachMember(*GetObjectValue(*plan, "Tasks"), [&links](Dispatch& task) {
      links += GetLong(*GetObjectValue(*GetObjectValue(task, "Links"), "Preceding"), "Count");
    });
    // A relationship may be refused but not lost silently: the links in the plan and the warnings
    // must together account for all of them.
    EXPECT_EQ(links, relationships - WarningsStartingWith("could not be added")) << Warnings();
    // The same database a second time gives the same plan.
    std::vector<std::string> first;
    // Notes ID, remaining duration and type for each task in plan order, so a change in the order
    // of tasks fails the comparison as well.
    ForEachMember(*GetObjectValue(*plan, "Tasks"), [&first](Dispatch& task) {
      first.push_back(GetText(task, "ID") + " " + std::to_string(GetLong(task, "RemainingDuration")) + " " +
                      std::to_string(GetLong(task, "TaskType")));
    });
    // The first plan is still open here, so the second list is read from ActivePlan and not from
    // the older reference.
    Import();
    std::vector<std::string> second;
    ForEachMember(*GetObjectValue(*ActivePlan(), "Tasks"), [&second](Dispatch& task) {
      second.push_back(GetText(task, "ID") + " " + std::to_string(GetLong(task, "RemainingDuration")) + " " +
                       std::to_string(GetLong(task, "TaskType")));
    });
    EXPECT_EQ(first, second);
    // Without this the next round would start with plans still open and its count of one would
    // fail.
    CloseAllPlans();
  }
}

TEST_F(OpenPlanNetworkTest, TheShippedSampleImportsAsAScheduledPlan) {
  std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Open Plan Sample.sqlite", database_,
                             std::filesystem::copy_options::overwrite_existing);
  Import();
  ASSERT_EQ(PlanCount(), 1);
  const Ref<Dispatch> plan = ActivePlan();
  EXPECT_EQ(GetText(*GetObjectValue(*plan, "Information"), "Title"), "FITOUT - Level 3 office fit-out");
  EXPECT_EQ(GetLong(*GetObjectValue(*plan, "Tasks"), "Count"), 12);
  EXPECT_EQ(GetLong(*Task("1.2"), "TaskType"), 1);
  EXPECT_EQ(std::get<0>(Preceding("1.2.2").front()), "1.2.1");
  // If the import had left the tasks unscheduled, both could share one start. The strict
  // comparison requires 1.4 to begin later than 1.1.1.
  EXPECT_GT(GetValue(*GetObjectValue(*Task("1.4"), "Dates"), "EarlyStart").RealValue(),
            GetValue(*GetObjectValue(*Task("1.1.1"), "Dates"), "EarlyStart").RealValue())
      << "scheduled along its links";
  EXPECT_EQ(GetText(*GetObjectValue(*Task("1.2.3"), "Calendar"), "Name"), "Night Shift");
}

}  // namespace
}  // namespace quel::openplan
