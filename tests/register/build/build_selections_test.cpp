// What the build dialog shows and remembers: the risks left out per plan,
// the risk plans built last time, and the expand choice per user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/window/risk_register_dlg.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

class BuildSelectionTest : public ImpactedPlanTest {
 protected:
  // P1 is added last, so it is the last entry of risks_, and it is the one proposed risk beside
  // five open ones.
  BuildSelectionTest() {
    for (const char* id : {"R1", "R2", "R3", "R4", "R5"}) AddRisk(id, kRiskThreat, 10.0);
    AddRisk("P1", kRiskOpportunity, 10.0, kRiskProposed);
  }
  // Starts from a new object, so whatever a second call shows must have come from the document and
  // the profile, not from the earlier selections.
  RiskPlanBuildSelections Fill(int currentPlan = 0) {
    RiskPlanBuildSelections selections;
    selections.Fill(Doc(), Risks(), RegisterRiskPlanNames(), currentPlan, Doc().Context().GetProfile());
    return selections;
  }
  // Keeps the order of the items, so the tests check the order of the list as well as the check
  // marks.
  static std::vector<std::string> Checked(const std::vector<BuildRiskItem>& items) {
    std::vector<std::string> ids;
    for (const BuildRiskItem& item : items)
      if (item.checked) ids.push_back(item.risk->ID);
    return ids;
  }
};

TEST_F(BuildSelectionTest, FirstUseChecksEveryRiskTheCurrentPlanAndExpand) {
  const RiskPlanBuildSelections selections = Fill();
  EXPECT_EQ(Checked(selections.openRisks), (std::vector<std::string>{"R1", "R2", "R3", "R4", "R5"}));
  ASSERT_EQ(selections.proposedRisks.size(), 1u);
  EXPECT_EQ(selections.proposedRisks[0].text, "P1(O) - Risk P1");
  EXPECT_EQ(selections.openRisks[0].text, "R1(T) - Risk R1");
  ASSERT_EQ(selections.plans.size(), 2u);
  EXPECT_EQ(selections.plans[0].name, "Pre-mitigated");
  // Checked because Fill passes 0 as the current plan and nothing has been stored about plans
  // built before.
  EXPECT_TRUE(selections.plans[0].checked);
  EXPECT_FALSE(selections.plans[1].checked);
  EXPECT_TRUE(selections.expandRisks);
}

TEST_F(BuildSelectionTest, UncheckedRisksAreStoredWithTabsAndShownUncheckedNextTime) {
  RiskPlanBuildSelections selections = Fill();
  // Indexes 1 and 4 are R2 and R5.
  selections.openRisks[1].checked = false;
  selections.openRisks[4].checked = false;
  selections.expandRisks = false;
  selections.Save(Doc(), Doc().Context().GetProfile());
  // A tab stands before each ID, the first one included. The search is for a part of the plan
  // data, so other entries may stand around it.
  EXPECT_EQ(Doc().GetPlanTexts().GetPlanData(kRegisterExtraData).find("OpenRisks=\tR2\tR5") != std::string::npos, true)
      << Doc().GetPlanTexts().GetPlanData(kRegisterExtraData);
  const RiskPlanBuildSelections again = Fill();
  EXPECT_EQ(Checked(again.openRisks), (std::vector<std::string>{"R1", "R3", "R4"}));
  EXPECT_FALSE(again.expandRisks);
  // Three open risks are still checked, and the proposed P1 makes the fourth: the build list takes
  // both groups together.
  EXPECT_EQ(again.BuildRiskList().size(), 4u);
}

TEST_F(BuildSelectionTest, ARiskLeftOutWhileProposedStartsCheckedOnceOpen) {
  RiskPlanBuildSelections selections = Fill();
  selections.proposedRisks[0].checked = false;
  selections.Save(Doc(), Doc().Context().GetProfile());
  // The last risk is P1. Its ID was saved while it was proposed, and that must not uncheck it in
  // the open list, so the two groups are remembered apart.
  risks_.back()->Status = kRiskOpen;
  const RiskPlanBuildSelections again = Fill();
  EXPECT_TRUE(again.proposedRisks.empty());
  EXPECT_EQ(Checked(again.openRisks).back(), "P1");
}

TEST_F(BuildSelectionTest, PlansBuiltLastTimeAreCheckedFromTheDialogsOwnPlan) {
  // A second plan is open with the opposite value for index 0. If its data were read instead,
  // plans[0] would come out checked.
  RegisterTestPlan other;
  Doc().SetPlanDataValue(kRegisterExtraData, "BUILTPLANS", "0", "NO");
  Doc().SetPlanDataValue(kRegisterExtraData, "BUILTPLANS", "1", "YES");
  other.Doc().SetPlanDataValue(kRegisterExtraData, "BUILTPLANS", "0", "YES");
  // With -1 no plan is the current one, so the check marks here come from the stored BUILTPLANS
  // values, whose keys are the plan indexes as text.
  const RiskPlanBuildSelections selections = Fill(-1);
  EXPECT_FALSE(selections.plans[0].checked);
  EXPECT_TRUE(selections.plans[1].checked);
}

TEST(BuildSelectionText, RememberedIdsSplitAtEveryTab) {
  EXPECT_EQ(SplitIgnoredRiskIds("R2\tR5"), (std::vector<std::string>{"R2", "R5"}));
  // Two tabs in a row give an empty ID between them, but a tab at the end adds no empty last
  // entry, and an empty text gives an empty list.
  EXPECT_EQ(SplitIgnoredRiskIds("R2\t\tR5"), (std::vector<std::string>{"R2", "", "R5"}));
  EXPECT_EQ(SplitIgnoredRiskIds("R2\t"), (std::vector<std::string>{"R2"}));
  EXPECT_TRUE(SplitIgnoredRiskIds("").empty());
}

}  // namespace
}  // namespace quel
