// The Gantt view's risk page commands: which task rows enable which page;
// the quick risks over the view's tasks and the distribution graph of the
// current task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/filters/filter.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/commands/barchart_risk_commands.h"

namespace quel {

namespace {

class BarchartRiskCommandsTest : public ViewUndoPlanTest {
 protected:
  // The five page commands' enable states, duration first.
  std::vector<bool> Enabled(bool editing = false) {
    std::vector<bool> states;
    for (const int command :
         {kDurationRiskCommand, kExistenceRiskCommand, kResourceRiskCommand, kBranchRiskCommand, kLinkRiskCommand})
      states.push_back(CanOpenRiskPage(View(), command, editing));
    return states;
  }
};

TEST_F(BarchartRiskCommandsTest, TheTaskOfTheCurrentRowDecidesWhichPagesOpen) {
  const std::vector<bool> all(5, true);
  const std::vector<bool> none(5, false);
  SelectRow("A");
  EXPECT_EQ(Enabled(), all);
  // While the edit bar edits only Duration Risk stays.
  EXPECT_EQ(Enabled(true), (std::vector<bool>{true, false, false, false, false}));
  SelectRow("S1");
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, true, true}));
  Task("D").TaskType = kTaskMonitor;
  SelectRow("D");
  EXPECT_EQ(Enabled(), none);
  // The empty row below the last task.
  View().Selection().Select(0, View().Rows().RowCount());
  ASSERT_EQ(View().CurrentRow(), View().Rows().RowCount());
  EXPECT_EQ(Enabled(), none);
}

TEST_F(BarchartRiskCommandsTest, EachCommandShowsItsPage) {
  CommandTarget target;
  std::vector<int> pages;
  RegisterBarchartRiskCommands(target, [this] { return &View(); }, [&pages](int page) { pages.push_back(page); });
  for (const int command :
       {kDurationRiskCommand, kExistenceRiskCommand, kResourceRiskCommand, kBranchRiskCommand, kLinkRiskCommand})
    target.RunCommand(command);
  EXPECT_EQ(pages, (std::vector<int>{9, 10, 11, 12, 13}));
}

// What the dialog commands opened, one line each.
class BarchartRiskDialogsTest : public BarchartRiskCommandsTest {
 protected:
  void Register(bool barchartActive = true) {
    BarchartRiskDialogs dialogs;
    dialogs.lagsQuickRisk = [this](CViewBarchart* view) { opened.push_back(Opened("lags", view)); };
    dialogs.resourceQuickRisk = [this](CViewBarchart* view) { opened.push_back(Opened("resources", view)); };
    dialogs.showDistribution = [this](CViewBarchart& view, const std::string& id) {
      opened.push_back(Opened("graph " + id, &view));
    };
    RegisterBarchartRiskDialogCommands(
        target, [this, barchartActive] { return barchartActive ? &View() : nullptr; }, std::move(dialogs));
  }
  std::string Opened(const std::string& what, const CViewBarchart* view) {
    return what + (view == nullptr ? " on all tasks" : view == &View() ? " on the view" : " on another view");
  }
  void RunAll() {
    for (const int command : {kViewLagsQuickRiskCommand, kViewResourceQuickRiskCommand, kShowRiskDistributionCommand})
      target.RunCommand(command);
  }
  bool GraphEnabled() {
    CommandState state(kShowRiskDistributionCommand, false);
    EXPECT_TRUE(target.RunUpdate(state));
    return state.enabled;
  }

  CommandTarget target;
  std::vector<std::string> opened;
};

TEST_F(BarchartRiskDialogsTest, TheQuickRisksWorkOverTheViewAndTheGraphOpensOnTheCurrentTask) {
  Register();
  SelectRow("B");
  EXPECT_TRUE(GraphEnabled());
  RunAll();
  EXPECT_EQ(opened, (std::vector<std::string>{"lags on the view", "resources on the view", "graph B on the view"}));
  // The quick risks keep the route's own rule.
  CommandState state(kViewLagsQuickRiskCommand, false);
  EXPECT_FALSE(target.RunUpdate(state));
}

TEST_F(BarchartRiskDialogsTest, TheEmptyRowOpensNoGraph) {
  Register();
  View().Selection().Select(0, View().Rows().RowCount());
  target.RunCommand(kShowRiskDistributionCommand);
  EXPECT_TRUE(opened.empty());
}

TEST_F(BarchartRiskDialogsTest, AViewWithoutRowsRunsNoQuickRisk) {
  Register();
  CFilter nothing(&Plan().GetTaskFields());
  nothing.GetCriterion(nothing.AppendCriterion()).Selection = "NO SUCH TASK";
  View().ApplyFilter(&nothing);
  ASSERT_EQ(View().Rows().RowCount(), 0);
  RunAll();
  EXPECT_TRUE(opened.empty());
}

TEST_F(BarchartRiskDialogsTest, WithoutAGanttViewTheQuickRisksTakeAllTasksAndTheGraphIsOff) {
  Register(false);
  EXPECT_FALSE(GraphEnabled());
  RunAll();
  EXPECT_EQ(opened, (std::vector<std::string>{"lags on all tasks", "resources on all tasks"}));
}

}  // namespace

}  // namespace quel
