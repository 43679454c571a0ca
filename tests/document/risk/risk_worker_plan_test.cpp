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
#include <utility>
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

  // `count` more tasks in a chain after SECOND, MORE0 on (task 2 on), of
  // 5 to 11 periods.
  void AddChainAfterSecond(int count) {
    int previous = Id("SECOND");
    for (int t = 0; t < count; ++t) {
      const int next = Add("MORE" + std::to_string(t), 5 + t % 7);
      Link(previous, next);
      previous = next;
    }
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
  for (const int kept : {0, 1, 3}) {
    RiskWorkerStream damaged = stream;
    auto other = std::make_shared<PlanRecords>();
    for (int t = 0; t < kept; ++t) other->AppendTask(*stream.tasks->GetTask(0));
    damaged.tasks = other;
    EXPECT_EQ(RiskWorkerPlan::Make(damaged, values), nullptr) << kept << " tasks kept";
  }
  // The document is as it was.
  ASSERT_EQ(doc->GetTaskCount(), 2);
  EXPECT_EQ(Task(Id("SECOND")).RemainingDuration, 20);
  const RiskWorkerStream again = StorePlanForRiskWorkers(*doc);
  EXPECT_EQ(again.bytes, stream.bytes);
  ASSERT_EQ(again.tasks->GetTaskCount(), stream.tasks->GetTaskCount());
  for (int t = 0; t < again.tasks->GetTaskCount(); ++t) {
    CTask kept = *again.tasks->GetTask(t);
    kept.Document = stream.tasks->GetTask(t)->Document;
    EXPECT_TRUE(kept.Equals(*stream.tasks->GetTask(t))) << t;
  }
}

// A copy's task records are the plan's own, field for field, read in
// place from those kept aside until the copy writes them; the plan's own
// save still writes them.
TEST_F(RiskWorkerPlanTest, ACopysTaskRecordsAreThePlansAsTheyAre) {
  CTask& second = Task(Id("SECOND"));
  second.Description = std::string(300, 'd');
  second.Notes1 = "a note long enough to be kept on the heap";
  second.Priority = 7;
  // A schedule no analysis would give.
  second.Finish += 5;
  const RiskWorkerStream stream = StorePlanForRiskWorkers(*doc);
  ASSERT_EQ(stream.tasks->GetTaskCount(), 2);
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
    // The copy's own, or read in place from the kept ones.
    EXPECT_TRUE(task.Document == &records || task.Document == stream.tasks.get()) << t;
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

// Copies hold a chunk of task or link records of their own only once they
// write one of its records; the records kept aside stay as the plan stored
// them and live as long as a copy reads them, after the stream went.
TEST_F(RiskWorkerPlanTest, CopiesReadTheKeptTaskRecordsUntilTheyWriteThem) {
  AddChainAfterSecond(1100);
  // What a plan opened from its file holds.
  doc->UpdateTaskLinkEnds(-1);
  auto stream = std::make_unique<RiskWorkerStream>(StorePlanForRiskWorkers(*doc));
  const std::weak_ptr<const PlanRecords> kept = stream->tasks;
  const int chunks = stream->tasks->GetTaskChunkCount();
  ASSERT_EQ(chunks, 9);
  const int linkChunks = stream->tasks->GetLinkChunkCount();
  ASSERT_EQ(linkChunks, 2);
  const RiskWorkerPlanValues values = ReadRiskWorkerPlanValues(*doc);
  std::unique_ptr<RiskWorkerPlan> first = RiskWorkerPlan::Make(*stream, values);
  std::unique_ptr<RiskWorkerPlan> second = RiskWorkerPlan::Make(*stream, values);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  stream.reset();
  EXPECT_FALSE(kept.expired());
  PlanRecords& one = first->Plan().GetRecords();
  PlanRecords& other = second->Plan().GetRecords();
  EXPECT_EQ(one.GetSharedTaskChunkCount(), chunks);
  EXPECT_EQ(other.GetSharedTaskChunkCount(), chunks);
  EXPECT_EQ(one.GetSharedLinkChunkCount(), linkChunks);
  EXPECT_EQ(other.GetSharedLinkChunkCount(), linkChunks);
  // The links as the plan has them, with the run-time numbers a read of
  // the plan's file gives.
  const PlanRecords& plan = doc->GetRecords();
  ASSERT_EQ(one.GetLinkCount(), plan.GetLinkCount());
  for (int l = 0; l < plan.GetLinkCount(); ++l) {
    const CLink& link = *std::as_const(one).GetLink(l);
    EXPECT_EQ(link.Task, plan.GetLink(l)->Task) << l;
    EXPECT_EQ(link.Kind, plan.GetLink(l)->Kind) << l;
    EXPECT_EQ(link.Lag, plan.GetLink(l)->Lag) << l;
    EXPECT_EQ(link.Reserved28, l + 1) << l;
  }

  one.GetLink(2100)->Lag = 3;
  EXPECT_EQ(one.GetSharedLinkChunkCount(), linkChunks - 1);
  EXPECT_EQ(other.GetSharedLinkChunkCount(), linkChunks);
  EXPECT_EQ(std::as_const(other).GetLink(2100)->Lag, plan.GetLink(2100)->Lag);
  one.GetTask(200)->RemainingDuration = 77;
  EXPECT_EQ(one.GetSharedTaskChunkCount(), chunks - 1);
  EXPECT_EQ(other.GetSharedTaskChunkCount(), chunks);
  EXPECT_EQ(std::as_const(one).GetTask(200)->RemainingDuration, 77);
  EXPECT_EQ(std::as_const(other).GetTask(200)->RemainingDuration, doc->GetTask(200)->RemainingDuration);
  EXPECT_EQ(std::as_const(one).GetTask(200)->Document, &one);

  first.reset();
  EXPECT_FALSE(kept.expired());
  second.reset();
  EXPECT_TRUE(kept.expired());
}

// A plan that lends its task records to the copies' stream reads them in
// place and writes around them: the stream and every copy keep the records
// as stored, a second stream meanwhile gets copies of the plan's records as
// they are then, and once nothing made from the stream is left the plan
// owns its records again where they lay, with what it wrote.
TEST_F(RiskWorkerPlanTest, ALentPlanWritesAroundItsCopiesAndTakesItsRecordsBack) {
  AddChainAfterSecond(1100);
  const PlanRecords& plan = doc->GetRecords();
  std::vector<const CTask*> addresses;
  for (int t = 0; t < plan.GetTaskCount(); ++t) addresses.push_back(plan.GetTask(t));

  auto lent = std::make_unique<LentPlanTasks>();
  auto stream = std::make_unique<RiskWorkerStream>(StorePlanForRiskWorkers(*doc, lent.get()));
  ASSERT_TRUE(lent->Lent());
  ASSERT_EQ(stream->tasks->GetTaskCount(), plan.GetTaskCount());
  EXPECT_EQ(stream->tasks->GetTask(700), addresses[700]);
  std::unique_ptr<RiskWorkerPlan> copy = RiskWorkerPlan::Make(*stream, ReadRiskWorkerPlanValues(*doc));
  ASSERT_NE(copy, nullptr);

  doc->GetRecords().GetTask(700)->RemainingDuration = 77;
  doc->GetRecords().GetTask(1)->Description = "written while lent";
  EXPECT_EQ(std::as_const(*doc).GetTask(700)->RemainingDuration, 77);
  EXPECT_NE(plan.GetTask(700), addresses[700]);
  EXPECT_EQ(plan.GetTask(300), addresses[300]);
  const int durationAt700 = 5 + (700 - 2) % 7;
  EXPECT_EQ(stream->tasks->GetTask(700)->RemainingDuration, durationAt700);
  EXPECT_EQ(std::as_const(copy->Plan()).GetTask(700)->RemainingDuration, durationAt700);
  EXPECT_EQ(std::as_const(copy->Plan()).GetTask(1)->Description, stream->tasks->GetTask(1)->Description);

  // Lent once already: the next stream takes copies.
  LentPlanTasks second;
  const RiskWorkerStream again = StorePlanForRiskWorkers(*doc, &second);
  ASSERT_FALSE(again.Empty());
  EXPECT_EQ(again.tasks->GetTask(700)->RemainingDuration, 77);
  EXPECT_NE(again.tasks->GetTask(300), addresses[300]);
  EXPECT_TRUE(second.TakeBack());

  // Not while a copy or the stream reads them.
  EXPECT_FALSE(lent->TakeBack());
  copy.reset();
  EXPECT_FALSE(lent->TakeBack());
  stream.reset();
  EXPECT_TRUE(lent->TakeBack());
  EXPECT_FALSE(lent->Lent());
  EXPECT_EQ(plan.GetSharedTaskChunkCount(), 0);
  for (int t = 0; t < plan.GetTaskCount(); ++t) EXPECT_EQ(plan.GetTask(t), addresses[static_cast<std::size_t>(t)]) << t;
  EXPECT_EQ(plan.GetTask(700)->RemainingDuration, 77);
  EXPECT_EQ(plan.GetTask(1)->Description, "written while lent");
  EXPECT_EQ(plan.GetTask(700)->Document, &plan);
  // Its own: written in place, and lent again by the next stream.
  doc->GetRecords().GetTask(700)->RemainingDuration = 78;
  EXPECT_EQ(plan.GetTask(700), addresses[700]);
  const RiskWorkerStream next = StorePlanForRiskWorkers(*doc, lent.get());
  EXPECT_TRUE(lent->Lent());
  EXPECT_EQ(next.tasks->GetTask(700), addresses[700]);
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
