// The register window's start, options, state, menu rules, layout and its
// ways out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile/profile.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/window/register_load_options.h"
#include "register/window/register_menu.h"
#include "tests/register/window/register_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// With the question off the load choice stays kRegisterLoadNone, yet the register still gets five
// user fields with names and IDs of their own and five RBS entries.
TEST_F(RegisterWindowTest, WithoutTheQuestionANewPlanGetsTheStandardRegister) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  EXPECT_TRUE(prompt_->Choices().empty());
  EXPECT_EQ(dlg->m_nLoadChoice, kRegisterLoadNone);
  EXPECT_TRUE(dlg->m_listRisks.empty());
  ASSERT_EQ(dlg->m_listUserFields.size(), 5u);
  EXPECT_EQ(dlg->m_listUserFields[0].Name, "UserText1");
  EXPECT_EQ(dlg->m_listUserFields[4].Name, "UserText5");
  EXPECT_NE(dlg->m_listUserFields[0].ID, dlg->m_listUserFields[1].ID);
  EXPECT_EQ(dlg->m_listRBS.size(), 5u);
  // 31 is the lowest five bits; 63, used in later tests, sets one bit more, and with it
  // AreDeletedShown is true.
  EXPECT_EQ(dlg->m_nStatusFilter, 31);
  EXPECT_EQ(window_.pages.back(), kRegisterQualitativePage);
  EXPECT_EQ(window_.restored, (std::vector<std::string>{"RiskRegisterDlg"}));
}

// One answer to the load question with the expected results. A tick stores 0 and no tick stores 1,
// because the box says not to show the question while the profile flag says to show it.
struct LoadOptionsCase {
  const char* name;
  bool cancel;
  bool tick;
  int written;  // -1: nothing written
  int choice;
};

class RegisterLoadOptionsTest : public RegisterWindowTest, public ::testing::WithParamInterface<LoadOptionsCase> {};

TEST_P(RegisterLoadOptionsTest, TheAnswerSetsTheChoiceAndTheProfileFlag) {
  const LoadOptionsCase& c = GetParam();
  // The answer has to be scripted before the dialog exists, as the constructor asks at once.
  if (c.cancel)
    prompt_->ScriptCancel();
  else
    prompt_->ScriptChoice({0}, {c.tick});
  CRiskRegisterDlg dlg(&Doc(), false);
  ASSERT_EQ(prompt_->Choices().size(), 1u);
  const ChoicePromptRequest& asked = prompt_->Choices()[0];
  EXPECT_EQ(asked.dialogId, kRegisterLoadOptionsDialog);
  EXPECT_EQ(asked.groups[0].options[0], "Use standard risk register");
  EXPECT_EQ(asked.groups[0].optionEnabled, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(asked.checks[0].label, "Don't show this again");
  EXPECT_EQ(dlg.m_nLoadChoice, c.choice);
  // The default of -1 is neither stored value, so reading it back proves that Cancel left the key
  // unwritten.
  EXPECT_EQ(TheProfile().GetProfileInt("RiskRegister", "ShowLoadOptionsDlg", -1), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegisterLoadOptionsTest,
                         ::testing::Values(LoadOptionsCase{"OkWithTheTick", false, true, 0, kRegisterLoadStandard},
                                           LoadOptionsCase{"OkWithoutTheTick", false, false, 1, kRegisterLoadStandard},
                                           LoadOptionsCase{"Cancel", true, false, -1, kRegisterLoadNone}),
                         [](const ::testing::TestParamInfo<LoadOptionsCase>& param) { return std::string(param.param.name); });

// The stored text holds no risk and is never loaded here, as OnInitDialog is not called. Its
// presence alone suppresses the question and rules out the wizard.
TEST_F(RegisterWindowTest, APlanWithARegisterIsNotAskedHowToStart) {
  Doc().GetPlanTexts().SetPlanData(kRiskRegisterPlanData, "<x/>");
  CRiskRegisterDlg dlg(&Doc(), false);
  EXPECT_TRUE(prompt_->Choices().empty());
  EXPECT_FALSE(dlg.CanLaunchWizard());
}

// One risk is enough to withdraw the wizard, even before the register is saved.
TEST_F(RegisterWindowTest, TheWizardIsOfferedOnlyForAnEmptyRegisterNotYetStored) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  EXPECT_TRUE(dlg->CanLaunchWizard());
  dlg->AddRisk("A");
  EXPECT_FALSE(dlg->CanLaunchWizard());
}

// The refusal needs the older version number beside a stored register. The user gets one message,
// the window ends with the cancel result and no page is shown. The load question needs no
// switching off, since a stored register already suppresses it.
TEST_F(RegisterWindowTest, AnEarlierBetaRegisterIsRefusedWithoutAWindow) {
  Doc().SetPlanDataValue(kRegisterOlderData, "Details", "Version", "2.3");
  Doc().GetPlanTexts().SetPlanData(kRiskRegisterPlanData, "<x/>");
  CRiskRegisterDlg dlg(&Doc(), false);
  dlg.SetWindow(&window_);
  EXPECT_FALSE(dlg.OnInitDialog());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  // A result of 0 from rfind with position 0 means the text starts with this phrase; the rest of
  // the message is left open.
  EXPECT_EQ(prompt_->Messages()[0].text.rfind("The Risk Register contains data from an earlier beta release", 0), 0u);
  EXPECT_EQ(window_.ends, (std::vector<int>{kRegisterEndCancel}));
  EXPECT_TRUE(window_.pages.empty());
}

// The options are read in the constructor, so the profile must be filled first. A null profile
// gives the plain defaults.
TEST_F(RegisterWindowTest, OptionsOfANewRegisterComeFromTheProfileUnderTheirOwnKeys) {
  SkipLoadOptions();
  EXPECT_EQ(ReadRegisterOptionsProfile(nullptr), RR2Options());
  TheProfile().WriteProfileInt("RR2", "MaxVHBoundary", 150);
  // The key's name says the opposite of the option's, but the value is not inverted: ExcludeRisks
  // 1 gives IncludeRisksWithScore true.
  TheProfile().WriteProfileInt("RR2", "ExcludeRisks", 1);
  TheProfile().WriteProfileInt("RR2", "SpreadDurationsImpacts", 0);
  CRiskRegisterDlg dlg(&Doc(), false);
  EXPECT_DOUBLE_EQ(dlg.m_Options.MaxVHValue, 1.5);
  EXPECT_TRUE(dlg.m_Options.IncludeRisksWithScore);
  EXPECT_FALSE(dlg.m_Options.SpreadDurations);
  EXPECT_EQ(dlg.m_Options.DefaultShape, 3);
  RR2Options written;
  // The factor is kept in the profile as whole hundredths, so a third decimal is lost: 1.255 is
  // written as 125 and comes back as 1.25.
  written.MaxVHValue = 1.255;
  WriteRegisterOptionsProfile(written, TheProfile());
  EXPECT_EQ(TheProfile().GetProfileInt("RR2", "MaxVHBoundary", 0), 125);
  EXPECT_DOUBLE_EQ(ReadRegisterOptionsProfile(&TheProfile()).MaxVHValue, 1.25);
}

// The children are the XML put inside an Options element; the three flags are the values expected
// after reading it over default options.
struct OptionsElementCase {
  const char* name;
  const char* children;
  bool spreadCosts;
  bool spreadDurations;
  bool include;
};

class RegisterOptionsElementTest : public RegisterWindowTest, public ::testing::WithParamInterface<OptionsElementCase> {};

// Reading overlays the options passed in, so a missing element keeps its value, as DefaultShape
// does in each case. The exception is SpreadDurations, which follows SpreadCosts when that is
// false and no element of its own is given.
TEST_P(RegisterOptionsElementTest, ReadsByNameAndKeepsWhatIsMissing) {
  const OptionsElementCase& c = GetParam();
  CXmlDocumentWrapper xml;
  ASSERT_TRUE(xml.LoadXml(std::string("<Options>") + c.children + "</Options>"));
  RR2Options options;
  ReadRegisterOptionsXml(options, xml.GetRoot(), &Doc());
  EXPECT_EQ(options.SpreadCosts, c.spreadCosts);
  EXPECT_EQ(options.SpreadDurations, c.spreadDurations);
  EXPECT_EQ(options.IncludeRisksWithScore, c.include);
  EXPECT_EQ(options.DefaultShape, 3);
}

// SpreadCosts false alone yields false for both spreads, while an explicit SpreadDurations true
// beside it wins. The last case shows that the profile's key name ExcludeRisks means nothing as an
// element.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterOptionsElementTest,
    ::testing::Values(OptionsElementCase{"Empty", "", true, true, false},
                      OptionsElementCase{"CostsOffTurnsDurationsOff", "<SpreadCosts>false</SpreadCosts>", false, false, false},
                      OptionsElementCase{"BothGiven", "<SpreadCosts>false</SpreadCosts><SpreadDurations>true</SpreadDurations>",
                                         false, true, false},
                      OptionsElementCase{"IncludeElement", "<IncludeRisksWithScore>true</IncludeRisksWithScore>", true,
                                         true, true},
                      OptionsElementCase{"ProfileKeyIsNoElement", "<ExcludeRisks>true</ExcludeRisks>", true, true, false}),
    [](const ::testing::TestParamInfo<OptionsElementCase>& param) { return std::string(param.param.name); });

TEST_F(RegisterWindowTest, WindowStateIsReadWithoutRegardToCase) {
  SkipLoadOptions();
  // Section and key names are deliberately in another case than the register writes them.
  // ActiveRisk names a risk that does not exist, which must leave no risk active and not stop the
  // opening.
  Doc().GetPlanTexts().SetPlanData(kRegisterExtraData, "[tabs]\r\nMAIN=2\r\nActiveRisk=GONE\r\n[status]\r\nfilter=63\r\n");
  auto dlg = OpenRegister();
  EXPECT_EQ(dlg->GetSelectedTab(), kRegisterResultsPage);
  EXPECT_EQ(window_.pages.back(), kRegisterResultsPage);
  EXPECT_EQ(dlg->GetActiveRisk(), nullptr);
  EXPECT_EQ(dlg->m_nStatusFilter, 63);
  EXPECT_TRUE(dlg->AreDeletedShown());
}

// The active risk is stored by its ID, not its position, and the second register finds it again in
// the list it loads from the same plan.
TEST_F(RegisterWindowTest, TheSavedActiveRiskIsSelectedAgain) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  dlg->SetActiveRisk(&dlg->AddRisk("R-9"));
  ASSERT_TRUE(dlg->OnReturnToPlan());
  EXPECT_EQ(Doc().GetPlanDataValue(kRegisterExtraData, "TABS", "ActiveRisk", ""), "R-9");
  auto reopened = OpenRegister();
  ASSERT_NE(reopened->GetActiveRisk(), nullptr);
  EXPECT_EQ(reopened->GetActiveRisk()->ID, "R-9");
}

TEST_F(RegisterWindowTest, ReturnToPlanStoresEvenAnUnchangedRegisterAndEnds) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  // Clearing the flag first makes sure that the later IsModified result comes from the command and
  // not from opening the register.
  Doc().SetModifiedFlag(false);
  EXPECT_TRUE(dlg->OnCommand(register_cmd::kReturnToPlan));
  EXPECT_FALSE(PlanText(kRiskRegisterPlanData).empty());
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(window_.ends, (std::vector<int>{kRegisterEndOk}));
  EXPECT_EQ(window_.stored, (std::vector<std::string>{"RiskRegisterDlg"}));
  EXPECT_TRUE(prompt_->Messages().empty());
}

// Saving clears the register's modified state, so OnClose has nothing to ask and ends with the OK
// result.
TEST_F(RegisterWindowTest, AfterASaveTheCloseBoxAsksNothing) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  dlg->AddRisk("A");
  dlg->SetModified();
  ASSERT_TRUE(dlg->SaveRegister());
  EXPECT_TRUE(dlg->OnClose());
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_EQ(window_.ends, (std::vector<int>{kRegisterEndOk}));
}

// Answering No drops the risks but still writes the filter and the selected tab into the plan's
// extra data. That write must not mark the plan as modified, or looking at a register would cause
// a question about saving the plan.
TEST_F(RegisterWindowTest, CloseWithNoWritesTheWindowStateButNotTheRegister) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  dlg->AddRisk("A");
  dlg->SetModified();
  dlg->m_nStatusFilter = 63;
  Doc().SetModifiedFlag(false);
  prompt_->Script(PromptResult::No);
  EXPECT_TRUE(dlg->OnClose());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "Do you wish to save changes made to the Risk Register?");
  EXPECT_EQ(prompt_->Messages()[0].buttons, PromptButtons::YesNoCancel);
  EXPECT_TRUE(PlanText(kRiskRegisterPlanData).empty());
  EXPECT_EQ(Doc().GetPlanDataValue(kRegisterExtraData, "Status", "Filter", ""), "63");
  EXPECT_EQ(Doc().GetPlanDataValue(kRegisterExtraData, "TABS", "main", ""), "0");
  EXPECT_FALSE(Doc().IsModified());
}

// Cancel has to leave everything as it was: no end of the window and not even the window state
// written. The register stays modified, so the second OnClose asks again and Yes stores the risk.
TEST_F(RegisterWindowTest, CancelAtTheCloseQuestionKeepsTheWindowAndYesStores) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  dlg->AddRisk("A");
  dlg->SetModified();
  prompt_->Script(PromptResult::Cancel);
  EXPECT_FALSE(dlg->OnClose());
  EXPECT_TRUE(window_.ends.empty());
  EXPECT_TRUE(PlanText(kRegisterExtraData).empty());
  prompt_->Script(PromptResult::Yes);
  EXPECT_TRUE(dlg->OnClose());
  EXPECT_NE(PlanText(kRiskRegisterPlanData).find("<Risk "), std::string::npos);
}

// Unlike the return to the plan, this command stores the register without ending the window.
TEST_F(RegisterWindowTest, SaveRegisterAndPlanStaysOpen) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  dlg->SetModified();
  dlg->OnCommand(register_cmd::kSaveRegisterAndPlan);
  EXPECT_FALSE(PlanText(kRiskRegisterPlanData).empty());
  EXPECT_FALSE(dlg->IsModified());
  EXPECT_TRUE(window_.ends.empty());
}

TEST_F(RegisterWindowTest, HidingTheToolbarMovesTheTabsUpAtTheNextResize) {
  SkipLoadOptions();
  TheProfile().WriteProfileInt("RR2", "ShowToolbar", 1);
  auto dlg = OpenRegister();
  dlg->OnSize(800, 500);
  // The values are left, top, width and height. In a width of 800 the tabs keep 4 free at each
  // side: 4 + 792 + 4.
  EXPECT_EQ(window_.tabRect, (RegisterRect{4, 30, 792, 446}));
  EXPECT_EQ(window_.statusRect, (RegisterRect{3, 480, 794, 19}));
  EXPECT_TRUE(dlg->OnCommand(register_cmd::kToolbarSwitch));
  EXPECT_FALSE(window_.toolbarVisible);
  // The command lays out the window itself, as the test sends no second OnSize. The top moves up
  // by 26 and the height grows by 26, so the lower edge stays at 476 (30 + 446 and 4 + 472), clear
  // of the status line at 480.
  EXPECT_EQ(window_.tabRect, (RegisterRect{4, 4, 792, 472}));
  // The new toolbar setting is expected in the profile once the register has been saved.
  dlg->SaveRegister();
  EXPECT_EQ(TheProfile().GetProfileInt("RR2", "ShowToolbar", -1), 0);
}

// The check marks follow the page shown, and kRefreshMenu is enabled on the qualitative page but
// not on the quantitative one.
TEST_F(RegisterWindowTest, MenuRulesFollowTheTabAndLaterCommandsWaitDisabled) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  EXPECT_EQ(dlg->QueryCommandState(register_cmd::kShowQualitative).checked, 1);
  EXPECT_EQ(dlg->QueryCommandState(register_cmd::kShowQuantitative).checked, 0);
  EXPECT_TRUE(dlg->QueryCommandState(register_cmd::kRefreshMenu).enabled);
  dlg->ShowTab(kRegisterQuantitativePage);
  EXPECT_EQ(dlg->QueryCommandState(register_cmd::kShowQuantitative).checked, 1);
  EXPECT_FALSE(dlg->QueryCommandState(register_cmd::kRefreshMenu).enabled);
  EXPECT_EQ(dlg->QueryCommandState(register_cmd::kColumnsCustom).checked, 1);
  // These must be enabled with the quantitative page showing. kLaunchWizard belongs here only
  // because the register is still empty and not stored; the printed id tells which command failed.
  for (const int id : {register_cmd::kReturnToPlan, register_cmd::kSaveRegisterAndPlan, register_cmd::kAbout,
                       register_cmd::kLaunchWizard, register_cmd::kRiskScoring, register_cmd::kExportRegister, 33609,
                       register_cmd::kImportRegister})
    EXPECT_TRUE(dlg->QueryCommandState(id).enabled) << id;
}

// The marks are worked out when the page is shown, not when an option changes, so ShowTab is
// called again for the page already open. With the threshold switched off, the risk that failed
// 1000 passes.
TEST_F(RegisterWindowTest, TheQuantitativeTabMarksRisksBelowTheScoreThreshold) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  dlg->AddRisk("A");
  dlg->m_Options.IncludeRisksWithScore = true;
  dlg->m_Options.IncludeRisksWithScoreNum = 1000;
  dlg->ShowTab(kRegisterQuantitativePage);
  EXPECT_FALSE(dlg->m_listRisks[0]->MeetsScoreThreshold);
  dlg->m_Options.IncludeRisksWithScore = false;
  dlg->ShowTab(kRegisterQuantitativePage);
  EXPECT_TRUE(dlg->m_listRisks[0]->MeetsScoreThreshold);
}

// The first register opens in build mode because it has no risks. Once its risk is saved, a second
// one on the same plan loads it and ends with the cancel result before it opens.
TEST_F(RegisterWindowTest, BuildModeWithRisksEndsAtOnceAndWithoutRisksOpens) {
  SkipLoadOptions();
  auto empty = OpenRegister(true);
  EXPECT_TRUE(window_.ends.empty());
  empty->AddRisk("A");
  ASSERT_TRUE(empty->SaveRegister());
  CRiskRegisterDlg dlg(&Doc(), true);
  dlg.SetWindow(&window_);
  EXPECT_FALSE(dlg.OnInitDialog());
  EXPECT_EQ(window_.ends, (std::vector<int>{kRegisterEndCancel}));
}

// The content of the modules file, with what the window should be told about the custom menu.
struct CustomMenuCase {
  const char* name;
  const char* file;  // null: no file
  bool removed;
  const char* caption;
};

class RegisterCustomMenuTest : public RegisterWindowTest, public ::testing::WithParamInterface<CustomMenuCase> {};

TEST_P(RegisterCustomMenuTest, TheModulesFileShapesTheCustomMenu) {
  SkipLoadOptions();
  const CustomMenuCase& c = GetParam();
  TempDir folder;
  if (c.file != nullptr) {
    std::filesystem::create_directories(folder.path() / "RiskRegister");
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the register reads it.
    std::ofstream(folder.path() / "RiskRegister" / "CustomMods.xml") << c.file;
  }
  plan_.Context().m_strProgramFolder = folder.path();
  // The returned register is destroyed at once; the checks need only what window_ recorded while
  // it opened.
  OpenRegister();
  EXPECT_EQ(window_.customRemoved, c.removed);
  EXPECT_EQ(window_.customCaption, c.caption);
}

// Hiding the menu wins over a name: MenuName X is not passed on. A file that cannot be parsed
// counts as no file, so its cut-off FALSE does not hide the menu.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterCustomMenuTest,
    ::testing::Values(CustomMenuCase{"NoFile", nullptr, false, ""},
                      CustomMenuCase{"Hidden", "<Mods><ShowMenu>false</ShowMenu><MenuName>X</MenuName></Mods>", true, ""},
                      CustomMenuCase{"Renamed", "<Mods><ShowMenu>TRUE</ShowMenu><MenuName>Our tools</MenuName></Mods>",
                                     false, "Our tools"},
                      CustomMenuCase{"Unreadable", "<Mods><ShowMenu>FALSE", false, ""}),
    [](const ::testing::TestParamInfo<CustomMenuCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
