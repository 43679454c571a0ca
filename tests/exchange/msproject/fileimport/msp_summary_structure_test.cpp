// The summary structure a Microsoft Project import builds from outline
// numbers and inserted projects, and its final checks on plans the tests
// build with the fields the task reader fills.
#include <gtest/gtest.h>

#include <tuple>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/exchange/msproject/fileimport/msp_reader_fixture.h"

namespace quel {
namespace {

// The description of the task's parent; "-" at the top.
std::string SummaryParentOf(const CBrenmoDoc& plan, const std::string& description) {
  // Scans from the first task and stops at the first matching description, so the descriptions
  // within one plan have to differ for the answer to mean anything.
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    if (task.Description != description) continue;
    int parent = -1;
    // The parent's index is read only when GetParentIndex returns true; a task without a parent
    // yields "-" and never reaches GetTask with -1.
    return task.GetParentIndex(parent) ? plan.GetTask(parent)->Description : "-";
  }
  // A task that was not found gives "?" and not "-", so a lost task can't pass for one at the top
  // level.
  return "?";
}

// Marks the task as a summary in the XML. Leaf tasks go through MspReaderTask directly, without
// the flag.
std::string SummaryTaskXml(int uid, const std::string& name, const std::string& outline) {
  return MspReaderTask(uid, name, outline, "<Summary>1</Summary>");
}

TEST_F(MspReaderTest, OutlineNumbersMakeTheSummaryStructureAndIdsComeFromTheComments) {
  // The structure comes from the outline numbers alone: "1.1.1" belongs under "1.1", and "1.2"
  // must climb back to "1" after that deeper branch. "Two" then has to leave the branch entirely.
  const std::string tasks = SummaryTaskXml(1, "One", "1") + SummaryTaskXml(2, "OneOne", "1.1") + MspReaderTask(3, "Deep", "1.1.1") +
                            MspReaderTask(4, "OneTwo", "1.2") + MspReaderTask(5, "Two", "2");
  ASSERT_TRUE(Read(Write("Outline.xml", MspReaderProject("Outline", kMspReaderStart, MspReaderStandardCalendar(), "", tasks))));
  EXPECT_EQ(SummaryParentOf(*plan, "One"), "-");
  EXPECT_EQ(SummaryParentOf(*plan, "OneOne"), "One");
  EXPECT_EQ(SummaryParentOf(*plan, "Deep"), "OneOne");
  EXPECT_EQ(SummaryParentOf(*plan, "OneTwo"), "One");
  EXPECT_EQ(SummaryParentOf(*plan, "Two"), "-");
  for (int t = 0; t < plan->GetTaskCount(); ++t) {
    // The tasks carry 1 to 5 in plan order, so the task at index t must have the ID t + 1 padded
    // to six digits, for example 000003 for "Deep" at index 2.
    EXPECT_EQ(plan->GetTask(t)->ID, Format("%06d", t + 1));
    // The comment must be empty again after the read, so nothing used to build the IDs stays in
    // the user's text.
    EXPECT_TRUE(plan->GetTask(t)->Comment.empty());
  }
}

// Both inserted projects number their outline from "1" again. A parent search over the whole plan
// by outline number alone could hang Phase2's inner task under Phase1's top, so the search has to
// stay within one project.
TEST_F(MspReaderTest, InsertedProjectsHangUnderTheirInsertingTaskAndFindTheirOwnParents) {
  // Unique IDs apart, as a master project's unique-ID field keeps them.
  for (const auto& [phase, uid] : {std::pair{"Phase1", 10}, std::pair{"Phase2", 20}})
    Write(std::string(phase) + ".xml",
          MspReaderProject(phase, kMspReaderStart, "", "",
                           SummaryTaskXml(uid + 1, std::string(phase) + " top", "1") +
                               MspReaderTask(uid + 2, std::string(phase) + " inner", "1.1")));
  // The tasks name .mpp files while the files written above are .xml with the same stems; the
  // checks below pass only if those names lead to the written projects.
  const std::string tasks =
      MspReaderTask(1, "P1", "1", "<Summary>1</Summary><IsSubproject>1</IsSubproject><SubprojectName>Phase1.mpp</SubprojectName>") +
      MspReaderTask(2, "P2", "2", "<Summary>1</Summary><IsSubproject>1</IsSubproject><SubprojectName>Phase2.mpp</SubprojectName>");
  import->hasSubProjects = true;
  // With the prefix on, a task from an inserted project gets that project's name in front of its
  // ID.
  mappings.settings.projectPrefix = 1;
  ASSERT_TRUE(Read(Write("Master.xml", MspReaderProject("Master", kMspReaderStart, MspReaderStandardCalendar(), "", tasks))));
  // An inserted project's own top task has no parent in its file; in the master plan it must hang
  // under the task that inserted it.
  EXPECT_EQ(SummaryParentOf(*plan, "Phase1 top"), "P1");
  EXPECT_EQ(SummaryParentOf(*plan, "Phase2 top"), "P2");
  EXPECT_EQ(SummaryParentOf(*plan, "Phase1 inner"), "Phase1 top");
  EXPECT_EQ(SummaryParentOf(*plan, "Phase2 inner"), "Phase2 top");
  // Prefixed IDs keep the projects' tasks apart.
  EXPECT_EQ(plan->GetTask(2)->ID, "Phase1.000012");
}

// Runs FinalChecks on a plan filled by hand, with no XML read first. The constructor begins the
// log and hands it to the import as a plain pointer, so the fixture keeps ownership.
class MspFinalChecksTest : public MspReaderTest {
 protected:
  MspFinalChecksTest() {
    log->Begin(0, "Import Log for Microsoft Project", "x.xml", "12");
    import->log = log.get();
  }
  // Returns the new task's plan index, which the tests use for GetTask and for both ends of a
  // link.
  int Add(const std::string& id, int type = kTaskNormal) { return AppendImportTestTask(*plan, id, type); }
};

// A milestone with a start-to-start link only becomes a start milestone, one with a
// finish-to-start link among its links becomes a finish milestone, and one with only a summary
// link keeps its type.
TEST_F(MspFinalChecksTest, MilestonesTakeTheirTypeFromTheirLinks) {
  const int parent = Add("P", kTaskSummary);
  // The first two milestones begin with the type opposite to the one expected, so checks that did
  // nothing would fail. The third begins with the type it must keep.
  const int onlyStart = Add("S", kTaskFinishMilestone);
  const int both = Add("B", kTaskStartMilestone);
  const int summaryOnly = Add("U", kTaskFinishMilestone);
  const int work = Add("W");
  const int other = Add("X");
  for (const auto& [from, to, kind] : {std::tuple{work, onlyStart, kLinkStartToStart},
                                       std::tuple{work, both, kLinkStartToStart},
                                       std::tuple{other, both, kLinkFinishToStart}}) {
    // An imported link is entered as two halves, one on the successor naming its predecessor and
    // one on the predecessor naming its successor. The flag is false for the first and true for
    // the second.
    plan->AddImportedLinkHalf(to, from, 0, kind, false, 0.0);
    plan->AddImportedLinkHalf(from, to, 0, kind, true, 0.0);
  }
  // The halves have to be joined before predecessor counts are read or further links are added.
  ASSERT_TRUE(plan->FinishImportedLinks(false));
  // Confirms that both links arrived; otherwise the type check on this milestone would not show
  // how mixed links are decided.
  ASSERT_EQ(plan->GetTask(both)->PredecessorCount, 2);
  // Gives the milestone a link that is hierarchy and not logic, so counting it as a predecessor
  // would show up as a changed type.
  ASSERT_TRUE(plan->AddParentChildLinks(parent, summaryOnly));
  import->FinalChecks();
  EXPECT_EQ(plan->GetTask(onlyStart)->TaskType, kTaskStartMilestone);
  // One of its two links is start-to-start and the other finish-to-start; the single
  // finish-to-start link is enough to decide the type.
  EXPECT_EQ(plan->GetTask(both)->TaskType, kTaskFinishMilestone);
  EXPECT_EQ(plan->GetTask(summaryOnly)->TaskType, kTaskFinishMilestone);
  const PlanScheduleOptions& options = plan->Settings().options;
  // All four link kinds must end with the same code, so no kind is treated differently when its
  // lag is counted.
  for (int code : {options.SSLinkCalType, options.SFLinkCalType, options.FSLinkCalType, options.FFLinkCalType})
    EXPECT_EQ(code, -2);
  // Changed milestone types are not reported; the log stays empty when there is nothing to warn
  // about.
  EXPECT_TRUE(LogTexts().empty());
  EXPECT_EQ(notices.shown.back(), "Doing final calculations and checks.");
  // The notice shown during the checks must be closed again by the time FinalChecks returns.
  EXPECT_FALSE(notices.open);
}

// Loops that share no task must each be found, yet the user gets a single entry for all of them.
TEST_F(MspFinalChecksTest, TwoLoopsAreBothBrokenWithOneEntry) {
  for (const char* id : {"A", "B", "C", "D"}) Add(id);
  // Indices follow the order of Add: A and B point at each other, and so do C and D. That makes
  // two separate loops of two links each.
  for (const auto& [from, to] : {std::pair{0, 1}, {1, 0}, {2, 3}, {3, 2}}) {
    plan->AddImportedLinkHalf(to, from, 0, kLinkFinishToStart, false, 0.0);
    plan->AddImportedLinkHalf(from, to, 0, kLinkFinishToStart, true, 0.0);
  }
  ASSERT_TRUE(plan->FinishImportedLinks(false));
  import->FinalChecks();
  int predecessors = 0;
  for (int t = 0; t < 4; ++t) predecessors += plan->GetTask(t)->PredecessorCount;
  // Four links went in and one cut per loop opens both, so two predecessors remain. One left over
  // would mean too much was deleted, three that a loop survived.
  EXPECT_EQ(predecessors, 2);
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"A logical loop was detected and deleted."});
}

// An actual date on the data date itself already counts as too late; only earlier dates stay.
TEST_F(MspFinalChecksTest, ActualDatesFromTheDataDateOnAreRemovedAndIdsUpperCased) {
  plan->PlanInfo().TimeNow = 10;
  const int late = Add("late");
  const int early = Add("early");
  // With the data date at 10, a start of 10 must go and a start of 9 must stay. The finish of 12
  // goes on its own, without taking the valid start along.
  plan->GetTask(late)->ActualStart = 10;
  plan->GetTask(early)->ActualStart = 9;
  plan->GetTask(early)->ActualFinish = 12;
  import->FinalChecks();
  // A removed date is stored as 0, the value for no date.
  EXPECT_EQ(plan->GetTask(late)->ActualStart, 0);
  EXPECT_EQ(plan->GetTask(early)->ActualStart, 9);
  EXPECT_EQ(plan->GetTask(early)->ActualFinish, 0);
  EXPECT_EQ(plan->GetTask(late)->ID, "LATE");
  // One entry per removed date, two in this plan; the start that was kept logs nothing.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Actual start was removed because the task had started after the Data Date.",
                            "Actual finish was removed because the task had finished after the Data Date."}));
}

// FinalChecks runs twice on the same plan, so the second run shows that the flags alone decide
// whether the summary's cost is removed.
TEST_F(MspFinalChecksTest, SummaryCostsStayUnlessOnlyResourceCostsWereImported) {
  const int summary = Add("S", kTaskSummary);
  CAssignment cost;
  plan->NewAssignmentFromDefaults(cost, 3);
  cost.Amount = 5;
  ASSERT_TRUE(plan->InsertAssignment(summary, cost, 0));
  import->costRes = false;
  import->FinalChecks();
  // With costRes off, the summary's assignment has to survive the checks.
  EXPECT_EQ(plan->GetTask(summary)->AssignmentCount, 1);
  import->costRes = true;
  import->costDefType = 0;
  import->FinalChecks();
  EXPECT_EQ(plan->GetTask(summary)->AssignmentCount, 0);
  // The log covers both runs, so a single entry also proves that the first run removed and logged
  // nothing.
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Variable cost removed."});
}

}  // namespace
}  // namespace quel
