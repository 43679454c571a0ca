// A plan view becoming the active view of its window: the cell edit of the
// view left is committed first, the status bar shows the new view's filter
// and sort, and automation clients hear of each newly selected view once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/app/application_events.h"
#include "document/brenmo_doc.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "tests/document/document_test_context.h"
#include "tests/document/task_edit/cell_edit_fakes.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_activation.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

// One entry is kept per notification, repeats included, so the length of the list shows how often
// clients were told.
class SelectedViewEvents final : public IApplicationEvents {
 public:
  void SelectedViewChange(CBrenmoDoc* plan) override { plans.push_back(plan); }
  std::vector<CBrenmoDoc*> plans;
};

// The first tab holds two panes, "top" being active at the start and "lower" added beside it. The
// log is declared before the fakes that are constructed with it, and the factory before the plan
// whose workspaces are made from it; keep that order.
class ViewActivationTest : public ::testing::Test {
 protected:
  ViewActivationTest() : calls(log), editorHost(log), client(log) {
    RegisterBarchartView(factory);
    plan = context.MakeNewPlan();
    plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), factory));
    tabs = GetPlanWorkspaces(*plan)->Window(0);
    top = tabs->GetTabWnd(0)->GetPane(0);
    lower = tabs->GetTabWnd(0)->AddPane(factory.Make(StoredViewKind::Barchart, plan.get()), -1, true);
    context.Context().events.Join(events);
    context.Context().events.SetStartupComplete(true);
    context.Context().filterSortPaneHook = [this](const std::string& filter, const std::string& sort) {
      statusTexts.emplace_back(filter, sort);
    };
    ProgramViewActivation().SetCellEditorSlot(&slot);
  }
  // The activation object belongs to the program and outlives this fixture. The slot and the event
  // sink are taken out here, before the members they point to are destroyed, or the next test
  // would reach dead objects.
  ~ViewActivationTest() override {
    ProgramViewActivation().SetCellEditorSlot(nullptr);
    context.Context().events.Leave(events);
  }

  // A cell of the top view is being edited and its text was changed.
  CTopEdit& OpenEdit() {
    // Putting a new edit in the slot replaces an earlier one, so a reference from a former call
    // must not be used afterwards. The slot keeps the returned edit alive.
    slot.current = std::make_shared<CTopEdit>(editorHost, calls);
    CTopEdit& edit = *slot.current;
    edit.CreateTextEditor({0, 0, 80, 20}, false);
    edit.SetView(&client);
    edit.SetMaxLength(20);
    edit.SetText("3");
    edit.SetOpen(true);
    edit.Activate();
    edit.OnEditorFocusIn();
    // Opening and focusing may queue calls. They are run before the text changes from "3" to "5",
    // so that the edit is settled and then holds one real change.
    calls.RunAll();
    editorHost.text = "5";
    edit.OnEditorTextChanged();
    // Entries made while opening are dropped, so Commits() counts from 0 for what the test does
    // next.
    log.clear();
    return edit;
  }
  int Commits() const { return static_cast<int>(std::count(log.begin(), log.end(), "commit -1")); }

  DocumentTestContext context;
  ViewFactory factory;
  std::unique_ptr<CBrenmoDoc> plan;
  CQuelTabView* tabs = nullptr;
  CViewBase* top = nullptr;
  CViewBase* lower = nullptr;
  SelectedViewEvents events;
  std::vector<std::pair<std::string, std::string>> statusTexts;
  CallLog log;
  FakeDeferredCalls calls;
  FakeEditorHost editorHost;
  FakeEditClient client;
  CellEditorSlot slot;
};

TEST_F(ViewActivationTest, AnotherViewMadeActiveCommitsTheOpenEditFirst) {
  ASSERT_EQ(tabs->GetFrameActiveView(), top);
  CTopEdit& edit = OpenEdit();
  // The second argument says whether the views are told of the change. With true the open edit is
  // committed; with false, as used further down, the frame's active view changes silently.
  tabs->SetFrameActiveView(lower, true);
  EXPECT_EQ(Commits(), 1);
  EXPECT_FALSE(edit.IsEditing());
  EXPECT_EQ(tabs->GetFrameActiveView(), lower);

  // The same view again, or a change the views do not hear of: no commit.
  CTopEdit& again = OpenEdit();
  tabs->SetFrameActiveView(lower, true);
  tabs->SetFrameActiveView(top, false);
  EXPECT_EQ(Commits(), 0);
  EXPECT_TRUE(again.IsEditing());

  // Another tab is another view too.
  tabs->SetFrameActiveView(lower, false);
  // The call before put the frame back on the lower view silently, so the switch of tab alone
  // accounts for the single commit counted here.
  ASSERT_TRUE(tabs->SetActiveTab(1));
  EXPECT_EQ(Commits(), 1);
  EXPECT_FALSE(again.IsEditing());
}

TEST_F(ViewActivationTest, ARefusedOrBusyEditStaysOpen) {
  CTopEdit& edit = OpenEdit();
  client.commitResult = CTopEdit::kRefused;
  // False is returned for a refused commit. A busy edit, a pending commit and an empty slot all
  // give true, meaning that nothing keeps the caller from going on.
  EXPECT_FALSE(ProgramViewActivation().CommitOpenCellEdit());
  EXPECT_TRUE(edit.IsEditing());
  // The focus goes back to the editor by a deferred call, so the queue has to run before the log
  // shows it.
  calls.RunAll();
  EXPECT_EQ(log.back(), "focus editor") << "the text stays for correction";

  log.clear();
  edit.SetBusy(true);
  EXPECT_TRUE(ProgramViewActivation().CommitOpenCellEdit());
  EXPECT_EQ(Commits(), 0) << "an edit being applied is left alone";

  edit.SetBusy(false);
  edit.SetCommitPending(true);
  EXPECT_TRUE(ProgramViewActivation().CommitOpenCellEdit());
  EXPECT_EQ(Commits(), 0) << "a commit is already on its way";

  slot.current.reset();
  EXPECT_TRUE(ProgramViewActivation().CommitOpenCellEdit());
}

TEST_F(ViewActivationTest, TheStatusBarShowsTheFilterAndSortOfTheNewActiveView) {
  // The setting is changed on the view itself before it becomes active. The filter text expected
  // below can therefore come only from asking the view at the moment of activation.
  dynamic_cast<CViewBarchart&>(*lower).Settings().m_bookmarkedOnly = 1;
  std::string sortName;
  lower->GetSortName(&sortName);
  tabs->SetFrameActiveView(lower, true);
  ASSERT_FALSE(statusTexts.empty());
  EXPECT_EQ(statusTexts.back(), std::make_pair(std::string("show bookmarked tasks only"), sortName));

  std::string topFilter;
  top->GetFilterName(&topFilter);
  tabs->SetFrameActiveView(top, true);
  EXPECT_EQ(statusTexts.back().first, topFilter);
}

TEST_F(ViewActivationTest, AutomationHearsOfEachNewlySelectedViewOnce) {
  tabs->SetFrameActiveView(lower, true);
  ASSERT_EQ(events.plans, (std::vector<CBrenmoDoc*>{plan.get()}));
  // This calls the view directly, without a change in the frame. The view is the one last
  // reported, so the count stays at 1.
  lower->OnActivateView(true);
  EXPECT_EQ(events.plans.size(), 1U) << "re-activating the view last reported";
  tabs->SetFrameActiveView(top, true);
  ASSERT_TRUE(tabs->SetActiveTab(1));
  // The three are the lower view, the top view and the view of the second tab. Going back to the
  // plan's earlier view counts again, because the comparison is with the last reported view alone.
  EXPECT_EQ(events.plans.size(), 3U);

  // Views that go are forgotten, so a later view is news whatever its
  // address.
  ASSERT_NE(ProgramViewActivation().LastReportedView(), nullptr);
  // Destroying the plan takes its views with it, and that must clear the remembered pointer. A new
  // view allocated at the same address would otherwise be taken for the old one and not be
  // reported.
  plan.reset();
  EXPECT_EQ(ProgramViewActivation().LastReportedView(), nullptr);
}

}  // namespace
}  // namespace quel
