// The link table of a project database and the risk inputs taken from
// the mapped custom fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/profile/profile.h"
#include "document/brenmo_doc.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "tests/exchange/msproject/database/msp_db_tables.h"
#include "tests/exchange/msproject/database/msp_import_run.h"

namespace quel {
namespace {

// Shared by both tests and placed between the SQL that creates MSP_TASKS and the rows of each
// test. With 480 minutes a day and durations in tenths of a minute, 4800 is one day. MSP_CALENDARS
// has no rows, so the elapsed calendar that the lag test looks up is one the import makes itself.
constexpr std::string_view kProjectSql = R"(
CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, PROJ_INFO_START_DATE DATETIME,
  PROJ_OPT_MINUTES_PER_DAY INTEGER);
INSERT INTO MSP_PROJECTS VALUES (1, 'Logic', 45292.0, 480);
CREATE TABLE MSP_CALENDARS (PROJ_ID INTEGER, CAL_UID INTEGER, CAL_NAME TEXT, CAL_IS_BASE_CAL BIT);
)";

// Task 1 lasts three days, the others one.
constexpr std::string_view kLinksSql = R"(
INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_OUTLINE_NUM, TASK_REM_DUR, TASK_DUR_FMT) VALUES
  (1, 0, 0, 'Logic', '0', 14400, 7),
  (1, 1, 1, 'A', '1', 14400, 7), (1, 2, 2, 'B', '2', 4800, 7), (1, 3, 3, 'C', '3', 4800, 7),
  (1, 4, 4, 'D', '4', 4800, 7), (1, 5, 5, 'E', '5', 4800, 7);
CREATE TABLE MSP_LINKS (PROJ_ID INTEGER, LINK_PRED_UID INTEGER, LINK_SUCC_UID INTEGER, LINK_TYPE INTEGER,
  LINK_LAG INTEGER, LINK_LAG_FMT INTEGER);
INSERT INTO MSP_LINKS VALUES (1, 1, 2, 1, 4800, 7), (1, 2, 3, 3, 14400, 8), (1, 1, 4, 0, 50, 19),
  (1, 3, 5, 2, 2400, 7), (1, 0, 2, 1, 0, 7), (1, 1, 99, 1, 0, 7), (1, 4, 5, 7, 0, 7), (2, 4, 5, 1, 0, 7);
)";

// Task 1 normal of five days, 2 normal before 1 and 3, 3 a milestone, 4 the
// summary of 5.
constexpr std::string_view kRiskSql = R"(
INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_OUTLINE_NUM, TASK_REM_DUR, TASK_DUR_FMT,
  TASK_IS_MILESTONE) VALUES
  (1, 1, 1, 'A', '1', 24000, 7, 0), (1, 2, 2, 'B', '2', 4800, 7, 0), (1, 3, 3, 'C', '3', 0, 7, -1),
  (1, 4, 4, 'D', '4', 4800, 7, 0), (1, 5, 5, 'E', '4.1', 4800, 7, 0);
CREATE TABLE MSP_CONVERSIONS (CONV_VALUE INTEGER, CONV_STRING TEXT);
INSERT INTO MSP_CONVERSIONS VALUES (188743783, 'Duration1'), (188743784, 'Duration2'), (188743731, 'Text1'),
  (188743734, 'Text2');
CREATE TABLE MSP_DURATION_FIELDS (PROJ_ID INTEGER, DUR_CATEGORY INTEGER, DUR_REF_UID INTEGER, DUR_FIELD_ID INTEGER,
  DUR_VALUE INTEGER, DUR_FMT INTEGER);
INSERT INTO MSP_DURATION_FIELDS VALUES (1, 0, 1, 188743783, 19200, 7), (1, 0, 1, 188743784, 38400, 7),
  (1, 0, 3, 188743783, 19200, 7), (1, 0, 3, 188743784, 38400, 7),
  (1, 0, 4, 188743783, 19200, 7), (1, 0, 4, 188743784, 38400, 7);
CREATE TABLE MSP_TEXT_FIELDS (PROJ_ID INTEGER, TEXT_CATEGORY INTEGER, TEXT_REF_UID INTEGER, TEXT_FIELD_ID INTEGER,
  TEXT_VALUE TEXT);
-- During the import a task's ID is its unique id: B branches to A and C, A correlates with milestone C.
INSERT INTO MSP_TEXT_FIELDS VALUES (1, 0, 2, 188743731, '1[30];3[70]'), (1, 0, 1, 188743734, '3[0.5]');
CREATE TABLE MSP_LINKS (PROJ_ID INTEGER, LINK_PRED_UID INTEGER, LINK_SUCC_UID INTEGER, LINK_TYPE INTEGER,
  LINK_LAG INTEGER, LINK_LAG_FMT INTEGER);
INSERT INTO MSP_LINKS VALUES (1, 2, 1, 1, 0, 7), (1, 2, 3, 1, 0, 7);
)";

// Turns a task's links into short texts, so that kind, lag and lag calendar are compared in one
// go, and reads the risk inputs as the text of task fields.
class MspDatabaseLinks : public MspDatabaseImportRun {
 protected:
  // "<predecessor> <kind> <lag> <lag calendar>" of the task's logic links.
  std::vector<std::string> Predecessors(const std::string& id) {
    const CTask& task = TaskById(id);
    std::vector<std::string> texts;
    // A task's predecessor links lie next to each other from FirstLink on, PredecessorCount of
    // them.
    for (int l = 0; l < task.PredecessorCount; ++l) {
      const CLink* link = Plan().GetLink(task.FirstLink + l);
      // The same range can hold links that tie a task to its summary; they are not logic and would
      // spoil the comparison.
      if (link == nullptr || IsHierarchyLinkKind(link->Kind)) continue;
      // Kinds are in the plan's numbers: 0 SS, 1 SF, 2 FS, 3 FF. LINK_TYPE runs the other way, so
      // a type of 1 (FS) becomes 3 - 1 = 2.
      texts.push_back(
          Format("%s %d %d %d", Plan().GetTask(link->Task)->ID, link->Kind, link->Lag, link->LagCalendar));
    }
    return texts;
  }
  std::string Field(const std::string& id, int field) { return Plan().GetTaskFieldText(field, TaskById(id)); }
};

TEST_F(MspDatabaseLinks, LinksKeepTheirKindAndLagInPlanUnits) {
  ASSERT_EQ(Import(Database(std::string(kMspTasksTableSql) + std::string(kProjectSql) + std::string(kLinksSql))), 1);
  const int elapsed = Plan().FindCalendar(kMspElapsedCalendar);
  ASSERT_GE(elapsed, 0);
  // A lag of 4800 is one day. Unique id 0 has a row in MSP_TASKS, but it is the project's own and
  // gives no predecessor.
  EXPECT_EQ(Predecessors("00002"), (std::vector<std::string>{"00001 2 1 0"})) << "FS of one day; UID 0 dropped";
  // Lag format 8 counts elapsed time: 14400 is 24 hours, one day, where working time would make it
  // three. LagCalendar holds the calendar index plus one, so that 0 can mean no calendar of its
  // own.
  EXPECT_EQ(Predecessors("00003"), (std::vector<std::string>{Format("00002 0 1 %d", elapsed + 1)}))
      << "SS of one elapsed day";
  // Lag format 19 is a percentage of the predecessor's duration: 50 percent of three days is 1.5,
  // rounded to 2.
  EXPECT_EQ(Predecessors("00004"), (std::vector<std::string>{"00001 3 2 0"})) << "FF of half of three days";
  // The lag of 2400 is half a day and becomes 1. The two rows from task 4 to 5 both fall away, one
  // for its type 7 and one because it belongs to project 2.
  EXPECT_EQ(Predecessors("00005"), (std::vector<std::string>{"00003 1 1 0"})) << "SF; an unknown type dropped";
  // The ID in the message is that of the predecessor: the half day lies on the link from 3 to 5.
  EXPECT_TRUE(Logged("00003 Link Lag Duration changed from 0.50 days to 1.00 days"));
  // No other lag may be reported, so the rounding of the percentage lag on task 4 goes without a
  // message.
  for (const std::string& line : log_)
    EXPECT_TRUE(line.find("Link Lag") == std::string::npos || line.rfind("00003 ", 0) == 0) << line;
}

TEST_F(MspDatabaseLinks, MappedFieldsGiveNormalTasksTheirRiskInputs) {
  Profile& profile = test_.GetProfile();
  // The mappings must be in the profile before Import reads them. Distribution 1 gives the
  // triangle durations logged below, and -1 leaves the most likely value unmapped.
  profile.WriteProfileInt(kMspMappingsSection, "DurDistribution", 1);
  profile.WriteProfileInt(kMspMappingsSection, "DurMin", DataMapRow("188743783"));
  profile.WriteProfileInt(kMspMappingsSection, "DurMax", DataMapRow("188743784"));
  profile.WriteProfileInt(kMspMappingsSection, "DurML", -1);
  profile.WriteProfileInt(kMspMappingsSection, "ProbBranch", DataMapRow("188743731"));
  profile.WriteProfileInt(kMspMappingsSection, "DurCorr", DataMapRow("188743734"));
  ASSERT_EQ(Import(Database(std::string(kMspTasksTableSql) + std::string(kProjectSql) + std::string(kRiskSql))), 1);
  EXPECT_TRUE(Logged("Importing Risk Data..."));
  EXPECT_TRUE(Logged("Creating triangle durations..."));
  // The stored values 19200, 24000 and 38400, divided by 4800 to the day, give the 4, 5 and 8
  // checked here.
  EXPECT_EQ(Field("00001", task_field::kDurationMinimum), "4");
  EXPECT_EQ(Field("00001", task_field::kDurationMostLikely), "5") << "unmapped: the remaining duration";
  EXPECT_EQ(Field("00001", task_field::kDurationMaximum), "8");
  EXPECT_EQ(TaskById("00002").DurationRisk, -1) << "all three 0";
  // Tasks 3 and 4 have the same minimum and maximum rows as task 1, so it is their kind alone that
  // keeps the risk away.
  EXPECT_EQ(TaskById("00003").DurationRisk, -1) << "a milestone";
  EXPECT_EQ(TaskById("00004").DurationRisk, -1) << "a summary";
  EXPECT_NE(TaskById("00001").DurationRisk, -1);
  // The text was '1[30];3[70]' in unique ids; the field shows plan IDs, and in another order. Both
  // targets are successors of task 2 in MSP_LINKS.
  EXPECT_EQ(Field("00002", task_field::kProbabilisticBranch), "00003[70%];00001[30%]");
  // The editor refuses a correlation with a task without a duration risk:
  // the task's final ID, then the editor's reason.
  const auto refused = std::find(log_.begin(), log_.end(), "Error importing duration correlation on task: 00001");
  // This must come before the next check, since stepping past the end of the log is not allowed.
  ASSERT_NE(refused, log_.end());
  ASSERT_NE(refused + 1, log_.end());
  EXPECT_EQ(*(refused + 1), "No duration risk present on baseline task.");
  // The refused correlation is dropped, not kept half entered: task 3 is a milestone and so has no
  // duration risk.
  EXPECT_EQ(Field("00001", task_field::kDurationCorrelation), "");
}

}  // namespace
}  // namespace quel
