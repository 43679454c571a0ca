/*
 * Looks up entries in the menu, toolbar and context-popup tables by command id, so a dropped or
 * renumbered entry fails here. The application menus are searched directly and again through the
 * accelerator table built from the shortcut text of their entries. The toolbar test compares two
 * sources that have to agree, the bar definitions and the docking order of each row.
 */
#include "platform/commands/menu_definitions.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/commands/command_ids.h"
#include "platform/commands/context_menus.h"

namespace quel {
namespace {

TEST(MenuDefinitions, TheTwoMenusCarryTheirIdsAndTheShellsEntries) {
  EXPECT_EQ(NoPlanMenu().id, commands::kNoPlanMenu);
  EXPECT_EQ(PlanMenu().id, commands::kPlanMenu);
  // Both functions must return references to lasting objects, since their addresses are kept for
  // the length of the loop.
  for (const MenuDefinition* menu : {&NoPlanMenu(), &PlanMenu()}) {
    for (int id : {commands::kFileOpen, commands::kOpenSamples, commands::kHelpContents, commands::kViewStatusBar,
                   commands::kViewTaskDetails, commands::kViewSidebar, commands::kAppExit})
      EXPECT_NE(FindMenuEntry(*menu, id), nullptr) << menu->id << " lacks " << id;
  }
  EXPECT_EQ(FindMenuEntry(NoPlanMenu(), 33215), nullptr);  // no risk commands without a plan
  // An ASSERT, because the next line dereferences the entry.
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
  EXPECT_EQ(keys.Find("F9"), 33051);  // Analyse
  EXPECT_EQ(keys.Find("Ctrl+Alt+P"), 33038);
  EXPECT_EQ(keys.Find("F4"), 33067);  // the sort manager
  EXPECT_EQ(keys.Find("Ctrl+Q"), std::nullopt);
  // F10 belongs to the risk analysis entry, which this menu lacks, so the key must be free here.
  EXPECT_EQ(AcceleratorsOf(NoPlanMenu()).Find("F10"), std::nullopt);
  // The shortcut is the part after the tab; a text without a tab gives an empty string, not an
  // error.
  EXPECT_EQ(MenuShortcut("&Open...\tCtrl+O"), "Ctrl+O");
  EXPECT_EQ(MenuShortcut("&Merge..."), "");
}

TEST(MenuDefinitions, TwelveToolbarsInTwoRowsWithFiveHiddenAndThePlaceholderUnlisted) {
  const auto& bars = ApplicationToolbars();
  ASSERT_EQ(bars.size(), 12u);
  std::set<int> ids, hidden;
  for (const ToolbarDefinition& bar : bars) {
    // A set, so two bars sharing an id would leave fewer than twelve.
    ids.insert(bar.id);
    // The listed test keeps the placeholder out of the set whatever its start state is.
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
    // Eleven docked ids against twelve bars means one bar has no place in either row. A bar docked
    // in both rows would count once here but fail the row comparison.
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

TEST(MenuDefinitions, EveryGanttPopupOffersCommandsAndDeleteNamesWhatItDeletes) {
  // Gives null both for an unknown popup and for an id that is not in it. Entries of another kind
  // are skipped even if their id happens to match.
  const auto find = [](int popup, int id) -> const MenuEntry* {
    const std::vector<MenuEntry>* entries = FindContextPopup(kContextMenus, popup);
    if (entries == nullptr) return nullptr;
    for (const MenuEntry& entry : *entries)
      if (entry.kind == MenuEntry::Kind::Command && entry.id == id) return &entry;
    return nullptr;
  };
  for (int popup : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) {
    const std::vector<MenuEntry>* entries = FindContextPopup(kContextMenus, popup);
    ASSERT_NE(entries, nullptr) << popup;
    EXPECT_FALSE(entries->empty()) << popup;
  }
  struct DeleteText {
    int popup;
    const char* text;
  };
  // One command id serves these popups, and its text changes with what is selected, so the text
  // has to be compared popup by popup.
  for (const DeleteText expected : {DeleteText{0, "&Delete Tasks"}, DeleteText{2, "Delete"},
                                    DeleteText{3, "Cl&ear Cells"}, DeleteText{6, "&Delete Tasks"},
                                    DeleteText{9, "&Delete Tasks"}}) {
    const MenuEntry* entry = find(expected.popup, 33034);
    ASSERT_NE(entry, nullptr) << expected.popup;
    EXPECT_EQ(entry->text, expected.text) << expected.popup;
  }
  EXPECT_NE(find(7, 33035), nullptr) << "below the last row: a new task";
}

}  // namespace
}  // namespace quel
