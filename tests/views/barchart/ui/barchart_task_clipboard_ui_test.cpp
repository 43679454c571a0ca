// Whole tasks from one plan's Gantt view into another's through the
// desktop clipboard, the target saved and opened again.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/archive.h"
#include "platform/ui/qt_clipboard.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

// A plan with a Gantt view, the calendar "Night shift" and the resource R1;
// with `tasks`, S1 over A and B, A linked to B, A on the night shift with
// R1 assigned, A's and B's duration risks correlated.
std::unique_ptr<CBrenmoDoc> BuildClipboardUiPlan(DocumentTestContext& context, const std::string& title,
                                                 bool tasks) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  ViewFactory factory;
  RegisterBarchartView(factory);
  // The workspaces are built from the factory, so the Gantt view has to be registered first.
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), factory));
  plan->SetTitle(title);
  EXPECT_TRUE(plan->AddCalendar("Night shift"));
  EXPECT_TRUE(plan->AddResource("R1", "Crane", 1, 10.0, 0, false, false, false));
  // The target's only task is Z, an ID that clashes with none of the pasted ones, so S1, A and B
  // can be found by ID afterwards.
  const std::vector<std::string> ids = tasks ? std::vector<std::string>{"S1", "A", "B"} : std::vector<std::string>{"Z"};
  for (const std::string& id : ids) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = 3;
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  if (tasks) {
    // Tasks were appended in the order of the list: 0 is S1, 1 is A and 2 is B in the calls below.
    plan->GetTask(0)->TaskType = kTaskSummary;
    EXPECT_TRUE(plan->AddParentChildLinks(0, 1));
    EXPECT_TRUE(plan->AddParentChildLinks(0, 2));
    plan->SetOutlineLevel(1, 1);
    plan->SetOutlineLevel(2, 1);
    EXPECT_TRUE(plan->AddLink(1, 2, 0, kLinkFinishToStart, false));
    // The calendar is stored as an index, so it is looked up by name here and again when the
    // result is checked.
    plan->GetTask(1)->Calendar = plan->FindCalendar("Night shift");
    CAssignment assignment;
    // Fills in the resource's index, which the assignment needs before it is inserted.
    EXPECT_TRUE(plan->FindResourceIndexById("R1", assignment.Resource));
    assignment.Amount = 1.5;
    EXPECT_TRUE(plan->InsertAssignment(1, assignment, 0));
    plan->SetTaskDurationRisk(2, 3, 5, 1, true);
    plan->SetTaskDurationRisk(2, 3, 6, 2, true);
    // Both risks exist before either reference is taken, so no risk is added while the references
    // are in use.
    CRisk& a = *plan->GetRisk(plan->GetTask(1)->DurationRisk);
    CRisk& b = *plan->GetRisk(plan->GetTask(2)->DurationRisk);
    // A correlation is keyed by the other risk's key and entered on both sides.
    a.m_mapCorrelations.Set(b.m_strKey, 0.75);
    b.m_mapCorrelations.Set(a.m_strKey, 0.75);
  }
  // Runs once the tasks and links are complete; the views are then updated from the computed plan.
  plan->RunTimeAnalysis(0, 0);
  plan->UpdateViewBases(nullptr, kHintGeneral);
  return plan;
}

CViewBarchart& ClipboardUiView(CBrenmoDoc& plan) {
  // The cast to a reference throws if the pane holds some other view, so a wrong set-up fails here
  // and not later on a null pointer.
  return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(plan)->Window(0)->GetTabWnd(0)->GetPane(0));
}

TEST(BarchartTaskClipboardUi, TasksCopiedInOnePlanPasteIntoAnotherAndSurviveASave) {
  TestApp();
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> source = BuildClipboardUiPlan(context, "Source", true);
  std::unique_ptr<CBrenmoDoc> target = BuildClipboardUiPlan(context, "Target", false);
  // Copy and paste use separate objects, so the tasks have to travel through the desktop clipboard
  // and not through state left in the copier.
  QtClipboard copying;
  QtClipboard pasting;
  CViewBarchart& from = ClipboardUiView(*source);
  from.RecalcLayout();
  // Column -1 takes the row as a whole, which makes this a task copy. S1 alone is selected; A and
  // B come along as its children.
  from.Selection().Select(-1, from.FindRowOfTask("S1", false));
  from.OnEditCopy(copying);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat("application/x-quellarion-format-1"));
  EXPECT_FALSE(data->hasText()) << "a task copy offers only the task format";
  ASSERT_TRUE(pasting.IsOffered(kClipTasks));

  CViewBarchart& into = ClipboardUiView(*target);
  into.RecalcLayout();
  into.Selection().Select(1, 0);
  ASSERT_TRUE(into.CanPaste(pasting));
  into.OnEditPaste(pasting);
  // Z plus the three pasted tasks.
  ASSERT_EQ(target->GetTaskCount(), 4);

  CArchive stored = CArchive::ForStoring("target.plan");
  ASSERT_TRUE(target->StorePlan(stored));
  std::unique_ptr<CBrenmoDoc> reopened = context.MakeDocument();
  // The buffer is taken from the storing archive, so storing must be finished. The plan is
  // reopened from memory.
  CArchive loading = CArchive::ForLoading(stored.TakeBuffer(), "target.plan");
  ASSERT_TRUE(reopened->LoadPlan(loading));
  CBrenmoDoc& plan = *reopened;
  // Looked up by ID, as the tests make no claim about where the paste put the rows.
  const CTask* a = plan.FindTaskById("A");
  const CTask* b = plan.FindTaskById("B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The link was rebuilt between the pasted copies and not left on the source plan's indices.
  EXPECT_EQ(plan.GetTaskFieldText(task_field::kSucceedingTasks, *a), "B");
  EXPECT_EQ(a->Calendar, plan.FindCalendar("Night shift"));
  ASSERT_EQ(a->AssignmentCount, 1);
  // Follows two indices, from the task to its assignment and on to the resource, so a wrong one at
  // either step shows up as a different ID.
  EXPECT_EQ(plan.GetResource(plan.GetAssignment(a->FirstAssignment)->Resource)->ID, "R1");
  const CRisk* riskA = plan.GetRisk(a->DurationRisk);
  const CRisk* riskB = plan.GetRisk(b->DurationRisk);
  ASSERT_NE(riskA, nullptr);
  ASSERT_NE(riskB, nullptr);
  // The keys are those of the reopened risks. If pasting gives a risk a new key, the partner's
  // entry has to follow it. The coefficient of 0.75 is not compared.
  EXPECT_TRUE(riskA->m_mapCorrelations.Contains(riskB->m_strKey));
  EXPECT_TRUE(riskB->m_mapCorrelations.Contains(riskA->m_strKey));
  const CTask* summary = plan.FindTaskById("S1");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->TaskType, kTaskSummary);
  // A is still one level down, so the outline came across as well as the summary's type.
  EXPECT_EQ(a->SummaryLevel, 1);
}

}  // namespace
}  // namespace quel
