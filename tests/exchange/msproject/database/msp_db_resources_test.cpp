// The resource and assignment tables of a project database: work and
// material resources costed through a system resource at their rate, their
// supply and loading, and the assignments in remaining hours per period.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tests/exchange/msproject/database/msp_db_tables.h"
#include "tests/exchange/msproject/database/msp_import_run.h"
#include "tests/support/program_output.h"

namespace quel {
namespace {

// The rows are picked so that each shows a case of its own: a resource without a limit, an unknown
// calendar, labels that are NULL or empty, a repeated unique id, and assignments to tasks or
// resources that do not exist. RES_TYPE -1 is a work resource and 0 a material. Work is stored
// with 60000 to the hour, so 2400000 is 40 hours.
constexpr std::string_view kResourcesSql = R"(
CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, PROJ_INFO_START_DATE DATETIME,
  PROJ_OPT_MINUTES_PER_DAY INTEGER);
INSERT INTO MSP_PROJECTS VALUES (1, 'Crew', 45292.0, 480);
CREATE TABLE MSP_CALENDARS (PROJ_ID INTEGER, CAL_UID INTEGER, CAL_NAME TEXT, CAL_IS_BASE_CAL BIT);
INSERT INTO MSP_CALENDARS VALUES (1, 2, 'Night', -1);
INSERT INTO MSP_RESOURCES (PROJ_ID, RES_UID, RES_TYPE, RES_CAN_LEVEL, RES_ACCRUE_AT, RES_CAL_UID, RES_STD_RATE,
  RES_MAX_UNITS, RES_NAME, RES_MATERIAL_LABEL) VALUES
  (1, 0, -1, 0, 3, 1, 0, 1, NULL, NULL),
  (1, 1, -1, -1, 3, 2, 50, 1.5, 'Ann', NULL),
  (1, 2, -1, 0, 3, 99, 75, 0, 'Ben', NULL),
  (1, 3, 0, 0, 3, 2, 12.5, 0, 'Cement', 't'),
  (1, 4, 0, 0, 1, NULL, 4, 0, 'Sand', NULL),
  (1, 5, 0, 0, 2, NULL, 4, 0, 'Gravel', ''),
  (1, 2, -1, 0, 3, NULL, 75, 0, 'Ben again', NULL);
INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_OUTLINE_NUM, TASK_REM_DUR, TASK_DUR_FMT) VALUES
  (1, 10, 1, 'Five days', '1', 24000, 7),
  (1, 11, 2, 'Done', '2', 0, 7);
INSERT INTO MSP_ASSIGNMENTS (PROJ_ID, TASK_UID, RES_UID, ASSN_UNITS, ASSN_ACT_WORK, ASSN_BASE_WORK, ASSN_REM_WORK) VALUES
  (1, 10, 1, 1, 480000, 2880000, 2400000),
  (1, 11, 1, 1, 0, 0, 2400000),
  (1, 10, 3, 2.5, 0, 0, 0),
  (1, 10, 0, 1, 0, 0, 0),
  (1, 10, 77, 1, 0, 0, 0),
  (1, 12, 2, 1, 0, 0, 0);
)";

// Builds one database text for the tests to import and finds the plan's resources by ID, which is
// the RES_UID written as text.
class MspDatabaseResources : public MspDatabaseImportRun {
 protected:
  std::string Sql() {
    // The three table definitions come first because kResourcesSql inserts into those tables
    // without creating them.
    return std::string(kMspResourcesTableSql) + std::string(kMspTasksTableSql) + std::string(kMspAssignmentsTableSql) +
           std::string(kResourcesSql);
  }
  const CResource& Resource(const std::string& id) {
    int index = -1;
    EXPECT_TRUE(Plan().FindResourceIndexById(id, index)) << id;
    // Static, so that the reference returned for a missing ID stays valid; the test then goes on
    // with an empty record after the failed check instead of reading through a bad index.
    static const CResource none;
    return index >= 0 ? *Plan().GetResource(index) : none;
  }
  // Unlike Resource, this does not fail the test for a missing ID but gives -1, so it can also
  // show that a resource is absent.
  int ResourceIndex(const std::string& id) {
    int index = -1;
    Plan().FindResourceIndexById(id, index);
    return index;
  }
};

TEST_F(MspDatabaseResources, WorkAndMaterialResourcesGetTheirRateLoadingSupplyAndCalendar) {
  ASSERT_EQ(Import(Database(Sql())), 1);
  const CResource& ann = Resource("1");
  EXPECT_EQ(ann.Description, "Ann");
  EXPECT_TRUE(ann.Level);
  EXPECT_EQ(ann.SupplyType, kSupplyConstant);
  EXPECT_DOUBLE_EQ(ann.SupplyAmount, 1.5);
  EXPECT_EQ(ann.DefaultLoading, kLoadingNormal);
  EXPECT_EQ(ann.Calendar, Plan().FindCalendar("Night"));
  ASSERT_EQ(ann.SubResourceCount(), 1);
  // The rate is not kept on the resource itself: it is the amount of a sub-resource, the plan's
  // default labour cost resource. Materials do the same with the materials one.
  EXPECT_EQ(ann.SubResources[0].Resource, Plan().GetDefaultCostResource(kLabourResource));
  EXPECT_DOUBLE_EQ(ann.SubResources[0].Amount, 50.0);
  EXPECT_EQ(ann.SubResources[0].Code, kSubResourceConstant);

  const CResource& ben = Resource("2");
  EXPECT_EQ(ben.Description, "Ben") << "a repeated unique id is not read again";
  // RES_MAX_UNITS 0 is read as no limit, not as no supply.
  EXPECT_EQ(ben.SupplyType, kSupplyInfinite);
  // Ben's RES_CAL_UID is 99, which has no row in MSP_CALENDARS.
  EXPECT_EQ(ben.Calendar, -1) << "a calendar the import did not make";

  const CResource& cement = Resource("3");
  // The material label is added after a slash. Sand has a NULL label and Gravel an empty one, and
  // both keep their plain names.
  EXPECT_EQ(cement.Description, "Cement /t");
  // RES_ACCRUE_AT 3 spreads a material, while the same 3 on Ann, a work resource, gives normal
  // loading. For materials 1 loads at the front and 2 at the back.
  EXPECT_EQ(cement.DefaultLoading, kLoadingSpread);
  // Cement names calendar 2, which does exist, so the calendar is dropped because of the resource
  // type.
  EXPECT_EQ(cement.Calendar, -1) << "materials keep no calendar";
  ASSERT_EQ(cement.SubResourceCount(), 1);
  EXPECT_EQ(cement.SubResources[0].Resource, Plan().GetDefaultCostResource(kMaterialsResource));
  EXPECT_DOUBLE_EQ(cement.SubResources[0].Amount, 12.5);
  EXPECT_EQ(Resource("4").DefaultLoading, kLoadingFront);
  EXPECT_EQ(Resource("4").Description, "Sand");
  EXPECT_EQ(Resource("5").DefaultLoading, kLoadingBack);
  EXPECT_EQ(Resource("5").Description, "Gravel");
  EXPECT_EQ(ResourceIndex("0"), -1) << "the project's row";
}

TEST_F(MspDatabaseResources, AssignmentsCarryRemainingHoursPerPeriodAndMaterialsTheirUnits) {
  ASSERT_EQ(Import(Database(Sql())), 1);
  const CTask& five = TaskById("00001");
  ASSERT_EQ(five.AssignmentCount, 2) << "unknown and summary-row resources, unknown tasks dropped";
  const CAssignment& work = *Plan().GetAssignment(five.FirstAssignment);
  const CAssignment& material = *Plan().GetAssignment(five.FirstAssignment + 1);
  ASSERT_EQ(work.Resource, ResourceIndex("1"));
  // The remaining 2400000 is 40 hours and the task's 24000 is 5 days, so each day gets 8. Actual
  // and budget are totals and are not divided: 480000 is 8 hours and 2880000 is 48.
  EXPECT_DOUBLE_EQ(work.Amount, 8.0) << "40 hours over 5 days";
  EXPECT_DOUBLE_EQ(work.Actual, 8.0);
  EXPECT_DOUBLE_EQ(work.Budget, 48.0);
  ASSERT_EQ(material.Resource, ResourceIndex("3"));
  // A material takes its amount from ASSN_UNITS as it stands, not from the work columns, which are
  // 0 here.
  EXPECT_DOUBLE_EQ(material.Amount, 2.5);
  const CTask& done = TaskById("00002");
  ASSERT_EQ(done.AssignmentCount, 1);
  // With a duration of 0 there is nothing to divide by, so the whole 40 hours become the amount.
  EXPECT_DOUBLE_EQ(Plan().GetAssignment(done.FirstAssignment)->Amount, 40.0) << "no remaining duration";
}

TEST_F(MspDatabaseResources, CostsOnlyReadNoResourcesAndNoAssignments) {
  test_.GetProfile().WriteProfileInt(kMspMappingsSection, "CostRes", 1);
  // A new plan already has resources of its own, so the count is compared with that of a fresh
  // plan and not with 0.
  const int before = test_.MakeNewPlan()->GetRecords().GetResourceCount();
  ASSERT_EQ(Import(Database(Sql())), 1);
  // The resource table is still read in this mode although it adds nothing to the plan; the
  // assignment table is not read at all.
  EXPECT_TRUE(Logged("Reading from table...MSP_RESOURCES"));
  EXPECT_FALSE(Logged("Reading from table...MSP_ASSIGNMENTS"));
  EXPECT_EQ(Plan().GetRecords().GetResourceCount(), before);
  EXPECT_EQ(TaskById("00001").AssignmentCount, 0);
}

// The same rows written by another SQLite writer, Python's sqlite3 module.
TEST_F(MspDatabaseResources, ADatabaseWrittenByPythonsSqliteReadsTheSame) {
  const std::filesystem::path file = test_.Files() / "python.mpd";
  // With -c the script's arguments start at sys.argv[1]: first the database file, then the whole
  // SQL text, the same one that the other tests use.
  if (!ProgramOutput("python3", {"-c", "import sqlite3, sys\nc = sqlite3.connect(sys.argv[1])\nc.executescript(sys.argv[2])\nc.commit()",
                                 file.string(), Sql()}))
    GTEST_SKIP() << "python3 is not installed";
  ASSERT_EQ(Import(file), 1);
  EXPECT_EQ(Resource("3").Description, "Cement /t");
  const CTask& five = TaskById("00001");
  ASSERT_EQ(five.AssignmentCount, 2);
  EXPECT_DOUBLE_EQ(Plan().GetAssignment(five.FirstAssignment)->Amount, 8.0);
}

}  // namespace
}  // namespace quel
