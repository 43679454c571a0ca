/*
 * Checks the rules behind the XER import dialogs with no user present. The project and user-field
 * tests follow one path: stored settings are read from the profile, the open step fills the choice
 * from a sample file, the test edits the choice as a user would, and accepting it writes back to
 * the profile. Values a test stores must therefore be in the profile before the matching read. The
 * hours test needs neither file nor profile, and the code page test inspects the prompt request
 * itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/choice_prompt.h"
#include "exchange/xer/xer_code_pages.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_project_choice.h"
#include "exchange/xer/xer_table_access.h"
#include "exchange/xer/xer_udf_mappings.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kData = SourceTreePath("tests/data/xer");

// Keeps the order of the entries, so comparing the whole result checks the sorting of a list as
// well as its contents.
std::vector<std::string> Labels(const std::vector<XerUdfEntry>& entries) {
  std::vector<std::string> labels;
  for (const XerUdfEntry& entry : entries) labels.push_back(entry.label);
  return labels;
}

TEST(XerProjectChoiceRules, SeveralFlaggedProjectsAreListedSortedAndNoneChosen) {
  ImportTestContext test;
  test.GetProfile().WriteProfileInt(kXerSection, kXerImportAllProjectsKey, 1);
  XerTableAccess file(kData / "two_projects.xer");
  XerProjectChoice choice = ReadXerProjectChoice(test.Context());
  OpenXerProjectChoice(test.Context(), file, choice);
  ASSERT_EQ(choice.projects.size(), 2U);
  // EAST (103) comes before NORTH (101), so the list is ordered by name and not by project number.
  EXPECT_EQ(choice.projects[0].name, "EAST");
  EXPECT_EQ(choice.projects[0].projectId, 103);
  EXPECT_EQ(choice.listedProjectCount, 2);
  EXPECT_FALSE(choice.allProjects);  // never opens ticked with several projects
  // With two projects, none selected and the all-projects box clear, there is nothing to import,
  // which gives 8613. Ticking the box below is enough to bring the result to 0, meaning the choice
  // can be accepted.
  EXPECT_EQ(CheckXerProjectChoice(choice), 8613U);
  XerProjectControls controls = GetXerProjectControls(choice);
  EXPECT_TRUE(controls.projectList);
  EXPECT_FALSE(controls.combinedName);
  // The two controls swap: the list matters only when one project is wanted, the combined name
  // only when several are merged.
  choice.allProjects = true;
  controls = GetXerProjectControls(choice);
  EXPECT_FALSE(controls.projectList);
  EXPECT_TRUE(controls.combinedName);
  EXPECT_EQ(CheckXerProjectChoice(choice), 0U);
}

TEST(XerProjectChoiceRules, OneFlaggedProjectIsChosenWithTheListDisabled) {
  ImportTestContext test;
  // The code page has to be stored before the choice is read, because the project name in this
  // file is decoded with it.
  test.GetProfile().WriteProfileInt(kXerSection, kXerCodePageKey, 932);
  XerTableAccess file(kData / "one_project_cp932.xer");
  XerProjectChoice choice = ReadXerProjectChoice(test.Context());
  OpenXerProjectChoice(test.Context(), file, choice);
  ASSERT_EQ(choice.projects.size(), 1U);
  // The first three bytes are one Japanese character in UTF-8, so the name was converted from code
  // page 932 and not passed through.
  EXPECT_EQ(choice.projects[0].name, "\xE3\x81\x82PLANT");
  EXPECT_EQ(choice.selected, 0);
  EXPECT_TRUE(choice.allProjects);
  const XerProjectControls controls = GetXerProjectControls(choice);
  EXPECT_FALSE(controls.projectList);
  EXPECT_FALSE(controls.combinedName);
  EXPECT_FALSE(controls.allProjects);
  const ChoicePromptRequest request = MakeXerProjectRequest(choice);
  // A single project leaves nothing to decide, so OK is the default answer while the list and the
  // check box are shown disabled.
  EXPECT_EQ(request.defaultResult, kChoicePromptOk);
  EXPECT_FALSE(request.groups[0].enabled);
  EXPECT_FALSE(request.checks[0].enabled);
}

TEST(XerProjectChoiceRules, HoursMustBeANumberFromOneToTwentyFour) {
  XerProjectChoice choice;
  // Ticking all projects keeps the missing selection (8613) out of the results, which then depend
  // on the hours alone.
  choice.allProjects = true;
  // Both limits are inclusive, fractions are allowed and blanks around the number are ignored.
  for (const char* good : {"7.5", "1", "24", " 8 "}) {
    choice.hoursPerDay = good;
    EXPECT_EQ(CheckXerProjectChoice(choice), 0U) << good;
  }
  // "7.5h" shows that the whole text must be a number. "nan" needs its own refusal: it compares
  // false with both limits, so a test for below 1 or above 24 would let it through.
  for (const char* bad : {"0", "25", "abc", "", "7.5h", "nan"}) {
    choice.hoursPerDay = bad;
    EXPECT_EQ(CheckXerProjectChoice(choice), 8614U) << bad;
  }
  choice.planningUnit = kXerPlanHours;
  EXPECT_FALSE(GetXerProjectControls(choice).hoursPerDay);
  EXPECT_EQ(CheckXerProjectChoice(choice), 8614U);  // still validated when disabled
}

TEST(XerProjectChoiceRules, AcceptStoresTheChoicesAsTyped) {
  ImportTestContext test;
  XerTableAccess file(kData / "two_projects.xer");
  XerProjectChoice choice = ReadXerProjectChoice(test.Context());
  OpenXerProjectChoice(test.Context(), file, choice);
  EXPECT_EQ(choice.workspace.filename(), "Varendel.wkspc");
  // Position 1 in the sorted list is NORTH. Accepting turns this position into the project's name
  // and number, which are checked below.
  choice.selected = 1;
  choice.hoursPerDay = "7.5";
  choice.planningUnit = kXerPlanQuarterHours;
  choice.organiseByWbs = true;
  AcceptXerProjectChoice(test.Context(), choice);
  EXPECT_EQ(choice.selectedProjectName, "NORTH");
  EXPECT_EQ(choice.selectedProjectId, 101);
  Profile& profile = test.GetProfile();
  EXPECT_EQ(profile.GetProfileString(kXerSection, kXerImportHoursKey, ""), "7.5");
  EXPECT_EQ(profile.GetProfileString(kXerSection, kXerImportUnitKey, ""), "2");
  EXPECT_EQ(profile.GetProfileInt(kXerSection, kXerImportWbsKey, 0), 1);
  // The fallback is 1, the opposite of the expected value, so a key that was never written would
  // fail here.
  EXPECT_EQ(profile.GetProfileInt(kXerSection, kXerImportAllProjectsKey, 1), 0);
  const XerProjectChoice again = ReadXerProjectChoice(test.Context());
  EXPECT_EQ(again.planningUnit, kXerPlanQuarterHours);
  EXPECT_EQ(again.hoursPerDay, "7.5");
}

TEST(XerUdfMappingRules, TaskFieldsAreOfferedByTypeAndSavedChoicesFoundByNumber) {
  ImportTestContext test;
  // 202 ("Risk Max") sorts after "Risk" (201): a label search would find 201.
  test.GetProfile().WriteProfileInt(kXerUdfSection, "DurMax", 202);
  XerTableAccess file(kData / "two_projects.xer");
  XerUdfMappingChoice choice;
  // The settings must be in place before the open step, which turns the stored field numbers into
  // positions in the lists.
  choice.settings = ReadXerUdfSettings(test.Context());
  OpenXerUdfMappings(file, 2, choice);
  EXPECT_EQ(Labels(choice.lists[kXerUdfMin]), (std::vector<std::string>{"Optimistic", "Risk", "Risk Max"}));
  EXPECT_EQ(Labels(choice.lists[kXerUdfMostLikely]),
            (std::vector<std::string>{"Optimistic", "Remaining Duration", "Risk", "Risk Max"}));
  EXPECT_EQ(Labels(choice.lists[kXerUdfExists]), (std::vector<std::string>{"<nothing>", "Optimistic", "Risk", "Risk Max"}));
  EXPECT_EQ(Labels(choice.lists[kXerUdfFunction]), (std::vector<std::string>{"<nothing>", "Risk"}));
  EXPECT_EQ(Labels(choice.lists[kXerUdfBranch]), (std::vector<std::string>{"<nothing>", "Risk"}));
  // The stored number 202 is found at position 2. The minimum has no stored number and stays at
  // -1, while the most likely value falls on "Remaining Duration" at position 1.
  EXPECT_EQ(choice.selected[kXerUdfMax], 2);
  EXPECT_EQ(choice.selected[kXerUdfMin], -1);
  EXPECT_EQ(choice.selected[kXerUdfMostLikely], 1);
  EXPECT_EQ(choice.selected[kXerUdfCorrelation], 0);
  // Several projects: prefix ticked and disabled, and never written.
  EXPECT_EQ(choice.settings.Prefix, 1);
  EXPECT_FALSE(choice.prefixEnabled);
  choice.saveAsDefault = true;
  // Position 0 of the minimum list is "Optimistic", whose field number 204 is what gets stored.
  // Positions are not saved, since they shift with the fields a file offers.
  choice.selected[kXerUdfMin] = 0;
  AcceptXerUdfMappings(test.Context(), choice);
  EXPECT_EQ(choice.settings.DurMin, 204);
  EXPECT_EQ(test.GetProfile().GetProfileInt(kXerUdfSection, "DurMin", -1), 204);
  EXPECT_EQ(test.GetProfile().GetProfileInt(kXerUdfSection, "Prefix", -7), -7);
}

// Accepting always updates the settings used for this import, but the profile changes only when
// saving as default was asked for.
TEST(XerUdfMappingRules, OkWithoutSavingWritesNothingAndCancelMapsNothing) {
  ImportTestContext test;
  test.GetProfile().WriteProfileInt(kXerUdfSection, "Days", 0);
  test.GetProfile().WriteProfileInt(kXerUdfSection, "TaskFunc", 201);
  XerTableAccess file(kData / "two_projects.xer");
  XerUdfMappingChoice choice;
  choice.settings = ReadXerUdfSettings(test.Context());
  OpenXerUdfMappings(file, 1, choice);
  EXPECT_TRUE(choice.prefixEnabled);
  // "<nothing>" takes position 0 in this list, so position 2 is "Risk", number 201.
  choice.selected[kXerUdfExists] = 2;
  AcceptXerUdfMappings(test.Context(), choice);
  EXPECT_EQ(choice.settings.Exists, 201);
  // The unusual fallback -5 coming back proves that the key is still absent.
  EXPECT_EQ(test.GetProfile().GetProfileInt(kXerUdfSection, "Exists", -5), -5);
  CancelXerUdfMappings(choice);
  const XerUdfSettings& s = choice.settings;
  // Cancelling clears the field mappings, including the 201 that TaskFunc had from the profile.
  // Days and DurDistribution are not mappings and keep their values.
  for (int value : {s.DurMin, s.DurML, s.DurMax, s.TaskFunc, s.Correlation, s.Exists, s.ProbTasks}) EXPECT_EQ(value, -1);
  EXPECT_EQ(s.Days, 0);
  EXPECT_EQ(s.DurDistribution, 1);
}

TEST(XerCodePages, ListHoldsTheSystemEntryAndTheStoredCodePage) {
  ImportTestContext test;
  const std::vector<XerCodePage> pages = GetInstalledCodePages();
  auto has = [&](int number) {
    return std::any_of(pages.begin(), pages.end(), [&](const XerCodePage& p) { return p.number == number; });
  };
  EXPECT_TRUE(has(1252));
  EXPECT_TRUE(has(932));
  EXPECT_TRUE(has(65001));
  std::vector<int> numbers;
  ChoicePromptRequest request = MakeXerCodePageRequest(test.Context(), numbers);
  // Must stop the test on failure: a selection of -1 cast to an unsigned index would read far
  // outside the vectors. The numbers run parallel to the options, with 0 standing for the system
  // setting.
  ASSERT_GE(request.groups[0].selected, 0);
  EXPECT_EQ(numbers[static_cast<std::size_t>(request.groups[0].selected)], 0);
  EXPECT_EQ(request.groups[0].options[static_cast<std::size_t>(request.groups[0].selected)],
            "<Use current windows setting>");
  // A stored number that is not in the list selects nothing, and the default answer becomes Cancel
  // so that a quick OK cannot replace it.
  test.GetProfile().WriteProfileInt(kXerSection, kXerCodePageKey, 12345);
  request = MakeXerCodePageRequest(test.Context(), numbers);
  EXPECT_EQ(request.groups[0].selected, -1);
  EXPECT_EQ(request.defaultResult, kChoicePromptCancel);
  // Without a user: cancelled, nothing written.
  EXPECT_FALSE(RunXerCodePageOptions(test.Context()));
  EXPECT_EQ(test.GetProfile().GetProfileInt(kXerSection, kXerCodePageKey, 0), 12345);
}

}  // namespace
}  // namespace quel
