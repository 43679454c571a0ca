// A cost roll-up of only the tasks that changed since the last one (and the
// summaries above them) writes bit for bit what the whole roll-up writes,
// also after tasks changed under a summary that was ignored meanwhile.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/resources/resource_quantities.h"
#include "model/records/plan_records.h"
#include "scheduling/analysis/cost_roll_up_inputs.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel {

namespace {

// Two summaries over leaves, one of them over a nested summary, and a
// top-level leaf; every leaf with a costed assignment.
struct CostTree {
  explicit CostTree(DocumentTestContext& context) : doc(context.MakeNewPlan()) {
    EXPECT_TRUE(doc->AddResource("LAB", "", kLoadingNormal, 3.0, -1, false, true, false));
    EXPECT_TRUE(doc->AddResource("MAT", "", kLoadingNormal, 1.5, -1, false, true, false));
    for (const char* id : {"S1", "A", "B", "S2", "C", "D", "S3", "E", "F"}) tasks.push_back(AppendTestTask(*doc, id, 5));
    EXPECT_TRUE(doc->AttachChildTask(Id("S1"), Id("A")));
    EXPECT_TRUE(doc->AttachChildTask(Id("S1"), Id("B")));
    EXPECT_TRUE(doc->AttachChildTask(Id("S1"), Id("S2")));
    EXPECT_TRUE(doc->AttachChildTask(Id("S2"), Id("C")));
    EXPECT_TRUE(doc->AttachChildTask(Id("S2"), Id("D")));
    EXPECT_TRUE(doc->AttachChildTask(Id("S3"), Id("E")));
    doc->RecalcOutlineLevels();
    int next = 0;
    for (const char* id : {"A", "B", "C", "D", "E", "F"}) {
      CAssignment assignment;
      doc->NewAssignmentFromDefaults(assignment, next % 2);
      assignment.Amount = 1.0 + next;
      EXPECT_TRUE(doc->InsertAssignment(Id(id), assignment, kAssignmentGroupResources));
      ++next;
    }
    doc->RunTimeAnalysis(0, 0);
    // Amounts whose sums round, so that an order changed would show.
    for (int a = 0; a < doc->GetRecords().GetAssignmentCount(); ++a) {
      CAssignment& assignment = *doc->GetAssignment(a);
      assignment.Budget = 0.1 * (a + 1);
      assignment.Remaining = 0.7 / (a + 3);
      assignment.Earned = 0.3 * (a + 2);
      assignment.Actual = 1e16 / (a + 7);
    }
    doc->RollUpSummaryCosts();
  }

  int Id(const std::string& id) const { return doc->GetTaskIndexById(id); }
  CTask& Task(const std::string& id) { return *doc->GetTask(Id(id)); }
  CAssignment& AssignmentOf(const std::string& id) { return *doc->GetAssignment(Task(id).FirstAssignment); }

  std::unique_ptr<CBrenmoDoc> doc;
  std::vector<int> tasks;
};

struct ChangeStep {
  std::function<void(CostTree&)> change;
  CostRollUpInputs::Change seen;
};

struct ChangedRollUpCase {
  const char* name;
  std::vector<ChangeStep> steps;
};

class ChangedCostRollUpTest : public ::testing::TestWithParam<ChangedRollUpCase> {};

// `shareFromAnotherPlan`: the inputs read the values held of another plan loaded
// alike (the copies of a risk run) where the records hold the same.
void ExpectWhatTheWholeRollUpWrites(const ChangedRollUpCase& c, bool shareFromAnotherPlan) {
  DocumentTestContext context;
  CostTree partial(context);
  CostTree whole(context);
  CostRollUpInputs inputs;
  if (shareFromAnotherPlan) {
    const CostTree other(context);
    inputs.ShareWith(CostRollUpInputs::HoldShared(other.doc->GetRecords()));
  }
  inputs.Take(partial.doc->GetRecords());
  EXPECT_EQ(inputs.HoldsShared(), shareFromAnotherPlan);
  std::vector<int> changed;
  int step = 0;
  for (const ChangeStep& s : c.steps) {
    SCOPED_TRACE(::testing::Message() << "step " << step++);
    s.change(partial);
    s.change(whole);
    const CostRollUpInputs::Change seen = inputs.Compare(partial.doc->GetRecords(), changed);
    EXPECT_EQ(seen, s.seen);
    if (seen == CostRollUpInputs::Change::kTasks) {
      partial.doc->GetResourceQuantities().RollUpChangedTaskCosts(changed);
    } else if (seen == CostRollUpInputs::Change::kAll) {
      partial.doc->RollUpSummaryCosts();
    }
    inputs.Take(partial.doc->GetRecords());
    whole.doc->RollUpSummaryCosts();
    for (const int t : whole.tasks) {
      const CTask& p = *partial.doc->GetTask(t);
      const CTask& w = *whole.doc->GetTask(t);
      const double got[4] = {p.BudgetCost, p.RemainingCost, p.EarnedCost, p.ActualCost};
      const double want[4] = {w.BudgetCost, w.RemainingCost, w.EarnedCost, w.ActualCost};
      EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << p.ID << ": " << got[1] << " against " << want[1];
    }
    for (int a = 0; a < whole.doc->GetRecords().GetAssignmentCount(); ++a) {
      EXPECT_EQ(std::memcmp(partial.doc->GetAssignment(a), whole.doc->GetAssignment(a), sizeof(CAssignment)), 0)
          << "assignment " << a;
    }
  }
}

TEST_P(ChangedCostRollUpTest, WritesWhatTheWholeRollUpWrites) { ExpectWhatTheWholeRollUpWrites(GetParam(), false); }

// Held values shared with another plan tell the same changes; once the
// records differ from them the inputs hold their own.
TEST_P(ChangedCostRollUpTest, WritesTheSameWithValuesHeldOfAnotherPlan) {
  ExpectWhatTheWholeRollUpWrites(GetParam(), true);
}

using Change = CostRollUpInputs::Change;

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedCostRollUpTest,
    ::testing::Values(
        ChangedRollUpCase{"Nothing", {{[](CostTree&) {}, Change::kNone}}},
        ChangedRollUpCase{"NestedLeafAmount", {{[](CostTree& p) { p.AssignmentOf("D").Remaining += 2.5; }, Change::kTasks}}},
        ChangedRollUpCase{"LeavesUnderTwoSummaries",
                          {{[](CostTree& p) {
                              p.AssignmentOf("B").Actual *= 3.0;
                              p.AssignmentOf("E").Budget += 0.01;
                            },
                            Change::kTasks}}},
        ChangedRollUpCase{"LeafIgnored", {{[](CostTree& p) { p.Task("C").IgnoreTask = true; }, Change::kTasks}}},
        ChangedRollUpCase{"TopLevelSummaryIgnored", {{[](CostTree& p) { p.Task("S3").Excluded = true; }, Change::kTasks}}},
        ChangedRollUpCase{"TaskCostReset", {{[](CostTree& p) { p.Task("S2").RemainingCost = 42.0; }, Change::kTasks}}},
        // Tasks under an ignored summary change unrolled; once it counts
        // again its whole subtree is rolled up.
        ChangedRollUpCase{"ChangedWhileTheirSummaryWasIgnored",
                          {{[](CostTree& p) { p.Task("S2").IgnoreTask = true; }, Change::kTasks},
                           {[](CostTree& p) { p.AssignmentOf("D").Remaining = 9.75; }, Change::kTasks},
                           {[](CostTree& p) { p.Task("S2").IgnoreTask = false; }, Change::kTasks}}},
        ChangedRollUpCase{"UnitCost", {{[](CostTree& p) { p.doc->GetResource(0)->UnitCost = 7.25; }, Change::kAll}}}),
    [](const ::testing::TestParamInfo<ChangedRollUpCase>& param) { return param.param.name; });

}  // namespace

}  // namespace quel
