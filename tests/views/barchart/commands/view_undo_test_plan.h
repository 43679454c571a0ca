/*
 * Builds a seven-task plan with a bar chart view before each test and gives tests access to tasks,
 * rows, prompt and undo history by task ID. SetUp fills the plan, runs the time analysis, then
 * tells the views to update, and the layout comes last because it works on what the earlier steps
 * produced. Tests can take the plan and the view's layout as strings, so the state before a step
 * and after its undo can be compared as a whole.
 */
#pragma once
// A real plan with a Gantt view for the undo tests of the view's own state:
// two top-level summaries (one holding a nested summary) and a lone task.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/view_layout_undo.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel {

// S1 (A, S2 (B)), S3 (C), D: two top-level summaries, one nested.
class ViewUndoPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.Context().SetPrompt(prompt_);
    plan_ = context_.MakeNewPlan();
    ViewFactory factory;
    RegisterBarchartView(factory);
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
    struct Row {
      const char* id;
      int type;
      int level;
      const char* parent;
    };
    // Parents stand before their children, because the link is made right after a row is appended
    // and looks the parent up by ID. The level has to match the nesting: S1 is 0, S2 inside it is
    // 1, and B inside S2 is 2.
    const Row rows[] = {{"S1", kTaskSummary, 0, nullptr}, {"A", kTaskNormal, 1, "S1"}, {"S2", kTaskSummary, 1, "S1"},
                        {"B", kTaskNormal, 2, "S2"},      {"S3", kTaskSummary, 0, nullptr}, {"C", kTaskNormal, 1, "S3"},
                        {"D", kTaskNormal, 0, nullptr}};
    for (const Row& row : rows) {
      CTask task = plan_->GetRecords().GetDefaultTask();
      task.ID = row.id;
      task.TaskType = row.type;
      task.SummaryLevel = row.level;
      task.RemainingDuration = 4;
      ASSERT_TRUE(plan_->AppendTask(task, false));
      if (row.parent != nullptr) {
        ASSERT_TRUE(plan_->AddParentChildLinks(Index(row.parent), Index(row.id)));
      }
    }
    plan_->RunTimeAnalysis(0, 0);
    plan_->UpdateViewBases(nullptr, kHintGeneral);
    // The chart's first time as the view keeps it once laid out.
    View().RecalcLayout();
  }

 public:
  CViewBarchart& View() {
    // The cast to a reference throws std::bad_cast when the first pane is another kind of view.
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(*plan_)->Window(0)->GetTabWnd(0)->GetPane(0));
  }
  CBrenmoDoc& Plan() { return *plan_; }
  ScriptedChoicePrompt& Prompt() { return *prompt_; }
  int Index(const std::string& id) const { return plan_->GetTaskIndexById(id); }
  CTask& Task(const std::string& id) { return *plan_->GetTask(Index(id)); }
  int RowOf(const std::string& id) { return View().FindRowOfTask(id, false); }
  void SelectRow(const std::string& id) { View().Selection().Select(0, RowOf(id)); }
  bool Collapsed(const std::string& id) { return View().GetTaskList()->IsTaskCollapsed(Index(id)); }
  // The IDs the view's rows show, top to bottom.
  std::vector<std::string> Shown() {
    // A row without a task gives a negative index and is left out, so the result can be shorter
    // than the row count.
    std::vector<std::string> ids;
    for (int row = 0; row < View().Rows().RowCount(); ++row)
      if (const int task = View().GetTaskAtRow(row); task >= 0) ids.push_back(plan_->GetTask(task)->ID);
    return ids;
  }
  std::string PlanStream() {
    // The analysis runs again first, so that calculated values are current in the stored bytes and
    // two streams differ by real changes.
    plan_->RunTimeAnalysis(0, 0);
    CArchive archive = CArchive::ForStoring("undo.plan");
    EXPECT_TRUE(plan_->StorePlan(archive));
    return archive.TakeBuffer();
  }
  std::string ViewStream() { return StoreViewLayout(&View()); }
  int UndoCount() const { return plan_->GetUndoHistory().GetUndoCount(); }
  std::string UndoText() { return plan_->OnUpdateUndo().text; }

 protected:
  DocumentTestContext context_;
  // Members are destroyed in reverse order, so the plan goes before the prompt and the context it
  // was made from.
  std::shared_ptr<ScriptedChoicePrompt> prompt_ = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan_;
};

}  // namespace quel
