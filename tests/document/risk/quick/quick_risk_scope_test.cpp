// The scope each quick-risk dialog opens on, the choices it leaves, and
// the tasks a scope collects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/risk/quick/quick_risk_scope.h"

namespace quel {
namespace {

// Checks the scope a quick risk dialog opens on and the tasks each scope collects. Small builders
// describe a view, and the parameterised test gives each view to the duration, resource and link
// lag functions, comparing the scope and the two flags for the other choices. A final test
// collects tasks from lists with repeated and out-of-range entries.
QuickRiskViewScope GanttScope(int listed, bool rows, bool severalRows) {
  QuickRiskViewScope view;
  view.barchart = true;
  view.hasTaskList = true;
  for (int task = 0; task < listed; ++task) view.listTasks.push_back(task);
  view.rowsSelected = rows;
  view.severalRowsSelected = severalRows;
  return view;
}

struct QuickScopeCase {
  std::string name;
  QuickRiskViewScope view;
  QuickRiskScopeChoice duration;
  QuickRiskScopeChoice resource;
  QuickRiskScopeChoice linkLag;
};

class QuickRiskDefaultScope : public ::testing::TestWithParam<QuickScopeCase> {};

void ExpectChoice(const QuickRiskScopeChoice& got, const QuickRiskScopeChoice& want, const char* dialog) {
  EXPECT_EQ(got.scope, want.scope) << dialog;
  EXPECT_EQ(got.filteredEnabled, want.filteredEnabled) << dialog;
  EXPECT_EQ(got.selectedEnabled, want.selectedEnabled) << dialog;
}

TEST_P(QuickRiskDefaultScope, OpensOnTheScopeOfTheView) {
  // Five tasks make a list of three a filtered one and a list of five a full one.
  constexpr int kPlanTasks = 5;
  const QuickScopeCase& c = GetParam();
  ExpectChoice(DurationQuickRiskScope(c.view, kPlanTasks), c.duration, "duration");
  ExpectChoice(ResourceQuickRiskScope(c.view, kPlanTasks), c.resource, "resource");
  ExpectChoice(LinkLagQuickRiskScope(c.view, kPlanTasks), c.linkLag, "link lag");
}

QuickRiskViewScope OtherViewWithList() {
  QuickRiskViewScope view;
  view.hasTaskList = true;
  view.listTasks = {0, 1};
  return view;
}

// A bar chart that reports selected rows but hands over no task list. The duration dialog still
// opens on the selection, while the other two fall back to all tasks.
QuickRiskViewScope GanttWithoutList() {
  QuickRiskViewScope view;
  view.barchart = true;
  view.rowsSelected = view.severalRowsSelected = true;
  return view;
}

// The values are the scope to open on, then whether the filtered and the selected choice are
// enabled.
constexpr QuickRiskScopeChoice kAllOnly{kQuickRiskAllTasks, false, false};
constexpr QuickRiskScopeChoice kAllOffered{kQuickRiskAllTasks, true, true};
constexpr QuickRiskScopeChoice kFiltered{kQuickRiskFilteredTasks, true, true};
constexpr QuickRiskScopeChoice kSelected{kQuickRiskSelectedTasks, true, true};

// In FilterHidesTasks several rows are selected as well, which shows that a filter hiding tasks
// takes precedence over the selection.
INSTANTIATE_TEST_SUITE_P(
    Views, QuickRiskDefaultScope,
    ::testing::Values(
        QuickScopeCase{"NoView", QuickRiskViewScope{}, kAllOnly, kAllOnly, kAllOnly},
        // A PERT or resource view: only all tasks, even with a task list
        // for the resource dialog, which then keeps all tasks.
        QuickScopeCase{"OtherView", OtherViewWithList(), kAllOnly, kAllOffered, kAllOnly},
        QuickScopeCase{"FilterHidesTasks", GanttScope(3, true, true), kFiltered, kFiltered, kFiltered},
        QuickScopeCase{"SeveralRows", GanttScope(5, true, true), kSelected, kSelected, kSelected},
        // One whole row: the duration page takes it, the others want more.
        QuickScopeCase{"OneWholeRow", GanttScope(5, true, false), kSelected, kAllOffered, kAllOffered},
        QuickScopeCase{"OnlyTheCurrentCell", GanttScope(5, false, false), kAllOffered, kAllOffered, kAllOffered},
        QuickScopeCase{"GanttHandingNoList", GanttWithoutList(), kSelected, kAllOnly,
                       QuickRiskScopeChoice{kQuickRiskAllTasks, true, false}}),
    [](const auto& tested) { return tested.param.name; });

TEST(QuickRiskTasks, EachScopeCollectsItsTasksOnceAndInsideThePlan) {
  QuickRiskViewScope view = GanttScope(0, true, true);
  // The second 2 is a repeat, and 9 and -1 lie outside a plan of five tasks. What remains is 4, 2,
  // 0 in the order of the list, not sorted.
  view.listTasks = {4, 2, 2, 9, -1, 0};
  view.selectedTasks = {3, 1, 3};
  EXPECT_EQ(CollectQuickRiskTasks(kQuickRiskAllTasks, view, 5), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(CollectQuickRiskTasks(kQuickRiskFilteredTasks, view, 5), (std::vector<int>{4, 2, 0}));
  EXPECT_EQ(CollectQuickRiskTasks(kQuickRiskSelectedTasks, view, 5), (std::vector<int>{3, 1}));
  // An empty plan and a view without a selection both give an empty result, not an error.
  EXPECT_TRUE(CollectQuickRiskTasks(kQuickRiskAllTasks, view, 0).empty());
  EXPECT_TRUE(CollectQuickRiskTasks(kQuickRiskSelectedTasks, QuickRiskViewScope{}, 5).empty());
}

}  // namespace
}  // namespace quel
