#include "app/shell/toolbar_customization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/commands/command_ids.h"
#include "platform/commands/menu_definitions.h"

namespace quel {
namespace {

std::vector<int> ApplicationToolbarIdsForStore() {
  return {commands::kStandardToolbar, commands::kRiskToolbar, commands::kGanttToolbar};
}

TEST(ToolbarCustomization, UserToolbarCommandsAreTheTenFrom33438) {
  const std::pair<int, int> cases[] = {{33437, -1}, {33438, 0}, {33442, 4}, {33447, 9}, {33448, -1}, {0, -1}};
  for (const auto& [command, index] : cases) EXPECT_EQ(UserToolbarIndex(command), index) << command;
  for (int index = 0; index < kUserToolbarLimit; ++index) EXPECT_EQ(UserToolbarIndex(UserToolbarCommand(index)), index);
}

TEST(ToolbarCustomization, OnlyCommandsOfFixedMeaningMayGoOnAToolbar) {
  const std::pair<int, bool> cases[] = {
      {57603, true},  {kMacroButtonCommand, true}, {commands::kCustomize, true}, {commands::kGanttToolbar, true},
      {0, false},     {-4, false},                 {kUserToolbarListPlaceholder, false},
      {33438, false}, {33447, false},              {commands::kFileRecentFirst, false},
      {commands::kFileRecentFirst + commands::kFileRecentCount - 1, false},
      {commands::kFileRecentFirst + commands::kFileRecentCount, true},
      {54999, true},  {55000, false},              {56000, false}, {57000, false}, {57001, true}};
  for (const auto& [command, allowed] : cases) EXPECT_EQ(MayGoOnToolbar(command), allowed) << command;
}

TEST(ToolbarCustomization, AButtonShowsItsMenuTextWithoutAccessKeyOrShortcut) {
  const std::pair<const char*, const char*> cases[] = {{"&Open...\tCtrl+O", "Open..."},
                                                       {"Si&debar", "Sidebar"},
                                                       {"Save && Close", "Save & Close"},
                                                       {"&&&Both", "&Both"},
                                                       {"Trailing&", "Trailing"},
                                                       {"\tCtrl+X", ""},
                                                       {"Plain", "Plain"}};
  for (const auto& [menu, button] : cases) EXPECT_EQ(ButtonTextOf(menu), button) << menu;
}

TEST(ToolbarCustomization, CategoriesFollowTheTopMenusMergingSameNamesAndEndWithMacros) {
  const MenuDefinition first{1,
                             {{MenuEntry::Kind::Popup, 0, "&File",
                               {{MenuEntry::Kind::Command, 10, "&New\tCtrl+N", {}},
                                {MenuEntry::Kind::Separator, 0, {}, {}},
                                {MenuEntry::Kind::Popup, 0, "Sub", {{MenuEntry::Kind::Command, 11, "Deep", {}}}},
                                {MenuEntry::Kind::Command, commands::kFileRecentFirst, "&1 plan", {}}}},
                              {MenuEntry::Kind::Popup, 0, "&Empty", {{MenuEntry::Kind::Separator, 0, {}, {}}}}}};
  const MenuDefinition second{2,
                              {{MenuEntry::Kind::Popup, 0, "&View",
                                {{MenuEntry::Kind::Command, kUserToolbarListPlaceholder, "<User Toolbar>", {}},
                                 {MenuEntry::Kind::Command, 20, "Zoom", {}}}},
                               {MenuEntry::Kind::Popup, 0, "F&ile",
                                {{MenuEntry::Kind::Command, 10, "New again", {}},
                                 {MenuEntry::Kind::Command, 12, "Close", {}}}}}};
  const std::vector<CustomizeCategory> categories = CustomizeCategories({&first, &second});
  ASSERT_EQ(categories.size(), 3u);
  EXPECT_EQ(categories[0].name, "File");
  EXPECT_EQ(categories[0].commands,
            (std::vector<ToolbarButtonRecord>{{10, "New", 0}, {11, "Deep", 0}, {12, "Close", 0}}));
  EXPECT_EQ(categories[1].name, "View");
  EXPECT_EQ(categories[1].commands, (std::vector<ToolbarButtonRecord>{{20, "Zoom", 0}}));
  EXPECT_EQ(categories[2].name, "Macros");
  EXPECT_EQ(categories[2].commands, (std::vector<ToolbarButtonRecord>{{kMacroButtonCommand, "Macro Button", 1}}));
}

TEST(ToolbarCustomization, TheProgramsMenusGiveEachCommandOnceAndNoneThatMayNotGoOnAToolbar) {
  const std::vector<CustomizeCategory> categories = CustomizeCategories({&NoPlanMenu(), &PlanMenu()});
  ASSERT_GE(categories.size(), 4u);
  EXPECT_EQ(categories.front().name, "File");
  EXPECT_EQ(categories.back().name, "Macros");
  bool customize = false;
  for (const CustomizeCategory& category : categories) {
    std::set<int> ids;
    for (const ToolbarButtonRecord& command : category.commands) {
      EXPECT_TRUE(MayGoOnToolbar(command.id)) << command.id;
      EXPECT_TRUE(ids.insert(command.id).second) << category.name << " " << command.id;
      EXPECT_EQ(command.text.find("&&"), std::string::npos) << command.text;
      EXPECT_EQ(command.text.find('\t'), std::string::npos) << command.text;
      customize = customize || (command.id == commands::kCustomize && command.text == "Customize...");
      if (command.id == 33083) {
        EXPECT_EQ(command.text, "Graph & Sheet Attributes...");
      }
    }
  }
  EXPECT_TRUE(customize);
}

TEST(ToolbarCustomization, NamesMustHoldMoreThanBlanksAndDifferFromEveryOtherToolbar) {
  const std::vector<std::string> others = {"Standard Toolbar", "Mine"};
  const std::pair<const char*, ToolbarNameProblem> cases[] = {{"", ToolbarNameProblem::Empty},
                                                             {"  \t ", ToolbarNameProblem::Empty},
                                                             {"Tools", ToolbarNameProblem::None},
                                                             {"standard TOOLBAR", ToolbarNameProblem::Taken},
                                                             {"  Mine ", ToolbarNameProblem::Taken},
                                                             {"Mine 2", ToolbarNameProblem::None}};
  for (const auto& [name, problem] : cases) EXPECT_EQ(CheckToolbarName(name, others), problem) << name;
  EXPECT_EQ(TrimToolbarName("  My bar \t"), "My bar");
  EXPECT_EQ(ToolbarNameProblemText(ToolbarNameProblem::None, "x"), "");
  EXPECT_EQ(ToolbarNameProblemText(ToolbarNameProblem::Empty, ""), "Please enter a name for the toolbar.");
  EXPECT_EQ(ToolbarNameProblemText(ToolbarNameProblem::Taken, " Mine "),
            "A toolbar named 'Mine' already exists. Please choose another name.");
}

TEST(ToolbarCustomization, NewToolbarsTakeTheLowestFreeNameAndIndex) {
  EXPECT_EQ(DefaultUserToolbarName({}), "Custom 1");
  EXPECT_EQ(DefaultUserToolbarName({"Custom 1", "custom 2"}), "Custom 3");
  EXPECT_EQ(DefaultUserToolbarName({"Custom 2"}), "Custom 1");
  EXPECT_EQ(FreeUserToolbarIndex({}), 0);
  EXPECT_EQ(FreeUserToolbarIndex({0, 1, 3}), 2);
  EXPECT_EQ(FreeUserToolbarIndex({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}), -1);
}

TEST(ToolbarCustomization, TheStoredFormGivesBackEveryToolbarWithItsOddCharacters) {
  const std::vector<StoredToolbar> toolbars = {
      {commands::kStandardToolbar, "", {{57603, "Save", 0}, {}, {57607, "Print", 0}}},
      {33438, "Tab\there\nand a \\ line", {{kMacroButtonCommand, "Macro Button", 1}, {33215, "Run\tRisk ", 0}}},
      {33447, "Empty one", {}}};
  const std::string text = WriteStoredToolbars(toolbars);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
  const StoredToolbarsRead read = ReadStoredToolbars(text, ApplicationToolbarIdsForStore());
  EXPECT_EQ(read.toolbars, toolbars);
  EXPECT_TRUE(read.unreadLines.empty());
  EXPECT_TRUE(ReadStoredToolbars("", ApplicationToolbarIdsForStore()).toolbars.empty());
}

struct BrokenStoredToolbarsCase {
  const char* name;
  const char* text;
  std::vector<StoredToolbar> toolbars;
  std::vector<int> unreadLines;
};

void PrintTo(const BrokenStoredToolbarsCase& c, std::ostream* out) { *out << c.name; }

class BrokenStoredToolbarsTest : public ::testing::TestWithParam<BrokenStoredToolbarsCase> {};

TEST_P(BrokenStoredToolbarsTest, KeepsEveryUsableLineAndNamesTheOthers) {
  const StoredToolbarsRead read = ReadStoredToolbars(GetParam().text, ApplicationToolbarIdsForStore());
  EXPECT_EQ(read.toolbars, GetParam().toolbars);
  EXPECT_EQ(read.unreadLines, GetParam().unreadLines);
}

INSTANTIATE_TEST_SUITE_P(
    ToolbarCustomization, BrokenStoredToolbarsTest,
    ::testing::Values(
        BrokenStoredToolbarsCase{"Rubbish",
                                 "toolbar\t33438\tA\nbutton\t57603\t0\tSave\nrubbish\nbutton\t57607\t0\tPrint\n",
                                 {{33438, "A", {{57603, "Save", 0}, {57607, "Print", 0}}}},
                                 {3}},
        BrokenStoredToolbarsCase{"UnknownToolbarTakesItsButtons",
                                 "toolbar\t999\t\nbutton\t57603\t0\tSave\ntoolbar\t33439\tB\n",
                                 {{33439, "B", {}}},
                                 {1, 2}},
        BrokenStoredToolbarsCase{"SameIdTwice",
                                 "toolbar\t1860\t\nseparator\ntoolbar\t1860\t\nbutton\t57603\t0\tSave\n",
                                 {{1860, "", {{}}}},
                                 {3, 4}},
        BrokenStoredToolbarsCase{"SameNameInOtherCase",
                                 "toolbar\t33438\tTools\ntoolbar\t33439\ttools\ntoolbar\t33440\t   \n",
                                 {{33438, "Tools", {}}},
                                 {2, 3}},
        BrokenStoredToolbarsCase{"ButtonBeforeAnyToolbar", "button\t57603\t0\tSave\nseparator\n", {}, {1, 2}},
        BrokenStoredToolbarsCase{
            "CommandsThatMayNotGoOnAToolbar",
            "toolbar\t33438\tA\nbutton\t57616\t0\tRecent\nbutton\t55000\t0\tModule\nbutton\t33449\t0\tList\n",
            {{33438, "A", {}}},
            {2, 3, 4}},
        BrokenStoredToolbarsCase{
            "BadNumbersAndFields",
            "toolbar\t33438\tA\nbutton\tx\t0\tSave\nbutton\t57603\t0\nbutton\t57603\t1.5\tSave\nbutton\t57603\t0\t\n",
            {{33438, "A", {}}},
            {2, 3, 4, 5}},
        BrokenStoredToolbarsCase{"BadEscape", "toolbar\t33438\tA\\q\nbutton\t57603\t0\tSave\\x\n", {}, {1, 2}},
        BrokenStoredToolbarsCase{"MacroMarksBecomeOne",
                                 "toolbar\t33438\tA\r\nbutton\t33216\t7\tMacro Button\r\n\r\n",
                                 {{33438, "A", {{33216, "Macro Button", 1}}}},
                                 {}}),
    [](const ::testing::TestParamInfo<BrokenStoredToolbarsCase>& broken) { return broken.param.name; });

}  // namespace
}  // namespace quel
