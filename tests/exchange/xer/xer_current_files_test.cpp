// Files as current planners write them, through the whole import and the
// time analysis after it: later versions, several projects, repeated
// WBS nodes without work, indicator fields, milestones in hour plans and
// broken tables.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_project_choice.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_file.h"
#include "tests/exchange/xer/xer_test_import.h"

namespace quel {
namespace {

// How a file is imported: the project list entry (sorted by name), all
// projects, organised by WBS, and the planning unit.
struct CurrentFileChoice {
  int project = 0;
  bool allProjects = false;
  bool byWbs = false;
  int unit = kXerPlanDays;
  // Stored mapping choices (profile keys of the mapping dialog).
  std::vector<std::pair<const char*, int>> mappings;
};

class XerCurrentFileImport {
 public:
  XerCurrentFileImport(const std::string& content, const CurrentFileChoice& how = {})
      : prompt_(std::make_shared<XerScriptedPrompt>()) {
    const std::filesystem::path file = test_.WriteFile("current.xer", content);
    test_.Context().SetPrompt(prompt_);
    prompt_->ScriptChoice({how.project, how.unit}, {how.allProjects, how.byWbs}, {"", "8"});
    for (const auto& [key, value] : how.mappings) test_.GetProfile().WriteProfileInt(kXerUdfSection, key, value);
    XerTestImport done = RunXerTestImport(test_, file);
    result_ = done.result;
    warnings_ = std::move(done.warnings);
  }

  int Result() const { return result_; }
  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  const CTask& Task(const std::string& id) {
    int index = -1;
    if (!Plan().FindTaskIndexById(id, index)) throw std::runtime_error("no task " + id);
    return *Plan().GetTask(index);
  }
  bool HasTask(const std::string& id) {
    int index = -1;
    return Plan().FindTaskIndexById(id, index);
  }
  int Count(const std::string& text) const {
    return static_cast<int>(std::count(warnings_.begin(), warnings_.end(), text));
  }
  bool HasWarningWith(const std::string& part) const {
    return std::any_of(warnings_.begin(), warnings_.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
  }
  std::string Warnings() const {
    std::string all;
    for (const std::string& w : warnings_) all += w + "\n";
    return all;
  }
  XerScriptedPrompt& Prompt() { return *prompt_; }
  // Every task's ID, remaining duration and scheduled dates, and every
  // link, after the time analysis.
  std::vector<std::string> Schedule() {
    std::vector<std::string> rows = LinkTableRows(Plan());
    for (int i = 0; i < Plan().GetTaskCount(); ++i) {
      const CTask& task = *Plan().GetTask(i);
      rows.push_back(Format("%s %d %d %d", task.ID, task.RemainingDuration, task.EarlyStart, task.EarlyFinish));
    }
    return rows;
  }

 private:
  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  int result_ = 0;
  std::vector<std::string> warnings_;
};

XerTestTable CurrentProjects(std::vector<std::vector<std::string>> rows) {
  return {"PROJECT", {"proj_id", "proj_short_name", "export_flag", "plan_start_date", "last_recalc_date", "clndr_id"},
          std::move(rows)};
}

// The user-field types of activities and their values, by their rows.
XerTestTable CurrentUserFieldTypes(std::vector<std::vector<std::string>> rows) {
  return {"UDFTYPE", {"udf_type_id", "table_name", "udf_type_name", "udf_type_label", "logical_data_type"},
          std::move(rows)};
}
XerTestTable CurrentUserFieldValues(std::vector<std::vector<std::string>> rows) {
  return {"UDFVALUE", {"udf_type_id", "fk_id", "proj_id", "udf_date", "udf_number", "udf_text", "udf_code_id"},
          std::move(rows)};
}

const std::vector<std::string> kCurrentTaskColumns{"task_id", "proj_id", "wbs_id", "clndr_id", "task_type",
                                                   "task_code", "task_name", "remain_drtn_hr_cnt",
                                                   "target_drtn_hr_cnt"};

// One project of three activities in a chain; with `later`, the columns and
// tables a later version adds (a column in the middle of TASK, one at the
// end of TASKPRED, two tables the reader does not know).
std::string ChainFileText(const std::string& version, bool later) {
  XerTestTable tasks{"TASK", kCurrentTaskColumns, {}};
  for (int a = 1; a <= 3; ++a)
    tasks.rows.push_back({std::to_string(a), "1", "", "1", "TT_Task", "A" + std::to_string(a), "Work",
                          std::to_string(8 * a), std::to_string(8 * a)});
  XerTestTable links{"TASKPRED",
                     {"task_pred_id", "task_id", "pred_task_id", "proj_id", "pred_proj_id", "pred_type", "lag_hr_cnt"},
                     {{"1", "2", "1", "1", "1", "PR_FS", "8"}, {"2", "3", "2", "1", "1", "PR_SS", "-8"}}};
  std::vector<XerTestTable> tables{CurrentProjects({{"1", "PLAN", "Y", "2021-03-01 08:00", "2021-03-01 08:00", "1"}}),
                                   XerTestCalendarTable()};
  if (later) {
    tables.push_back({"PROJPCAT", {"proj_pcat_id", "proj_id"}, {{"1", "1"}}});
    tasks.columns.insert(tasks.columns.begin() + 4, "float_path");
    for (auto& row : tasks.rows) row.insert(row.begin() + 4, "3");
    links.columns.push_back("float_path");
    for (auto& row : links.rows) row.push_back("7");
  }
  tables.push_back(tasks);
  tables.push_back(links);
  if (later) tables.push_back({"RISKTYPE", {"risk_type_id", "risk_type"}, {{"1", "Threat"}}});
  return XerTestFileText(version, tables);
}

TEST(XerCurrentVersions, LaterVersionsReadTheTablesOfVersionSevenAndSaySoOnce) {
  XerCurrentFileImport seven(ChainFileText("7.0", false));
  ASSERT_EQ(seven.Result(), 1) << seven.Warnings();
  const std::vector<std::string> expected = seven.Schedule();
  EXPECT_FALSE(seven.HasWarningWith("it was read with the tables of version 7"));
  for (const std::string version : {"8.2", "20.12", "15.2.0.3"}) {
    SCOPED_TRACE(version);
    XerCurrentFileImport later(ChainFileText(version, true));
    ASSERT_EQ(later.Result(), 1) << later.Warnings();
    EXPECT_EQ(later.Schedule(), expected);
    EXPECT_EQ(later.Count(Format(LoadResString(kStrReadAsVersionSeven), version)), 1) << later.Warnings();
    EXPECT_FALSE(later.HasWarningWith("more values than field names")) << later.Warnings();
  }
  // A version the readers know is read as it is, without the line.
  XerCurrentFileImport four(ChainFileText("4.1", true));
  ASSERT_EQ(four.Result(), 1);
  EXPECT_EQ(four.Schedule(), expected);
  EXPECT_FALSE(four.HasWarningWith("it was read with the tables of version 7"));
}

// Two projects chosen together: the plan is built from the marked one (or
// the first that holds activities); a project without activities never
// moves the data date, and differing data dates are told.
struct DataDateCase {
  const char* name;
  int marked;  // list entry: 0 ALPHA, 1 BETA, 2 GAMMA
  std::string betaActivities;
  std::string expectedDataDate;
  std::string expectedProject;
};

class XerSeveralProjects : public ::testing::TestWithParam<DataDateCase> {};

TEST_P(XerSeveralProjects, TheDataDateIsTheOneOfTheProjectThePlanIsBuiltFrom) {
  const DataDateCase& c = GetParam();
  XerTestTable tasks{"TASK", kCurrentTaskColumns, {}};
  for (int a = 1; a <= 3; ++a)
    tasks.rows.push_back({std::to_string(a), "1", "", "1", "TT_Task", "A" + std::to_string(a), "Work", "16", "16"});
  if (!c.betaActivities.empty())
    tasks.rows.push_back({"9", "2", "", "1", "TT_Task", c.betaActivities, "Other work", "8", "8"});
  const std::string content = XerTestFileText(
      "8.2", {CurrentProjects({{"1", "ALPHA", "Y", "2021-02-01 08:00", "2021-03-01 08:00", "1"},
                               {"2", "BETA", "Y", "2024-01-01 08:00", "", "1"},
                               {"3", "GAMMA", "N", "2030-01-01 08:00", "", "1"}}),
              XerTestCalendarTable(), tasks});
  XerCurrentFileImport xer(content, {c.marked, true, false, kXerPlanDays, {}});
  ASSERT_EQ(xer.Result(), 1) << xer.Warnings();
  CBrenmoDoc& plan = xer.Plan();
  const int dataDate = DateTimeToPlanTime(plan, *ParseXerDateText(c.expectedDataDate), 1);
  EXPECT_EQ(plan.PlanInfo().TimeNow, dataDate);
  EXPECT_EQ(xer.Count(Format(LoadResString(kStrDataDatesDiffer), c.expectedProject)), 1) << xer.Warnings();
  // ALPHA's activities start at the data date the plan took.
  for (const char* id : {"ALPHA-A1", "ALPHA-A2", "ALPHA-A3"}) EXPECT_EQ(xer.Task(id).EarlyStart, dataDate) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Table, XerSeveralProjects,
    ::testing::Values(DataDateCase{"FirstChosen", 0, "", "2021-03-01 08:00", "ALPHA"},
                      DataDateCase{"AnEmptyMarkedProjectMovesNothing", 1, "", "2021-03-01 08:00", "ALPHA"},
                      DataDateCase{"TheMarkedProjectWithActivities", 1, "B1", "2024-01-01 08:00", "BETA"}),
    [](const ::testing::TestParamInfo<DataDateCase>& param) { return param.param.name; });

// A project with neither a start nor a recalculation date: the plan starts
// with its earliest activity date (actual, early or planned start) of the
// chosen project, another project's activities not counted.
TEST(XerProjectStart, WithoutAProjectStartThePlanStartsWithItsEarliestActivity) {
  std::vector<std::string> columns = kCurrentTaskColumns;
  for (const char* column : {"act_start_date", "early_start_date", "target_start_date"}) columns.push_back(column);
  const XerTestTable tasks{"TASK",
                           columns,
                           {{"1", "1", "", "1", "TT_Task", "A1", "Work", "16", "16", "", "2021-03-10 08:00", ""},
                            {"2", "1", "", "1", "TT_Task", "A2", "Work", "16", "16", "", "", "2021-03-04 08:00"},
                            {"3", "1", "", "1", "TT_Task", "A3", "Work", "16", "16", "", "2021-03-09 08:00", ""},
                            {"4", "2", "", "1", "TT_Task", "B1", "Other", "8", "8", "", "2020-01-06 08:00", ""}}};
  const std::string content = XerTestFileText(
      "8.2", {CurrentProjects({{"1", "ALPHA", "Y", "", "", "1"}, {"2", "BETA", "Y", "2020-01-06 08:00", "", "1"}}),
              XerTestCalendarTable(), tasks});
  XerCurrentFileImport xer(content, {0, false, false, kXerPlanDays, {}});
  ASSERT_EQ(xer.Result(), 1) << xer.Warnings();
  CBrenmoDoc& plan = xer.Plan();
  const int start = DateTimeToPlanTime(plan, *ParseXerDateText("2021-03-04 08:00"), 1);
  EXPECT_EQ(plan.PlanInfo().StartDate, start);
  EXPECT_EQ(plan.PlanInfo().TimeNow, start);
  EXPECT_NE(start, 0);
  // The warning names the date the plan took.
  EXPECT_EQ(xer.Count(Format(LoadResString(kStrNoStartDate), "ALPHA", "2021-03-04 08:00")), 1) << xer.Warnings();
}

// Without a project date and without any activity date, nothing gives the
// plan a start: the warning says so and where to set it.
TEST(XerProjectStart, WithoutAnyDateTheWarningSaysWhereToSetTheStart) {
  const XerTestTable tasks{"TASK", kCurrentTaskColumns, {{"1", "1", "", "1", "TT_Task", "A1", "Work", "16", "16"}}};
  const std::string content =
      XerTestFileText("8.2", {CurrentProjects({{"1", "ALPHA", "Y", "", "", "1"}}), XerTestCalendarTable(), tasks});
  XerCurrentFileImport xer(content, {0, false, false, kXerPlanDays, {}});
  ASSERT_EQ(xer.Result(), 1) << xer.Warnings();
  EXPECT_EQ(xer.Count(Format(LoadResString(kStrNoStartDateAnywhere), "ALPHA")), 1) << xer.Warnings();
  EXPECT_EQ(xer.Warnings().find(" will be assumed as the project start"), std::string::npos) << xer.Warnings();
}

// Organised by WBS, a node holding no activity and no node that does is left
// out, the number told; the others are summaries of their activities.
TEST(XerEmptyWbsNodes, NodesWithoutActivitiesAreLeftOutAndCounted) {
  const XerTestTable wbs{"PROJWBS",
                         {"wbs_id", "proj_id", "parent_wbs_id", "proj_node_flag", "seq_num", "wbs_short_name", "wbs_name"},
                         {{"10", "1", "0", "Y", "0", "PLAN", "The plan"},
                          {"11", "1", "10", "N", "1", "BUILD", "Build"},
                          {"12", "1", "10", "N", "2", "EMPTY", "Empty"},
                          {"13", "1", "12", "N", "3", "DEEPER", "Empty below empty"},
                          {"14", "1", "11", "N", "4", "SPARE", "Empty beside work"}}};
  XerTestTable tasks{"TASK", kCurrentTaskColumns, {{"1", "1", "11", "1", "TT_Task", "A1", "Work", "16", "16"}}};
  const std::string content = XerTestFileText(
      "7.0", {CurrentProjects({{"1", "PLAN", "Y", "2021-03-01 08:00", "2021-03-01 08:00", "1"}}),
              XerTestCalendarTable(), wbs, tasks});
  XerCurrentFileImport xer(content, {0, false, true, kXerPlanDays, {}});
  ASSERT_EQ(xer.Result(), 1) << xer.Warnings();
  EXPECT_EQ(xer.Task("PLAN").TaskType, kTaskSummary);
  EXPECT_EQ(xer.Task("PLAN.BUILD").TaskType, kTaskSummary);
  for (const char* id : {"PLAN.EMPTY", "PLAN.EMPTY.DEEPER", "PLAN.BUILD.SPARE"}) EXPECT_FALSE(xer.HasTask(id)) << id;
  EXPECT_EQ(xer.Plan().GetTaskCount(), 3);
  EXPECT_EQ(xer.Count(Format(LoadResString(kStrEmptyWbsNodesLeftOut), 3)), 1) << xer.Warnings();
}

TEST(XerIndicatorUserFields, IndicatorValuesAreReadAsTheFieldsText) {
  const std::string content = XerTestFileText(
      "8.2", {CurrentProjects({{"1", "PLAN", "Y", "2021-03-01 08:00", "2021-03-01 08:00", "1"}}),
              XerTestCalendarTable(),
              CurrentUserFieldTypes({{"5", "TASK", "user_field_5", "Status light", "FT_STATICTYPE"},
                {"6", "TASK", "user_field_6", "Count", "FT_INT"}}),
              {"TASK", kCurrentTaskColumns, {{"1", "1", "", "1", "TT_Task", "A1", "Work", "16", "16"},
                                             {"2", "1", "", "1", "TT_Task", "A2", "Work", "16", "16"}}},
              CurrentUserFieldValues({{"5", "1", "1", "", "", "UDF_G2", ""},
                {"5", "2", "1", "", "", "UDF_R1", ""},
                {"6", "2", "1", "", "", "many", ""}})});
  XerCurrentFileImport xer(content);
  ASSERT_EQ(xer.Result(), 1) << xer.Warnings();
  EXPECT_EQ(xer.Plan().GetTaskUserFieldTextByName(xer.Task("A1"), "Status light"), "UDF_G2");
  EXPECT_EQ(xer.Plan().GetTaskUserFieldTextByName(xer.Task("A2"), "Status light"), "UDF_R1");
  // A number field still refuses a text, naming its line (the third value row).
  EXPECT_FALSE(xer.HasWarningWith("UDF_G2")) << xer.Warnings();
  EXPECT_TRUE(xer.HasWarningWith("many")) << xer.Warnings();
}

// A milestone's imported early dates are its own date: a start
// milestone's start, a finish milestone's finish, the other date the
// sub-unit beside it (in hour plans the finish sense of a time is the
// sub-unit before its start sense already).
struct MilestoneUnitCase {
  const char* name;
  int unit;
};

class XerMilestoneDates : public ::testing::TestWithParam<MilestoneUnitCase> {};

TEST_P(XerMilestoneDates, AMilestonesEarlyDatesAreItsOwnDate) {
  const std::string start = "2021-03-01 08:00";
  const std::vector<std::string> columns{"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "task_code",
                                         "task_name", "remain_drtn_hr_cnt", "target_drtn_hr_cnt",
                                         "early_start_date", "early_end_date", "late_start_date", "late_end_date"};
  const std::string content = XerTestFileText(
      "7.0", {CurrentProjects({{"1", "PLAN", "Y", start, start, "1"}}), XerTestCalendarTable(),
              {"TASK", columns, {{"1", "1", "", "1", "TT_Mile", "BEGIN", "Begin", "0", "0", start, start, start, start},
                                 {"2", "1", "", "1", "TT_FinMile", "END", "End", "0", "0", start, start, start, start}}}});
  XerCurrentFileImport xer(content, {0, false, false, GetParam().unit, {}});
  ASSERT_EQ(xer.Result(), 1) << xer.Warnings();
  CBrenmoDoc& plan = xer.Plan();
  const int startSense = DateTimeToPlanTime(plan, *ParseXerDateText(start), 1);
  const int finishSense = DateTimeToPlanTime(plan, *ParseXerDateText(start), 0);
  struct Expected {
    const char* id;
    int start;
    int finish;
  };
  const Expected milestones[] = {{"BEGIN", startSense, startSense - 1}, {"END", finishSense + 1, finishSense}};
  for (const Expected& m : milestones) {
    const CTask& task = xer.Task(m.id);
    EXPECT_EQ(plan.GetTaskUserDateByName(task, "Imported Early Start"), m.start) << m.id;
    EXPECT_EQ(plan.GetTaskUserDateByName(task, "Imported Early Finish"), m.finish) << m.id;
    EXPECT_EQ(plan.GetTaskUserDateByName(task, "Imported Late Start"), m.start) << m.id;
    EXPECT_EQ(plan.GetTaskUserDateByName(task, "Imported Late Finish"), m.finish) << m.id;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, XerMilestoneDates,
                         ::testing::Values(MilestoneUnitCase{"Days", kXerPlanDays},
                                           MilestoneUnitCase{"Hours", kXerPlanHours},
                                           MilestoneUnitCase{"QuarterHours", kXerPlanQuarterHours}),
                         [](const ::testing::TestParamInfo<MilestoneUnitCase>& param) { return param.param.name; });

// Durations mapped from user fields in days count the working day of each
// activity's own calendar, not the plan's default day.
TEST(XerMappedDurations, DaysAreWorkingDaysOfTheActivitysOwnCalendar) {
  XerTestTable calendars = XerTestCalendarTable();
  std::string longDays(kXerTestOfficeCalendar);
  for (std::size_t at = longDays.find("16:00"); at != std::string::npos; at = longDays.find("16:00"))
    longDays.replace(at, 5, "18:00");
  calendars.rows.push_back({"2", "", "Long days", "10", "50", longDays});
  const std::string content = XerTestFileText(
      "8.2", {CurrentProjects({{"1", "PLAN", "Y", "2021-03-01 08:00", "2021-03-01 08:00", "1"}}), calendars,
              CurrentUserFieldTypes({{"100", "TASK", "user_field_100", "Shortest", "FT_FLOAT_2_DECIMALS"},
                {"102", "TASK", "user_field_102", "Longest", "FT_FLOAT_2_DECIMALS"}}),
              {"TASK", kCurrentTaskColumns, {{"1", "1", "", "1", "TT_Task", "EIGHT", "Work", "16", "16"},
                                             {"2", "1", "", "2", "TT_Task", "TEN", "Work", "20", "20"}}},
              CurrentUserFieldValues({{"100", "1", "1", "", "1", "", ""},
                {"102", "1", "1", "", "3", "", ""},
                {"100", "2", "1", "", "1", "", ""},
                {"102", "2", "1", "", "3", "", ""}})});
  CurrentFileChoice how{0, false, false, kXerPlanHours, {{"DurDistribution", 1}, {"DurMin", 100}, {"DurML", -1},
                                                         {"DurMax", 102}, {"Days", 1}}};
  XerCurrentFileImport xer(content, how);
  ASSERT_EQ(xer.Result(), 1) << xer.Warnings();
  struct MappedCase {
    const char* id;
    double hours;
  };
  for (const MappedCase& c : {MappedCase{"EIGHT", 8.0}, MappedCase{"TEN", 10.0}}) {
    const CRisk* risk = xer.Plan().GetRiskList().GetRisk(xer.Task(c.id).DurationRisk);
    ASSERT_NE(risk, nullptr) << c.id;
    EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMin), c.hours) << c.id;
    EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMax), 3 * c.hours) << c.id;
  }
}

TEST(XerBrokenTables, ATaskTableWithoutProjectNumbersImportsNoActivityAndSaysSo) {
  const std::string content = XerTestFileText(
      "8.2", {CurrentProjects({{"1", "PLAN", "Y", "2021-03-01 08:00", "2021-03-01 08:00", "1"}}),
              XerTestCalendarTable(),
              {"TASK", {"task_id", "task_code", "task_name"}, {{"1", "A1", "Work"}, {"2", "A2", "Work"}}}});
  XerCurrentFileImport xer(content);
  ASSERT_EQ(xer.Result(), 1);
  const std::string told = LoadResString(kStrNoProjectIdField);
  EXPECT_NE(told.find("no activity belongs to the chosen project"), std::string::npos);
  EXPECT_EQ(xer.Count(told), 1) << xer.Warnings();
  ASSERT_FALSE(xer.Prompt().Messages().empty());
  EXPECT_EQ(xer.Prompt().Messages().back().text, told);
  EXPECT_EQ(xer.Plan().GetTaskCount(), 0);
}

TEST(XerActivityCodes, ATasksIdIsItsCodeUpperCasedInEveryAlphabet) {
  // Each activity is named by its own code, so the plan holds the code as
  // the reader decoded it.
  const std::vector<std::string> codes{"a1-x_z", "Mixed9", "\xE9tape", "stra\xDF" "e", "{~}", "\xC3\xA9t\xC3\xA9"};
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < codes.size(); ++i) rows.push_back({std::to_string(i + 1), "1", codes[i], codes[i]});
  const std::string content = XerTestFileText(
      "8.2", {CurrentProjects({{"1", "PLAN", "Y", "2021-03-01 08:00", "2021-03-01 08:00", "1"}}),
              XerTestCalendarTable(), {"TASK", {"task_id", "proj_id", "task_code", "task_name"}, rows}});
  XerCurrentFileImport xer(content);
  ASSERT_EQ(xer.Result(), 1);
  ASSERT_EQ(xer.Plan().GetTaskCount(), static_cast<int>(codes.size()));
  for (int i = 0; i < xer.Plan().GetTaskCount(); ++i) {
    const CTask& task = *xer.Plan().GetTask(i);
    EXPECT_EQ(task.ID, MakeUpper(task.Description)) << task.Description;
  }
  EXPECT_EQ(xer.Plan().GetTask(0)->ID, "A1-X_Z");
  EXPECT_EQ(xer.Plan().GetTask(1)->ID, "MIXED9");
}

TEST(XerActivityCodes, RepeatedCodesAreMadeUniqueInFileOrderAndTold) {
  // Three hundred activities, most sharing one of a few codes in either
  // case, and a code that is what a repeat is renamed to: each task gets
  // the first free "-n" of its code, in file order, each renaming told.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> expected;
  std::set<std::string> taken;
  int renamed = 0;
  const std::vector<std::string> codes{"a1", "A1", "b2", "A1-1", "c3"};
  for (int i = 0; i < 300; ++i) {
    const std::string code = i < 290 ? codes[static_cast<std::size_t>(i) % codes.size()] : "solo" + std::to_string(i);
    rows.push_back({std::to_string(i + 1), "1", code, "Work " + std::to_string(i)});
    const std::string upper = MakeUpper(code);
    std::string id = upper;
    for (int n = 1; taken.contains(id); ++n) id = upper + "-" + std::to_string(n);
    taken.insert(id);
    expected.push_back(id);
    if (id != upper) ++renamed;
  }
  const std::string content = XerTestFileText(
      "8.2", {CurrentProjects({{"1", "PLAN", "Y", "2021-03-01 08:00", "2021-03-01 08:00", "1"}}),
              XerTestCalendarTable(), {"TASK", {"task_id", "proj_id", "task_code", "task_name"}, rows}});
  XerCurrentFileImport xer(content);
  ASSERT_EQ(xer.Result(), 1);
  ASSERT_EQ(xer.Plan().GetTaskCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < xer.Plan().GetTaskCount(); ++i)
    EXPECT_EQ(xer.Plan().GetTask(i)->ID, expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(xer.Plan().GetTask(1)->ID, "A1-1");
  EXPECT_EQ(xer.Plan().GetTask(3)->ID, "A1-1-1") << "a code taken by an earlier renaming";
  EXPECT_EQ(xer.Count("WARNING: A1 Name changed to A1-1 since more than one task with this name was imported"), 1);
  const std::string warnings = xer.Warnings();
  int told = 0;
  for (std::size_t at = warnings.find("Name changed to"); at != std::string::npos;
       at = warnings.find("Name changed to", at + 1))
    ++told;
  EXPECT_EQ(told, renamed);
  EXPECT_GT(renamed, 250);
}

TEST(XerBrokenTables, ARowLongerThanItsFieldListIsToldByItsLine) {
  std::string content = ChainFileText("7.0", false);
  // The second activity row gets a value no field names (line 11 of the file).
  const std::string row = "%R\t2\t1\t\t1\tTT_Task\tA2\tWork\t16\t16";
  const std::size_t at = content.find(row);
  ASSERT_NE(at, std::string::npos);
  content.insert(at + row.size(), "\tstray");
  XerCurrentFileImport xer(content);
  ASSERT_EQ(xer.Result(), 1);
  EXPECT_EQ(xer.Count(Format(LoadResString(kStrLongRecord), 11, "TASK")), 1) << xer.Warnings();
  // The row itself is read as far as its fields go.
  EXPECT_EQ(xer.Task("A2").RemainingDuration, 2);
}

// A calendar's exceptions may come before its work week in the data text:
// the calendar is the same as with the week first, in every period, in
// hour and quarter-hour plans.
TEST(XerCalendarData, ExceptionsBeforeTheWorkWeekLayTheSamePeriods) {
  const std::string days =
      "(0||1()())(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||3()((0||0(s|08:00|f|16:00)())))"
      "(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))(0||6()((0||0(s|08:00|f|16:00)())))"
      "(0||7()())";
  // New Year's Day off; a Saturday (7 March 2009) working 09:00-11:30.
  const std::string exceptions = "(0||0(d|39814)())(0||1(d|39879)((0||0(s|09:00|f|11:30)())))";
  const std::string week = "(0||DaysOfWeek()(" + days + "))";
  const std::string off = "(0||Exceptions()(" + exceptions + "))";
  const XerTestTable calendars{"CALENDAR",
                               {"clndr_id", "proj_id", "clndr_name", "day_hr_cnt", "week_hr_cnt", "clndr_data"},
                               {{"1", "", "Week first", "8", "40", "(0||CalendarData()(" + week + off + "))"},
                                {"2", "", "Exceptions first", "8", "40", "(0||CalendarData()(" + off + week + "))"}}};
  for (const int unit : {kXerPlanHours, kXerPlanQuarterHours}) {
    SCOPED_TRACE(unit);
    XerCurrentFileImport xer(
        XerTestFileText("8.2", {CurrentProjects({{"1", "PLAN", "Y", "2009-03-02 08:00", "2009-03-02 08:00", "1"}}),
                                calendars}),
        {0, false, false, unit, {}});
    ASSERT_EQ(xer.Result(), 1) << xer.Warnings();
    CBrenmoDoc& plan = xer.Plan();
    const int weekFirst = plan.FindCalendar("Week first");
    const int exceptionsFirst = plan.FindCalendar("Exceptions first");
    ASSERT_GE(weekFirst, 0);
    ASSERT_GE(exceptionsFirst, 0);
    const PlanCalendars& table = plan.GetCalendars();
    EXPECT_EQ(*table.GetBitmap(exceptionsFirst), *table.GetBitmap(weekFirst));
    EXPECT_EQ(table.GetCalendar(exceptionsFirst)->WorkWeek, table.GetCalendar(weekFirst)->WorkWeek);
    EXPECT_EQ(table.GetCalendar(exceptionsFirst)->GetExceptionCount(), 2);
    EXPECT_EQ(table.GetCalendar(weekFirst)->GetExceptionCount(), 2);
    // The exceptions and the week both show.
    const int u = plan.GetSubUnitsPerDay();
    const int perHour = u / 24;
    const int newYear = DateTimeToPlanTime(plan, *ParseXerDateText("2009-01-01 00:00"), 0);
    const int saturday = DateTimeToPlanTime(plan, *ParseXerDateText("2009-03-07 00:00"), 0);
    const int monday = DateTimeToPlanTime(plan, *ParseXerDateText("2009-03-02 00:00"), 0);
    for (const int c : {weekFirst, exceptionsFirst}) {
      EXPECT_FALSE(plan.IsWorkingPeriod(c, newYear + 9 * perHour));
      EXPECT_TRUE(plan.IsWorkingPeriod(c, newYear + 7 * u + 9 * perHour));
      EXPECT_TRUE(plan.IsWorkingPeriod(c, saturday + 10 * perHour));
      EXPECT_FALSE(plan.IsWorkingPeriod(c, saturday + 12 * perHour));
      EXPECT_FALSE(plan.IsWorkingPeriod(c, saturday + 7 * u + 10 * perHour));
      EXPECT_TRUE(plan.IsWorkingPeriod(c, monday + 8 * perHour));
      EXPECT_FALSE(plan.IsWorkingPeriod(c, monday + 12 * perHour));
    }
  }
}

}  // namespace
}  // namespace quel
