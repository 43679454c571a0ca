// The started program: File > Merge... without a plan merges two saved
// plans into a new plan window; with "Merge to current plan" into the plan
// open; a task ID taken stops it with nothing opened.
#include "app/merge/merge_commands.h"

#include <QApplication>
#include <QButtonGroup>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "app/shell/status_pane_texts.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/merge/plan_merge_entries.h"
#include "document/merge/ui/demerge_dialog.h"
#include "document/merge/ui/merge_plans_dialog.h"
#include "model/records/plan_records.h"
#include "platform/commands/command_ids.h"
#include "tests/app/started_program_test.h"
#include "tests/document/scripted_choice_prompt.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

constexpr int kMerge = 33028;
constexpr int kDemerge = 33029;

class MergeCommandTest : public StartedProgramTest {
 protected:
  MergeCommandTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    fs::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
    app->Context().SetPrompt(prompt);
  }
  // A saved plan of the tasks.
  fs::path PlanOf(const std::string& name, const std::vector<std::string>& ids) {
    CBrenmoDoc plan(app->Context());
    plan.OnNewDocument();
    for (const std::string& id : ids) {
      CTask task = plan.GetRecords().GetDefaultTask();
      task.ID = id;
      task.RemainingDuration = 2;
      EXPECT_TRUE(plan.AppendTask(task, false));
    }
    const fs::path file = folder.path() / (name + ".plan");
    EXPECT_TRUE(plan.OnSaveDocument(file));
    return file;
  }
  // Merge Plans as a user fills it: the plans added, each with its name
  // text at the start, the target chosen, Merge Now.
  void MergeThroughTheDialog(const std::vector<std::pair<fs::path, std::string>>& plans, int target) {
    QTimer::singleShot(0, [plans, target] {
      auto* dialog = qobject_cast<CMergeDlg*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        ADD_FAILURE() << "no Merge Plans dialog";
        return;
      }
      std::vector<fs::path> files;
      for (const auto& plan : plans) files.push_back(plan.first);
      dialog->Rules().AddPlans(files);
      for (std::size_t n = 0; n < plans.size(); ++n) {
        CMergeScriptObject& entry = dialog->Rules().Script().entries[n];
        entry.nameText = plans[n].second;
        entry.namePlacement = kScriptTextAtStart;
      }
      dialog->RefreshList();
      dialog->Target()->button(target)->click();
      QTest::mouseClick(dialog->Button(CMergeDlg::kMergeNow), Qt::LeftButton);
    });
    app->Router().Execute(kMerge);
  }
  static std::vector<std::string> TaskIds(const CBrenmoDoc& plan) {
    std::vector<std::string> ids;
    for (int t = 0; t < plan.GetTaskCount(); ++t) ids.push_back(plan.GetRecords().GetTask(t)->ID);
    return ids;
  }

  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
};

TEST_F(MergeCommandTest, MergeWithoutAPlanOpensTheMergedPlanInANewWindow) {
  ASSERT_TRUE(started);
  EXPECT_TRUE(app->Router().QueryState(kMerge).enabled);
  const fs::path first = PlanOf("Bridge", {"A", "B"});
  const fs::path second = PlanOf("Road", {"A", "C"});
  MergeThroughTheDialog({{first, "P1-"}, {second, "P2-"}}, kMergeToNewPlan);

  ASSERT_EQ(app->Plans()->Plans().size(), 1u);
  EXPECT_EQ(Area().subWindowList().size(), 1);
  const CBrenmoDoc& merged = *app->Plans()->Plans().front();
  EXPECT_EQ(TaskIds(merged), (std::vector<std::string>{"BRIDGE", "P1-A", "P1-B", "ROAD", "P2-A", "P2-C"}));
  EXPECT_EQ(GetPlanMergeEntries(merged).size(), 2u);
  EXPECT_TRUE(merged.IsModified());
  EXPECT_TRUE(prompt->Messages().empty());

  // The merged plan offers De-merge; De-merge Now writes both plans back
  // to their files.
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  EXPECT_TRUE(app->Router().QueryState(kDemerge).enabled);
  fs::remove(first);
  fs::remove(second);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<CDemergeDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no De-merge dialog";
      return;
    }
    QTest::mouseClick(dialog->DemergeNowButton(), Qt::LeftButton);
  });
  prompt->Script(PromptResult::No);  // no log
  app->Router().Execute(kDemerge);
  ASSERT_FALSE(prompt->Messages().empty());
  EXPECT_EQ(prompt->Messages().back().text, "De-merge completed successfully!.\n\nDo you want to see the report log?");
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
}

TEST_F(MergeCommandTest, DemergeWaitsForAPlanWithMergedPlans) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  EXPECT_FALSE(app->Router().QueryState(kDemerge).enabled);
}

TEST_F(MergeCommandTest, MergeToTheCurrentPlanAddsAfterItsTasksAndATakenIdChangesNothing) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  CTask own = plan.GetRecords().GetDefaultTask();
  own.ID = "P1-A";
  ASSERT_TRUE(plan.AppendTask(own, false));
  const fs::path first = PlanOf("Bridge", {"A", "B"});

  MergeThroughTheDialog({{first, "P1-"}}, kMergeToCurrentPlan);
  EXPECT_EQ(TaskIds(plan), (std::vector<std::string>{"P1-A"}));
  ASSERT_EQ(prompt->Messages().size(), 1u);
  EXPECT_NE(prompt->Messages()[0].text.find("P1-A"), std::string::npos) << prompt->Messages()[0].text;

  MergeThroughTheDialog({{first, "X-"}}, kMergeToCurrentPlan);
  EXPECT_EQ(TaskIds(plan), (std::vector<std::string>{"P1-A", "BRIDGE", "X-A", "X-B"}));
  EXPECT_EQ(app->Plans()->Plans().size(), 1u);
  EXPECT_FALSE(plan.OnUpdateUndo().enabled);
}

TEST_F(MergeCommandTest, AMergeStoppedByAnIdOfTheNewPlansTemplateLeavesNoEmptyPlanOpen) {
  ASSERT_TRUE(started);
  {
    CBrenmoDoc plan(app->Context());
    plan.OnNewDocument();
    CTask own = plan.GetRecords().GetDefaultTask();
    own.ID = "P1-A";
    ASSERT_TRUE(plan.AppendTask(own, false));
    ASSERT_TRUE(plan.OnSaveDocument(folder.path() / "templates" / "New Plan.plan"));
  }
  const fs::path first = PlanOf("Bridge", {"A", "B"});
  MergeThroughTheDialog({{first, "P1-"}}, kMergeToNewPlan);
  ASSERT_EQ(prompt->Messages().size(), 1u);
  EXPECT_NE(prompt->Messages()[0].text.find("P1-A"), std::string::npos) << prompt->Messages()[0].text;
  EXPECT_TRUE(app->Plans()->Plans().empty());
  EXPECT_TRUE(Area().subWindowList().isEmpty());
}

TEST_F(MergeCommandTest, PlansAddedToTheMergeLeaveTheOpenPlansFinishInTheStatusBar) {
  ASSERT_TRUE(started);
  {
    CBrenmoDoc longPlan(app->Context());
    longPlan.OnNewDocument();
    CTask task = longPlan.GetRecords().GetDefaultTask();
    task.ID = "LONG";
    task.RemainingDuration = 400;
    ASSERT_TRUE(longPlan.AppendTask(task, false));
    longPlan.RunTimeAnalysis(0, 0);
    ASSERT_TRUE(longPlan.OnSaveDocument(folder.path() / "Long.plan"));
  }
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  CTask own = plan.GetRecords().GetDefaultTask();
  own.ID = "OWN";
  own.RemainingDuration = 3;
  ASSERT_TRUE(plan.AppendTask(own, false));
  plan.RunTimeAnalysis(0, 0);
  const QString finish = app->MainFrame()->StatusPaneText(kFinishPane);
  ASSERT_FALSE(finish.isEmpty());

  QTimer::singleShot(0, [this] {
    auto* dialog = qobject_cast<CMergeDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no Merge Plans dialog";
      return;
    }
    dialog->Rules().AddPlans({folder.path() / "Long.plan"});
    dialog->RefreshList();
    dialog->reject();
  });
  app->Router().Execute(kMerge);
  EXPECT_EQ(app->MainFrame()->StatusPaneText(kFinishPane), finish);
}

}  // namespace
}  // namespace quel
