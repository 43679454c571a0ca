// The stored views of a version-7 plan join the plan's first window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_loader.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/document/files/v7/v7_plan_writer.h"
#include "tests/views/common/tab_titles.h"
#include "tests/views/common/version7/view_block7_loading.h"
#include "tests/views/common/version7/view_block7_writer.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

// One stored block with the plan's task rows behind it.
std::string StoredViewWithRows(char kind, int tasks) {
  View7BlockSample sample;
  sample.kind = kind;
  CArchive rows = CArchive::ForStoring();
  // This number counts the rows in each of two lists, so 2 makes 8 bytes per list, with one byte
  // per task between them. Three tasks give 8 + 3 + 8 = 19 bytes. A wrong size here would make the
  // next stored view start at the wrong place.
  rows.WriteInt32(2);
  rows.WriteInt32(5);
  // Filled with ones, each row reads as 0x01010101, a task these small plans do not have, so the
  // rows are there to be read past and not to be shown.
  rows.WriteBytes(std::string(8 + static_cast<std::size_t>(tasks) + 8, '\x01'));
  return WriteView7Block(sample) + rows.TakeBuffer();
}

// A plan of tasks T, T2 and T3 with two stored views behind it.
V7PlanSample ThreeTasksAndTwoViews() {
  V7PlanSample sample;
  sample.tasks.resize(3);
  sample.tasks[1].id = "T2";
  sample.tasks[2].id = "T3";
  // This only announces the views. The caller has to append exactly two blocks behind the written
  // plan.
  sample.viewCount = 2;
  return sample;
}

TEST(PlanV7Views, StoredViewsBecomeSheetsOfTheFirstWindow) {
  DocumentTestContext context;
  auto plan = context.MakeDocument();
  // The workspaces must be set before LoadPlan, because the load puts the stored views into their
  // first window.
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), EveryViewKind()));
  const V7PlanSample sample = ThreeTasksAndTwoViews();
  CArchive archive = CArchive::ForLoading(
      WriteV7Plan(sample) + StoredViewWithRows('b', 3) + StoredViewWithRows('p', 3), "views.pln");
  ASSERT_TRUE(plan->LoadPlan(archive)) << plan->GetLastLoadResult().failure;
  const PlanWorkspaces& windows = *GetPlanWorkspaces(*plan);
  ASSERT_EQ(windows.CountWindows(), 1);
  const CQuelTabView& window = *windows.Window(0);
  const std::vector<std::string> titles = Titles(window);
  // Keeps the index last - 1 below from going negative. The stored views are looked up from the
  // end, as they join behind the sheets already there, in file order: 'b' and then 'p'.
  ASSERT_GE(titles.size(), 2u);
  const int last = window.GetTabsNum() - 1;
  EXPECT_EQ(window.GetTabWnd(last)->GetPane(0)->GetViewType(), static_cast<int>(StoredViewKind::Pert));
  EXPECT_EQ(window.GetTabWnd(last - 1)->GetPane(0)->GetViewType(), static_cast<int>(StoredViewKind::Barchart));
  // Holds only if the rows behind the second block were consumed too.
  EXPECT_TRUE(archive.AtEnd());
}

// The rows a version-7 plan keeps for its Gantt chart and network are what
// those views show once the plan is open: the time analysis and the views'
// update that end the load lay no list out afresh.
TEST(PlanV7Views, StoredRowsOfTheGanttAndTheNetworkOutlastTheOpen) {
  DocumentTestContext context;
  auto plan = context.MakeDocument();
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), EveryViewKind()));
  const V7PlanSample sample = ThreeTasksAndTwoViews();
  // Row 0 holds task 2, row 1 task 0 and row 2 task 1, an order that differs from the plan's own,
  // so a list laid out afresh would be noticed.
  const std::vector<std::int32_t> rows = {2, 0, 1};
  const auto storedView = [&rows](char kind) {
    View7BlockSample block;
    block.kind = kind;
    CArchive stored = CArchive::ForStoring();
    // Three rows in all, of which the next number makes two visible. The row list then goes out
    // twice, with one byte per task between the copies.
    stored.WriteInt32(3);
    stored.WriteInt32(2);
    for (const std::int32_t row : rows) stored.WriteInt32(row);
    stored.WriteBytes(std::string(3, '\0'));
    for (const std::int32_t row : rows) stored.WriteInt32(row);
    return WriteView7Block(block) + stored.TakeBuffer();
  };
  CArchive archive =
      CArchive::ForLoading(WriteV7Plan(sample) + storedView('b') + storedView('p'), "rows.pln");
  ASSERT_TRUE(plan->LoadPlan(archive)) << plan->GetLastLoadResult().failure;
  const CQuelTabView& window = *GetPlanWorkspaces(*plan)->Window(0);
  const int last = window.GetTabsNum() - 1;
  for (const int tab : {last - 1, last}) {
    SCOPED_TRACE(tab);
    CTaskList* list = window.GetTabWnd(tab)->GetPane(0)->GetTaskList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(list->GetTaskAt(row), rows[static_cast<std::size_t>(row)]) << row;
    // The visible rows are the first two of the stored order, tasks 2 and 0; task 1 is in the list
    // but not shown.
    ASSERT_EQ(list->GetVisibleCount(), 2);
    EXPECT_EQ(list->GetVisibleTaskAt(0), 2);
    EXPECT_EQ(list->GetVisibleTaskAt(1), 0);
  }
}

// Records the tab window's layout requests and activations, in order.
class V7ViewsTabHost final : public ITabViewHost {
 public:
  void TabsChanged() override { calls.push_back("layout"); }
  // Both callbacks append to the same list, so a test can tell whether a layout came before or
  // after an activation.
  void ActiveTabChanged(int tab) override { calls.push_back("active " + std::to_string(tab)); }
  PlanWindowPlacement GetPlacement() const override { return {}; }
  void SetPlacement(const PlanWindowPlacement&) override {}
  std::vector<std::string> calls;
};

// After the last stored view joined the window, the window lays its tabs
// out again, also when the plan stores no view.
TEST(PlanV7Views, TheWindowLaysItsTabsOutAgainAfterTheStoredViews) {
  DocumentTestContext context;
  auto plan = context.MakeDocument();
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), EveryViewKind()));
  PlanWorkspaces& windows = *GetPlanWorkspaces(*plan);
  CArchive none = CArchive::ForLoading(std::string(), "none.pln");
  // This load runs before the host is attached, so the host records only what the second load
  // does.
  ASSERT_TRUE(windows.LoadVersion7Views(none, 0, 0));
  V7ViewsTabHost host;
  windows.Window(0)->SetHost(&host);
  CArchive empty = CArchive::ForLoading(std::string(), "none.pln");
  ASSERT_TRUE(windows.LoadVersion7Views(empty, 0, 0));
  // Exactly one layout request and no activation, as no sheet was added.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"layout"}));

  host.calls.clear();
  CArchive two = CArchive::ForLoading(StoredViewWithRows('b', 0) + StoredViewWithRows('p', 0), "views.pln");
  // The 2 matches the blocks in the archive and the 0 the tasks their rows were written for.
  ASSERT_TRUE(windows.LoadVersion7Views(two, 2, 0));
  ASSERT_FALSE(host.calls.empty());
  // The layout has to be the last call, after the activations made while the sheets joined.
  EXPECT_EQ(host.calls.back(), "layout");
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "active " + std::to_string(windows.Window(0)->GetTabsNum() - 1)),
            host.calls.end());
  // The host is declared after the plan and so is destroyed before it; without this the window
  // would keep a pointer to a dead host.
  windows.Window(0)->SetHost(nullptr);
}

TEST(PlanV7Views, ADamagedStoredViewRefusesThePlan) {
  DocumentTestContext context;
  auto plan = context.MakeDocument();
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), EveryViewKind()));
  V7PlanSample sample;
  sample.viewCount = 1;
  const std::string view = StoredViewWithRows('b', 0);
  // Half of the block with its rows still ends inside the block, so the reader runs out of bytes
  // after the plan itself was complete.
  CArchive archive = CArchive::ForLoading(WriteV7Plan(sample) + view.substr(0, view.size() / 2), "views.pln");
  EXPECT_FALSE(plan->LoadPlan(archive));
  // The failure text carries the name the archive was opened with.
  EXPECT_NE(plan->GetLastLoadResult().failure.find("views.pln"), std::string::npos);
}

}  // namespace
}  // namespace quel
