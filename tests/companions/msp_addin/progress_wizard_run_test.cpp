// The progress wizard's page machine over a real project of the stand-in:
// the pages a run goes through, the questions it asks, the corrections the
// answers make, the change report, Finish before the end and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "companions/msp_addin/progress_wizard/progress_wizard.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "core/dates/ole_date_time.h"
#include "exchange/msproject/facade/msp_application.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

double WizardDate(int month, int day, int hour) { return OleDateTime(2026, month, day, hour, 0, 0).GetValue(); }

// Answers every display of the wizard as a user would: Next on the first
// two pages, the scripted option on a question, Finish on the last page.
class ScriptedWizardView final : public IProgressWizardView {
 public:
  explicit ScriptedWizardView(frmWizard& wizard) : wizard_(wizard) {}
  void ShowModal() override {
    const int step = wizard_.CurrentStep();
    pages.push_back(step);
    if (stopAtPage && step == *stopAtPage) {
      stop(wizard_);
      return;
    }
    if (step == kWizardFinishedPage) {
      finishChange = wizard_.FinishChangeText();
      wizard_.Finish();
    } else if (step >= 2 && step <= 11) {
      questions.push_back(std::string(wizard_.Question()->description));
      grids.push_back(wizard_.TaskGrid());
      if (const auto answer = answers.find(step); answer != answers.end()) wizard_.ChooseOption(answer->second);
      wizard_.Next();
    } else {
      wizard_.Next();
    }
  }
  void EndDisplay() override {}
  void Refresh() override {}

  std::map<int, int> answers;
  std::optional<int> stopAtPage;
  std::function<void(frmWizard&)> stop;
  std::vector<int> pages;
  std::vector<std::string> questions;
  std::vector<WizardTaskGrid> grids;
  std::string finishChange;

 private:
  frmWizard& wizard_;
};

class ProgressWizardRunTest : public ::testing::Test {
 protected:
  ProgressWizardRunTest() {
    file_ = folder_.path() / "Deck.xml";
    std::filesystem::copy_file(SourceTreePath("tests/data/msp_addin/Deck.xml"), file_);
    std::string error;
    EXPECT_TRUE(application_->OpenFile(file_, error)) << error;
    project_ = application_->ProjectObject(application_->ActiveProject());
    wizard_.SetView(&view_);
    wizard_.SetLocale(UserLocale());
    wizard_.MyInitialise(project_, file_.string());
  }
  Ref<Dispatch> Task(long row) { return MspItem(*MspObjectOf(*project_, "Tasks"), row); }
  std::string Report() {
    std::ifstream in(folder_.path() / "Deck - Progress Report.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ScopedConfigHome config_;
  TempDir folder_;
  std::filesystem::path file_;
  Ref<MspApplication> application_ = MakeRef<MspApplication>();
  Ref<Dispatch> project_;
  ScriptedPrompt prompt_;
  RecordingShell shell_;
  frmWizard wizard_{Ref<Dispatch>(application_.Get()), prompt_, shell_};
  ScriptedWizardView view_{wizard_};
};

TEST_F(ProgressWizardRunTest, ARunAsksPerFindingCorrectsAndReportsTheChanges) {
  view_.answers = {{4, 6}, {6, 12}, {10, 26}};
  view_.ShowModal();
  EXPECT_EQ(view_.pages, (std::vector<int>{0, 1, 4, 6, 10, 12}));
  EXPECT_EQ(view_.questions, (std::vector<std::string>{"The start of this task is before the status date but has no actual start",
                                                       "The task has remaining duration before the status date",
                                                       "The milestone is complete but after the status date"}));
  ASSERT_EQ(view_.grids.size(), 3u);
  EXPECT_EQ(view_.grids[0].columns.size(), 5u);
  EXPECT_EQ(view_.grids[0].row[4], "10 Days");
  // Pour moved to start at the status date with its whole duration after it.
  EXPECT_DOUBLE_EQ(*MspDate(*Task(1), "Start"), WizardDate(1, 9, 17));
  EXPECT_EQ(MspLong(*Task(1), "RemainingDuration"), 4800);
  // Dig's day of work before the status date is done now; its remaining work keeps its length.
  EXPECT_EQ(MspLong(*Task(2), "ActualDuration"), 2400);
  EXPECT_EQ(MspLong(*Task(2), "RemainingDuration"), 1920);
  // The milestone was left alone.
  EXPECT_EQ(MspLong(*Task(3), "PercentComplete"), 100);
  EXPECT_EQ(Report(),
            "Project Name: Deck.xml\r\nTask ID, Name, Details\r\n\r\n"
            "1, Pour, Start changed from [05/01/2026 08:00:00] to [09/01/2026 17:00:00]\r\n"
            "1, Pour, Finish changed from [16/01/2026 17:00:00] to [23/01/2026 17:00:00]\r\n"
            "2, Dig, Actual Duration changed from 4 Days to 5 Days\r\n"
            "2, Dig, Finish changed from [14/01/2026 17:00:00] to [15/01/2026 17:00:00]\r\n"
            "3, Sign, Task was ignored\r\n"
            "5, Crane, The calendar has no working time.\r\n");
  EXPECT_EQ(view_.finishChange, "0");
  EXPECT_TRUE(wizard_.Closed());
  EXPECT_FALSE(MspBool(*project_, "AutoCalculate") == false);
}

TEST_F(ProgressWizardRunTest, FinishBeforeTheEndAsksAndStopsWithoutAReport) {
  view_.stopAtPage = 6;
  view_.stop = [this](frmWizard& wizard) {
    prompt_.Script(PromptResult::No);
    EXPECT_FALSE(wizard.Finish());
    EXPECT_TRUE(MspBool(*project_, "AutoCalculate"));
    prompt_.Script(PromptResult::Yes);
    EXPECT_TRUE(wizard.Finish());
  };
  view_.ShowModal();
  EXPECT_EQ(view_.pages, (std::vector<int>{0, 1, 4, 6}));
  ASSERT_EQ(prompt_.Shown().size(), 2u);
  EXPECT_EQ(prompt_.Shown()[0].text,
            "The Progress Wizard has not examined all the project tasks.\r\n\r\nAre you sure you wish to finish the wizard?");
  // The correction answered before stays; no report, no finished page.
  EXPECT_DOUBLE_EQ(*MspDate(*Task(1), "Start"), WizardDate(1, 9, 17));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Deck - Progress Report.txt"));
}

TEST_F(ProgressWizardRunTest, APickedStatusDateIsSetAtOnceAndCancelPutsTheFileBack) {
  wizard_.PickStatusDate(2026, 1, 16);
  EXPECT_DOUBLE_EQ(*MspDate(*project_, "StatusDate"), WizardDate(1, 16, 17));
  wizard_.Cancel();
  EXPECT_TRUE(wizard_.StopRequested());
  const Ref<Dispatch> reopened = application_->ProjectObject(application_->ActiveProject());
  EXPECT_DOUBLE_EQ(*MspDate(*reopened, "StatusDate"), WizardDate(1, 9, 17));
}

TEST_F(ProgressWizardRunTest, NoStatusDateWarnsUntilOneIsPicked) {
  MspPut(*project_, "StatusDate", Variant::Text("NA"));
  view_.stopAtPage = 1;
  int shown = 0;
  view_.stop = [&](frmWizard& wizard) {
    if (++shown == 1) {
      EXPECT_EQ(wizard.StatusDateText(), "NA");
      wizard.Next();
      return;
    }
    wizard.Cancel();
  };
  view_.ShowModal();
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "No status date has been set.  Please set one.");
  EXPECT_EQ(view_.pages, (std::vector<int>{0, 1, 1}));
}

TEST_F(ProgressWizardRunTest, CorrectionsMoveStartsByWorkingTimeAndIgnoreWritesNothing) {
  // Rail started after the status date with a quarter done: code 19 moves
  // its start back so that the work done ends at the status date.
  MspPut(*Task(4), "PercentComplete", Variant::I4(25));
  ASSERT_EQ(MspLong(*Task(4), "ActualDuration"), 600);
  wizard_.CorrectTask(*Task(4), 19);
  const double start = *MspDate(*Task(4), "Start");
  EXPECT_DOUBLE_EQ(start, WizardDate(1, 8, 15));
  EXPECT_DOUBLE_EQ(*MspDate(*Task(4), "ActualStart"), start);
  // Code 3 keeps Pour's remaining duration and starts it at the status date.
  wizard_.CorrectTask(*Task(1), 3);
  EXPECT_DOUBLE_EQ(*MspDate(*Task(1), "Start"), WizardDate(1, 9, 17));
  EXPECT_EQ(MspLong(*Task(1), "RemainingDuration"), 4800);
  const std::string finish = std::to_string(*MspDate(*Task(2), "Finish"));
  wizard_.CorrectTask(*Task(2), 14);
  EXPECT_EQ(std::to_string(*MspDate(*Task(2), "Finish")), finish);
  EXPECT_NE(wizard_.Report().Text().find("2, Dig, Task was ignored"), std::string::npos);
  EXPECT_NE(wizard_.Report().Text().find("4, Rail, Actual Start changed from [19/01/2026 08:00:00] to [08/01/2026 15:00:00]"),
            std::string::npos)
      << wizard_.Report().Text();
}

// A split task before the status date and not finished: moving its
// remaining duration after the status date splits it again from its
// complete-through date to the status date.
TEST_F(ProgressWizardRunTest, MovingASplitTasksRemainderSplitsItFromItsCompleteThroughDateToTheStatusDate) {
  // Dig: 32 of 40 hours done, finishing at the status date, its work
  // paused over Tuesday night (a gap without working time).
  MspPut(*Task(2), "RemainingDuration", Variant::I4(480));
  MspCall(*Task(2), "Split", {Variant::Date(WizardDate(1, 6, 17)), Variant::Date(WizardDate(1, 7, 8))});
  ASSERT_EQ(MspCollectionCount(*MspObjectOf(*Task(2), "SplitParts")), 2);
  view_.answers = {{4, 8}, {10, 26}};
  view_.ShowModal();
  EXPECT_NE(std::find(view_.pages.begin(), view_.pages.end(), 2), view_.pages.end());
  const Ref<Dispatch> parts = MspObjectOf(*Task(2), "SplitParts");
  ASSERT_EQ(MspCollectionCount(*parts), 3);
  EXPECT_DOUBLE_EQ(*MspDate(*MspItem(*parts, 2), "Finish"), WizardDate(1, 8, 17));
  EXPECT_DOUBLE_EQ(*MspDate(*MspItem(*parts, 3), "Start"), WizardDate(1, 9, 17));
  EXPECT_DOUBLE_EQ(*MspDate(*Task(2), "Finish"), WizardDate(1, 12, 17));
  EXPECT_EQ(MspLong(*Task(2), "ActualDuration"), 1920);
  EXPECT_NE(Report().find("2, Dig, Finish changed from [09/01/2026 17:00:00] to [12/01/2026 17:00:00]"), std::string::npos)
      << Report();
}

// The stand-in's part: progress values kept together, the progress update
// of the selected row, the recalculation of finishes.
TEST_F(ProgressWizardRunTest, TheStandInKeepsAProgressedTaskConsistent) {
  const Ref<Dispatch> task = Task(1);
  Dispatch& pour = *task;
  MspPut(pour, "PercentComplete", Variant::I4(100));
  EXPECT_DOUBLE_EQ(*MspDate(pour, "ActualStart"), WizardDate(1, 5, 8));
  EXPECT_DOUBLE_EQ(*MspDate(pour, "ActualFinish"), WizardDate(1, 16, 17));
  EXPECT_EQ(MspLong(pour, "RemainingDuration"), 0);
  MspPut(pour, "PercentComplete", Variant::I4(0));
  EXPECT_FALSE(MspDate(pour, "ActualStart"));
  EXPECT_FALSE(MspDate(pour, "ActualFinish"));
  EXPECT_EQ(MspLong(pour, "RemainingDuration"), 4800);
  // Row 1 selected, updated to the status date: the week before it is done.
  MspCall(*application_, "SelectTaskRow", {Variant::I4(1), Variant::Bool(false)});
  EXPECT_EQ(MspLong(*MspObjectOf(*MspObjectOf(*application_, "ActiveCell"), "Task"), "ID"), 1);
  MspCall(*application_, "UpdateProject", {Variant::Bool(false), Variant::Date(WizardDate(1, 9, 17)), Variant::I4(1)});
  EXPECT_EQ(MspLong(pour, "ActualDuration"), 2400);
  EXPECT_EQ(MspLong(pour, "PercentComplete"), 50);
  // More remaining work moves the finish at the recalculation.
  MspPut(pour, "RemainingDuration", Variant::I4(2880));
  MspCall(*application_, "CalculateAll");
  EXPECT_DOUBLE_EQ(*MspDate(pour, "Finish"), WizardDate(1, 19, 17));
  EXPECT_DOUBLE_EQ(*MspDate(*project_, "ProjectFinish"), WizardDate(1, 23, 17));
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// The checks dialog's "without user input": no page shows, and the run
// corrects and reports exactly as Next on every question's default would.
TEST_F(ProgressWizardRunTest, UnattendedTakesEveryDefaultWithoutShowingAPage) {
  const auto runOnce = [this](bool unattended) {
    const Ref<MspApplication> application = MakeRef<MspApplication>();
    std::filesystem::remove(folder_.path() / "Deck - Progress Report.txt");
    std::filesystem::copy_file(SourceTreePath("tests/data/msp_addin/Deck.xml"), file_,
                               std::filesystem::copy_options::overwrite_existing);
    std::string error;
    EXPECT_TRUE(application->OpenFile(file_, error)) << error;
    const Ref<Dispatch> project = application->ProjectObject(application->ActiveProject());
    frmWizard wizard(Ref<Dispatch>(application.Get()), prompt_, shell_);
    ScriptedWizardView view(wizard);
    wizard.SetView(&view);
    wizard.SetLocale(UserLocale());
    wizard.MyInitialise(project, file_.string(), unattended);
    if (!unattended) view.ShowModal();
    EXPECT_EQ(view.pages.empty(), unattended);
    EXPECT_TRUE(wizard.Closed());
    EXPECT_TRUE(MspBool(*project, "AutoCalculate"));
    const std::string pour = std::to_string(MspLong(*MspItem(*MspObjectOf(*project, "Tasks"), 1), "RemainingDuration"));
    return Report() + "|" + pour;
  };
  const std::string unattended = runOnce(true);
  EXPECT_NE(unattended.find("1, Pour, "), std::string::npos) << unattended;
  EXPECT_EQ(unattended, runOnce(false));
  EXPECT_TRUE(prompt_.Shown().empty());
  EXPECT_TRUE(shell_.OpenedFiles().empty());
}

}  // namespace
}  // namespace quel
