// Damaged XER files: every row the readers pass over is counted and named
// in the import log, the log's summary counts them all, and a file of which
// nothing could be taken is refused with a message that says why; and the
// activities whose early dates follow this program's own rule are named.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/string_ids.h"
#include "model/records/plan_records.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_file.h"
#include "tests/exchange/xer/xer_test_import.h"

namespace quel {
namespace {

// The outcome of one import, copied out so that it outlives the test context. A count of -1 means
// no plan was counted, which differs from a plan with 0 tasks.
struct DamagedXerRun {
  int result = 0;
  int tasks = -1;
  int links = -1;
  std::vector<std::string> warnings;
  std::vector<std::string> messages;
  std::string path;

  bool Warned(const std::string& part) const {
    return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) { return w.find(part) != std::string::npos; });
  }
  bool Told(const std::string& part) const {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
  }
  std::string All() const {
    std::string text;
    for (const std::string& w : warnings) text += "log: " + w + "\n";
    for (const std::string& m : messages) text += "shown: " + m + "\n";
    return text;
  }
};

DamagedXerRun ImportDamagedXer(const std::string& content) {
  ImportTestContext test;
  auto prompt = std::make_shared<XerScriptedPrompt>();
  test.Context().SetPrompt(prompt);
  // The answers must be in place before the import starts: the first listed project, both options
  // off, no combined name and 8 hours per day.
  prompt->ScriptChoice({0, 0}, {false, false}, {"", "8"});
  const std::filesystem::path file = test.WriteFile("damaged.xer", content);
  XerTestImport done = RunXerTestImport(test, file);
  DamagedXerRun run;
  run.result = done.result;
  run.warnings = std::move(done.warnings);
  for (const PromptRequest& message : prompt->Messages()) run.messages.push_back(message.text);
  run.path = file.string();
  // Counts are taken after a successful import alone, since at(0) throws when the host holds no
  // plan.
  if (done.result != 0) {
    run.tasks = test.Host().plans.at(0)->GetTaskCount();
    run.links = test.Host().plans.at(0)->GetRecords().GetLinkCount();
  }
  return run;
}

// The one project has id 1, so activities with another proj_id belong to no project of the file.
XerTestTable DamagedXerProjects(const std::string& exportFlag = "Y") {
  return {"PROJECT", {"proj_id", "proj_short_name", "export_flag", "plan_start_date", "last_recalc_date", "clndr_id"},
          {{"1", "PLAN", exportFlag, "2021-03-01 08:00", "2021-03-01 08:00", "1"}}};
}

// `count` activities of project `project` in a chain of finish-to-start links.
std::vector<XerTestTable> DamagedXerChain(int count, const std::string& project = "1") {
  // The tests damage cells by position, so the column order matters: in a task row index 1 is
  // proj_id.
  XerTestTable tasks{"TASK",
                     {"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "task_code", "task_name",
                      "remain_drtn_hr_cnt", "target_drtn_hr_cnt"},
                     {}};
  // In a link row index 1 is task_id, index 2 is pred_task_id and index 5 is pred_type.
  XerTestTable links{"TASKPRED",
                     {"task_pred_id", "task_id", "pred_task_id", "proj_id", "pred_proj_id", "pred_type", "lag_hr_cnt"},
                     {}};
  for (int a = 1; a <= count; ++a) {
    tasks.rows.push_back({std::to_string(a), project, "", "1", "TT_Task", "A" + std::to_string(a), "Work", "8", "8"});
    // The first activity has no predecessor, so n activities give n - 1 links. A link carries the
    // id of its successor: rows[0] is link 2 from activity 1 to 2, rows[2] is link 4 from 3 to 4.
    if (a > 1)
      links.rows.push_back({std::to_string(a), std::to_string(a), std::to_string(a - 1), project, project, "PR_FS", "0"});
  }
  return {tasks, links};
}

std::string DamagedXerText(const std::vector<XerTestTable>& activities, const std::string& exportFlag = "Y") {
  std::vector<XerTestTable> tables{DamagedXerProjects(exportFlag), XerTestCalendarTable()};
  tables.insert(tables.end(), activities.begin(), activities.end());
  return XerTestFileText("8.2", tables);
}

// Replaces the row marker of the line that begins with `row`.
std::string DamageRowMarker(std::string text, const std::string& row, const std::string& marker) {
  // The first match in file order is taken, so `row` must be long enough to tell the tables apart:
  // "5\t1\t" finds activity 5, whereas link 5 begins with "5\t5\t4\t".
  const std::size_t at = text.find("\r\n%R\t" + row);
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded here and
  // the next line guards the replacement: npos + 2 would wrap round to 1 and damage the header.
  EXPECT_NE(at, std::string::npos) << row;
  if (at != std::string::npos) text.replace(at + 2, 2, marker);
  return text;
}

TEST(XerDamagedFiles, AnIntactChainComesInWhole) {
  const DamagedXerRun run = ImportDamagedXer(DamagedXerText(DamagedXerChain(25)));
  ASSERT_EQ(run.result, 1) << run.All();
  EXPECT_EQ(run.tasks, 25);
  EXPECT_FALSE(run.Warned("passed over")) << run.All();
}

// Activity 5 and link 9 lose their markers, which makes the 2 unmarked lines. Links 5 and 6 then
// lack one end each, which brings the summary to 4 rows.
TEST(XerDamagedFiles, ADamagedRowMarkerLosesThatRowOnly) {
  std::string text = DamagedXerText(DamagedXerChain(25));
  text = DamageRowMarker(text, "5\t1\t", "R");   // the fifth activity
  text = DamageRowMarker(text, "9\t9\t8\t", "%r");  // the eighth link
  const DamagedXerRun run = ImportDamagedXer(text);
  ASSERT_EQ(run.result, 1) << run.All();
  EXPECT_EQ(run.tasks, 24) << run.All();
  EXPECT_TRUE(run.Warned("WARNING: 2 " + LoadResString(kStrPassedUnmarkedLine) + " passed over; the first: TASK line "))
      << run.All();
  EXPECT_TRUE(run.Warned("TASKPRED line ")) << run.All();
  // The two links of the lost activity are passed over as well.
  EXPECT_TRUE(run.Warned(Format(LoadResString(kStrPassedOverSummary), 4))) << run.All();
  // The chain had 24 links. Link 9 and the two at activity 5 are gone, so 21 remain and the count
  // is 42.
  EXPECT_EQ(run.links, 2 * (25 - 1 - 3)) << "each link is kept twice, once on either task";
  EXPECT_FALSE(run.Warned(LoadResString(kStrNoExternalData))) << "the missing fifth activity is named as such: " << run.All();
}

TEST(XerDamagedFiles, ActivitiesOfNoProjectOfTheFileAreNamed) {
  std::vector<XerTestTable> tables = DamagedXerChain(5);
  // rows[3] and rows[4] are activities 4 and 5. Links 4 (from 3 to 4) and 5 (from 4 to 5) each
  // touch one of them, so 2 activities and 2 links are passed over.
  tables[0].rows[3][1] = "77";
  tables[0].rows[4][1] = "77";
  const DamagedXerRun run = ImportDamagedXer(DamagedXerText(tables));
  ASSERT_EQ(run.result, 1) << run.All();
  EXPECT_EQ(run.tasks, 3);
  EXPECT_TRUE(run.Warned(Format("WARNING: 2 %s passed over; the first: line ", LoadResString(kStrPassedTaskNoProject))))
      << run.All();
  EXPECT_TRUE(run.Warned("task_id 4, proj_id 77")) << run.All();
  EXPECT_TRUE(run.Warned(Format(LoadResString(kStrPassedOverSummary), 2 + 2))) << "and the links to them: " << run.All();
}

TEST(XerDamagedFiles, AFileOfWhichNothingComesInIsRefusedSayingWhy) {
  // All four activities name project 9 while the file holds project 1, so no activity is left and
  // the reason for the rows passed over goes into the refusal.
  const DamagedXerRun run = ImportDamagedXer(DamagedXerText(DamagedXerChain(4, "9")));
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.Told(Format(LoadResString(kStrNothingImportable), run.path, LoadResString(kStrPassedTaskNoProject))))
      << run.All();
}

TEST(XerDamagedFiles, AFileWithNoProjectMarkedForExportSaysSo) {
  const DamagedXerRun run = ImportDamagedXer(DamagedXerText(DamagedXerChain(3), "N"));
  EXPECT_EQ(run.result, 0);
  ASSERT_FALSE(run.messages.empty());
  EXPECT_EQ(run.messages.front(), Format(LoadResString(kStrXerNoProjectMarked), run.path)) << run.All();
}

TEST(XerDamagedFiles, ALinkWhosePredecessorIsNoActivityIsNamedNotTakenForAnOutsideLink) {
  std::vector<XerTestTable> tables = DamagedXerChain(4);
  // rows[1] is link 3 and rows[2] is link 4. An id that is no number and an empty id are counted
  // under the same reason, and the activities at both ends stay.
  tables[1].rows[1][2] = "x2";
  tables[1].rows[2][2] = "";
  const DamagedXerRun run = ImportDamagedXer(DamagedXerText(tables));
  ASSERT_EQ(run.result, 1) << run.All();
  EXPECT_EQ(run.tasks, 4);
  EXPECT_FALSE(run.Warned(LoadResString(kStrNoExternalData))) << run.All();
  EXPECT_TRUE(run.Warned(Format("WARNING: 2 %s passed over; the first: line ", LoadResString(kStrPassedLinkMissingEnd))))
      << run.All();
  EXPECT_TRUE(run.Warned("task_id 3, pred_task_id x2")) << run.All();
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// Where this program's rule gives other early dates than the file's tool,
// the log says which activities and why.
TEST(XerOwnDateRules, LateAsPossibleAndStartToFinishOnlyActivitiesAreNamed) {
  std::vector<XerTestTable> tables = DamagedXerChain(4);
  tables[0].columns.push_back("cstr_type");
  // Each row gets a value for the added column, so back() below is the cstr_type cell of the
  // second activity.
  for (auto& row : tables[0].rows) row.push_back("");
  tables[0].rows[1].back() = "CS_ALAP";
  tables[1].rows[2][5] = "PR_SF";  // the fourth activity's only link
  // The import is run here and not through ImportDamagedXer because the plan is examined
  // afterwards, and the context must still exist then.
  ImportTestContext test;
  auto prompt = std::make_shared<XerScriptedPrompt>();
  test.Context().SetPrompt(prompt);
  prompt->ScriptChoice({0, 0}, {false, false}, {"", "8"});
  const XerTestImport done = RunXerTestImport(test, test.WriteFile("rules.xer", DamagedXerText(tables)));
  ASSERT_EQ(done.result, 1);
  std::string all;
  for (const std::string& warning : done.warnings) all += warning + "\n";
  EXPECT_NE(all.find(Format(LoadResString(kStrAlapDatesNote), 1, "A2")), std::string::npos) << all;
  EXPECT_NE(all.find(Format(LoadResString(kStrStartToFinishOnlyNote), 1, "A4")), std::string::npos) << all;
  CBrenmoDoc& plan = *test.Host().plans.at(0);
  int sfOnly = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("A4", sfOnly));
  // With a start-to-finish link as its only one, A4 is not held by activity 3 and starts at the
  // data date.
  EXPECT_EQ(plan.GetTask(sfOnly)->EarlyStart, plan.PlanInfo().TimeNow) << "as the note says";
}

}  // namespace
}  // namespace quel
