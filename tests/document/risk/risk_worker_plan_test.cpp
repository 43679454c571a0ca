// A worker's copy of a plan: made from the plan's in-memory stream and the
// run values read beforehand, it needs nothing of the document while it
// loads (the document goes on with the run meanwhile); a stream that does
// not load gives no copy and leaves the document as it was; storing keeps
// the plan's password, leaves the risk records out and keeps the task
// records aside, which the copy takes as they are.
#include "document/risk/risk_worker_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/files/native/plan_file_parts.h"
#include "platform/archive.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

class RiskWorkerPlanTest : public RiskRunFixture {
 protected:
  RiskWorkerPlanTest() {
    const int first = Add("FIRST", 10);
    const int second = Add("SECOND", 20);
    Link(first, second);
    AddDurationRisk(*doc, second, kRiskTypeTriangle, 15, 20, 30);
    doc->RunTimeAnalysis(0, 0);
  }
};

TEST_F(RiskWorkerPlanTest, ACopyLoadsFromTheStreamAndTheValuesReadBefore) {
  RiskRunState& state = doc->GetRiskRunState();
  state.m_nDeterministicPlanFinish = 1234;
  state.m_bHasPercentLags = true;
  state.m_arrRiskRunErrors = {"an earlier run's error"};
  state.inputErrors = {"an input error"};
  doc->SetModifiedFlag(true);
  const RiskWorkerStream stream = StorePlanForRiskWorkers(*doc);
  ASSERT_FALSE(stream.Empty());
  const RiskWorkerPlanValues values = ReadRiskWorkerPlanValues(*doc);

  // What the document does after the values were read is not the copy's.
  Task(Id("SECOND")).RemainingDuration = 99;
  state.m_nDeterministicPlanFinish = 1;
  doc->SetModifiedFlag(false);

  const std::unique_ptr<RiskWorkerPlan> copy = RiskWorkerPlan::Make(stream, values);
  ASSERT_NE(copy, nullptr);
  CBrenmoDoc& plan = copy->Plan();
  ASSERT_EQ(plan.GetTaskCount(), 2);
  EXPECT_EQ(plan.GetTask(1)->ID, "SECOND");
  EXPECT_EQ(plan.GetTask(1)->RemainingDuration, 20);
  // The risk inputs stay the document's: the copy's records name them by
  // the document's indexes.
  EXPECT_EQ(plan.GetRiskList().GetCount(), 0);
  EXPECT_EQ(plan.GetTask(1)->DurationRisk, Task(Id("SECOND")).DurationRisk);
  EXPECT_TRUE(plan.IsModified());
  const RiskRunState& copied = plan.GetRiskRunState();
  EXPECT_EQ(copied.m_nDeterministicPlanFinish, 1234);
  EXPECT_TRUE(copied.m_bHasPercentLags);
  // The run's lists of errors start empty on the copy: the run gathers
  // what the copy reports.
  EXPECT_TRUE(copied.m_arrRiskRunErrors.empty());
  EXPECT_TRUE(copied.inputErrors.empty());
  // Reading the values took nothing from the document.
  EXPECT_EQ(state.m_arrRiskRunErrors.size(), 1u);
  EXPECT_EQ(state.inputErrors.size(), 1u);
}

TEST_F(RiskWorkerPlanTest, AStreamThatDoesNotLoadGivesNoCopy) {
  const RiskWorkerStream stream = StorePlanForRiskWorkers(*doc);
  ASSERT_GT(stream.bytes.size(), 64u);
  const RiskWorkerPlanValues values = ReadRiskWorkerPlanValues(*doc);
  for (const std::string& broken :
       {std::string(), stream.bytes.substr(0, stream.bytes.size() / 2), std::string("not a plan at all"),
        std::string(stream.bytes.size(), '\xff')}) {
    RiskWorkerStream damaged = stream;
    damaged.bytes = broken;
    EXPECT_EQ(RiskWorkerPlan::Make(damaged, values), nullptr) << broken.size() << " bytes";
  }
  // Task records kept aside that are not the stream's.
  for (const std::size_t kept : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    RiskWorkerStream damaged = stream;
    damaged.tasks.resize(kept, stream.tasks.front());
    EXPECT_EQ(RiskWorkerPlan::Make(damaged, values), nullptr) << kept << " tasks kept";
  }
  // The document is as it was.
  ASSERT_EQ(doc->GetTaskCount(), 2);
  EXPECT_EQ(Task(Id("SECOND")).RemainingDuration, 20);
  const RiskWorkerStream again = StorePlanForRiskWorkers(*doc);
  EXPECT_EQ(again.bytes, stream.bytes);
  ASSERT_EQ(again.tasks.size(), stream.tasks.size());
  for (std::size_t t = 0; t < again.tasks.size(); ++t) EXPECT_TRUE(again.tasks[t].Equals(stream.tasks[t])) << t;
}

// A copy's task records are the plan's own, field for field, and belong to
// the copy's store; the plan's own save still writes them.
TEST_F(RiskWorkerPlanTest, ACopysTaskRecordsAreThePlansAsTheyAre) {
  CTask& second = Task(Id("SECOND"));
  second.Description = std::string(300, 'd');
  second.Notes1 = "a note long enough to be kept on the heap";
  second.Priority = 7;
  // A schedule no analysis would give.
  second.Finish += 5;
  const RiskWorkerStream stream = StorePlanForRiskWorkers(*doc);
  ASSERT_EQ(stream.tasks.size(), 2u);
  CArchive whole = CArchive::ForStoring();
  whole.SetContext(&doc->Context());
  ASSERT_TRUE(doc->StorePlan(whole));
  EXPECT_LT(stream.bytes.size() + 300, whole.TakeBuffer().size());
  EXPECT_EQ(doc->GetFileCompanion().tasksStoredAside, nullptr);

  const std::unique_ptr<RiskWorkerPlan> copy = RiskWorkerPlan::Make(stream, ReadRiskWorkerPlanValues(*doc));
  ASSERT_NE(copy, nullptr);
  const PlanRecords& records = copy->Plan().GetRecords();
  ASSERT_EQ(records.GetTaskCount(), doc->GetTaskCount());
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    EXPECT_EQ(task.Document, &records) << t;
    EXPECT_EQ(task.ID, doc->GetTask(t)->ID) << t;
    EXPECT_EQ(task.Description, doc->GetTask(t)->Description) << t;
    EXPECT_EQ(task.Notes1, doc->GetTask(t)->Notes1) << t;
    EXPECT_EQ(task.Priority, doc->GetTask(t)->Priority) << t;
    EXPECT_EQ(task.RemainingDuration, doc->GetTask(t)->RemainingDuration) << t;
    EXPECT_EQ(task.FirstLink, doc->GetTask(t)->FirstLink) << t;
  }
  // The schedule too, as the plan has it: the copy is scheduled by its
  // iterations, not when it opens.
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    EXPECT_EQ(records.GetTask(t)->Start, doc->GetTask(t)->Start) << t;
    EXPECT_EQ(records.GetTask(t)->Finish, doc->GetTask(t)->Finish) << t;
  }
  // The copy finds its tasks by ID.
  int found = -1;
  EXPECT_TRUE(copy->Plan().GetRecords().FindTaskIndexById("SECOND", found));
  EXPECT_EQ(found, 1);
}

// The copies' stream leaves the risk records out, however many the plan
// has; the plan's own save still writes them, and the plan keeps its list.
TEST_F(RiskWorkerPlanTest, TheCopiesStreamLeavesTheRiskRecordsOut) {
  // What the plan's own save holds beyond the copies' stream.
  const auto leftOut = [this] {
    CArchive whole = CArchive::ForStoring();
    whole.SetContext(&doc->Context());
    EXPECT_TRUE(doc->StorePlan(whole));
    return whole.TakeBuffer().size() - StorePlanForRiskWorkers(*doc).bytes.size();
  };
  const std::size_t fewRisks = leftOut();
  std::vector<int> more;
  for (int t = 0; t < 40; ++t) {
    more.push_back(Add("RISKY" + std::to_string(t), 5));
    AddDurationRisk(*doc, more.back(), kRiskTypeTriangle, 3, 5, 9);
  }
  const int risks = doc->GetRiskList().GetCount();
  // Each risk record more is one the copies' stream does not hold.
  EXPECT_GT(leftOut(), fewRisks + 40 * 16);
  EXPECT_EQ(doc->GetRiskList().GetCount(), risks);
  EXPECT_FALSE(doc->GetFileCompanion().riskRecordsLeftOut);

  const std::unique_ptr<RiskWorkerPlan> copy =
      RiskWorkerPlan::Make(StorePlanForRiskWorkers(*doc), ReadRiskWorkerPlanValues(*doc));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Plan().GetRiskList().GetCount(), 0);
  for (const int t : more) EXPECT_EQ(copy->Plan().GetTask(t)->DurationRisk, doc->GetTask(t)->DurationRisk) << t;
}

TEST_F(RiskWorkerPlanTest, StoringForTheWorkersKeepsThePlansPassword) {
  doc->GetFileCompanion().values.password = "secret";
  const RiskWorkerStream stream = StorePlanForRiskWorkers(*doc);
  EXPECT_FALSE(stream.Empty());
  EXPECT_EQ(doc->GetFileCompanion().values.password, "secret");
  // The copy loads without asking for it.
  EXPECT_NE(RiskWorkerPlan::Make(stream, ReadRiskWorkerPlanValues(*doc)), nullptr);
  EXPECT_TRUE(context.Prompt().Shown().empty());
}

// A run that no longer wants its copies stops their loads: asked between
// the parts of the stream and between blocks of records, a stop at any of
// those points gives no copy.
TEST_F(RiskWorkerPlanTest, ALoadAskedToStopGivesNoCopy) {
  for (int t = 0; t < 450; ++t) Add("MORE" + std::to_string(t), 5);
  const RiskWorkerStream stream = StorePlanForRiskWorkers(*doc);
  const RiskWorkerPlanValues values = ReadRiskWorkerPlanValues(*doc);
  int asked = 0;
  const std::unique_ptr<RiskWorkerPlan> whole = RiskWorkerPlan::Make(stream, values, [&asked] {
    ++asked;
    return false;
  });
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->Plan().GetTaskCount(), doc->GetTaskCount());
  // Every part of the file, and the tasks in blocks.
  EXPECT_GE(asked, 15);
  for (int stopAt = 1; stopAt <= asked; ++stopAt) {
    int count = 0;
    const auto stop = [&count, stopAt] { return ++count >= stopAt; };
    EXPECT_EQ(RiskWorkerPlan::Make(stream, values, stop), nullptr) << "stopped at " << stopAt;
    EXPECT_EQ(count, stopAt) << "the load went on after it was asked to stop";
  }
}

}  // namespace
}  // namespace quel
