// Every XER fixture and a generated file loaded into an installation, on
// SQLite and on the PostgreSQL cluster, and imported both ways: the
// enterprise import through the real bridge and the XER import of the same
// file must give the same calendars, activities, WBS summaries, code fields
// and user-field values, but for the differences listed below with their
// causes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/support/generated_xer_file.h"

namespace quel::enterprise {
namespace xer_oracle {

// A fixture to import both ways. The name is also the key by which kAcceptedDifferences finds its
// fixture and a part of the test's name, so renaming a case means renaming its entries there, and
// it may hold only letters, digits and underscores.
struct OracleCase {
  const char* name;
  const char* file;
  // One project: its ObjectId, and its place in the XER import's list
  // (the projects marked for export, by name).
  const char* projectId;
  int xerChoice;
  // Code types chosen for the enterprise import: name and ObjectId.
  std::vector<std::pair<std::string, std::string>> codeTypes;
  // Above 0: the file is the benchmarks' generated one with that many
  // activities, not `file`.
  int generatedActivities = 0;
};

// An activity user field of the database: every one is chosen for the
// enterprise import, as the XER import brings them all.
struct OracleUserField {
  // Filled from the UDFTYPE table while the enterprise import is set up. The objectId makes the
  // profile key, the label is the name under which both plans are searched for the field.
  std::string objectId;
  std::string label;
};

// A difference between the two plans: fixture ("*" for every one), the
// task or calendar it concerns ("*" for every one), the field, why, and the
// engine it is seen on ("*" for both).
struct AcceptedDifference {
  // Fixture, subject and engine may be "*", the field may not: it has to be the very text passed
  // to Compare. The cause is for the reader and takes no part in the matching.
  const char* fixture;
  const char* subject;
  const char* field;
  const char* cause;
  const char* engine = "*";
};

constexpr const char* kDuplicateElementOrder =
    "the file gives element 110 twice: a database keeps no order between two rows of the same id, and the "
    "cluster may give the second first, so that the enterprise import nests 110's children under the second "
    "(PROJ.dup), the XER import under the first (PROJ.des)";

// The subject is the ID in the enterprise plan, such as PROJ.dup, or the "calendar ..." and "field
// ..." texts the compare methods build. An entry excuses its field whatever the two values are, so
// keep the subject as narrow as the cause allows.
const AcceptedDifference kAcceptedDifferences[] = {
    {"*", "*", "project task present",
     "the enterprise import makes a summary task for each project; the XER import only from a project element of "
     "the file's WBS table"},
    {"*", "*", "parent: the project's task",
     "an activity whose WBS element is not in the database goes under its project's summary task in the "
     "enterprise import; the XER import keeps it at the top"},
    {"tasks_and_links", "A100-2", "constraint",
     "its predecessors in project 102 lie outside the import: the XER import constrains it at the file's \"aref\" "
     "date, the enterprise import at the outside activities' early dates (none in this file)"},
    {"tasks_and_links", "A100", "constraint",
     "its predecessor 999 is no activity of the file: the XER import passes over the damaged row, the enterprise "
     "import takes it as an outside predecessor the database does not return and constrains it at its lag"},
    {"tasks_and_links", "H1", "actual start",
     "a level-of-effort task without links of its own spans its summary: under the project's summary task "
     "(the enterprise import) it starts with the project's started milestone before the data date and so "
     "has begun; at the top (the XER import, without a WBS table) it spans nothing"},
    {"wbs_and_options", "*", "ID",
     "the file marks two projects for export: the XER import prefixes every activity ID with its project's, the "
     "enterprise import only when asked to"},
    {"resources_and_data_dates", "*", "ID",
     "the file marks two projects for export: the XER import prefixes every activity ID with its project's, the "
     "enterprise import only when asked to"},
    {"two_projects", "*", "ID",
     "the file marks two projects for export: the XER import prefixes every activity ID with its project's, the "
     "enterprise import only when asked to"},
    {"wbs_and_options", "PROJ.build.design", "summary present",
     "its short name repeats one under Design: the XER import names it by its sequence (PROJ.BUILD.0010)"},
    {"wbs_and_options", "A3", "parent", "its element is PROJ.build.design (see there)"},
    {"wbs_and_options", "PROJ.orphan", "summary present",
     "its parent element 999 is not in the file: the XER import puts it at the top (ORPHAN), the enterprise import "
     "under the project"},
    {"wbs_and_options", "A4", "parent", "its element is PROJ.orphan (see there)"},
    {"wbs_and_options", "A5", "parent",
     "its element lies on a loop of parents (Loop A, Loop B): the enterprise import leaves the loop out and puts "
     "the activity under the project, the XER import cuts the loop and keeps both elements"},
    {"wbs_and_options", "PROJ.dup", "summary present",
     "the file gives element 110 twice: the database keeps both rows and the enterprise import makes both "
     "elements, the XER import the first only"},
    {"wbs_and_options", "PROJ.dup.arch", "summary present", kDuplicateElementOrder, "PostgreSQL"},
    {"wbs_and_options", "PROJ.dup.design", "summary present", kDuplicateElementOrder, "PostgreSQL"},
    {"wbs_and_options", "A1", "parent", kDuplicateElementOrder, "PostgreSQL"},
    {"wbs_and_options", "A2", "parent", kDuplicateElementOrder, "PostgreSQL"},
    {"resources_and_codes", "field Area", "code values",
     "L1 and L2 name each other as parent: the enterprise import makes the first a top value and the second its "
     "child, the XER import prefixes each with the other's code"},
};


// All four parts must fit one entry. For tasks_and_links, A100 with "constraint" is accepted on
// both engines, while A100 with "description" is not and gets reported. The table's texts are
// turned into std::string so that == compares characters and not pointers.
bool IsAcceptedOracleDifference(const std::string& fixture, const std::string& engine, const std::string& subject,
                                const std::string& field) {
  const auto matches = [&](const AcceptedDifference& accepted) {
    return (std::string(accepted.fixture) == "*" || fixture == accepted.fixture) &&
           (std::string(accepted.engine) == "*" || engine == accepted.engine) &&
           (std::string(accepted.subject) == "*" || subject == accepted.subject) && field == accepted.field;
  };
  return std::any_of(std::begin(kAcceptedDifferences), std::end(kAcceptedDifferences), matches);
}

std::string UpperCased(std::string text) {
  // toupper is undefined for negative values, which a plain char above 127 can have, hence the
  // cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// An empty text stands for a task at the top, so two top tasks compare as equal.
std::string ParentIdOf(CBrenmoDoc& plan, int task) {
  const int parent = plan.GetSummaryHierarchy().GetParentTaskIndex(task);
  return parent < 0 ? std::string() : plan.GetTask(parent)->ID;
}

// The XER import upper-cases WBS codes, as the older enterprise importer does.
int TaskIndexByIdIgnoringCase(CBrenmoDoc& plan, const std::string& id) {
  // Finds PROJ.BUILD for PROJ.build. The first match wins, and -1 means none.
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (UpperCased(plan.GetTask(t)->ID) == UpperCased(id)) return t;
  return -1;
}

// Activities are paired by this number and not by ID, because the XER import puts the project's
// name before the IDs when the file marks two projects for export.
int TaskIndexByUnique(CBrenmoDoc& plan, int unique) {
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (plan.GetTask(t)->ExternalUnique == unique) return t;
  return -1;
}

// Keeps the field's own order, so the same values in another order count as a difference.
std::vector<std::string> CodeValuesOf(const CTaskField& field) {
  std::vector<std::string> values;
  for (int i = 0; i < field.GetCodeValueCount(); ++i)
    values.push_back(field.GetCodeValue(i) + " / " + field.GetCodeDescription(i));
  return values;
}

namespace {

class EnterpriseXerOracleTest : public testing::EnterpriseImportTest,
                                public ::testing::WithParamInterface<std::tuple<OracleCase, SqlEngine>> {
 protected:
  static const OracleCase& Case() { return std::get<0>(GetParam()); }
  static bool OnTheCluster() { return std::get<1>(GetParam()) == SqlEngine::kPostgreSql; }

  // The generated file has to be written first, so that XerFixture already names it when the
  // installation is set up from it. The move to the cluster comes last, as it works on that
  // installation.
  void SetUp() override {
    if (OnTheCluster()) QUEL_REQUIRE_TEST_CLUSTER();
    if (Case().generatedActivities > 0) {
      XerBenchFile generated;
      generated.activities = Case().generatedActivities;
      generated_ = WriteXerFile(generated, root_.path());
    }
    EnterpriseImportTest::SetUp();
    // A fatal failure in the base only returns from the base's own SetUp; without this check the
    // steps below would run on a half-made installation.
    if (HasFatalFailure()) return;
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
    if (OnTheCluster()) MoveToCluster();
  }
  std::string XerFixture() const override {
    // The generated case has a null file, which must not be joined to a string, so generated_ is
    // asked first.
    return generated_.empty() ? std::string("tests/data/xer/") + Case().file : generated_.string();
  }

  CBrenmoDoc* ImportEnterprise() {
    // Code types and user fields are chosen through the profile, so the whole section must be
    // written before the importer runs.
    const std::string section = GlobalFieldsSectionOf("PMDB");
    int slot = 0;
    // The slots count from 1: Phase and Area become ActivityCodeType1 and ActivityCodeType2.
    for (const auto& [name, id] : Case().codeTypes)
      profile_->WriteProfileString(section, "ActivityCodeType" + std::to_string(++slot),
                                   FormatCodeTypeEntry({name, id, true}));
    ImportedDatabase()->Query(
        "SELECT udf_type_id, udf_type_label, logical_data_type, udf_type_name FROM UDFTYPE WHERE table_name = 'TASK' "
        "ORDER BY udf_type_id",
        {}, [&](const SqlRow& row) {
          // The type's id must not be NULL, as it is dereferenced; the other columns fall back to
          // an empty text. The reference is good only until the next row is added, so it is used
          // within this callback alone. The list stays in userFields_, and the comparisons find
          // nothing to check unless this import has run first.
          const OracleUserField& field = userFields_.emplace_back(OracleUserField{*row[0], row[1].value_or("")});
          profile_->WriteProfileString(section, "ActivityField" + field.objectId,
                                       FormatFieldEntry({row[2].value_or(""), row[3].value_or(""), field.label,
                                                         field.label, field.objectId, true}));
        });
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, Case().projectId);
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    if (importer.Import() != 1) return nullptr;
    return importer.NewPlan();
  }
  // The same project, by day, organised by its WBS.
  CBrenmoDoc* ImportXer() {
    // The choice is a place in the list, not an id: for two_projects, project 101 is asked for by
    // "101" above and by 1 here.
    prompt_->ScriptChoice({kChoicePromptOk, {Case().xerChoice, 0}, {false, true}, {}});
    return ImportFixtureAsXer();
  }

  // Notes a difference unless the table accepts it.
  template <typename Value>
  void Compare(const std::string& subject, const std::string& field, const Value& mine, const Value& theirs) {
    // The table is asked only when the values differ, so an entry whose difference has gone does
    // no harm. The failure is not fatal, and one run therefore lists every difference of the
    // fixture.
    if (mine == theirs ||
        IsAcceptedOracleDifference(Case().name, testing::EngineName(std::get<1>(GetParam())), subject, field))
      return;
    ADD_FAILURE() << Case().name << " on " << testing::EngineName(std::get<1>(GetParam())) << ": " << subject << " " << field << " differs: enterprise "
                  << ::testing::PrintToString(mine) << ", XER " << ::testing::PrintToString(theirs);
  }

  void CompareCalendars(CBrenmoDoc& mine, CBrenmoDoc& xer) {
    const PlanCalendars& ours = mine.GetCalendars();
    for (int c = 0; c < ours.GetCalendarCount(); ++c) {
      const CalendarRecord& record = *ours.GetCalendar(c);
      const int other = xer.GetCalendars().FindCalendar(record.Name);
      // Calendars are paired by name, and one missing from the XER plan is not reported here. If
      // an activity uses it, the calendar names compared in CompareActivity differ.
      if (other < 0) continue;  // a calendar of the new plan's own
      const CalendarRecord& theirs = *xer.GetCalendars().GetCalendar(other);
      const std::string subject = "calendar " + record.Name;
      Compare(subject, "non-working days", record.NonWorkingDays, theirs.NonWorkingDays);
      // The enterprise plan's periods per day serve for both calendars, which holds because the
      // test has asserted that the two plans have the same number.
      for (int day = 0; day < 7; ++day)
        for (int period = 0; period < mine.GetSubUnitsPerDay(); ++period)
          Compare(subject, "weekday " + std::to_string(day) + " period " + std::to_string(period),
                  record.IsWorkWeekPeriodNonWorking(day, period), theirs.IsWorkWeekPeriodNonWorking(day, period));
      Compare(subject, "hours per day", record.HoursPerDay, theirs.HoursPerDay);
      Compare(subject, "days per week", record.DaysPerWeek, theirs.DaysPerWeek);
      // Just the number of exceptions is compared, not their days.
      Compare(subject, "exceptions", record.GetExceptionCount(), theirs.GetExceptionCount());
    }
  }

  // Every result is reported under the enterprise ID, also where the XER plan's ID has a prefix,
  // so the table needs one subject for each activity.
  void CompareActivity(CBrenmoDoc& mine, int t, CBrenmoDoc& xer, int x) {
    const CTask& a = *mine.GetTask(t);
    const CTask& b = *xer.GetTask(x);
    Compare(a.ID, "ID", a.ID, b.ID);
    Compare(a.ID, "description", a.Description, b.Description);
    Compare(a.ID, "type", a.TaskType, b.TaskType);
    Compare(a.ID, "remaining duration", a.RemainingDuration, b.RemainingDuration);
    Compare(a.ID, "original duration", a.OriginalDuration, b.OriginalDuration);
    Compare(a.ID, "actual start", a.ActualStart, b.ActualStart);
    Compare(a.ID, "actual finish", a.ActualFinish, b.ActualFinish);
    Compare(a.ID, "baseline start", a.TargetStart, b.TargetStart);
    Compare(a.ID, "baseline finish", a.TargetFinish, b.TargetFinish);
    // Type and date go as one value, so that a single "constraint" entry covers both and a failure
    // prints them together.
    Compare(a.ID, "constraint", std::pair(a.ConstraintType, a.ConstraintDate),
            std::pair(b.ConstraintType, b.ConstraintDate));
    Compare(a.ID, "project number", a.ProjectNumber, b.ProjectNumber);
    Compare(a.ID, "splits", a.SplitCount, b.SplitCount);
    Compare(a.ID, "task type field", mine.GetTaskUserFieldTextByName(a, "Varendel Task Type"),
            xer.GetTaskUserFieldTextByName(b, "Varendel Task Type"));
    CompareParents(a.ID, mine, t, xer, x);
    // An activity without a calendar record counts as having an empty name, so it agrees only with
    // one that has none either.
    const CalendarRecord* myCalendar = mine.GetCalendars().GetCalendar(a.Calendar);
    const CalendarRecord* theirCalendar = xer.GetCalendars().GetCalendar(b.Calendar);
    Compare(a.ID, "calendar", myCalendar == nullptr ? std::string() : myCalendar->Name,
            theirCalendar == nullptr ? std::string() : theirCalendar->Name);
    for (const auto& [name, id] : Case().codeTypes)
      Compare(a.ID, "code " + name, mine.GetTaskUserFieldTextByName(a, name), xer.GetTaskUserFieldTextByName(b, name));
    for (const OracleUserField& field : userFields_) {
      const std::string theirs = xer.GetTaskUserFieldTextByName(b, field.label);
      Compare(a.ID, "user field " + field.label, mine.GetTaskUserFieldTextByName(a, field.label), theirs);
      // Counts the values that are not empty on the XER side. Two empty texts agree as well, and
      // the count lets the test show that real values were compared.
      userValuesCompared_ += theirs.empty() ? 0 : 1;
    }
  }

  void CompareParents(const std::string& subject, CBrenmoDoc& mine, int t, CBrenmoDoc& xer, int x) {
    const int parent = mine.GetSummaryHierarchy().GetParentTaskIndex(t);
    const std::string theirs = UpperCased(ParentIdOf(xer, x));
    // Holds when the enterprise parent is itself at the top and the XER task has no parent. For an
    // activity under PROJ this goes to the field accepted for all fixtures; under PROJ.build it
    // does not, and the missing parent is reported as "parent". The narrow condition keeps the
    // general entry from hiding a lost WBS level.
    if (parent >= 0 && mine.GetSummaryHierarchy().GetParentTaskIndex(parent) < 0 && theirs.empty())
      Compare(subject, "parent: the project's task", std::string(), UpperCased(mine.GetTask(parent)->ID));
    else
      Compare(subject, "parent", UpperCased(ParentIdOf(mine, t)), theirs);
  }

  // A project or WBS summary of the enterprise plan: the XER plan's task of
  // the same ID, its name and its place.
  void CompareSummary(CBrenmoDoc& mine, int t, CBrenmoDoc& xer) {
    const CTask& a = *mine.GetTask(t);
    // Summaries carry no activity number to pair them by, so the ID has to do, without regard to
    // case, as the XER import upper-cases it.
    const int x = TaskIndexByIdIgnoringCase(xer, a.ID);
    // A summary at the top is a project's task, whose absence from the XER plan is accepted
    // everywhere; the absence of any other summary needs an entry for its fixture.
    const bool project = mine.GetSummaryHierarchy().GetParentTaskIndex(t) < 0;
    Compare(a.ID, project ? "project task present" : "summary present", true, x >= 0);
    if (x < 0) return;
    Compare(a.ID, "description", a.Description, xer.GetTask(x)->Description);
    CompareParents(a.ID, mine, t, xer, x);
  }

  void CompareCodeFields(CBrenmoDoc& mine, CBrenmoDoc& xer) {
    for (const auto& [name, id] : Case().codeTypes) {
      int ours = -1;
      int theirs = -1;
      const bool inMine = mine.GetTaskFields().FindUserFieldByName(ours, name);
      const bool inXer = xer.GetTaskFields().FindUserFieldByName(theirs, name);
      Compare("field " + name, "present", inMine, inXer);
      // A field missing from both plans counts as agreement and one missing from a single plan is
      // already noted, but in neither case is there an index to read, and -1 must not reach
      // GetField.
      if (!inMine || !inXer) continue;
      Compare("field " + name, "code values", CodeValuesOf(mine.GetTaskFields().GetField(ours)),
              CodeValuesOf(xer.GetTaskFields().GetField(theirs)));
    }
  }

  // The user fields: there in both plans, of the same type.
  void CompareUserFields(CBrenmoDoc& mine, CBrenmoDoc& xer) {
    for (const OracleUserField& field : userFields_) {
      int ours = -1;
      int theirs = -1;
      const bool inMine = mine.GetTaskFields().FindUserFieldByName(ours, field.label);
      const bool inXer = xer.GetTaskFields().FindUserFieldByName(theirs, field.label);
      Compare("field " + field.label, "present", inMine, inXer);
      if (!inMine || !inXer) continue;
      // Only the type is compared here; the values are compared activity by activity in
      // CompareActivity.
      Compare("field " + field.label, "type", mine.GetTaskFields().GetField(ours).Type,
              xer.GetTaskFields().GetField(theirs).Type);
    }
  }

  // Stays empty except in the generated case, which is how XerFixture tells the two apart.
  std::filesystem::path generated_;
  std::vector<OracleUserField> userFields_;
  int userValuesCompared_ = 0;
};

TEST_P(EnterpriseXerOracleTest, GivesTheXerImportsPlan) {
  // The enterprise import goes first because it fills userFields_, which the comparisons below go
  // through.
  CBrenmoDoc* mine = ImportEnterprise();
  ASSERT_NE(mine, nullptr);
  CBrenmoDoc* xer = ImportXer();
  ASSERT_NE(xer, nullptr);
  // Durations and dates are plain numbers counted in these units, so with different units every
  // later comparison would be meaningless; hence the test stops here.
  ASSERT_EQ(xer->GetSubUnitsPerDay(), mine->GetSubUnitsPerDay());
  CompareCalendars(*mine, *xer);
  CompareCodeFields(*mine, *xer);
  CompareUserFields(*mine, *xer);
  std::set<int> matched;
  for (int t = 0; t < mine->GetTaskCount(); ++t) {
    const int unique = mine->GetTask(t)->ExternalUnique;
    // Positive numbers belong to activities. The project and WBS summaries have none and are
    // paired by ID instead.
    if (unique <= 0) {
      CompareSummary(*mine, t, *xer);
      continue;
    }
    const int x = TaskIndexByUnique(*xer, unique);
    Compare(mine->GetTask(t)->ID, "in the XER plan", true, x >= 0);
    if (x < 0) continue;
    // Remembers the XER tasks that found a partner, so that the loop after this one can name those
    // that did not. Without it an activity lost by the enterprise import would go unseen.
    matched.insert(x);
    CompareActivity(*mine, t, *xer, x);
  }
  // Every activity of the XER plan came to the enterprise plan too.
  for (int x = 0; x < xer->GetTaskCount(); ++x)
    if (xer->GetTask(x)->ExternalUnique > 0 && matched.count(x) == 0)
      Compare(xer->GetTask(x)->ID, "in the enterprise plan", false, true);
  // The generated file gives every activity four user-field values.
  if (Case().generatedActivities > 0) {
    // With 60 activities at least 240 values must have been there to compare; otherwise the user
    // fields could agree merely by being empty.
    EXPECT_GE(userValuesCompared_, 4 * Case().generatedActivities);
  }
}

// The number after the project id is its place among the file's projects marked for export,
// counted from 0, so it is 1 where the wanted project comes second. The last row has no file and
// asks for 60 generated activities; its code types are named as the generator names them.
const OracleCase kOracleCases[] = {
    {"costs_and_risks", "costs_and_risks.xer", "101", 0, {}},
    {"empty_plan_v5", "empty_plan_v5.xer", "1", 0, {}},
    {"empty_plan_v6", "empty_plan_v6.xer", "1", 0, {}},
    {"empty_plan_v7", "empty_plan_v7.xer", "1", 0, {}},
    {"one_project_cp1252", "one_project_cp1252.xer", "9", 0, {}},
    {"one_project_cp932", "one_project_cp932.xer", "7", 0, {}},
    {"resources_and_codes", "resources_and_codes.xer", "101", 0, {{"Phase", "1"}, {"Area", "2"}}},
    {"resources_and_data_dates", "resources_and_data_dates.xer", "101", 1, {}},
    {"tasks_and_links", "tasks_and_links.xer", "101", 0, {}},
    {"two_projects", "two_projects.xer", "101", 1, {}},
    {"wbs_and_options", "wbs_and_options.xer", "201", 0, {}},
    {"generated", nullptr, "1", 0, {{"Code type 1", "1"}, {"Code type 2", "2"}, {"Code type 3", "3"}}, 60},
};

// Twelve fixtures on two engines make 24 tests, each with an installation of its own.
INSTANTIATE_TEST_SUITE_P(
    EveryXerFixture, EnterpriseXerOracleTest,
    ::testing::Combine(::testing::ValuesIn(kOracleCases),
                       ::testing::Values(SqlEngine::kSqlite, SqlEngine::kPostgreSql)),
    [](const ::testing::TestParamInfo<std::tuple<OracleCase, SqlEngine>>& row) {
      // Joins the fixture and the engine, since the fixture's name alone would occur twice and
      // test names must be unique.
      return std::string(std::get<0>(row.param).name) + "_" + testing::EngineName(std::get<1>(row.param));
    });

}  // namespace
}  // namespace xer_oracle
}  // namespace quel::enterprise
