// Risk ids, the risk list and the breakdown structure's lookups of the
// register window.
#include <gtest/gtest.h>

#include <string>

#include "register/risk_rbs.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

// Checks how the window numbers, finds and deletes risks, and how it builds and searches the
// breakdown structure. Most of it works on a window object without opening it, so the lists hold
// what the constructor set up, including the five standard breakdown entries, plus what the test
// adds. The cases in this struct give a numbering state and the ids already taken, and expect both
// the next id and the number left for the call after it.
struct RiskIdCase {
  const char* name;
  const char* prefix;
  int number;
  int step;
  int length;
  std::vector<std::string> taken;
  std::string expected;
  int numberAfter;
};

class RegisterRiskIdTest : public RegisterWindowTest, public ::testing::WithParamInterface<RiskIdCase> {};

TEST_P(RegisterRiskIdTest, NextIdSkipsTakenIdsAndMovesPastTheOneHandedOut) {
  SkipLoadOptions();
  const RiskIdCase& c = GetParam();
  CRiskRegisterDlg dlg(&Doc(), false);
  // The taken ids go in before the counter is set, so adding them cannot disturb the starting
  // number of the case.
  for (const std::string& id : c.taken) dlg.AddRisk(id);
  dlg.m_strRiskIDPref = c.prefix;
  dlg.m_nRiskIDNum = c.number;
  dlg.m_nRiskIDInc = c.step;
  dlg.m_nRiskIDNumLen = c.length;
  EXPECT_EQ(dlg.NextRiskID(), c.expected);
  EXPECT_EQ(dlg.m_nRiskIDNum, c.numberAfter);
}

// In the first case 7 gives R-007, which is taken, so the step of 5 leads to R-012 and leaves 17.
// In the dense run 4 is free and leaves 5, although 005 is taken; that one is skipped at the next
// call. The length only pads, so 1234 with length 2 is not cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterRiskIdTest,
    ::testing::Values(RiskIdCase{"TakenIdStepsOn", "R-", 7, 5, 3, {"R-007"}, "R-012", 17},
                      RiskIdCase{"LengthZeroHasNoLeadingZeros", "R-", 7, 5, 0, {}, "R-7", 12},
                      RiskIdCase{"OtherCaseIsNotTaken", "r-", 7, 1, 3, {"R-007"}, "r-007", 8},
                      RiskIdCase{"DenseRunOfIds", "", 1, 1, 3, {"001", "002", "003", "005"}, "004", 5},
                      RiskIdCase{"NumberLongerThanLength", "X", 1234, 1, 2, {}, "X1234", 1235}),
    [](const ::testing::TestParamInfo<RiskIdCase>& param) { return std::string(param.param.name); });

TEST_F(RegisterWindowTest, APlanWithoutWindowStateNumbersRisksFromOneWithThreeDigits) {
  SkipLoadOptions();
  CRiskRegisterDlg dlg(&Doc(), false);
  // An empty id asks the window to hand out the next one.
  EXPECT_EQ(dlg.AddRisk("").ID, "001");
  EXPECT_EQ(dlg.AddRisk("").ID, "002");
  EXPECT_TRUE(dlg.IsRiskIDUnique("r-007"));
  dlg.AddRisk("R-007");
  EXPECT_FALSE(dlg.IsRiskIDUnique("R-007"));
  EXPECT_TRUE(dlg.IsRiskIDUnique("r-007"));
  EXPECT_EQ(dlg.FindRisk("002"), dlg.m_listRisks[1].get());
  // Ids are compared as text, so 2 does not find 002.
  EXPECT_EQ(dlg.FindRisk("2"), nullptr);
}

TEST_F(RegisterWindowTest, DeletingWhileDeletedRisksAreHiddenKeepsTheRiskAsDeleted) {
  SkipLoadOptions();
  CRiskRegisterDlg dlg(&Doc(), false);
  // The reference stays valid when B is added and after the deletion below, because the list holds
  // pointers and the risk is kept.
  CQualitativeRisk& risk = dlg.AddRisk("A");
  dlg.AddRisk("B");
  ASSERT_FALSE(dlg.AreDeletedShown());
  EXPECT_TRUE(dlg.DeleteRisk(risk, true, false, false));
  ASSERT_EQ(dlg.m_listRisks.size(), 2u);
  EXPECT_EQ(risk.Status, kRiskDeleted);
  EXPECT_EQ(risk.PublishState, kPublishDelete);
  EXPECT_FALSE(dlg.IsStatusShown(risk));
  ASSERT_EQ(dlg.GridRisks().size(), 1u);
  EXPECT_EQ(dlg.GridRisks()[0]->ID, "B");
  // Asked and refused: nothing changes; removed: gone from the register.
  prompt_->Script(PromptResult::No);
  // The third argument asks the user first, and No makes the call return false. The later call
  // passes false there and so needs no scripted answer; its last argument removes the risk instead
  // of marking it deleted.
  EXPECT_FALSE(dlg.DeleteRisk(*dlg.m_listRisks[1], true, true, true));
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "Are you sure you want to delete risk  \"B\" and any task mappings?");
  EXPECT_TRUE(dlg.DeleteRisk(*dlg.m_listRisks[1], true, false, true));
  EXPECT_EQ(dlg.FindRisk("B"), nullptr);
}

TEST_F(RegisterWindowTest, RisksWithTheSameBreakdownTextShareOneNewEntry) {
  SkipLoadOptions();
  CRiskRegisterDlg dlg(&Doc(), false);
  // Needed because a new window starts with the standard entries, and BuildRBSFromRisks leaves a
  // structure with entries alone.
  dlg.ClearRBS();
  dlg.AddRisk("A").RBS = "Technical";
  dlg.AddRisk("B").RBS = "Technical";
  dlg.AddRisk("C");
  dlg.BuildRBSFromRisks();
  ASSERT_EQ(dlg.m_listRBS.size(), 1u);
  EXPECT_EQ(dlg.m_listRBS[0]->description, "Technical");
  EXPECT_EQ(dlg.m_listRisks[0]->RBSGUID, dlg.m_listRBS[0]->guid);
  EXPECT_EQ(dlg.m_listRisks[1]->RBSGUID, dlg.m_listRBS[0]->guid);
  EXPECT_TRUE(dlg.m_listRisks[2]->RBSGUID.empty());
  // A structure that has entries is left alone.
  dlg.AddRisk("D").RBS = "Commercial";
  dlg.BuildRBSFromRisks();
  EXPECT_EQ(dlg.m_listRBS.size(), 1u);
}

TEST_F(RegisterWindowTest, BreakdownPathsJoinNamesFromTheTopAndStopInACycle) {
  SkipLoadOptions();
  CRiskRegisterDlg dlg(&Doc(), false);
  dlg.m_listRBS.push_back(std::make_unique<CRiskRBS>("g-design", "Design", "Technical"));
  dlg.m_listRBS.push_back(std::make_unique<CRiskRBS>("g-if", "Interfaces", "g-design"));
  dlg.m_listRBS.push_back(std::make_unique<CRiskRBS>("g-self", "Self", "g-self"));
  dlg.m_listRBS.push_back(std::make_unique<CRiskRBS>("g-a", "A", "g-b"));
  dlg.m_listRBS.push_back(std::make_unique<CRiskRBS>("g-b", "B", "g-a"));
  // The entries were pushed straight into the list, so the map behind the lookups has to be
  // rebuilt before paths are asked for.
  dlg.RebuildRBSMap();
  EXPECT_EQ(dlg.GetRBSPath("g-if"), "Technical.Design.Interfaces");
  EXPECT_EQ(dlg.GetRBSPath("Technical"), "Technical");
  EXPECT_EQ(dlg.GetRBSPath("missing"), "");
  EXPECT_EQ(dlg.GetRBSPath("g-self"), "Self");
  // The walk goes from A up to its parent B, whose parent is A again, and stops there. The names
  // met so far are joined from the top, which gives B.A.
  EXPECT_EQ(dlg.GetRBSPath("g-a"), "B.A");
  EXPECT_EQ(dlg.FindRBSGuidByPath("Technical.Design.Interfaces"), "g-if");
  // A path has to name each level: leaving out Design finds nothing, even though both ends exist.
  EXPECT_EQ(dlg.FindRBSGuidByPath("Technical.Interfaces"), "");
  EXPECT_EQ(dlg.FindRBSByPath("Technical.Interfaces"), nullptr);
  // Index 5 is the first entry added here, after the five standard ones.
  EXPECT_EQ(dlg.FindRBSByPath("Technical.Design"), dlg.m_listRBS[5].get());
}

}  // namespace
}  // namespace quel
