#include "platform/commands/menu_definitions.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/commands/command_ids.h"

namespace quel {
namespace {

TEST(MenuDefinitions, TheTwoMenusCarryTheirIdsAndTheShellsEntries) {
  EXPECT_EQ(NoPlanMenu().id, commands::kNoPlanMenu);
  EXPECT_EQ(PlanMenu().id, commands::kPlanMenu);
  for (const MenuDefinition* menu : {&NoPlanMenu(), &PlanMenu()}) {
    for (int id : {commands::kFileOpen, commands::kOpenSamples, commands::kHelpContents, commands::kViewStatusBar,
                   commands::kViewTaskDetails, commands::kViewSidebar, commands::kAppExit})
      EXPECT_NE(FindMenuEntry(*menu, id), nullptr) << menu->id << " lacks " << id;
  }
  EXPECT_EQ(FindMenuEntry(NoPlanMenu(), 33215), nullptr);  // no risk commands without a plan
  ASSERT_NE(FindMenuEntry(PlanMenu(), 33215), nullptr);
  EXPECT_EQ(FindMenuEntry(PlanMenu(), 33215)->text, "&Run Risk Analysis...\tF10");
  // The plan's export commands are reachable from the File menu.
  for (int id : {33086, 35882, 35912, 33283}) EXPECT_NE(FindMenuEntry(PlanMenu(), id), nullptr) << id;
  // The filter and sort managers are reachable from the View menu.
  for (int id : {33066, 33067}) EXPECT_NE(FindMenuEntry(PlanMenu(), id), nullptr) << id;
}

TEST(MenuDefinitions, ShortcutsBecomeAccelerators) {
  const AcceleratorTable keys = AcceleratorsOf(PlanMenu());
  EXPECT_EQ(keys.Find("Ctrl+O"), commands::kFileOpen);
  EXPECT_EQ(keys.Find("ctrl+t"), commands::kEditTaskDetails);
  EXPECT_EQ(keys.Find("Shift+F9"), 33054);
  EXPECT_EQ(keys.Find("Ctrl+Alt+P"), 33038);
  EXPECT_EQ(keys.Find("F4"), 33067);  // the sort manager
  EXPECT_EQ(keys.Find("Ctrl+Q"), std::nullopt);
  EXPECT_EQ(AcceleratorsOf(NoPlanMenu()).Find("F10"), std::nullopt);
  EXPECT_EQ(MenuShortcut("&Open...\tCtrl+O"), "Ctrl+O");
  EXPECT_EQ(MenuShortcut("&Merge..."), "");
}

TEST(MenuDefinitions, TwelveToolbarsInTwoRowsWithFiveHiddenAndThePlaceholderUnlisted) {
  const auto& bars = ApplicationToolbars();
  ASSERT_EQ(bars.size(), 12u);
  std::set<int> ids, hidden;
  for (const ToolbarDefinition& bar : bars) {
    ids.insert(bar.id);
    if (!bar.visibleAtStart && bar.listed)
      hidden.insert(bar.id);
    EXPECT_EQ(bar.listed, bar.id != commands::kPlaceholderToolbar);
  }
  EXPECT_EQ(ids.size(), 12u);
  EXPECT_EQ(hidden, (std::set<int>{commands::kVarendelToolbar, commands::kMicrosoftProjectToolbar,
                                   commands::kTimescaleToolbar, commands::kLogicViewToolbar,
                                   commands::kPertChartToolbar}));
  std::set<int> docked;
  for (int row : {0, 1}) {
    for (int id : DockingOrder(row)) {
      docked.insert(id);
      auto bar = std::find_if(bars.begin(), bars.end(), [id](const ToolbarDefinition& b) { return b.id == id; });
      ASSERT_NE(bar, bars.end());
      EXPECT_EQ(bar->row, row);
    }
  }
  EXPECT_EQ(docked.size(), 11u);
  EXPECT_EQ(DockingOrder(0).front(), commands::kStandardToolbar);
  EXPECT_EQ(DockingOrder(1).back(), commands::kPertChartToolbar);
}

}  // namespace
}  // namespace quel
