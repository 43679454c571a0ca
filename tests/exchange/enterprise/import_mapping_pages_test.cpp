// The import settings pages' own logic, without windows: which controls
// each choice enables, the workspace shown, the sorted list controls and
// the moves between the two lists of a page.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange/enterprise/dialogs/import_mapping_pages.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

TEST(ImportMappingPages, TheHoursPerDayEditIsEnabledForTheDayUnitOnly) {
  GeneralImportPage page;
  for (const auto& [unit, enabled] : {std::pair{0, true}, {1, false}, {2, false}, {0, true}}) {
    page.planningUnit = unit;
    EnableHoursPerDay(page);
    EXPECT_EQ(page.hoursEnabled, enabled) << unit;
  }
}

TEST(ImportMappingPages, AWorkspaceThatIsNoFileShowsTheDefaultOneInTheProgramFolder) {
  TempDir dir;
  const std::filesystem::path program = dir.path() / "program";
  std::ofstream(dir.path() / "Mine.wkspc") << "workspace";
  const struct {
    std::filesystem::path path;
    const char* name;
  } cases[] = {{"", "Varendel.wkspc"}, {dir.path() / "gone.wkspc", "Varendel.wkspc"}, {dir.path() / "Mine.wkspc", "Mine.wkspc"}};
  for (const auto& c : cases) {
    GeneralImportPage page;
    UpdateWorkspaceLabel(page, c.path, program);
    EXPECT_EQ(page.workspaceLabel, std::string("Currently selected - ") + c.name) << c.path;
    EXPECT_EQ(page.workspacePath, program / "Others" / c.name) << c.path;
  }
}

TEST(ImportMappingPages, TheResourceCostOptionEnablesTheCostGroupsButATickedBoxKeepsItsRange) {
  const struct {
    int option;
    bool groups;
    std::array<bool, kCostGroupCount> distributions;
  } cases[] = {{0, false, {false, false, false, false}},
               {1, true, {false, false, false, true}},
               {2, true, {true, true, true, true}}};
  for (const auto& c : cases) {
    CostsImportPage page;
    page.resourceCosts = c.option;
    page.groups[kLaborCosts].createDistribution = true;
    page.functionEnabled = false;
    EnableCostControls(page);
    for (int group = 0; group < kCostGroupCount; ++group) {
      const CostGroupControls& controls = page.groups[static_cast<std::size_t>(group)];
      EXPECT_EQ(controls.groupEnabled, c.groups) << c.option << " " << group;
      EXPECT_EQ(controls.distributionEnabled, c.distributions[static_cast<std::size_t>(group)]) << c.option << " " << group;
      EXPECT_EQ(controls.rangesEnabled, group == kLaborCosts) << "only the box decides, " << c.option;
    }
    EXPECT_TRUE(page.functionEnabled);
  }
}

TEST(ImportMappingPages, TheDurationRangesFollowCreateDistribution) {
  TasksImportPage page;
  page.createDistribution = false;
  EnableDurationRanges(page);
  EXPECT_FALSE(page.rangesEnabled);
  page.createDistribution = true;
  EnableDurationRanges(page);
  EXPECT_TRUE(page.rangesEnabled);
}

TEST(ImportMappingPages, MovingThreeSelectedItemsMovesExactlyThoseWithTheirNumbers) {
  ChoiceListPage page;
  for (const auto& [text, number] : {std::pair{"Phase", 11}, {"Area", 12}, {"Zone", 13}, {"Owner", 14}, {"Bid", 15}})
    page.available.Add(text, number);
  page.selected.Add("Cost Code", 20);
  // Sorted: Area, Bid, Owner, Phase, Zone; select the first, third and last.
  for (std::size_t i : {0u, 2u, 4u}) page.available.Items()[i].selected = true;
  MoveToSelected(page);
  ASSERT_EQ(page.available.Items().size(), 2u);
  EXPECT_EQ(page.available.Items()[0].text, "Bid");
  EXPECT_EQ(page.available.Items()[1].text, "Phase");
  ASSERT_EQ(page.selected.Items().size(), 4u);
  const std::pair<const char*, int> expected[] = {{"Area", 12}, {"Cost Code", 20}, {"Owner", 14}, {"Zone", 13}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(page.selected.Items()[i].text, expected[i].first);
    EXPECT_EQ(page.selected.Items()[i].number, expected[i].second);
  }
  MoveAllToAvailable(page);
  EXPECT_TRUE(page.selected.Items().empty());
  EXPECT_EQ(page.available.Items().size(), 6u);
  MoveAllToSelected(page);
  EXPECT_TRUE(page.available.Items().empty());
  EXPECT_EQ(page.selected.Items().size(), 6u);
}

TEST(MappingControls, BoxesSortWithoutCaseAndFindATitleFromTheSecondItem) {
  MappingBox box;
  box.Add("risk owner", "ActivityField1");
  box.Add("<nothing>", "QLNothing");
  box.Add("Risk", "ActivityField2");
  box.Add("Cost", "ActivityField3");
  ASSERT_EQ(box.Items().size(), 4u);
  EXPECT_EQ(box.Items()[0].key, "QLNothing");
  EXPECT_EQ(box.Items()[1].key, "ActivityField3");
  EXPECT_EQ(box.Items()[2].key, "ActivityField2");
  EXPECT_EQ(box.Items()[3].key, "ActivityField1");
  box.SelectTitle("RISK");
  EXPECT_EQ(box.SelectedKey(), "ActivityField2");
  box.SelectTitle("<NOT");
  EXPECT_EQ(box.SelectedKey(), "QLNothing") << "the search wraps to the first item";
  box.SelectTitle("");
  EXPECT_EQ(box.SelectedKey(), "") << "an empty title selects nothing";
  box.Select(1);
  box.Add("Area", "ActivityField4");
  EXPECT_EQ(box.SelectedKey(), "ActivityField3") << "the selection follows its item";
}

TEST(MappingControls, TheDroppedListFitsItsWidestTitle) {
  const auto width = [](std::string_view text) { return static_cast<int>(text.size()) * 7; };
  EXPECT_EQ(DroppedWidthToFit({"ab", "abcdefghij"}, width, 16, 40), 70 + 16 + 7);
  EXPECT_EQ(DroppedWidthToFit({"a"}, width, 16, 120), 120) << "never narrower than the box";
  EXPECT_EQ(DroppedWidthToFit({}, width, 16, 0), 7);
}

}  // namespace
}  // namespace quel::enterprise
