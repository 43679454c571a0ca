// The risk distribution handle and wrapper on the sample plan with risks:
// range checks, what a refusal leaves, correlations in both risks, points
// that go stale, and a risk found again after another one was deleted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/plans/plan_automation_link.h"
#include "automation/risk/ghost_risk_distribution.h"
#include "automation/risk/risk_distribution_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_schedule_fields.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

// Builds distribution handles over risks in the fixture's plan and drives the wrapper each handle
// gives out. A handle is bound either to a task, whose current duration risk it follows, or to a
// risk's own key. Wrapper calls return success as a bool and hand results back through reference
// arguments; after a refusal the error number is read from the same wrapper. The handles all work
// on the one plan, so a change made through one is expected to show through another, and the tests
// lean on that when they compare two handles or edit the plan directly.
class RiskDistributionWrapperTest : public RiskPlanWrapperTest {
 protected:
  // The task is named by its index in the plan's table, so the handle can still be made when that
  // task has no risk; validity is checked afterwards.
  std::unique_ptr<CGhostRiskDistribution> TaskDistribution(int task) {
    auto ghost = std::make_unique<CGhostRiskDistribution>();
    ghost->InitForTask(task, PlanAutomationLink::Of(host_, *plan_).DocumentRef());
    return ghost;
  }
  std::unique_ptr<CGhostRiskDistribution> KeyDistribution(const std::string& key) {
    auto ghost = std::make_unique<CGhostRiskDistribution>();
    ghost->InitForRiskKey(key, PlanAutomationLink::Of(host_, *plan_).DocumentRef());
    return ghost;
  }
  // A risk of plain amounts (an assignment's quantity) that no element owns.
  std::string AddAmountRisk(int type) {
    // The key is returned instead of the position because positions shift when an earlier risk is
    // deleted.
    PlanRiskList& list = plan_->GetRiskList();
    const int position = list.Append(list.MakeRisk(kRiskKindAssignment, type));
    return list.GetRisk(position)->m_strKey;
  }
  // The tasks with a duration risk, in table order.
  std::vector<int> RiskyTasks() const {
    std::vector<int> tasks;
    // DurationRisk is an index into the risk table and a negative value means none, so index 0
    // counts as a risk.
    for (int t = 0; t < plan_->GetTaskCount(); ++t)
      if (plan_->GetTask(t)->DurationRisk >= 0) tasks.push_back(t);
    return tasks;
  }
};

TEST_F(RiskDistributionWrapperTest, PercentilesOutOfRangeChangeNothingAndTheModelDecidesTheRest) {
  auto trigen = KeyDistribution(AddAmountRisk(kRiskTypeTrigen));
  auto triangle = KeyDistribution(AddAmountRisk(kRiskTypeTriangle));
  // Adding the two risks may already have marked the plan, so the flag is cleared after the setup;
  // from here on it reflects only the percentile setters.
  plan_->SetModifiedFlag(false);
  CRiskDistributionWrapper& t = *trigen->GetWrapper();
  EXPECT_FALSE(t.SetLowerPcent(101));
  EXPECT_EQ(t.GetErrorNumber(), 5001);
  EXPECT_EQ(t.GetErrorText(), "Value is out of range.");
  EXPECT_FALSE(plan_->IsModified());
  // The upper bound is inclusive: 101 is refused with the plan left unmodified, while 100 is
  // stored and marks it.
  EXPECT_TRUE(t.SetLowerPcent(100));
  EXPECT_TRUE(plan_->IsModified());
  double lower = 0;
  t.GetLowerPcent(lower);
  EXPECT_EQ(lower, 100);
  EXPECT_FALSE(triangle->GetWrapper()->SetLowerPcent(100)) << "a Triangle has no percentiles";
  // 100 is within range, so this refusal comes from the risk's type and carries a different error
  // number than 5001.
  EXPECT_EQ(triangle->GetWrapper()->GetErrorNumber(), kErrorRiskValueRefused);
  for (const double bad : {-0.5, 100.01}) {
    EXPECT_FALSE(t.SetUpperPcent(bad));
    EXPECT_FALSE(t.SetMostLikelyPcent(bad));
    EXPECT_EQ(t.GetErrorNumber(), 5001);
  }
}

TEST_F(RiskDistributionWrapperTest, TheTypeChangesAloneAndValuesReadToFourDecimals) {
  auto amount = KeyDistribution(AddAmountRisk(kRiskTypeTriangle));
  CRiskDistributionWrapper& w = *amount->GetWrapper();
  // Max 5 and most likely 3 are set first, so the minimum of 9 that follows lies above both and is
  // still accepted.
  ASSERT_TRUE(w.SetMax(5));
  ASSERT_TRUE(w.SetMostLikely(3));
  EXPECT_TRUE(w.SetMin(9)) << "the order of the values is the risk checks' business";
  ASSERT_TRUE(w.SetMin(1.23456));
  double value = 0;
  ASSERT_TRUE(w.GetMin(value));
  EXPECT_EQ(value, 1.2346);
  EXPECT_FALSE(w.SetDistributionType(11));
  EXPECT_FALSE(w.SetDistributionType(-1));
  EXPECT_EQ(w.GetErrorNumber(), 5001);
  // Changing the type must leave the values alone: the maximum of 5 and most likely 3 set under
  // the Triangle are read back below.
  ASSERT_TRUE(w.SetDistributionType(6));
  int type = -1;
  ASSERT_TRUE(w.GetDistributionType(type));
  EXPECT_EQ(type, 6);
  w.GetMax(value);
  EXPECT_EQ(value, 5);
  w.GetMostLikely(value);
  EXPECT_EQ(value, 3);
  // The switch uses the automation convention for true, -1, and must read back as -1 rather than
  // 1.
  ASSERT_TRUE(w.SetRiskOn(-1));
  int on = 0;
  w.GetRiskOn(on);
  EXPECT_EQ(on, -1);
  ASSERT_TRUE(w.SetNotes("from a script"));
  std::string notes;
  w.GetNotes(notes);
  EXPECT_EQ(notes, "from a script");
  std::string function;
  ASSERT_TRUE(w.GetRiskFunction(function));
  EXPECT_FALSE(function.empty());
  // Links, branch and existence risks are no distributions.
  const int task = FindTask(kTaskNormal, true);
  CRisk* branch = plan_->AddBranchRisk(task);
  auto other = KeyDistribution(branch->m_strKey);
  // The handle still gives out a wrapper for a branch risk; the refusal comes only when a
  // distribution property is asked for.
  EXPECT_FALSE(other->GetWrapper()->GetDistributionType(type));
  EXPECT_EQ(other->GetWrapper()->GetErrorNumber(), kErrorRiskValueRefused);
}

TEST_F(RiskDistributionWrapperTest, ACorrelationIsKeptInBothRisksAndNothingTakesItOutOfEvery) {
  const std::vector<int> tasks = RiskyTasks();
  ASSERT_GE(tasks.size(), 3u);
  auto a = TaskDistribution(tasks[0]);
  auto b = TaskDistribution(tasks[1]);
  auto c = TaskDistribution(tasks[2]);
  int before = 0;
  // The sample risk may already have correlations, so later counts are compared with this baseline
  // and not with zero.
  ASSERT_TRUE(b->GetWrapper()->GetCorrelationCount(before));
  ASSERT_TRUE(a->GetWrapper()->SetCorrelation(b->GetWrapper(), 1.5));
  ASSERT_TRUE(a->GetWrapper()->SetCorrelation(c->GetWrapper(), -0.25));
  int count = 0;
  b->GetWrapper()->GetCorrelationCount(count);
  EXPECT_EQ(count, before + 1);
  // The partner holds 1.5 as 1 under this risk's key.
  const std::string aKey = a->GetRisk()->m_strKey;
  double coefficient = 0;
  bool found = false;
  // Correlations are numbered from 1 to count. The entry is searched for by key, so the test does
  // not depend on where a new one is placed.
  for (int n = 1; n <= count; ++n) {
    std::string key;
    ASSERT_TRUE(b->GetWrapper()->GetCorrelationKey(n, key));
    if (key != aKey) continue;
    found = true;
    b->GetWrapper()->GetCorrelationCoefficient(n, coefficient);
    EXPECT_EQ(coefficient, 1.0);
  }
  EXPECT_TRUE(found);
  int ownCount = 0;
  a->GetWrapper()->GetCorrelationCount(ownCount);
  // These are the two numbers just outside the valid range 1 to ownCount.
  for (const int n : {0, ownCount + 1}) {
    EXPECT_FALSE(a->GetWrapper()->GetCorrelationCoefficient(n, coefficient)) << n;
    EXPECT_EQ(a->GetWrapper()->GetErrorNumber(), 5001);
  }
  // Its own partner: one entry under its own key.
  a->GetWrapper()->GetCorrelationCount(ownCount);
  ASSERT_TRUE(a->GetWrapper()->SetCorrelation(a->GetWrapper(), 0.5));
  int withItself = 0;
  a->GetWrapper()->GetCorrelationCount(withItself);
  EXPECT_EQ(withItself, ownCount + 1);
  // A null partner clears every correlation of this risk, including the one with itself, and also
  // removes the matching entry from the partner, so b falls back to its baseline.
  ASSERT_TRUE(a->GetWrapper()->SetCorrelation(nullptr, 0));
  a->GetWrapper()->GetCorrelationCount(ownCount);
  EXPECT_EQ(ownCount, 0);
  b->GetWrapper()->GetCorrelationCount(count);
  EXPECT_EQ(count, before);
}

TEST_F(RiskDistributionWrapperTest, TheRiskIsFoundAgainAfterAnEarlierOneWasDeleted) {
  const std::vector<int> tasks = RiskyTasks();
  ASSERT_GE(tasks.size(), 2u);
  auto first = KeyDistribution(plan_->GetRisk(0)->m_strKey);
  int id = 0;
  // Ids are one-based: the risk at table index 0 has id 1.
  ASSERT_TRUE(first->GetWrapper()->GetRiskId(1, id));
  EXPECT_EQ(id, 1);
  // The later of two risks, by its task and by its key.
  const int later = plan_->GetTask(tasks[1])->DurationRisk;
  const int earlier = plan_->GetTask(tasks[0])->DurationRisk;
  // Deleting a risk shifts only those behind it, so the test needs the deleted one to come first.
  ASSERT_LT(earlier, later);
  auto byTask = TaskDistribution(tasks[1]);
  auto byKey = KeyDistribution(plan_->GetRisk(later)->m_strKey);
  const std::string key = plan_->GetRisk(later)->m_strKey;
  // Written through the task handle alone; reading it through the key handle below shows that both
  // reach the same risk.
  ASSERT_TRUE(byTask->GetWrapper()->SetNotes("the later one"));
  ASSERT_EQ(plan_->DeleteRisk(earlier), 1);
  for (CGhostRiskDistribution* ghost : {byTask.get(), byKey.get()}) {
    ASSERT_TRUE(ghost->IsValid());
    std::string notes;
    ASSERT_TRUE(ghost->GetWrapper()->GetNotes(notes));
    EXPECT_EQ(notes, "the later one");
    ASSERT_TRUE(ghost->GetWrapper()->GetRiskId(1, id));
    // With a zero-based position of 4, the id was 5 before the deletion; the risk then moves to
    // position 3 and its id becomes 4, the old position.
    EXPECT_EQ(id, later) << "one place down";
    EXPECT_EQ(ghost->GetRisk()->m_strKey, key);
  }
  // The task whose risk went keeps its object, which is no longer valid.
  auto gone = TaskDistribution(tasks[0]);
  EXPECT_FALSE(gone->IsValid());
  std::string notes;
  EXPECT_FALSE(gone->GetWrapper()->GetNotes(notes));
  EXPECT_EQ(gone->GetWrapper()->GetErrorNumber(), kErrorRiskNotFound);
  // A copy of the handle follows the same risk.
  CGhostRiskDistribution copy;
  copy.InitFrom(*byTask);
  EXPECT_EQ(copy.GetRisk(), byTask->GetRisk());
}

TEST_F(RiskDistributionWrapperTest, APointChangedOrRemovedElsewhereIsNoLongerThePointsObject) {
  auto general = KeyDistribution(AddAmountRisk(kRiskTypeGeneral));
  CRiskDistributionWrapper& w = *general->GetWrapper();
  DistributionPointRef low;
  DistributionPointRef high;
  ASSERT_TRUE(w.AddPoint(2, 30, low));
  ASSERT_TRUE(w.AddPoint(4.123456, 70, high));
  double value = 0;
  ASSERT_TRUE(w.GetPointValue(high, value));
  EXPECT_EQ(value, 4.1235);
  // Another object of the same point changes it: this one is stale.
  DistributionPointRef twin;
  // Points are numbered from 0, unlike correlations, so 1 is the point added second, the same one
  // that high refers to.
  ASSERT_TRUE(w.GetPointAt(1, twin));
  // The probability goes from 70 to 60. The reference used for the change stays current, while
  // high still describes the old point and is refused even for its unchanged value.
  ASSERT_TRUE(w.SetPointProbability(twin, 60));
  EXPECT_FALSE(w.GetPointValue(high, value));
  EXPECT_EQ(w.GetErrorNumber(), kErrorPointNotValid);
  EXPECT_EQ(w.GetErrorText(), "This object doesn't belong to a distribution.");
  // Removing the first point moves the other: its object is known by its
  // place, which the remover moves.
  ASSERT_TRUE(w.RemovePoint(low));
  // Position 0 now holds the other point, which does not match low, so a repeated removal must not
  // take it; the final count of 1 confirms that.
  EXPECT_FALSE(w.RemovePoint(low));
  double probability = 0;
  EXPECT_FALSE(w.GetPointProbability(twin, probability)) << "nothing stands at its old place";
  // The caller moves the reference from 1 to 0 itself, after which it matches the remaining point
  // again.
  twin.position = 0;
  ASSERT_TRUE(w.GetPointProbability(twin, probability));
  EXPECT_EQ(probability, 60);
  int count = 0;
  w.GetPointCount(count);
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace quel
