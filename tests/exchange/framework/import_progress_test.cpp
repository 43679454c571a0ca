/*
 * Checks what an import shows while it runs and what it does with imported dates: messages sent to
 * a progress window, stage and item bars, the choice of one project out of several, and dates
 * carried up to summaries. The window and date tests share a fixture holding a context, a plan and
 * a run for that plan; RollUpTest adds helpers to set and read dates by field name. The stage bars
 * and the project list are tested alone, without a run or a plan.
 */
#include <string>

#include <gtest/gtest.h>

#include "exchange/framework/import_progress_stages.h"
#include "exchange/framework/project_choice_list.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

class ImportProgressTest : public ::testing::Test {
 protected:
  RecordingProgressWindow& OpenWindow() {
    auto window = std::make_unique<RecordingProgressWindow>();
    // Taken before the move, which leaves the pointer empty; it stays good only as long as the run
    // keeps the window.
    RecordingProgressWindow& shown = *window;
    run_.SetProgressWindow(std::move(window));
    return shown;
  }

  // The order matters: the plan is built from the context and the run from both, and they are
  // destroyed in reverse, so the run ends while its plan and context still exist.
  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_ = test_.MakeNewPlan();
  CImport run_{test_.Context(), *plan_};
};

TEST_F(ImportProgressTest, ReportShowsLogsAndLetsTheWindowBreathe) {
  RecordingProgressWindow& window = OpenWindow();
  EXPECT_EQ(run_.ReportProgress(&window, 3, "Reading %s", "tasks"), 0);
  // With an empty argument the text is shown as it stands, percent signs included, and
  // kProgressLeaveBar keeps the bar at the 3 set before.
  EXPECT_EQ(run_.ReportProgress(&window, kProgressLeaveBar, "100% of %s", ""), 0);
  EXPECT_EQ(window.Texts(), (std::vector<std::string>{"Reading tasks", "100% of %s"}));
  EXPECT_EQ(window.Position(), 3);
  EXPECT_EQ(window.PumpCount(), 2);
  EXPECT_EQ(run_.GetWarnings(), (std::vector<std::string>{"Reading tasks", "100% of %s"}));
}

TEST_F(ImportProgressTest, ClosedOrMissingWindowStopsTheReaderAndLogsNothing) {
  RecordingProgressWindow& window = OpenWindow();
  window.Close();
  EXPECT_EQ(run_.ReportProgress(&window, 1, "gone", ""), kProgressRefused);
  EXPECT_EQ(run_.ReportProgress(nullptr, 1, "none", ""), kProgressRefused);
  EXPECT_TRUE(window.Texts().empty());
  EXPECT_TRUE(run_.GetWarnings().empty());
}

// Tells the test when it was closed, after the run that owned it is gone.
class WatchedProgressWindow final : public IProgressWindow {
 public:
  explicit WatchedProgressWindow(bool& closed) : closed_(closed) {}
  void SetTitle(std::string_view) override {}
  void SetRange(int, int) override {}
  int SetProgress(int, std::string_view, std::string_view) override { return 1; }
  void Close() override { closed_ = true; }
  bool IsClosed() const override { return closed_; }
  bool PumpProgressMessages() override { return false; }

 private:
  // Refers to a flag of the test, because the window is destroyed with the run and could not be
  // asked afterwards.
  bool& closed_;
};

TEST(ImportProgress, OwnedRunClosesItsProgressWindowAtItsEnd) {
  ImportTestContext test;
  bool closed = false;
  {
    CImport run(test.Context(), test.Host(), test.Readers());
    run.SetProgressWindow(std::make_unique<WatchedProgressWindow>(closed));
    EXPECT_FALSE(closed);
  }
  // Close sets the flag and destruction alone does not, so this fails if the run just drops its
  // window.
  EXPECT_TRUE(closed);
}

class RollUpTest : public ImportProgressTest {
 protected:
  void SetDate(int task, const char* name, int type, int value) {
    plan_->SetTaskUserFieldIntByName(*plan_->GetTask(task), name, type, value);
  }
  int Date(int task, const char* name) { return plan_->GetTaskUserDateByName(*plan_->GetTask(task), name); }
};

TEST_F(RollUpTest, SummariesTakeTheEarliestStartAndLatestFinishBelowThem) {
  const int top = AppendImportTestTask(*plan_, "G");
  const int summary = AppendImportTestTask(*plan_, "P");
  const int a = AppendImportTestTask(*plan_, "A");
  const int b = AppendImportTestTask(*plan_, "B");
  // The tree is G over P, with A and B under P.
  ASSERT_TRUE(plan_->AttachChildTask(top, summary));
  ASSERT_TRUE(plan_->AttachChildTask(summary, a));
  ASSERT_TRUE(plan_->AttachChildTask(summary, b));
  SetDate(top, "Imported Early Start", 2, 500);
  SetDate(top, "Imported Early Finish", 3, 250);
  SetDate(summary, "Imported Early Start", 2, 300);
  SetDate(a, "Imported Early Start", 2, 100);
  SetDate(a, "Imported Early Finish", 3, 200);
  SetDate(a, "Imported Late Start", 2, 110);
  SetDate(b, "Imported Early Start", 2, 150);
  SetDate(b, "Imported Early Finish", 3, 300);
  SetDate(b, "Imported Late Finish", 3, 320);

  run_.RollUpImportedDates(plan_->GetTaskCount());

  // Earliest of P's own 300, A's 100 and B's 150.
  EXPECT_EQ(Date(summary, "Imported Early Start"), 100);
  // A date of 0 is none: unset summary dates take the first found below,
  // and a task without a date (B's late start) takes nothing away.
  EXPECT_EQ(Date(summary, "Imported Early Finish"), 300);
  EXPECT_EQ(Date(summary, "Imported Late Finish"), 320);
  EXPECT_EQ(Date(summary, "Imported Late Start"), 110);
  // Each summary is compared with the task itself, not the summary between.
  EXPECT_EQ(Date(top, "Imported Early Start"), 100);
  EXPECT_EQ(Date(top, "Imported Early Finish"), 300);
  EXPECT_EQ(Date(a, "Imported Early Start"), 100);
}

TEST_F(RollUpTest, OnlyTasksBelowTheCountRollUp) {
  const int summary = AppendImportTestTask(*plan_, "P");
  const int a = AppendImportTestTask(*plan_, "A");
  const int b = AppendImportTestTask(*plan_, "B");
  ASSERT_TRUE(plan_->AttachChildTask(summary, a));
  ASSERT_TRUE(plan_->AttachChildTask(summary, b));
  SetDate(a, "Imported Early Finish", 3, 200);
  SetDate(b, "Imported Early Finish", 3, 300);
  // The index of B serves as the count, so B itself is left out with its 300 and the summary gets
  // A's 200.
  run_.RollUpImportedDates(b);
  EXPECT_EQ(Date(summary, "Imported Early Finish"), 200);
}

CXmlDocumentWrapper StageDocument(const std::string& items) {
  CXmlDocumentWrapper document;
  // The items are pasted in as raw XML and must be well formed. EXPECT is used since ASSERT cannot
  // return from a function with a result.
  EXPECT_TRUE(document.LoadXml("<ImportProgress><Title>Microsoft Project Import</Title><Items>" + items +
                               "</Items></ImportProgress>"));
  return document;
}

TEST(ImportProgressStages, StagesAndItemsMoveTheirOwnBars) {
  const CXmlDocumentWrapper document = StageDocument(
      "<Item><Name>Projects</Name><Count>1</Count></Item>"
      "<Item><Name>Tasks</Name><Count>3</Count></Item>"
      "<Item><Name>Links</Name><Count>x</Count></Item>");
  ImportProgressStages stages;
  stages.LoadStages(document.GetRoot());
  EXPECT_EQ(stages.GetTitle(), "Microsoft Project Import");
  EXPECT_EQ(stages.GetStageCount(), 3);
  EXPECT_FALSE(stages.StepStage("Calendars", "Calendars"));
  EXPECT_EQ(stages.GetStageBar().position, 0);
  ASSERT_TRUE(stages.StepStage("tasks", "Reading tasks"));
  EXPECT_EQ(stages.GetStageBar().upper, 3);
  // The position counts steps taken, not the place in the list: Tasks is the second stage, yet the
  // first step gives 1.
  EXPECT_EQ(stages.GetStageBar().position, 1);
  EXPECT_EQ(stages.GetStageText(), "Reading tasks");
  ASSERT_TRUE(stages.StepItem("TASKS", "A1"));
  // A skipped item still counts, so A1, the skip and A3 make 3 of 3.
  stages.SkipItem("Tasks");
  ASSERT_TRUE(stages.StepItem("Tasks", "A3"));
  EXPECT_EQ(stages.GetItemBar().upper, 3);
  EXPECT_EQ(stages.GetItemBar().position, 3);
  EXPECT_EQ(stages.GetItemText(), "(3 of 3) A3");
  // A count that is not a number is 0, and a stage of count 0 still steps.
  ASSERT_TRUE(stages.StepItem("Links", "L1"));
  EXPECT_EQ(stages.GetItemText(), "(1 of 0) L1");
  EXPECT_EQ(stages.GetItemBar().upper, 0);
  // Only the count changes; the one step already taken stays, so the next item reads 2 of 4.
  EXPECT_TRUE(stages.SetStageCount("links", 4));
  EXPECT_FALSE(stages.SetStageCount("Resources", 4));
  ASSERT_TRUE(stages.StepItem("Links", "L2"));
  EXPECT_EQ(stages.GetItemText(), "(2 of 4) L2");
}

TEST(ProjectChoiceList, OffersNamedProjectsSortedWithTheirNumbers) {
  // Numbers are places in the given list counted from 1, unnamed ones included: zeta is 3, Alpha 4
  // and beta 5, though sorting puts Alpha first.
  ProjectChoiceList list({"", "", "zeta", "Alpha", "beta"});
  ASSERT_EQ(list.GetLines().size(), 3U);
  EXPECT_EQ(list.GetLines()[0].name, "Alpha");
  EXPECT_EQ(list.GetLines()[0].project, 4);
  EXPECT_EQ(list.GetLines()[1].project, 5);
  EXPECT_EQ(list.GetLines()[2].project, 3);
  EXPECT_EQ(list.GetSelectedLine(), 0);
  EXPECT_EQ(list.GetChosenProject(), 1);
  list.Select(2);
  ASSERT_TRUE(list.Confirm());
  EXPECT_EQ(list.GetChosenProject(), 3);
}

TEST(ProjectChoiceList, ConfirmWithoutASelectionDoesNothing) {
  ProjectChoiceList list({"one", "two"});
  list.Select(-1);
  EXPECT_FALSE(list.Confirm());
  EXPECT_EQ(list.GetChosenProject(), 1);
  ProjectChoiceList empty({"", ""});
  EXPECT_EQ(empty.GetSelectedLine(), -1);
  EXPECT_FALSE(empty.Confirm());
}

}  // namespace
}  // namespace quel
