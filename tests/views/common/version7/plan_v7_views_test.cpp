// The stored views of a version-7 plan join the plan's first window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_loader.h"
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
  rows.WriteInt32(2);
  rows.WriteInt32(5);
  rows.WriteBytes(std::string(8 + static_cast<std::size_t>(tasks) + 8, '\x01'));
  return WriteView7Block(sample) + rows.TakeBuffer();
}

TEST(PlanV7Views, StoredViewsBecomeSheetsOfTheFirstWindow) {
  DocumentTestContext context;
  auto plan = context.MakeDocument();
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), EveryViewKind()));
  V7PlanSample sample;
  sample.tasks.resize(3);
  sample.tasks[1].id = "T2";
  sample.tasks[2].id = "T3";
  sample.viewCount = 2;
  CArchive archive = CArchive::ForLoading(
      WriteV7Plan(sample) + StoredViewWithRows('b', 3) + StoredViewWithRows('p', 3), "views.pln");
  ASSERT_TRUE(plan->LoadPlan(archive)) << plan->GetLastLoadResult().failure;
  const PlanWorkspaces& windows = *GetPlanWorkspaces(*plan);
  ASSERT_EQ(windows.CountWindows(), 1);
  const CQuelTabView& window = *windows.Window(0);
  const std::vector<std::string> titles = Titles(window);
  ASSERT_GE(titles.size(), 2u);
  const int last = window.GetTabsNum() - 1;
  EXPECT_EQ(window.GetTabWnd(last)->GetPane(0)->GetViewType(), static_cast<int>(StoredViewKind::Pert));
  EXPECT_EQ(window.GetTabWnd(last - 1)->GetPane(0)->GetViewType(), static_cast<int>(StoredViewKind::Barchart));
  EXPECT_TRUE(archive.AtEnd());
}

TEST(PlanV7Views, ADamagedStoredViewRefusesThePlan) {
  DocumentTestContext context;
  auto plan = context.MakeDocument();
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), EveryViewKind()));
  V7PlanSample sample;
  sample.viewCount = 1;
  const std::string view = StoredViewWithRows('b', 0);
  CArchive archive = CArchive::ForLoading(WriteV7Plan(sample) + view.substr(0, view.size() / 2), "views.pln");
  EXPECT_FALSE(plan->LoadPlan(archive));
  EXPECT_NE(plan->GetLastLoadResult().failure.find("views.pln"), std::string::npos);
}

}  // namespace
}  // namespace quel
