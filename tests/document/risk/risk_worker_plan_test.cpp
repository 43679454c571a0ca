// A worker's copy of a plan: made from the plan's in-memory stream and the
// run values read beforehand, it needs nothing of the document while it
// loads (the document goes on with the run meanwhile); a stream that does
// not load gives no copy and leaves the document as it was; storing keeps
// the plan's password.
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
  const std::string stream = StorePlanForRiskWorkers(*doc);
  ASSERT_FALSE(stream.empty());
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
  const std::string stream = StorePlanForRiskWorkers(*doc);
  ASSERT_GT(stream.size(), 64u);
  const RiskWorkerPlanValues values = ReadRiskWorkerPlanValues(*doc);
  for (const std::string& broken :
       {std::string(), stream.substr(0, stream.size() / 2), std::string("not a plan at all"),
        std::string(stream.size(), '\xff')}) {
    EXPECT_EQ(RiskWorkerPlan::Make(broken, values), nullptr) << broken.size() << " bytes";
  }
  // The document is as it was.
  ASSERT_EQ(doc->GetTaskCount(), 2);
  EXPECT_EQ(Task(Id("SECOND")).RemainingDuration, 20);
  EXPECT_EQ(StorePlanForRiskWorkers(*doc), stream);
}

// The copies' stream leaves the risk records out, however many the plan
// has; the plan's own save still writes them, and the plan keeps its list.
TEST_F(RiskWorkerPlanTest, TheCopiesStreamLeavesTheRiskRecordsOut) {
  // What the plan's own save holds beyond the copies' stream.
  const auto leftOut = [this] {
    CArchive whole = CArchive::ForStoring();
    whole.SetContext(&doc->Context());
    EXPECT_TRUE(doc->StorePlan(whole));
    return whole.TakeBuffer().size() - StorePlanForRiskWorkers(*doc).size();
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
  const std::string stream = StorePlanForRiskWorkers(*doc);
  EXPECT_FALSE(stream.empty());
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
  const std::string stream = StorePlanForRiskWorkers(*doc);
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
