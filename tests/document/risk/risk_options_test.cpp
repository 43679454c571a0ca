// The risk analysis options: loaded from the plan or the profile, refused
// without changing anything, written back, and kept as new plans' defaults.
#include <gtest/gtest.h>

#include "document/risk/risk_options.h"
#include "platform/profile/profile.h"
#include "risk/run/checks/risk_warning_mask.h"
#include "risk/string_ids.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

class RiskOptionsTest : public RiskRunFixture {};

TEST_F(RiskOptionsTest, ConvergenceStoresLatinHypercubeOff) {
  RiskOptionsValues values = LoadRiskOptions(doc.get(), &context.GetProfile());
  EXPECT_TRUE(values.risk.m_bUseLHS);
  SetRiskConvergence(values, true);
  EXPECT_FALSE(values.risk.m_bUseLHS);
  // SetRiskConvergence has already cleared the flag; setting it again shows that ApplyRiskOptions
  // enforces the rule itself and does not rely on the dialog's state.
  values.risk.m_bUseLHS = true;  // ticked again while converging
  ASSERT_FALSE(ApplyRiskOptions(*doc, values, &context.GetProfile()).Refused());
  EXPECT_TRUE(doc->Settings().risk.m_bRiskUseConvergence);
  EXPECT_FALSE(doc->Settings().risk.m_bUseLHS);
}

TEST_F(RiskOptionsTest, ARefusalChangesNothing) {
  // Building the plan may have marked it as modified, so the flag is cleared to let the check
  // after the refusal mean something.
  doc->SetModifiedFlag(false);
  RiskOptionsValues values = LoadRiskOptions(doc.get(), &context.GetProfile());
  values.warnings[0] = false;
  values.defaultsForNewPlans = true;
  // This view without collected cash flow is the refused combination. The other edits are
  // acceptable, as the second call shows, so any of them found stored after the refusal would be a
  // partial write.
  values.risk.m_eRiskViewType = kRiskViewProbabilisticCashFlow;
  values.risk.m_bNPVRiskCashFlow = false;
  values.risk.m_nRiskIterations = 5;
  const RiskRunDialogRefusal refusal = ApplyRiskOptions(*doc, values, &context.GetProfile());
  EXPECT_EQ(refusal.message, kStrCashFlowNotCollected);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_NE(doc->IsRiskWarningOn(kRiskWarningMostLikelyNotSame), 0);
  // The default of -1 tells a key that was never written from a stored 0, which means the warning
  // is off.
  EXPECT_EQ(context.GetProfile().GetProfileInt("RiskWarnings", "MLNotSame", -1), -1);
  EXPECT_EQ(doc->Settings().risk.m_nRiskIterations, 1000);

  // Only the conflicting flag changes, and every edit held back before is now stored.
  values.risk.m_bNPVRiskCashFlow = true;
  ASSERT_FALSE(ApplyRiskOptions(*doc, values, &context.GetProfile()).Refused());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->IsRiskWarningOn(kRiskWarningMostLikelyNotSame), 0);
  EXPECT_EQ(context.GetProfile().GetProfileInt("RiskWarnings", "MLNotSame", -1), 0);
  EXPECT_EQ(doc->Settings().risk.m_nRiskIterations, 5);
}

TEST_F(RiskOptionsTest, TheIterationCountIsCheckedAlsoWhenTheRunStopsOnConvergence) {
  RiskOptionsValues values = LoadRiskOptions(doc.get(), &context.GetProfile());
  SetRiskConvergence(values, true);
  // Convergence does not excuse a count that is out of range, and the refusal also keeps the
  // convergence flag itself from being stored.
  values.risk.m_nRiskIterations = 2000000;
  EXPECT_TRUE(ApplyRiskOptions(*doc, values, &context.GetProfile()).Refused());
  EXPECT_FALSE(doc->Settings().risk.m_bRiskUseConvergence);
}

TEST_F(RiskOptionsTest, ConvergenceSettingsStoredMeanwhileAreKept) {
  RiskOptionsValues values = LoadRiskOptions(doc.get(), &context.GetProfile());
  // The loaded values still hold the earlier tolerance. Applying them must leave the plan's 2.5
  // alone, or a change made in the meantime would be lost.
  doc->Settings().risk.m_dRiskConvergenceTol[0] = 2.5;  // its own dialog's OK
  ASSERT_FALSE(ApplyRiskOptions(*doc, values, nullptr).Refused());
  EXPECT_EQ(doc->Settings().risk.m_dRiskConvergenceTol[0], 2.5);
}

TEST_F(RiskOptionsTest, WithoutAPlanTheWarningsComeFromTheProfile) {
  RiskOptionsValues values = LoadRiskOptions(nullptr, &context.GetProfile());
  // Warnings without a stored entry count as on.
  for (const bool on : values.warnings) EXPECT_TRUE(on);
  context.GetProfile().WriteProfileInt("RiskWarnings", "PertShape", 0);
  values = LoadRiskOptions(nullptr, &context.GetProfile());
  EXPECT_FALSE(values.warnings[3]);
}

TEST_F(RiskOptionsTest, CashFlowDataNeedsADiscountStartDate) {
  doc->PlanInfo().DCFStartDate = 0;
  EXPECT_FALSE(CanSaveRiskCashFlowData(*doc));
  doc->PlanInfo().DCFStartDate = 45000;
  EXPECT_TRUE(CanSaveRiskCashFlowData(*doc));
}

TEST_F(RiskOptionsTest, DefaultsForNewPlansRoundTrip) {
  PlanRiskSettings risk;
  risk.m_nRiskIterations = 4321;
  risk.m_dRiskConvergenceTol[1] = 2.5;
  // This is 4294967303, or 2^32 + 7. The profile entry is an int, so only the low 32 bits survive
  // and a new plan gets 7.
  risk.m_nUserSeed = 0x1'0000'0007;
  risk.m_bUseLHS = false;
  risk.m_eRiskViewType = 2;
  SaveRiskOptionsAsDefaults(risk, context.GetProfile());
  // The tolerance is stored as an integer in thousandths, 2.5 * 1000 = 2500, and is divided again
  // when a new plan reads it.
  EXPECT_EQ(context.GetProfile().GetProfileInt("Risk", "m_dRiskConvergenceTol[1]", 0), 2500);
  EXPECT_EQ(context.GetProfile().GetProfileInt("Risk", "userseed", 0), 7);
  // The plan is created after the defaults are saved, since it takes them from the profile when it
  // is made.
  const std::unique_ptr<CBrenmoDoc> fresh = context.MakeNewPlan();
  EXPECT_EQ(fresh->Settings().risk.m_nRiskIterations, 4321);
  EXPECT_EQ(fresh->Settings().risk.m_dRiskConvergenceTol[1], 2.5);
  EXPECT_EQ(fresh->Settings().risk.m_nUserSeed, 7u);
  EXPECT_FALSE(fresh->Settings().risk.m_bUseLHS);
  EXPECT_EQ(fresh->Settings().risk.m_eRiskViewType, 2);
}

}  // namespace
}  // namespace quel
