/*
 * Opens the risk summary dialog on plan texts, a profile file in a temporary folder and a scripted
 * prompt, and checks what it shows, refuses and stores. A test goes through Open, changes checks,
 * tasks or the page, and then either calls OnOK or lets the dialog go. Texts and profile outlive
 * the dialog, so a second Open in the same test sees what the first one stored. The last tests
 * cover the pair of functions that join task ids with semicolons and split them again.
 */
#include "reports/summary/risk_summary_dlg.h"

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "reports/string_ids.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// A plan's texts, a profile file of its own and a prompt, around one dialog.
class SummaryDlgFixture : public ::testing::Test {
 protected:
  SummaryDlgFixture() : profile(dir.path() / "profile.ini") {}

  // Replaces any earlier dialog: emplace destroys the old one first, so a reference from a
  // previous Open must not be used after the next call.
  CRiskSummaryDlg& Open(bool resultsCurrent = true, std::vector<std::string> taskIds = {"A", "B", "C"}) {
    dlg.emplace(RiskSummaryDlgPlan{texts, resultsCurrent, std::move(taskIds)}, profile, prompt);
    dlg->OnInitDialog();
    return *dlg;
  }

  // Stands before profile because members are built in declaration order and the profile's path is
  // taken from dir.
  TempDir dir;
  PlanTexts texts;
  Profile profile;
  ScriptedPrompt prompt;
  // Last member, so the dialog is destroyed before the texts, profile and prompt it was built
  // with.
  std::optional<CRiskSummaryDlg> dlg;
};

TEST_F(SummaryDlgFixture, EmptyProfileChecksAllButNpvAndIrrWithAllTasks) {
  CRiskSummaryDlg& d = Open();
  for (int check = 0; check < kRiskSummaryCheckCount; ++check)
    EXPECT_EQ(d.GetCheck(check), check != kChkDgNpv && check != kChkDgIrr) << RiskSummaryCheckAt(check).valueName;
  EXPECT_EQ(d.GetTaskChoice(), kRiskSummaryAllTasks);
  EXPECT_FALSE(d.IsInputPickEnabled());
  EXPECT_EQ(d.GetActiveTab(), kRiskSummaryInputsTab);
}

TEST_F(SummaryDlgFixture, OptionsRoundTripThroughTheProfile) {
  CRiskSummaryDlg& first = Open();
  // Both checks are moved away from their opening state, cor from on to off and NPV from off to
  // on, so defaults alone cannot satisfy the second dialog.
  first.SetCheck(kChkRiCor, false);
  first.SetCheck(kChkDgNpv, true);
  first.SetTaskChoice(kRiskSummarySelectedTasks);
  first.OnOK("");
  // The fallback 7 is none of the expected values 0, 1 and 2, so a match proves that the key was
  // really written.
  EXPECT_EQ(profile.GetProfileInt(kRiskSummarySection, "CHK_RI_COR", 7), 0);
  EXPECT_EQ(profile.GetProfileInt(kRiskSummarySection, "CHK_DG_NPV", 7), 1);
  EXPECT_EQ(profile.GetProfileInt(kRiskSummarySection, kRiskSummaryTaskChoiceKey, 7), 2);
  CRiskSummaryDlg& second = Open();
  EXPECT_FALSE(second.GetCheck(kChkRiCor));
  EXPECT_TRUE(second.GetCheck(kChkDgNpv));
  EXPECT_TRUE(second.IsInputPickEnabled());
}

TEST_F(SummaryDlgFixture, UnknownStoredTaskChoiceClearsAllRadiosAndIsNotWritten) {
  // No radio stands for 5. The value has to be in the profile before Open, since the dialog reads
  // its options while it opens.
  profile.WriteProfileInt(kRiskSummarySection, kRiskSummaryTaskChoiceKey, 5);
  CRiskSummaryDlg& d = Open();
  EXPECT_EQ(d.GetTaskChoice(), kRiskSummaryNoTaskChoice);
  d.OnOK("");
  // The 5 is still there after OnOK: with no radio chosen the stored number is left alone. The
  // fallback 0 would show a lost key.
  EXPECT_EQ(profile.GetProfileInt(kRiskSummarySection, kRiskSummaryTaskChoiceKey, 0), 5);
}

struct TornadoRuleCase {
  const char* name;
  bool builtPlan;
  // The marks the test sets: the tornado check itself and the two checks that depend on it.
  bool rt, ds, cs;
  // What the report options hold after OnOK. A mark is taken only with a built plan and with rt
  // on; BuiltAll leaves cs unmarked, so takenCs is false there too.
  bool takenRt, takenDs, takenCs;
};

class SummaryDlgTornadoRule : public SummaryDlgFixture, public ::testing::WithParamInterface<TornadoRuleCase> {};

TEST_P(SummaryDlgTornadoRule, TakenValuesFollowTheBuiltPlanWhileTheProfileKeepsTheMarks) {
  const TornadoRuleCase& c = GetParam();
  if (c.builtPlan) texts.SetPlanDataValue("RR2BUILTPLAN", "RR2", "SourcePlan", "register.qpl");
  CRiskSummaryDlg& d = Open();
  EXPECT_EQ(d.IsCheckEnabled(kChkRrRt), c.builtPlan);
  EXPECT_EQ(d.IsCheckEnabled(kChkRrRtDs), c.builtPlan);
  d.SetCheck(kChkRrRt, c.rt);
  d.SetCheck(kChkRrRtDs, c.ds);
  d.SetCheck(kChkRrRtCs, c.cs);
  d.OnOK("");
  EXPECT_EQ(d.ReportOptions().On(kChkRrRt), c.takenRt);
  EXPECT_EQ(d.ReportOptions().On(kChkRrRtDs), c.takenDs);
  EXPECT_EQ(d.ReportOptions().On(kChkRrRtCs), c.takenCs);
  // The profile gets the raw marks, not the taken values. BuiltTornadoOff stores 0, 1, 1 although
  // the report takes none of the three, so the marks return when the dialog is opened again.
  EXPECT_EQ(profile.GetProfileInt(kRiskSummarySection, "CHK_RR_RT", 7), c.rt ? 1 : 0);
  EXPECT_EQ(profile.GetProfileInt(kRiskSummarySection, "CHK_RR_RT_DS", 7), c.ds ? 1 : 0);
  EXPECT_EQ(profile.GetProfileInt(kRiskSummarySection, "CHK_RR_RT_CS", 7), c.cs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryDlgTornadoRule,
                         ::testing::Values(TornadoRuleCase{"NotBuilt", false, true, true, true, false, false, false},
                                           TornadoRuleCase{"BuiltAll", true, true, true, false, true, true, false},
                                           TornadoRuleCase{"BuiltTornadoOff", true, false, true, true, false, false,
                                                           false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SummaryDlgFixture, DetailedRiskInfoOffDisablesIncludesButKeepsTheirMarks) {
  CRiskSummaryDlg& d = Open();
  d.SetCheck(kChkRrDri, false);
  // Unmarked by hand, so that an unmarked check can be told from one that is merely disabled.
  d.SetCheck(kChkRrMa, false);
  for (int check : {kChkRrEri, kChkRrRa, kChkRrMa, kChkRrIt}) EXPECT_FALSE(d.IsCheckEnabled(check));
  d.OnOK("");
  // Unlike the tornado checks, these keep their marks in the report options too: being disabled
  // does not turn kChkRrEri off.
  EXPECT_TRUE(d.ReportOptions().On(kChkRrEri));
  EXPECT_FALSE(d.ReportOptions().On(kChkRrMa));
  d.SetCheck(kChkRrDri, true);
  EXPECT_TRUE(d.IsCheckEnabled(kChkRrEri));
}

TEST_F(SummaryDlgFixture, StaleResultsRefuseTheOutputsPage) {
  CRiskSummaryDlg& d = Open(false);
  // The answer is queued before the page change, because the refusal shows its message inside that
  // call.
  prompt.Script(PromptResult::Ok);
  EXPECT_FALSE(d.OnChangeActiveTab(kRiskSummaryOutputsTab));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, LoadResString(kStrRiskOutputsOutOfDate));
  EXPECT_EQ(d.GetActiveTab(), kRiskSummaryInputsTab);
  // The refused change leaves the inputs page active, so its checks stay enabled and those of the
  // outputs page stay disabled.
  EXPECT_TRUE(d.IsCheckEnabled(kChkRiTu));
  EXPECT_FALSE(d.IsCheckEnabled(kChkDgFinish));
}

TEST_F(SummaryDlgFixture, CurrentResultsOpenTheOutputsPage) {
  CRiskSummaryDlg& d = Open(true);
  EXPECT_TRUE(d.OnChangeActiveTab(kRiskSummaryOutputsTab));
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_TRUE(d.IsCheckEnabled(kChkDgFinish));
  EXPECT_TRUE(d.IsOutputPickEnabled());
  // Controls of a page that is not active count as disabled, including the inputs page that was
  // just left.
  EXPECT_FALSE(d.IsCheckEnabled(kChkRiTu));
  EXPECT_FALSE(d.IsTaskChoiceEnabled());
}

TEST_F(SummaryDlgFixture, RegisterPageNeedsRegisterText) {
  CRiskSummaryDlg& d = Open();
  prompt.Script(PromptResult::Ok);
  EXPECT_FALSE(d.OnChangeActiveTab(kRiskSummaryRegisterTab));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "No risk register data exists to report on.");
  // Set while the dialog is open: the register text is looked for at each attempt to change the
  // page, so the second attempt succeeds and needs no further scripted answer.
  texts.SetPlanData("RR2-XML", "<RiskRegister/>");
  EXPECT_TRUE(d.OnChangeActiveTab(kRiskSummaryRegisterTab));
  EXPECT_TRUE(d.IsCheckEnabled(kChkRrRs));
}

TEST_F(SummaryDlgFixture, CancelStoresNothing) {
  CRiskSummaryDlg& d = Open();
  d.SetCheck(kChkRiTu, false);
  d.SetInputTaskIds({"A"});
  // Cancelling is modelled by destroying the dialog without OnOK; getting the fallback 7 back
  // below shows that the key was never written.
  dlg.reset();
  EXPECT_EQ(profile.GetProfileInt(kRiskSummarySection, "CHK_RI_TU", 7), 7);
  EXPECT_TRUE(texts.Strings().empty() || texts.Strings().size() == 1u);
  EXPECT_EQ(texts.FindPlanDataIndex(kSummaryReportSetupEntry, false), -1);
  EXPECT_EQ(texts.FindPlanDataIndex(kSummaryReportOutputEntry, false), -1);
}

TEST_F(SummaryDlgFixture, BuildReportStoresPickedTasksAndOutputDocument) {
  CRiskSummaryDlg& d = Open(true, {"1000", "1010"});
  d.SetInputTaskIds({"1000", "1010"});
  d.OnOK("<Tasks/>");
  // The fallback "?" would appear if the value were missing. Every id is followed by a semicolon,
  // the last one too.
  EXPECT_EQ(texts.GetPlanDataValue(kSummaryReportSetupEntry, "RiskInput", "TasksSelected", "?"), "1000;1010;");
  EXPECT_EQ(texts.GetPlanData(kSummaryReportOutputEntry), "<Tasks/>");
}

TEST_F(SummaryDlgFixture, PickedInputTasksComeBackAndDeletedOnesAreDropped) {
  // Gone is not in the plan and the second C repeats the first, so C and A remain, in stored order
  // and not in plan order.
  texts.SetPlanDataValue(kSummaryReportSetupEntry, "RiskInput", "TasksSelected", "C;Gone;A;C;");
  CRiskSummaryDlg& d = Open(true, {"A", "B", "C"});
  EXPECT_EQ(d.InputTaskIds(), (std::vector<std::string>{"C", "A"}));
}

struct SplitIdsCase {
  const char* name;
  const char* stored;
  std::vector<std::string> expected;
};

class SummarySplitSelectedIds : public ::testing::TestWithParam<SplitIdsCase> {};

TEST_P(SummarySplitSelectedIds, KeepsKnownIdsOnceInStoredOrder) {
  // The ids with an apostrophe and a space check that only the semicolon separates ids.
  const std::vector<std::string> plan{"1000", "1010", "O'Neil", "x y"};
  EXPECT_EQ(SplitSelectedTaskIds(GetParam().stored, plan), GetParam().expected);
}

// A missing last semicolon still ends an id, and the empty piece in "x y;;" yields none.
INSTANTIATE_TEST_SUITE_P(Cases, SummarySplitSelectedIds,
                         ::testing::Values(SplitIdsCase{"Empty", "", {}},
                                           SplitIdsCase{"Two", "1000;1010;", {"1000", "1010"}},
                                           SplitIdsCase{"NoLastSemicolon", "1010;1000", {"1010", "1000"}},
                                           SplitIdsCase{"Apostrophe", "O'Neil;", {"O'Neil"}},
                                           SplitIdsCase{"Space", "x y;;", {"x y"}},
                                           SplitIdsCase{"Unknown", "999;1000;", {"1000"}},
                                           SplitIdsCase{"Repeated", "1000;1000;", {"1000"}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SummarySelectedIds, JoinPutsASemicolonAfterEachId) {
  // No ids give an empty text, not a lone semicolon, which matches the Empty case of the split.
  EXPECT_EQ(JoinSelectedTaskIds({}), "");
  EXPECT_EQ(JoinSelectedTaskIds({"1000", "1010"}), "1000;1010;");
}

}  // namespace
}  // namespace quel
