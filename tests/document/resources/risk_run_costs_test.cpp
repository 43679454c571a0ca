// Costs and resource totals in a risk run follow each iteration's schedule:
// a Normal loading of 10 units per sub-unit at 1 per unit costs 10 times
// the iteration's duration, and a crew's members get their shares.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_host.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// Reads the task's cost and duration and the resource totals after every
// iteration.
class CostRecordingHost final : public IRiskRunHost {
 public:
  // Copies the figures of the iteration just finished, so entry i of each vector belongs to the
  // same iteration and the test can compare them after the run.
  void AfterRiskIteration(CBrenmoDoc& plan, int /*iterationNumber*/) override {
    const CTask& record = *plan.GetTask(task);
    costs.push_back(record.RemainingCost);
    durations.push_back(record.CalculatedDuration);
    // One slot per resource, sized before the call because the totals are read back by resource
    // index.
    std::vector<double> totals(static_cast<std::size_t>(plan.GetRecords().GetResourceCount()));
    plan.GetResourceRemainingTotals(totals);
    memberTotals.push_back(totals[static_cast<std::size_t>(member)]);
    crewTotals.push_back(totals[static_cast<std::size_t>(crew)]);
  }
  bool ReadsPlanAfterEachIteration() const override { return true; }

  // The test must set these indices before the run: member and crew are cast to size_t to index
  // the totals, where -1 would be far out of range.
  int task = -1, member = -1, crew = -1;
  std::vector<double> costs;
  std::vector<int> durations;
  std::vector<double> memberTotals, crewTotals;
};

TEST(RiskRunCosts, TaskCostsAndResourceTotalsFollowEachIteration) {
  TempDir folder;
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc = context.MakeNewPlan();
  CostRecordingHost host;
  doc->SetPathName(folder.path() / "plan.plan", false);
  doc->SetRiskRunHost(&host);
  // A fixed seed instead of a changing one, so the drawn durations, and with them the check that
  // they vary, do not differ between test runs.
  doc->Settings().risk.m_bRiskUserSeed = true;
  doc->Settings().risk.m_nUserSeed = 7;

  const int task = AppendTestTask(*doc, "A", 15);
  doc->GetTask(task)->Calendar = doc->GetSevenDayCalendar();
  AddDurationRisk(*doc, task, kRiskTypeUniform, 10, 15, 20);
  ASSERT_TRUE(doc->AddResource("LAB", "", kLoadingNormal, 1.0, -1, false, true, false));
  // The crew's own rate is 0, so whatever it costs comes from its members: one crew holds 2 labour
  // at 1 each, which makes 2.
  ASSERT_TRUE(doc->AddResource("CREW", "", kLoadingNormal, 0.0, -1, false, true, false));
  const int labour = doc->FindResourceById("LAB");
  const int crew = doc->FindResourceById("CREW");
  ASSERT_TRUE(doc->AddSubResource(crew, labour, 2.0, kSubResourceConstant));
  CAssignment onLabour;
  doc->NewAssignmentFromDefaults(onLabour, labour);
  onLabour.Amount = 10.0;
  ASSERT_TRUE(doc->InsertAssignment(task, onLabour, kAssignmentGroupResources));
  CAssignment onCrew;
  doc->NewAssignmentFromDefaults(onCrew, crew);
  onCrew.Amount = 1.0;
  // Spread makes the amount of 1 a total for the whole task and not a rate per sub-unit, so the
  // crew adds 2 to the cost whatever duration is drawn.
  onCrew.Loading = kLoadingSpread;
  ASSERT_TRUE(doc->InsertAssignment(task, onCrew, kAssignmentGroupResources));
  doc->RebuildResourceCalendars();
  doc->RunTimeAnalysis(0, 0);
  host.task = task;
  host.member = labour;
  host.crew = crew;

  doc->Settings().risk.m_nRiskIterations = 200;
  ASSERT_TRUE(doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, false, false));
  doc->SetRiskRunning(false);

  ASSERT_EQ(host.costs.size(), 200u);
  double durationSum = 0.0;
  bool varied = false;
  for (std::size_t i = 0; i < host.costs.size(); ++i) {
    const int duration = host.durations[i];
    // Labour at 10 a sub-unit, and one crew (2 labour at 1) spread over the task.
    EXPECT_DOUBLE_EQ(host.costs[i], 10.0 * duration + 2.0) << i;
    // Labour's total joins its direct assignment with its share in the crew: a duration of 15
    // gives 150 + 2 = 152, while the crew itself stays at 1.
    EXPECT_DOUBLE_EQ(host.memberTotals[i], 10.0 * duration + 2.0) << i;
    EXPECT_DOUBLE_EQ(host.crewTotals[i], 1.0) << i;
    durationSum += duration;
    varied = varied || duration != host.durations[0];
  }
  // Without a change in duration the checks above would also pass for totals computed once and
  // repeated.
  EXPECT_TRUE(varied);
  const double meanDuration = durationSum / static_cast<double>(host.costs.size());
  // The cost is linear in the duration, so the same formula holds for the means: durations of 10
  // and 20 cost 102 and 202, whose mean 152 is 10 * 15 + 2. The tolerance allows for rounding in
  // the sums.
  EXPECT_NEAR(doc->GetTask(task)->MeanCost, 10.0 * meanDuration + 2.0, 1e-6);
}

}  // namespace

}  // namespace quel
