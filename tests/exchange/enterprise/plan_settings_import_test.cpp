// The first steps that fill an enterprise import's plan: the project
// record's settings, the calendars it uses, the code fields of the chosen
// code types and the WBS summaries, through the real bridge over a
// database filled from an XER file; and the rules they rest on, on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/enterprise/export/calendar_structure.h"
#include "exchange/enterprise/import/activity_code_order.h"
#include "exchange/enterprise/import/calendars/calendar_work_times.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/plan_texts.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

using testing::EnterpriseImportTest;

// ---- Work times ---------------------------------------------------------------------

struct WorkTimeCase {
  // Work time texts in hours and minutes, passed to the parser as they stand. A finish of 24:00
  // stands for the end of the day.
  const char* start;
  const char* finish;
  // How many equal periods the day is cut into: 24 gives whole hours, 96 gives quarters of an
  // hour.
  int periodsPerDay;
  // The expected range is half-open: `first` is the first working period and `end` is one past the
  // last, so equal values mean that no period works.
  int first;
  int end;
};

TEST(EnterpriseWorkTimes, GiveThePeriodsOfTheDayTheyMakeWorking) {
  // With 96 periods each lasts 15 minutes, so 08:00 is period 32 and 16:59 closes at 68, the
  // period that would begin at 17:00. The last case lies inside 08:00 to 08:30 without covering a
  // whole quarter: period 33 begins at 08:15 but runs past 08:20, so the range is empty at 33.
  const WorkTimeCase cases[] = {
      {"08:00", "12:00", 24, 8, 12},   // the finish hour itself is not worked
      {"13:00", "16:59", 24, 13, 17},  // 16:59 still ends with hour 16
      {"08:00", "16:59", 96, 32, 68},
      {"08:00", "24:00", 24, 8, 24},
      {"00:00", "24:00", 96, 0, 96},
      {"08:10", "08:20", 96, 33, 33},
  };
  for (const WorkTimeCase& c : cases) {
    const auto start = ParseWorkTimeText(c.start);
    const auto finish = ParseWorkTimeText(c.finish);
    // Both results are checked before they are dereferenced below; a text that does not parse ends
    // the test with its case named.
    ASSERT_TRUE(start && finish) << c.start << "-" << c.finish;
    const DayPeriods periods = WorkTimePeriods(*start, *finish, c.periodsPerDay);
    EXPECT_EQ(periods.first, c.first) << c.start << "-" << c.finish;
    EXPECT_EQ(periods.end, c.end) << c.start << "-" << c.finish;
  }
}

TEST(EnterpriseWorkTimes, RefuseTimesOutsideTheDay) {
  // The upper bound is exactly 24:00, which the cases above accept, so 24:30 is already outside.
  // Minutes are bounded too, as 23:99999 shows, and an empty text is refused rather than read as
  // midnight.
  for (const char* text : {"", "-1:00", "23:99999", "24:30", "25:00", "x"})
    EXPECT_FALSE(ParseWorkTimeText(text)) << text;
  // An hour without minutes is enough.
  EXPECT_TRUE(ParseWorkTimeText("7"));
}

// ---- Code values in display order ----------------------------------------------------

std::vector<std::string> FullCodes(const std::vector<ActivityCodeRow>& rows) {
  // Only the full codes are kept, in the order the flattening returns them, so an expectation
  // shows both the order and the joined path of each value.
  std::vector<std::string> codes;
  for (const FlattenedCode& code : FlattenActivityCodes(rows)) codes.push_back(code.fullCode);
  return codes;
}

TEST(EnterpriseActivityCodes, ComeParentsFirstAndSiblingsBySequence) {
  // Each row holds the object ID, sequence number, parent's object ID, code and description. B has
  // sequence 1 and comes before A with 2; below B, Y has 3 and comes before X with 5, although X
  // stands first in the rows.
  EXPECT_EQ(FullCodes({{"1", "2", "", "A", "a"}, {"2", "1", "", "B", "b"}, {"3", "5", "2", "X", "x"}, {"4", "3", "2", "Y", "y"}}),
            (std::vector<std::string>{"B", "B.Y", "B.X", "A"}));
  // Equal numbers keep document order; a child before its parent is a top value.
  EXPECT_EQ(FullCodes({{"1", "1", "", "P", ""}, {"2", "1", "", "Q", ""}, {"3", "0", "9", "C", ""}, {"9", "3", "", "R", ""}}),
            (std::vector<std::string>{"C", "P", "Q", "R"}));
  // Three levels among one-level values: shorter paths come before their children.
  EXPECT_EQ(FullCodes({{"1", "1", "", "A", ""}, {"2", "1", "1", "B", ""}, {"3", "1", "2", "C", ""}, {"4", "0", "", "Z", ""}}),
            (std::vector<std::string>{"Z", "A", "A.B", "A.B.C"}));
  // A value naming itself as parent, and two naming each other, end in a finite order.
  EXPECT_EQ(FullCodes({{"5", "1", "5", "S", ""}, {"6", "2", "7", "T", ""}, {"7", "3", "6", "U", ""}}),
            (std::vector<std::string>{"S", "T", "T.U"}));
  // No rows give an empty list, not an error.
  EXPECT_TRUE(FlattenActivityCodes({}).empty());
}

// Checks the flattening against a plain reference: each value gets the list of sequence numbers
// from its top value down to itself, and a stable sort of those lists must give the same order.
TEST(EnterpriseActivityCodes, AgreeWithAStableSortOnRandomTrees) {
  // The fixed seed makes each run build the same trees, so a failing round can be repeated.
  std::mt19937 random(221);
  for (int round = 0; round < 50; ++round) {
    std::vector<ActivityCodeRow> rows;
    std::vector<std::vector<int>> paths;
    const int count = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      // A parent is drawn only from earlier rows, so its path is already known, it stands before
      // its children and no cycle can arise. The first row, and about a third of the others, are
      // top values.
      const int parent = i > 0 && random() % 3 != 0 ? static_cast<int>(random() % static_cast<unsigned>(i)) : -1;
      // The range of -10 to 10 is small enough for equal numbers to turn up among siblings, and
      // its negative numbers test how a child sorts against its own parent.
      const int sequence = static_cast<int>(random() % 21) - 10;
      // A child's path is a copy of its parent's with its own number added: sequence 5 below a
      // parent with path 2, 7 gives 2, 7, 5.
      std::vector<int> path = parent >= 0 ? paths[static_cast<std::size_t>(parent)] : std::vector<int>{};
      path.push_back(sequence);
      paths.push_back(path);
      rows.push_back({std::to_string(i), std::to_string(sequence), parent >= 0 ? std::to_string(parent) : "",
                      "c" + std::to_string(i), ""});
    }
    std::vector<int> expected(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) expected[static_cast<std::size_t>(i)] = i;
    // Keys are the path's numbers with 0 for levels a path lacks.
    std::size_t depth = 0;
    for (std::vector<int>& path : paths) depth = std::max(depth, path.size());
    // The padding decides where a child with a negative number goes. A parent with path 4 becomes
    // 4, 0 and its child 4, -3 sorts before it; without padding the shorter path would come first.
    // It has to wait until all paths are built, since children copy them and the greatest depth is
    // needed.
    for (std::vector<int>& path : paths) path.resize(depth, 0);
    // Row indexes are sorted, not the paths, so that they can be compared with object IDs. The
    // sort must be stable because rows with equal padded paths are expected to keep their document
    // order.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
      return paths[static_cast<std::size_t>(a)] < paths[static_cast<std::size_t>(b)];
    });
    const std::vector<FlattenedCode> flattened = FlattenActivityCodes(rows);
    // The sizes must agree before the loop indexes both lists with one counter.
    ASSERT_EQ(flattened.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(flattened[i].objectId, std::to_string(expected[i])) << "round " << round << " position " << i;
  }
}

// ---- The stored calendar data as the bridge exports it -------------------------------

TEST(EnterpriseCalendarExport, ReadsTheWeekFromSundayAndTheExceptionDays) {
  // Days are numbered 1 to 7 from Sunday, so the entry for day 2, the only one with work times, is
  // Monday. Exception dates are day counts from 30 December 1899: 39448 is 1 January 2008. The
  // first exception has no work times and the second has one.
  const CalendarStructure calendar = ReadCalendarStructure(
      "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|00:00)())))"
      "(0||3()())(0||4()())(0||5()())(0||6()())(0||7()())))(0||Exceptions()((0||0(d|39448)())"
      "(0||1(d|39449)((0||0(s|09:00|f|11:00)()))))))");
  ASSERT_TRUE(calendar.hasWeek);
  EXPECT_TRUE(calendar.week[0].empty()) << "Sunday";
  // The size is asserted first because the checks below index into the list.
  ASSERT_EQ(calendar.week[1].size(), 2u);
  EXPECT_EQ(calendar.week[1][0].start, "08:00");
  // The data gives this finish as 00:00. It is read as the end of the day, 24:00, since a shift
  // from 13:00 to 00:00 would otherwise end before it starts.
  EXPECT_EQ(calendar.week[1][1].finish, "24:00");
  ASSERT_EQ(calendar.exceptions.size(), 2u);
  EXPECT_EQ(calendar.exceptions[0].date, "2008-01-01T00:00:00");
  EXPECT_TRUE(calendar.exceptions[0].workTimes.empty());
  ASSERT_EQ(calendar.exceptions[1].workTimes.size(), 1u);
  EXPECT_EQ(calendar.exceptions[1].workTimes[0].start, "09:00");
  // Text without the calendar structure yields a result without a week instead of failing, so
  // callers have to look at hasWeek.
  EXPECT_FALSE(ReadCalendarStructure("not calendar data").hasWeek);
}

// ---- Whole imports ---------------------------------------------------------------------

class EnterprisePlanImportTest : public EnterpriseImportTest {
 protected:
  // An installation of the newer interface: its project records carry every
  // field, and its calendars their day's hours.
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    // A test that needs another version sets it again before it imports, as the one for the older
    // importer does.
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
  }
  std::string XerFixture() const override { return "tests/data/xer/wbs_and_options.xer"; }

  // Imports the projects through the whole driver; the plan, or null.
  CBrenmoDoc* ImportProjects(const std::string& ids, ImporterVersion version = ImporterVersion::V6) {
    // The answers are scripted before the import starts, the login first and then the project IDs,
    // because the importer runs its prompts inside Import. Several IDs are separated by commas.
    // Import returns 1 on success; for other results the two members below keep their earlier
    // values.
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, ids);
    CVantryJImport importer(version, ImportSetup());
    if (importer.Import() != 1) return nullptr;
    // The indexes are copied out because the importer ends with this method, while the plan it
    // returns is read by the tests afterwards.
    defaultCalendar_ = importer.DefaultCalendarIndex();
    costResources_ = importer.CostResourceIndexes();
    return importer.NewPlan();
  }
  // The first task with exactly this ID, case included, or null; the tests assert on the result
  // before they read through it.
  const CTask* Task(CBrenmoDoc& plan, const std::string& id) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->ID == id) return plan.GetTask(t);
    return nullptr;
  }
  // An empty text means the task exists at the top level, while an unknown ID gives "(missing)",
  // so a lost task cannot pass for one without a parent.
  std::string ParentId(CBrenmoDoc& plan, const std::string& id) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->ID == id) {
        const int parent = plan.GetSummaryHierarchy().GetParentTaskIndex(t);
        return parent < 0 ? std::string() : plan.GetTask(parent)->ID;
      }
    return "(missing)";
  }

  // Starts at -2, which is no calendar's index, so a value never filled in cannot be taken for
  // one.
  int defaultCalendar_ = -2;
  // Indexed by the importer's slot constants and filled by a successful import; -1 marks a slot
  // for which the import made no resource.
  std::array<int, 4> costResources_{};
  // The calendars are those the XER import of the file gives, but for the accepted differences.
  void ExpectTheCalendarsOfTheXerImport();
};

TEST_F(EnterprisePlanImportTest, OneProjectGivesItsTitlesCalendarAndNestedWbsSummaries) {
  CBrenmoDoc* plan = ImportProjects("201");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->PlanInfo().Title, "Project One");
  EXPECT_TRUE(plan->Settings().options.MinimiseHammocks);
  EXPECT_EQ(plan->PlanInfo().DCFStartDate, plan->PlanInfo().StartDate);

  // The project's calendar, fetched because the project names it.
  const int office = plan->GetCalendars().FindCalendar("Office");
  // FindCalendar gives a negative index for an unknown name, so this is asserted before the index
  // is used.
  ASSERT_GE(office, 0);
  EXPECT_EQ(defaultCalendar_, office);
  const CalendarRecord& record = *plan->GetCalendars().GetCalendar(office);
  // Weekdays of a calendar record count from Monday as 0 to Sunday as 6, unlike the stored
  // calendar structure, whose week begins with Sunday at 0.
  EXPECT_TRUE(record.IsNonWorkingWeekday(6)) << "Sunday";
  EXPECT_FALSE(record.IsNonWorkingWeekday(0)) << "Monday";

  // The project task and its WBS elements, nested, in pre-order.
  const CTask* project = Task(*plan, "PROJ");
  ASSERT_NE(project, nullptr);
  // The project task keeps the project's object ID in its comment, while its own ID is the
  // project's short name.
  EXPECT_EQ(project->Comment, "201");
  EXPECT_EQ(project->Description, "Project One");
  EXPECT_EQ(ParentId(*plan, "PROJ"), "");
  EXPECT_EQ(ParentId(*plan, "PROJ.des"), "PROJ");
  EXPECT_EQ(ParentId(*plan, "PROJ.des.arch"), "PROJ.des");
  // Two WBS elements share the short name "design". Their IDs carry the whole path, which keeps
  // the one below "des" apart from the one below "build".
  EXPECT_EQ(ParentId(*plan, "PROJ.des.design"), "PROJ.des");
  EXPECT_EQ(ParentId(*plan, "PROJ.build.design"), "PROJ.build");
  const CTask* design = Task(*plan, "PROJ.des");
  ASSERT_NE(design, nullptr);
  // The sequence number is stored as text padded with zeros to 13 digits, so that 42 becomes
  // 0000000000042 and comparing the texts gives the order of the numbers. An element without a
  // number gets all zeros.
  EXPECT_EQ(design->OBS, "0000000000042");
  EXPECT_EQ(design->Description, "Design");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*design, "Varendel Project ID"), "PROJ");
  const CTask* build = Task(*plan, "PROJ.build");
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->OBS, "0000000000000") << "no sequence number";

  // One code value per project in the project field; only Expenses by default.
  int field = -1;
  ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(field, "Varendel Project ID"));
  EXPECT_EQ(plan->GetTaskFields().GetField(field).GetCodeValueCount(), 1);
  EXPECT_EQ(plan->GetTaskFields().GetField(field).GetCodeValue(0), "PROJ");
  EXPECT_GE(costResources_[CVantryJImport::kExpensesSlot], 0);
  EXPECT_EQ(costResources_[CVantryJImport::kLaborSlot], -1);
  EXPECT_EQ(plan->GetResource(costResources_[CVantryJImport::kExpensesSlot])->ID, "Expenses");
}

TEST_F(EnterprisePlanImportTest, TheOlderImporterUpperCasesWbsIds) {
  // Replaces the 7.0.1 of the set-up. The installation and the profile entry are given the same
  // version, and the older importer is chosen to go with it.
  SetInterfaceVersion(root_.path() / "vantry", "5.0");
  profile_->WriteProfileString("Varendel", "JavaAPIVersionNumber", "5.0");
  CBrenmoDoc* plan = ImportProjects("201", ImporterVersion::V4);
  ASSERT_NE(plan, nullptr);
  EXPECT_NE(Task(*plan, "PROJ.DES.ARCH"), nullptr);
  // The lookup is case-sensitive, so this shows that the upper-case ID replaces the mixed-case one
  // and does not stand beside it.
  EXPECT_EQ(Task(*plan, "PROJ.des.arch"), nullptr);
}

TEST_F(EnterprisePlanImportTest, TwoProjectsAreTitledMultipleProjectsAndTakeTheirOptions) {
  CBrenmoDoc* plan = ImportProjects("202,201");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->PlanInfo().Title, "Multiple Projects");
  EXPECT_EQ(plan->PlanInfo().SubTitle2, "Multiple Projects");
  int field = -1;
  ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(field, "Varendel Project ID"));
  // One code value for each imported project, where an import of one project gives a single value.
  EXPECT_EQ(plan->GetTaskFields().GetField(field).GetCodeValueCount(), 2);
  EXPECT_NE(Task(*plan, "SIDE"), nullptr);
  EXPECT_NE(Task(*plan, "PROJ"), nullptr);
}

TEST_F(EnterprisePlanImportTest, AnHourlyImportLaysTheWorkTimesIntoTheWeek) {
  // This planning unit makes the import hourly, with 24 periods a day, so the calendar's work
  // times become visible as periods of the week.
  profile_->WriteProfileInt("Varendel", "LastPlanningUnit", 1);
  CBrenmoDoc* plan = ImportProjects("201");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetSubUnitsPerDay(), 24);
  EXPECT_EQ(plan->GetDates().Settings().m_eDateTimeFormat, edtf24h);
  const int office = plan->GetCalendars().FindCalendar("Office");
  ASSERT_GE(office, 0);
  const CalendarRecord& record = *plan->GetCalendars().GetCalendar(office);
  // 08:00 to 16:00 on Monday: hours 8 to 15.
  EXPECT_TRUE(record.IsWorkWeekPeriodNonWorking(0, 7));
  EXPECT_FALSE(record.IsWorkWeekPeriodNonWorking(0, 8));
  EXPECT_FALSE(record.IsWorkWeekPeriodNonWorking(0, 15));
  // The finish hour is not worked: period 16 covers 16:00 to 17:00, after the calendar's last
  // working hour.
  EXPECT_TRUE(record.IsWorkWeekPeriodNonWorking(0, 16));
  EXPECT_TRUE(record.IsWorkWeekPeriodNonWorking(6, 10)) << "Sunday";
}

TEST_F(EnterprisePlanImportTest, TheProjectsSchedulingOptionsSetTheLinkOptions) {
  // Project 202: progress override, lags on the predecessor's calendar,
  // start-to-start lags not from the early start.
  CBrenmoDoc* plan = ImportProjects("202");
  ASSERT_NE(plan, nullptr);
  const PlanScheduleOptions& options = plan->Settings().options;
  EXPECT_FALSE(options.RetainedLogic);
  // The project has one setting for the lag calendar, and it must reach all four link types.
  for (int code : {options.FSLinkCalType, options.SSLinkCalType, options.SFLinkCalType, options.FFLinkCalType})
    EXPECT_EQ(code, kLagCalendarPredecessor);
  EXPECT_TRUE(options.UseActualStartForSS);
  EXPECT_EQ(options.VeryCriticalFloat, options.CriticalFloat);
  // The import leaves its messages in the plan's own texts, so they can be read after the importer
  // is gone.
  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  EXPECT_NE(warnings.find("Info: Scheduling Options - Link Lag Calendar set to PREDECESSOR"), std::string::npos);
  EXPECT_NE(warnings.find("Info: Scheduling Options - Use Actual Start for Start-Start links set to True"),
            std::string::npos);
  // This message must be missing because the project uses progress override, which leaves retained
  // logic off.
  EXPECT_EQ(warnings.find("Retained Logic Switched On"), std::string::npos);
}

TEST_F(EnterprisePlanImportTest, ADeepStructureNestsEveryLevel) {
  // Deeper than any limit of the answer's parser or the stack would allow.
  constexpr int kDepth = 10000;
  // All rows go in as one transaction, which spares the database a commit for each of the 10000
  // inserts.
  std::string sql = "BEGIN;";
  // Each element names the one before it as its parent: level 0 has ID 5000 and no parent, level 1
  // has 5001 and parent 5000, and so on down to 14999. The result is a single chain without
  // siblings.
  for (int level = 0; level < kDepth; ++level)
    sql += "INSERT INTO PROJWBS (wbs_id, proj_id, parent_wbs_id, proj_node_flag, seq_num, wbs_short_name, wbs_name) "
           "VALUES ('" + std::to_string(5000 + level) + "', '202', '" +
           (level == 0 ? std::string() : std::to_string(4999 + level)) + "', 'N', '1', 'w', 'Level');";
  sql += "COMMIT;";
  OpenTargetDatabase(database_.string())->ExecuteScript(sql);
  CBrenmoDoc* plan = ImportProjects("202");
  ASSERT_NE(plan, nullptr);
  // A summary comes before the tasks below it.
  std::vector<int> depth(static_cast<std::size_t>(plan->GetTaskCount()), 0);
  int deepest = 0;
  for (int t = 0; t < plan->GetTaskCount(); ++t) {
    const int parent = plan->GetSummaryHierarchy().GetParentTaskIndex(t);
    // Parents standing before their children is what lets one forward pass compute the depths: the
    // parent's depth is already final when the child reads it. A top-level task has a negative
    // parent index and keeps depth 0.
    ASSERT_LT(parent, t);
    if (parent >= 0) depth[static_cast<std::size_t>(t)] = depth[static_cast<std::size_t>(parent)] + 1;
    deepest = std::max(deepest, depth[static_cast<std::size_t>(t)]);
  }
  // The project task has depth 0 and the element of level 0 has depth 1, so the element of level
  // 9999 has depth 10000.
  EXPECT_EQ(deepest, kDepth) << "the project task, then every level below it";
}

// ---- Against the XER import of the file that filled the database -----------------

// The calendars of the enterprise import must be the XER import's calendars
// of the same name: weekday flags, work week, day's hours and exceptions.
// Accepted differences, with their causes:
const char* const kAcceptedCalendarDifferences[] = {
    "the enterprise import brings only the calendars the projects and activities name (fetched on demand); "
    "the XER import brings every calendar of the chosen projects and the global ones",
    "a non-working weekday's row bytes past the day's periods: 0xFF in the enterprise import (all 180 "
    "bytes marked), 0 in the XER import; only the day's periods are compared",
};

// Imports the same project by both routes, hourly so that single periods can be compared, then
// pairs the calendars by name. The first plan is still read after the second import, so both have
// to stay alive to the end.
void EnterprisePlanImportTest::ExpectTheCalendarsOfTheXerImport() {
  profile_->WriteProfileInt("Varendel", "LastPlanningUnit", 1);
  CBrenmoDoc* enterprise = ImportProjects("201");
  ASSERT_NE(enterprise, nullptr);
  prompt_->ScriptChoice({kChoicePromptOk, {1, 1}, {}, {}});
  CBrenmoDoc* xerPlan = ImportFixtureAsXer();
  ASSERT_NE(xerPlan, nullptr);
  CBrenmoDoc& xer = *xerPlan;
  // Asserted because the period loop below uses one plan's count to read the calendars of both.
  ASSERT_EQ(xer.GetSubUnitsPerDay(), enterprise->GetSubUnitsPerDay()) << kAcceptedCalendarDifferences[0];
  const PlanCalendars& ours = enterprise->GetCalendars();
  int compared = 0;
  for (int c = 0; c < ours.GetCalendarCount(); ++c) {
    const CalendarRecord& mine = *ours.GetCalendar(c);
    const int other = xer.GetCalendars().FindCalendar(mine.Name);
    if (other < 0) continue;  // a calendar of the new plan's own
    const CalendarRecord& theirs = *xer.GetCalendars().GetCalendar(other);
    // Weekday flags and work week are compared separately, since a weekday can be marked as
    // non-working while its row of periods holds marks of its own.
    EXPECT_EQ(mine.NonWorkingDays, theirs.NonWorkingDays) << mine.Name;
    for (int day = 0; day < 7; ++day)
      for (int period = 0; period < enterprise->GetSubUnitsPerDay(); ++period)
        EXPECT_EQ(mine.IsWorkWeekPeriodNonWorking(day, period), theirs.IsWorkWeekPeriodNonWorking(day, period))
            << mine.Name << " weekday " << day << " period " << period << "; " << kAcceptedCalendarDifferences[1];
    EXPECT_DOUBLE_EQ(mine.HoursPerDay, theirs.HoursPerDay) << mine.Name;
    EXPECT_DOUBLE_EQ(mine.DaysPerWeek, theirs.DaysPerWeek) << mine.Name;
    EXPECT_EQ(mine.GetExceptionCount(), theirs.GetExceptionCount()) << mine.Name;
    ++compared;
  }
  // Calendars without a namesake are skipped, so without this check the test would pass even if no
  // names matched at all.
  EXPECT_GE(compared, 1);
}

// The comparison lives in a fixture method so that this test and the PostgreSQL one below run
// exactly the same steps and differ only in the database.
TEST_F(EnterprisePlanImportTest, CalendarsMatchTheXerImportOfTheSameFile) { ExpectTheCalendarsOfTheXerImport(); }

// The same import, the database on the throwaway PostgreSQL cluster.
using EnterprisePlanImportPostgresTest = testing::OnTheCluster<EnterprisePlanImportTest>;

TEST_F(EnterprisePlanImportPostgresTest, CalendarsMatchTheXerImportOfTheSameFile) { ExpectTheCalendarsOfTheXerImport(); }

// Uses the newer interface like the plan import fixture, but fills the database from the file with
// code types and user fields.
class EnterpriseCodeImportTest : public EnterpriseImportTest {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
  }
  std::string XerFixture() const override { return "tests/data/xer/resources_and_codes.xer"; }
};

TEST_F(EnterpriseCodeImportTest, AChosenCodeTypeBecomesACodeFieldInDisplayOrder) {
  // The entry holds the type's name, its object ID and whether it is chosen. It must be in the
  // profile before the import runs; the type "Area" gets no entry and so must not become a field.
  profile_->WriteProfileString(GlobalFieldsSectionOf("PMDB"), "ActivityCodeType1",
                               FormatCodeTypeEntry({"Phase", "1", true}));
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "101");
  CBrenmoDoc* plan = nullptr;
  {
    // The importer lives only in this block; the plan is read after its end, so the plan must not
    // depend on it.
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    ASSERT_EQ(importer.Import(), 1);
    plan = importer.NewPlan();
    // The importer's own map goes from an activity's object ID to the full code, with the parent's
    // code in front, not just the value's short name.
    EXPECT_EQ(importer.ActivityCodeValues().at("102"), "B.X");
  }
  int field = -1;
  ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(field, "Phase"));
  const CTaskField& phase = plan->GetTaskFields().GetField(field);
  std::vector<std::string> codes;
  for (int i = 0; i < phase.GetCodeValueCount(); ++i) codes.push_back(phase.GetCodeValue(i));
  // The children of B come as X, Z, Y, an order that neither forward nor backward sorting by name
  // would give. The parent stands directly before them, and A comes last although its name sorts
  // first.
  EXPECT_EQ(codes, (std::vector<std::string>{"B", "B.X", "B.Z", "B.Y", "A"}));
  EXPECT_EQ(phase.GetCodeDescription(1), "Beta X");
  int area = -1;
  EXPECT_FALSE(plan->GetTaskFields().FindUserFieldByName(area, "Area")) << "not chosen";

  // The activities' values of the chosen type, from one query for the project;
  // a value of another type's tree is passed over.
  std::map<std::string, std::string> phaseOf;
  for (int t = 0; t < plan->GetTaskCount(); ++t)
    phaseOf[plan->GetTask(t)->ID] = plan->GetTaskUserFieldTextByName(*plan->GetTask(t), "Phase");
  EXPECT_EQ(phaseOf["A1"], "B.X");
  EXPECT_EQ(phaseOf["A2"], "A");
  EXPECT_EQ(phaseOf["A3"], "");
}

TEST_F(EnterpriseCodeImportTest, ChosenUserFieldsBringTheirValuesInOneQuery) {
  const std::string global = GlobalFieldsSectionOf("PMDB");
  // The second value, which the older importer's test fills with the installation's name for the
  // field, is left empty here; the entry still carries the type's ID, 1, and the values must
  // arrive all the same.
  profile_->WriteProfileString(global, "ActivityField1",
                               FormatFieldEntry({"FT_TEXT", "", "Risk Owner", "Risk Owner", "1", true}));
  profile_->WriteProfileString(global, "ActivityField2",
                               FormatFieldEntry({"FT_START_DATE", "", "Review Start", "Review Start", "2", true}));
  profile_->WriteProfileString(global, "ActivityField6", FormatFieldEntry({"FT_INT", "", "Count", "Count", "6", true}));
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "101");
  CBrenmoDoc* plan = nullptr;
  {
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    ASSERT_EQ(importer.Import(), 1);
    plan = importer.NewPlan();
  }
  std::map<std::string, const CTask*> tasks;
  for (int t = 0; t < plan->GetTaskCount(); ++t) tasks[plan->GetTask(t)->ID] = plan->GetTask(t);
  // Checked before the map is indexed below: for a missing ID, operator[] would insert a null
  // pointer that is then dereferenced.
  ASSERT_TRUE(tasks.count("A1") && tasks.count("A2") && tasks.count("A3"));
  // The file gives A1 two values of this field, so either of them is accepted.
  const std::string owner = plan->GetTaskUserFieldTextByName(*tasks["A1"], "Risk Owner");
  EXPECT_TRUE(owner == "Alice" || owner == "Bob") << owner;
  EXPECT_FALSE(plan->GetTaskUserFieldTextByName(*tasks["A1"], "Review Start").empty());
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*tasks["A3"], "Review Start"), "") << "no date";
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*tasks["A3"], "Count"), "7");
  int weight = -1;
  EXPECT_FALSE(plan->GetTaskFields().FindUserFieldByName(weight, "Weight")) << "not chosen";
}

// The condition is built as text from IDs that come as strings. Its terms are joined with OR and
// it ends in a blank, which the expected texts include.
TEST(EnterpriseUserFields, AskForTheWantedTypesByWholeNumberIds) {
  EXPECT_EQ(BuildUdfTypeCondition({"101", "102"}), "UDFTypeObjectId = 101 OR UDFTypeObjectId = 102 ");
  // An entry that is not wholly a number is left out, and the remaining IDs still form a complete
  // condition without a dangling OR.
  EXPECT_EQ(BuildUdfTypeCondition({"101", "1 OR 1 = 1"}), "UDFTypeObjectId = 101 ");
  EXPECT_EQ(BuildUdfTypeCondition({}), "");
  // Both groups stand in brackets because AND binds more tightly than OR: without them, project
  // 4521 would match with every field type, and type 102 in every project.
  EXPECT_EQ(BuildUdfValuesWhereClause({4521, 4522}, BuildUdfTypeCondition({"101", "102"})),
            "(ProjectObjectId = 4521 OR ProjectObjectId = 4522 ) AND (UDFTypeObjectId = 101 OR UDFTypeObjectId = 102 )");
}

TEST(EnterpriseCodeAssignments, AskForTheChosenCodeTypesByWholeNumberIds) {
  // Only the keys, the type IDs, enter the clause; the names are there for the plan's fields. The
  // terms follow the same pattern as those for user fields.
  EXPECT_EQ(BuildCodeAssignmentWhereClause({{"12", "Phase"}, {"15", "Area"}}),
            "ActivityCodeTypeObjectId = 12 OR ActivityCodeTypeObjectId = 15 ");
  EXPECT_EQ(BuildCodeAssignmentWhereClause({{"12", "Phase"}, {"1 OR 1 = 1", "Injected"}}),
            "ActivityCodeTypeObjectId = 12 ");
  // Without chosen types the clause is empty, and an empty clause names no type at all, so a
  // caller has to tell this case apart.
  EXPECT_EQ(BuildCodeAssignmentWhereClause({}), "");
}

}  // namespace
}  // namespace quel::enterprise
