// The rules of the Microsoft Project import mappings dialog: the stored
// settings, which rows each list offers, and what OK refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "exchange/string_ids.h"
#include "platform/profile/profile.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// Default settings are positions in the shipped map, so tests that start from them need its rows;
// a made-up map would shift what they select.
std::vector<std::string> ShippedMspRows() {
  std::vector<std::string> rows;
  EXPECT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
  return rows;
}

// Keeps the order of the entries, so the comparisons below also check that the entry for "none"
// comes first.
std::vector<std::string> EntryLabels(const std::vector<MspMappingEntry>& list) {
  std::vector<std::string> labels;
  for (const MspMappingEntry& entry : list) labels.push_back(entry.label);
  return labels;
}

TEST(MspMappingSettings, AnEmptyProfileGivesTheDefaults) {
  ImportTestContext test;
  const MspMappingSettings read = ReadMspMappingSettings(&test.GetProfile());
  EXPECT_EQ(read, MspMappingSettings{});
  EXPECT_EQ(read.durMin, 0);
  EXPECT_EQ(read.durFunc, 39);
  EXPECT_EQ(read.probExist, 89);
  EXPECT_EQ(read.costMax, 99);
  EXPECT_EQ(read.lastPlanningUnit, 1);
  EXPECT_TRUE(read.workspace.empty());
  EXPECT_TRUE(MspMappingDialogShown(&test.GetProfile()));
}

TEST(MspMappingSettings, WrittenSettingsReadBack) {
  ImportTestContext test;
  MspMappingSettings settings;
  settings.durMin = 5;
  // -1 is a setting in its own right, the remaining duration, and must not come back as the
  // default row.
  settings.durMl = -1;
  settings.costRes = 1;
  settings.costDefType = 1;
  settings.lastPlanningUnit = 24;
  settings.workspace = "/plans/template.wkspc";
  WriteMspMappingSettings(test.GetProfile(), settings);
  EXPECT_EQ(ReadMspMappingSettings(&test.GetProfile()), settings);
  // The writer stores -1 under this key as well. The fallback of 0 tells a stored -1 from a
  // missing key.
  EXPECT_EQ(test.GetProfile().GetProfileInt(kMspMappingsSection, "CostDefType2", 0), -1);
}

TEST(MspMappingPages, ListsOfferRowsByKindAndNeverDates) {
  const std::vector<std::string> rows{"1|T|DUR|Duration1|0", "2|T|DATE|Date1|0", "3|T|TEXT|Text1|0",
                                      "4|T|NUM|Number1|0", "5|T|COST|Cost1|0", "6|T|START|Start1|0"};
  const MspMappingLists lists = BuildMspMappingLists(rows);
  using Labels = std::vector<std::string>;
  EXPECT_EQ(EntryLabels(lists[kMspListDurMin]), (Labels{"Duration1"}));
  EXPECT_EQ(EntryLabels(lists[kMspListDurMl]), (Labels{"Remaining Duration", "Duration1"}));
  // An entry that stands for no field carries row -1.
  EXPECT_EQ(lists[kMspListDurMl][0].row, -1);
  EXPECT_EQ(EntryLabels(lists[kMspListDurFunc]), (Labels{"<nothing>", "Text1"}));
  EXPECT_EQ(EntryLabels(lists[kMspListProbBranch]), (Labels{"<nothing>", "Text1"}));
  EXPECT_EQ(EntryLabels(lists[kMspListProbExist]), (Labels{"<nothing>", "Number1"}));
  EXPECT_EQ(EntryLabels(lists[kMspListCostMin]), (Labels{"Number1", "Cost1"}));
  // The row is the position in the map counted from 0, not the number in the first field: Cost1
  // has 5 there but stands at position 4.
  EXPECT_EQ(lists[kMspListCostMin][1].row, 4);
  for (const auto& list : lists)
    for (const MspMappingEntry& entry : list) EXPECT_NE(entry.label, "Date1");
}

TEST(MspMappingPages, AMapOfDatesOnlyFillsTheNoneEntries) {
  const MspMappingLists lists = BuildMspMappingLists({"1|T|DATE|Date1|0", "2|T|DATE|Date2|0"});
  for (int list = 0; list < kMspListCount; ++list) {
    const auto& entries = lists[static_cast<std::size_t>(list)];
    // These six lists open with an entry for "none" or for the remaining duration. The others,
    // such as the minimum duration, have no such entry and stay empty when the map offers no field
    // of their kind.
    const bool hasNone = list == kMspListDurMl || list == kMspListProbExist || list == kMspListDurFunc ||
                         list == kMspListDurCorr || list == kMspListProbBranch || list == kMspListCostFunc;
    EXPECT_EQ(entries.size(), hasNone ? 1U : 0U) << list;
  }
}

TEST(MspMappingPages, TheRequestSelectsTheStoredRows) {
  MspMappingsChoice choice;
  choice.lists = BuildMspMappingLists(ShippedMspRows());
  const ChoicePromptRequest request = MakeMspMappingsRequest(choice);
  // The mapping lists come first among the groups, with the unit, resource and other choices after
  // them. The size is asserted before the groups are indexed.
  ASSERT_EQ(request.groups.size(), static_cast<std::size_t>(kMspGroupLoading + 1));
  // "selected" is a position among the options, not a row of the map, so the test goes through the
  // option's label.
  EXPECT_EQ(request.groups[kMspListDurMin].options[static_cast<std::size_t>(request.groups[kMspListDurMin].selected)],
            "Duration1");
  EXPECT_EQ(request.groups[kMspListDurMl].options[static_cast<std::size_t>(request.groups[kMspListDurMl].selected)],
            "Duration2");
  EXPECT_FALSE(request.groups[kMspGroupLoading].enabled) << "only with the resource costs alone";
  EXPECT_EQ(request.checks[kMspCheckRemember].label, "Remember these settings");
  // The same check box has another meaning when the defaults are edited outside an import.
  choice.forImport = false;
  EXPECT_EQ(MakeMspMappingsRequest(choice).checks[kMspCheckRemember].label, "Show this dialog when importing a project");
}

TEST(MspMappingPages, AStoredRowBeyondTheMapSelectsNothingAndOkReadsNone) {
  MspMappingsChoice choice;
  choice.scope.fileImport = true;
  choice.lists = BuildMspMappingLists(ShippedMspRows());
  choice.settings.costFunc = 5000;
  choice.settings.uniqueId = 5000;
  const ChoicePromptRequest request = MakeMspMappingsRequest(choice);
  EXPECT_EQ(request.groups[kMspListCostFunc].selected, -1);
  EXPECT_EQ(request.groups[kMspGroupUniqueId].selected, -1);
  // The result converts to true when there is a problem, so false means that the answer was
  // accepted. The default answer carries the selection -1 along, and the settings take it as no
  // row, which replaces the stored 5000.
  ASSERT_FALSE(TakeMspMappingsAnswer(DefaultChoiceAnswer(request), choice));
  EXPECT_EQ(choice.settings.costFunc, -1);
  EXPECT_EQ(choice.settings.uniqueId, -1);
  EXPECT_EQ(choice.settings.durMin, 0) << "the others keep their rows";
}

TEST(MspMappingPages, HoursPerDayAreCheckedOnlyForDays) {
  struct Case {
    int unit;
    const char* hours;
    unsigned int message;
  };
  // Unit 0 is days, where 1 and 24 are both allowed and 24.5, 0 and plain words are refused. In
  // the other units the text isn't checked, so even 0 and 30 pass.
  for (const Case& c : {Case{0, "24", 0}, Case{0, "1", 0}, Case{0, "24.5", kStrHoursRange}, Case{0, "0", kStrHoursRange},
                        Case{0, "many", kStrHoursRange}, Case{1, "0", 0}, Case{2, "30", 0}}) {
    MspMappingsChoice choice;
    choice.lists = BuildMspMappingLists(ShippedMspRows());
    ChoicePromptAnswer answer = DefaultChoiceAnswer(MakeMspMappingsRequest(choice));
    answer.selections[kMspGroupUnits] = c.unit;
    answer.texts = {c.hours};
    const MspMappingsProblem problem = TakeMspMappingsAnswer(answer, choice);
    EXPECT_EQ(problem.messageId, c.message) << c.unit << " " << c.hours;
    if (problem) {
      EXPECT_EQ(problem.page, MspMappingPage::General);
    }
  }
}

TEST(MspMappingPages, ADistributionNeedsItsMinimumAndMaximum) {
  struct Case {
    bool distribution;
    int cleared;
    unsigned int message;
  };
  // The minimum and the maximum are needed only while the distribution is on. The most likely
  // duration may be left open, because its first entry stands for the remaining duration.
  for (const Case& c : {Case{true, kMspListDurMin, kStrMspNoMinimumDuration},
                        Case{true, kMspListDurMax, kStrMspNoMaximumDuration}, Case{true, kMspListDurMl, 0},
                        Case{false, kMspListDurMin, 0}}) {
    MspMappingsChoice choice;
    choice.lists = BuildMspMappingLists(ShippedMspRows());
    ChoicePromptAnswer answer = DefaultChoiceAnswer(MakeMspMappingsRequest(choice));
    answer.checks[kMspCheckDistribution] = c.distribution;
    // Entry 0 of the most likely list carries row -1; in the other two lists entry 0 is a real
    // field, so clearing them takes the selection -1.
    answer.selections[static_cast<std::size_t>(c.cleared)] = c.cleared == kMspListDurMl ? 0 : -1;
    const MspMappingsProblem problem = TakeMspMappingsAnswer(answer, choice);
    EXPECT_EQ(problem.messageId, c.message) << c.cleared;
    if (problem) {
      EXPECT_EQ(problem.page, MspMappingPage::Tasks);
      // The problem also names the list at fault.
      EXPECT_EQ(problem.list, c.cleared);
    } else if (c.cleared == kMspListDurMl) {
      EXPECT_EQ(choice.settings.durMl, -1) << "the remaining duration";
    }
  }
}

TEST(MspMappingPages, TheAnswerBecomesTheSettings) {
  MspMappingsChoice choice;
  choice.lists = BuildMspMappingLists(ShippedMspRows());
  ChoicePromptAnswer answer = DefaultChoiceAnswer(MakeMspMappingsRequest(choice));
  // Entry 0 of this list is "<nothing>", so the setting becomes -1 and not row 0.
  answer.selections[kMspListProbExist] = 0;
  // The third unit is stored as 96, not as its position in the group.
  answer.selections[kMspGroupUnits] = 2;
  answer.selections[kMspGroupResources] = 1;
  answer.selections[kMspGroupLoading] = 1;
  answer.checks[kMspCheckCostDistribution] = true;
  ASSERT_FALSE(TakeMspMappingsAnswer(answer, choice));
  EXPECT_EQ(choice.settings.probExist, -1);
  EXPECT_EQ(choice.settings.lastPlanningUnit, 96);
  EXPECT_EQ(choice.settings.costRes, 1);
  EXPECT_EQ(choice.settings.costDefType, 1);
  EXPECT_EQ(choice.settings.createFixedCost, 1);
  EXPECT_EQ(choice.settings.durMin, 0);
}

// Runs the whole dialog against a scripted prompt, with the shipped data map in the program folder
// and the results read back from the profile.
class MspDefaultMappingsEdit : public ::testing::Test {
 protected:
  MspDefaultMappingsEdit() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    test_.Context().m_strProgramFolder = SourceTreePath("resources");
  }
  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
};

TEST_F(MspDefaultMappingsEdit, OkStoresTheSettingsAndWhetherImportsShowTheDialog) {
  // This choice only serves to build an answer of the right shape; EditMspDefaultMappings makes
  // its own from the profile and the data map.
  MspMappingsChoice choice;
  choice.lists = BuildMspMappingLists(ShippedMspRows());
  choice.forImport = false;
  choice.box = true;
  ChoicePromptAnswer answer = DefaultChoiceAnswer(MakeMspMappingsRequest(choice));
  // With forImport off this box means "show the dialog when importing", so clearing it stores
  // ShowMappingDlg as 0.
  answer.checks[kMspCheckRemember] = false;
  answer.selections[kMspGroupTaskIds] = 1;
  prompt_->ScriptChoice(answer.selections, answer.checks);
  ASSERT_TRUE(EditMspDefaultMappings(test_.Context()));
  ASSERT_EQ(prompt_->Choices().size(), 1U);
  EXPECT_TRUE(prompt_->Choices()[0].checks[kMspCheckRemember].checked) << "shown by default";
  // The fallback is 1, so a key that was never written would fail here.
  EXPECT_EQ(test_.GetProfile().GetProfileInt(kMspMappingsSection, "ShowMappingDlg", 1), 0);
  EXPECT_EQ(test_.GetProfile().GetProfileInt(kMspMappingsSection, "UniqueIdAsTaskName", 0), 1);

  // Shows that the two entry points share the stored settings: the import takes the task name
  // choice saved above, and the number of recorded choices stays at 1.
  MspImportMappings mappings;
  ASSERT_TRUE(AskMspImportMappings(test_.Context(), mappings));
  EXPECT_EQ(prompt_->Choices().size(), 1U) << "the next import asks nothing";
  EXPECT_TRUE(mappings.uniqueIdAsTaskName);
}

TEST_F(MspDefaultMappingsEdit, CancelStoresNothing) {
  prompt_->ScriptCancel();
  EXPECT_FALSE(EditMspDefaultMappings(test_.Context()));
  // -5 is a fallback that no setting here uses, so getting it back proves that the key is absent.
  EXPECT_EQ(test_.GetProfile().GetProfileInt(kMspMappingsSection, "ShowMappingDlg", -5), -5);
  EXPECT_EQ(test_.GetProfile().GetProfileInt(kMspMappingsSection, "DurMin", -5), -5);
}

}  // namespace
}  // namespace quel
