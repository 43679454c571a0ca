// The Gantt view's risk page commands: which task rows enable which page.
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace

}  // namespace quel
