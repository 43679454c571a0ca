// The task wrapper's branch, existence and links risks and its risk
// statistics, on the sample plan with risks and a real seeded run.
#include <cmath>
#include <memory>

#include "automation/binding/ccom_helper.h"
#include "automation/binding/task_wrapper.h"
#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

// Tests the task wrapper's risk calls against the records they change, on a sample plan whose
// contents are not fixed here. The helpers therefore search for tasks that suit a test, and some
// tests skip when there are none. A test first creates the risk with action -1, then sets values
// through the wrapper and reads them back from the wrapper, the risk or the link records. Calls
// shared by the three kinds take a number that selects the risk: 6 for links, 7 for branch and 9
// for existence.
class TaskLogicRiskTest : public RiskPlanWrapperTest {
 protected:
  // The wrapper is bound to a task by its index, so it is good only while the plan's task order
  // stays as it is.
  std::unique_ptr<CTaskWrapper> Task(int index) {
    return std::make_unique<CTaskWrapper>(index, PlanAutomationLink::Of(host_, *plan_).DocumentRef());
  }
  // A normal task with neither a branch nor an existence risk whose branch
  // risk, once made, has at least `branches` entries; the risk is left in
  // place. -1 when none.
  int TaskWithBranches(std::size_t branches) {
    for (int t = 0; t < plan_->GetTaskCount(); ++t) {
      const CTask* task = plan_->GetTask(t);
      // Tasks that already have either risk are passed over, so the delete further down can only
      // remove a risk made by this search.
      if (task->TaskType != 0 || task->BranchRisk >= 0 || task->ExistenceRisk >= 0) continue;
      auto wrapper = Task(t);
      bool exists = false;
      wrapper->RiskBranch(-1, exists);
      if (exists && wrapper->GetBranchRisk()->m_lstTaskExist.size() >= branches) return t;
      // Too few entries: the trial risk is deleted again, so that rejected tasks leave nothing
      // behind in the plan's risk list.
      wrapper->RiskBranch(1, exists);
    }
    return -1;
  }
  // The search starts behind the given index: -1 begins at the first task, and passing one result
  // back in finds the next.
  int PlainTask(int after) const {
    for (int t = after + 1; t < plan_->GetTaskCount(); ++t) {
      const CTask* task = plan_->GetTask(t);
      if (task->TaskType == 0 && task->ExistenceRisk < 0 && task->BranchRisk < 0) return t;
    }
    return -1;
  }
};

TEST_F(TaskLogicRiskTest, RiskActionsCreateKeepAndDeleteWithOneBasedIds) {
  const int t = PlainTask(-1);
  ASSERT_GE(t, 0);
  auto task = Task(t);
  // Starts as true so that action 0 has to write false itself.
  bool exists = true;
  ASSERT_TRUE(task->RiskBranch(0, exists));
  EXPECT_FALSE(exists) << "action 0 makes nothing";
  EXPECT_EQ(task->GetBranchRiskId(), 0);
  const int before = plan_->GetRiskList().GetCount();
  ASSERT_TRUE(task->RiskExistence(-1, exists));
  EXPECT_TRUE(exists);
  const long id = task->GetExistenceRiskId();
  // Ids are the list index plus one, so index 4 would read as 5 and 0 is left to mean no risk.
  EXPECT_EQ(id, plan_->GetTask(t)->ExistenceRisk + 1);
  ASSERT_TRUE(task->RiskExistence(-1, exists));
  EXPECT_EQ(task->GetExistenceRiskId(), id) << "the second -1 keeps the first risk";
  EXPECT_EQ(plan_->GetRiskList().GetCount(), before + 1);
  EXPECT_TRUE(plan_->IsModified());
  ASSERT_TRUE(task->RiskExistence(1, exists));
  EXPECT_FALSE(exists);
  EXPECT_EQ(task->GetExistenceRiskId(), 0);
  // Deleting takes the risk out of the list as well as off the task, so the count is back where it
  // began.
  EXPECT_EQ(plan_->GetRiskList().GetCount(), before);
}

TEST_F(TaskLogicRiskTest, AMissingRiskIsRefusedWithItsKindsError) {
  auto task = Task(PlainTask(-1));
  EXPECT_FALSE(task->SetRiskOn(7, true));
  EXPECT_EQ(task->GetErrorNumber(), 6301);
  EXPECT_EQ(task->GetErrorText(), "This task does not have a branch risk.");
  EXPECT_FALSE(task->SetExistenceProbability(50));
  EXPECT_EQ(task->GetErrorNumber(), 6201);
  // A null parent normally clears the correlation, but it is refused here because the task has no
  // existence risk to clear it on.
  EXPECT_FALSE(task->SetCorrelationParentRisk(nullptr));
  EXPECT_FALSE(task->SetRiskNotes(6, "x"));
  EXPECT_EQ(task->GetErrorNumber(), 6381);
  EXPECT_EQ(task->GetErrorText(), "This task does not have a links risk.");
  // The getters give 0 or an empty text for a missing risk, so a caller can't tell that from a
  // stored zero by the value alone.
  EXPECT_EQ(task->GetExistenceProbability(), 0.0);
  EXPECT_EQ(task->GetRiskFunction(9), "");
}

TEST_F(TaskLogicRiskTest, CommonValuesAreStoredBeforeThePlanIsMarked) {
  auto task = Task(PlainTask(-1));
  bool exists = false;
  ASSERT_TRUE(task->RiskExistence(-1, exists));
  // Creating the risk has already marked the plan, so the mark is cleared to tie it to the next
  // call.
  plan_->SetModifiedFlag(false);
  ASSERT_TRUE(task->SetRiskOn(9, false));
  EXPECT_FALSE(task->GetRiskOn(9));
  EXPECT_TRUE(plan_->IsModified());
  ASSERT_TRUE(task->SetRiskNotes(9, "from the register"));
  EXPECT_EQ(task->GetRiskNotes(9), "from the register");
  EXPECT_FALSE(task->GetRiskDescription(9).empty());
  ASSERT_TRUE(task->SetRiskFunction(9, "70%;1"));
  EXPECT_EQ(task->GetExistenceProbability(), 70.0);
  // Taken from the getter instead of the text typed above, so the check does not depend on how the
  // risk is written out.
  const std::string kept = task->GetRiskFunction(9);
  EXPECT_FALSE(task->SetRiskFunction(9, "nonsense"));
  EXPECT_EQ(task->GetRiskFunction(9), kept) << "a refused text leaves the risk";
}

TEST_F(TaskLogicRiskTest, ExistenceProbabilityGoesInAsItsShortestText) {
  auto task = Task(PlainTask(-1));
  bool exists = false;
  ASSERT_TRUE(task->RiskExistence(-1, exists));
  ASSERT_TRUE(task->SetExistenceProbability(62.5));
  EXPECT_EQ(task->GetExistenceProbability(), 62.5);
  EXPECT_NE(FormatDistribution(*task->GetExistenceRisk()).find("62.5"), std::string::npos);
  EXPECT_FALSE(task->SetExistenceProbability(100.5));
  EXPECT_EQ(task->GetErrorNumber(), 5001);
  EXPECT_EQ(task->GetExistenceProbability(), 62.5);
  ASSERT_TRUE(task->SetExistenceProbabilityType(1));
  EXPECT_EQ(task->GetExistenceProbabilityType(), 1);
  // Returns true although 7 is not stored, so success here does not prove that the type changed.
  ASSERT_TRUE(task->SetExistenceProbabilityType(7));
  EXPECT_EQ(task->GetExistenceProbabilityType(), 1) << "another value changes nothing";
}

TEST_F(TaskLogicRiskTest, CorrelationParentsRefuseLoopsAndOtherPlans) {
  const int a = PlainTask(-1);
  const int b = PlainTask(a);
  // Checking b covers a too: if the first search had given -1, the second would have repeated it
  // and failed as well.
  ASSERT_GE(b, 0);
  auto first = Task(a);
  auto second = Task(b);
  bool exists = false;
  ASSERT_TRUE(first->RiskExistence(-1, exists));
  ASSERT_TRUE(second->RiskExistence(-1, exists));
  // A task as its own parent is the shortest possible loop.
  EXPECT_FALSE(first->SetCorrelationParentRisk(first.get()));
  EXPECT_EQ(first->GetErrorNumber(), 6221);
  EXPECT_EQ(first->GetErrorText(), "Correlation loop detected.");
  ASSERT_TRUE(second->SetCorrelationParentRisk(first.get()));
  // Setting a parent also sets the coefficient, to 1.0, without a separate call.
  EXPECT_EQ(second->GetExistenceRisk()->m_dCorrelCoef, 1.0);
  int parent = -1;
  ASSERT_TRUE(second->GetCorrelationParentRisk(parent));
  EXPECT_EQ(parent, a);
  EXPECT_FALSE(first->SetCorrelationParentRisk(second.get())) << "b's chain leads back to a";
  EXPECT_EQ(first->GetErrorNumber(), 6221);
  EXPECT_EQ(first->GetExistenceRisk()->m_nCorrelParent, -1) << "nothing changed";

  const std::filesystem::path copy = folder_ / "Other Plan.plan";
  std::filesystem::copy_file(path_, copy);
  CBrenmoDoc* otherPlan = host_.OpenPlanDocument(copy.string());
  ASSERT_NE(otherPlan, nullptr);
  // Uses the same task index as first, and gets an existence risk of its own, so the document is
  // the only thing left to refuse it for.
  CTaskWrapper foreign(a, PlanAutomationLink::Of(host_, *otherPlan).DocumentRef());
  ASSERT_TRUE(foreign.RiskExistence(-1, exists));
  EXPECT_FALSE(second->SetCorrelationParentRisk(&foreign));
  // A parent from another plan counts as a bad argument, not as a loop, so the number differs from
  // the 6221 above.
  EXPECT_EQ(second->GetErrorNumber(), 5001);

  ASSERT_TRUE(second->SetCorrelationParentRisk(nullptr));
  EXPECT_EQ(second->GetExistenceRisk()->m_nCorrelParent, -1);
  EXPECT_EQ(second->GetExistenceRisk()->m_dCorrelCoef, 1.0) << "the coefficient stays";
}

TEST_F(TaskLogicRiskTest, BranchEntriesAreReachedByTheirPositionAndMarkThePlan) {
  const int t = TaskWithBranches(2);
  if (t < 0) GTEST_SKIP() << "no task with two successors";
  auto task = Task(t);
  const auto count = static_cast<int>(task->GetBranchRisk()->m_lstTaskExist.size());
  EXPECT_NE(task->GetBranchEntry(count - 1), nullptr);
  // Positions run from 0 to count - 1. With two entries, 1 is the last that answers, while 2 and
  // -1 give null.
  EXPECT_EQ(task->GetBranchEntry(count), nullptr);
  EXPECT_EQ(task->GetBranchEntry(-1), nullptr);
  plan_->SetModifiedFlag(false);
  EXPECT_FALSE(task->SetBranchProbability(0, 100.5));
  EXPECT_EQ(task->GetErrorNumber(), 5001);
  EXPECT_FALSE(plan_->IsModified()) << "a refused value changes nothing";
  // 100 itself is allowed, while 100.5 was refused. The entry is set on its own, with the other
  // entries left as they are.
  ASSERT_TRUE(task->SetBranchProbability(0, 100));
  ASSERT_TRUE(task->SetBranchProbability(0, 33.333333));
  // Compared exactly: the value is stored without rounding.
  EXPECT_EQ(task->GetBranchEntry(0)->m_dProbability, 33.333333);
  EXPECT_TRUE(plan_->IsModified()) << "the next run samples the new value";
  EXPECT_FALSE(task->SetBranchProbability(count, 50));
  EXPECT_EQ(task->GetErrorNumber(), 6360);
}

TEST_F(TaskLogicRiskTest, SetActiveLinkUsesTheChosenLinkAndSwitchesOffTheOtherUncertainOne) {
  int t = -1;
  bool exists = false;
  // The loop ends with the first match, whose links risk stays in place for the rest of the test.
  // Candidates with fewer than two entries have theirs deleted again.
  for (int i = 0; i < plan_->GetTaskCount() && t < 0; ++i) {
    if (plan_->GetTask(i)->TaskType != 0 || plan_->GetTask(i)->LinksRisk >= 0) continue;
    auto candidate = Task(i);
    candidate->RiskLinks(-1, exists);
    if (exists && candidate->GetLinkRisk()->m_lstLinkExist.size() >= 2)
      t = i;
    else
      candidate->RiskLinks(1, exists);
  }
  if (t < 0) GTEST_SKIP() << "no task with two predecessor links";
  auto task = Task(t);
  auto& entries = task->GetLinkRisk()->m_lstLinkExist;
  ASSERT_GE(entries.size(), 2u);
  // Both go below 100 so that neither link is certain. The test is about choosing between
  // uncertain links.
  entries[0].m_dProbability = 50;
  entries[1].m_dProbability = 50;
  // Copies, so the task and type used for the later lookups do not depend on the risk's list after
  // the call.
  const CRiskLinkExist chosen = entries[1];
  const CRiskLinkExist other = entries[0];
  // An index past the end of the plan can't match a predecessor, whatever the sample plan
  // contains.
  EXPECT_FALSE(task->SetActiveLink(plan_->GetTaskCount() + 5, 2));
  EXPECT_EQ(task->GetErrorNumber(), 6400);
  EXPECT_EQ(task->GetErrorText(), "The link does not exist to this task.");
  ASSERT_TRUE(task->SetActiveLink(chosen.m_nTask, chosen.m_nLinkType));
  // The lookup gives an index into the plan's link records, and the active link further down is
  // reported in the same form.
  const int chosenHalf = task->FindPredecessorLinkEntry(chosen.m_nTask, chosen.m_nLinkType);
  const int otherHalf = task->FindPredecessorLinkEntry(other.m_nTask, other.m_nLinkType);
  ASSERT_GE(chosenHalf, 0);
  // Choosing a link works through EndIgnored: 0 keeps the link in use, another value switches it
  // off.
  EXPECT_EQ(plan_->GetRecords().GetLink(chosenHalf)->EndIgnored, 0);
  EXPECT_NE(plan_->GetRecords().GetLink(otherHalf)->EndIgnored, 0) << "switched off";
  EXPECT_EQ(plan_->GetRecords().GetLink(otherHalf)->Ignore, 0) << "the planner's Ignore Link stays";
  int active = -1;
  ASSERT_TRUE(task->GetActiveLink(active));
  EXPECT_EQ(active, chosenHalf);
  ASSERT_TRUE(task->SetRiskOn(6, false));
  // With the links risk turned off there is no active link to report, even though one was chosen
  // before.
  EXPECT_FALSE(task->GetActiveLink(active));
  EXPECT_EQ(task->GetErrorNumber(), 6402);
}

TEST_F(TaskLogicRiskTest, StatisticsReadTheLastRunsFields) {
  ASSERT_TRUE(RunSeeded());
  const int t = FindTask(0, true);
  ASSERT_GE(t, 0);
  auto task = Task(t);
  double raw = 0.0;
  CCOMHelper::GetFieldDouble(*plan_, t, task_field::kCriticalityIndex, raw);
  // The wrapper rounds the stored field, so the raw value goes through the same rounding before
  // the exact comparison.
  EXPECT_EQ(task->GetCriticalityIndex(), CCOMHelper::Round4(raw));
  EXPECT_GT(task->GetMeanStart(), 0.0) << "the mean start as a date";
  EXPECT_GE(task->GetMeanFinish(), task->GetMeanStart());
  EXPECT_GT(task->GetPercentageTaskExisted(), 0.0);
}

}  // namespace
}  // namespace quel
