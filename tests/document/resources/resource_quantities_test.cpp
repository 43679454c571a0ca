// Quantities and costs after a time analysis: assignment progress, summary
// resources, the cost roll-up, the plan-wide remaining totals through
// crews, and the profiled forms of costs when sub-resource amounts change
// over time.
#include "document/resources/resource_quantities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "risk/inputs/plan_risk_list.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

class ResourceQuantitiesTest : public PlanComponentsTest {
 protected:
  int AddResource(const std::string& id, double cost) {
    EXPECT_TRUE(document->AddResource(id, "", kLoadingNormal, cost, -1, false, true, false));
    return document->FindResourceById(id);
  }
  // Adds an assignment to the task's own group; returns its index.
  int Assign(int task, int resource, double amount, int loading = kLoadingNormal, double budget = 0.0) {
    CAssignment assignment;
    document->NewAssignmentFromDefaults(assignment, resource);
    assignment.Amount = amount;
    assignment.Loading = loading;
    assignment.Budget = budget;
    EXPECT_TRUE(document->InsertAssignment(task, assignment, kAssignmentGroupResources));
    return Task(task).FirstAssignment + Task(task).AssignmentCount - 1;
  }
  void MakeSummary(int summary, std::initializer_list<int> children) {
    for (const int child : children) ASSERT_TRUE(document->AddParentChildLinks(summary, child));
    document->UpdateSummaryType(summary);
    document->RecalcOutlineLevels();
    ASSERT_EQ(Task(summary).TaskType, kTaskSummary);
  }
  void AddSub(int parent, int sub, double amount) {
    ASSERT_TRUE(document->AddSubResource(parent, sub, amount, kSubResourceConstant));
  }
  // Resource costs rolled up through the sub-resources, then the analysis.
  void Analyse() {
    document->RebuildResourceCalendars();
    document->RunTimeAnalysis(0, 0);
  }
  CAssignment& Assignment(int index) { return *document->GetAssignment(index); }
  int Days(int n) const { return n * document->SubUnitsPerDay(); }
  std::vector<double> Totals() {
    std::vector<double> totals(static_cast<std::size_t>(document->GetRecords().GetResourceCount()));
    document->GetResourceRemainingTotals(totals);
    return totals;
  }
};

TEST_F(ResourceQuantitiesTest, TheAnalysisBringsQuantitiesAndCostsUpToDate) {
  const int labour = AddResource("LAB", 3.0);
  const int task = AddTask("A", 5);
  const int a = Assign(task, labour, 2.0);
  Analyse();
  const double duration = Task(task).CalculatedDuration;
  ASSERT_EQ(duration, Days(5));
  EXPECT_EQ(Assignment(a).Remaining, 2.0 * duration);
  EXPECT_EQ(Assignment(a).RemainingCost, 6.0 * duration);
  EXPECT_EQ(Task(task).RemainingCost, 6.0 * duration);

  // Without the option the progress stays until forced.
  context.Context().options.autoCalcResources = false;
  Assignment(a).Amount = 1.0;
  Analyse();
  EXPECT_EQ(Assignment(a).Remaining, 2.0 * duration);
  document->UpdateAssignmentProgress(true);
  EXPECT_EQ(Assignment(a).Remaining, duration);
}

TEST_F(ResourceQuantitiesTest, SummariesCarryTheirChildrensResourcesAndCosts) {
  const int r = AddResource("R", 2.0);
  const int summary = AddTask("S", 1);
  const int first = AddTask("S.1", 2);
  const int second = AddTask("S.2", 3);
  const int ignored = AddTask("S.3", 3);
  MakeSummary(summary, {first, second, ignored});
  Assign(first, r, 0.0, kLoadingFront, 3.0);
  Assign(second, r, 0.0, kLoadingFront, 4.0);
  Assign(ignored, r, 0.0, kLoadingFront, 100.0);
  Task(ignored).IgnoreTask = true;
  CAssignment group;
  document->NewAssignmentFromDefaults(group, r);
  ASSERT_TRUE(document->InsertAssignment(summary, group, kAssignmentGroupSummary));
  Analyse();

  const CTask& s = Task(summary);
  ASSERT_EQ(s.SummaryAssignmentCount, 1);
  // The ignored child's quantity is in the summary-resource group (it is
  // below the summary) but its cost is not in the summary's.
  EXPECT_EQ(Assignment(s.FirstAssignment + s.AssignmentCount).Budget, 107.0);
  EXPECT_EQ(Task(first).BudgetCost, 6.0);
  EXPECT_EQ(s.BudgetCost, 14.0);
  EXPECT_EQ(Task(ignored).BudgetCost, 0.0);
}

TEST_F(ResourceQuantitiesTest, RemainingTotalsCountUnitsReachedThroughCrews) {
  const int r = AddResource("R", 1.0);
  const int plant = AddResource("PLANT", 1.0);
  const int crew = AddResource("C", 0.0);
  const int gang = AddResource("GANG", 0.0);
  AddSub(crew, r, 2.0);
  AddSub(gang, crew, 3.0);
  AddSub(gang, plant, 1.5);
  const int task = AddTask("A", 1);
  const int onCrew = Assign(task, crew, 0.0, kLoadingSpread);
  const int onR = Assign(task, r, 0.0, kLoadingSpread);
  const int onGang = Assign(task, gang, 0.0, kLoadingSpread);
  Analyse();
  Assignment(onCrew).Remaining = 5.0;
  Assignment(onR).Remaining = 1.0;
  Assignment(onGang).Remaining = 2.0;
  const std::vector<double> totals = Totals();
  // R: 1 own + 5 crews x 2 + 2 gangs x 3 crews x 2.
  EXPECT_EQ(totals[static_cast<std::size_t>(r)], 1.0 + 10.0 + 12.0);
  EXPECT_EQ(totals[static_cast<std::size_t>(crew)], 5.0 + 6.0);
  EXPECT_EQ(totals[static_cast<std::size_t>(plant)], 3.0);
  EXPECT_EQ(totals[static_cast<std::size_t>(gang)], 2.0);
  // A task without a calculated duration counts nothing.
  Task(task).CalculatedDuration = 0;
  EXPECT_EQ(Totals()[static_cast<std::size_t>(r)], 0.0);

  double share = 0.0;
  document->GetSubResourceShare(gang, r, share);
  EXPECT_EQ(share, 6.0);
}

class ProfiledCostsTest : public ResourceQuantitiesTest {
 protected:
  // A crew whose labour amount is profiled: 2 in the first period, 3 from
  // the second on; labour costs 10, the crew nothing of its own.
  void SetUpCrew() {
    labour = AddResource("LAB", 10.0);
    crew = AddResource("CREW", 0.0);
    AddSub(crew, labour, 2.0);
    task = AddTask("A", 10);
    Analyse();
    // The second period starts after the task's first three working days.
    boundary = Task(task).Start;
    for (int worked = 0; worked < Days(3); ++boundary)
      if (!document->IsTaskNonWorkingSubUnit(Task(task), boundary)) ++worked;
    const std::vector<int> starts = {0, boundary};
    document->GetProfiles().SetPeriodStarts(starts, document->GetTimeAxisLength());
    CSubResourceEntry& entry = Entry();
    document->AddSubResourceProfile(entry);
    document->SetSubResourceProfileValue(entry, 1, 3.0);
  }
  CSubResourceEntry& Entry() { return document->GetResource(crew)->SubResources[0]; }

  int labour = -1, crew = -1, task = -1, boundary = 0;
};

TEST_F(ProfiledCostsTest, EachPeriodHasItsOwnUnitCost) {
  SetUpCrew();
  ASSERT_TRUE(document->ProfilesInUse());
  document->ComputeProfiledUnitCosts();
  EXPECT_EQ(document->GetPeriodUnitCost(crew, 0), 20.0);
  EXPECT_EQ(document->GetPeriodUnitCost(crew, 1), 30.0);
  EXPECT_EQ(document->GetPeriodUnitCost(labour, 1), 10.0);
  // Afterwards the unit cost is the first period's.
  EXPECT_EQ(document->GetResource(crew)->UnitCost, 20.0);
}

TEST_F(ProfiledCostsTest, LoadingsPlaceTheCostInTheirPeriods) {
  SetUpCrew();
  document->ComputeProfiledUnitCosts();
  ResourceQuantities& quantities = document->GetResourceQuantities();
  const CTask& t = Task(task);
  const int duration = t.CalculatedDuration;
  // Front: the whole quantity at the first period's cost, though the task
  // runs on into the second.
  EXPECT_EQ(quantities.ProfiledCost(t.Start, t.Finish, crew, 4.0, kLoadingFront, t, duration), 80.0);
  EXPECT_EQ(quantities.ProfiledCost(t.Start, t.Finish, crew, 4.0, kLoadingBack, t, duration), 120.0);
  // Spread: three of ten working days in the first period.
  EXPECT_DOUBLE_EQ(quantities.ProfiledCost(t.Start, t.Finish, crew, 10.0, kLoadingSpread, t, duration),
                   0.3 * 200.0 + 0.7 * 300.0);

  // The analysis costs the assignment the same way.
  const int a = Assign(task, crew, 1.0, kLoadingNormal);
  Analyse();
  EXPECT_DOUBLE_EQ(Assignment(a).Remaining, duration);
  EXPECT_DOUBLE_EQ(Task(task).RemainingCost, Days(3) * 20.0 + Days(7) * 30.0);
  // Remaining totals follow the period amounts.
  EXPECT_DOUBLE_EQ(Totals()[static_cast<std::size_t>(labour)], Days(3) * 2.0 + Days(7) * 3.0);
}

TEST_F(ProfiledCostsTest, AQuickRiskMakesAProfiledAmountConstantFirst) {
  SetUpCrew();
  ASSERT_EQ(document->AddQuickResourceRisk(crew, 0), 1);
  EXPECT_GE(Entry().Code, 0);
  EXPECT_EQ(document->GetProfiles().GetRowCount(), 0);
  // Profiling it again deletes the risk.
  const int risks = document->GetRiskList().GetCount();
  document->AddSubResourceProfile(Entry());
  EXPECT_EQ(Entry().Code, -2);
  EXPECT_EQ(document->GetRiskList().GetCount(), risks - 1);
}

}  // namespace

}  // namespace quel
