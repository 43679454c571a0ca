// The stream built straight from a plan's records against the stream its
// bytes give: the same records, links, assignments, risks, branches and
// splits, and the same saved plan once pasted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/guid.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_paste.h"
#include "document/editing/tasks/task_stream.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/native/plan_task_record_file.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "platform/archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_record_file.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Summary S over A..E; the four link kinds with lags; A on a calendar the
// receiving plan lacks; assignments of LAB with a risk; duration,
// correlated and existence risks; a branch from B; suspensions; a user
// field value and a bar text by its name; progress, a constraint and texts
// outside ASCII.
std::unique_ptr<CBrenmoDoc> BuildCopyStreamPlan(DocumentTestContext& context) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  plan->SetTitle("Source plan");
  plan->GetDates().Settings().timeAxisStartYear = 2001;
  plan->GetDates().Settings().timeAxisStartMonth = 3;
  EXPECT_TRUE(plan->AddCalendar("Night shift"));
  // The returned index is needed further down to give A its value in this field.
  const int field = plan->GetTaskFields().FindOrAddUserField("Cost code", kFieldTypeText);
  // The order fixes the indices used below and in the tests: S is 0, A 1, B 2, C 3, D 4 and E 5.
  for (const char* id : {"S", "A", "B", "C", "D", "E"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = std::string("Größe ") + id;
    task.WBS = std::string("1.") + id;
    task.Notes1 = "note #1 | tab\there";
    task.RemainingDuration = 40;
    task.GroupCode = "G7";
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  CTask& a = *plan->GetTask(1);
  a.Calendar = plan->FindCalendar("Night shift");
  a.ActualStart = 5;
  a.PercentComplete = 25.0;
  a.Comment = "started";
  a.SetUserFieldValue(CTaskFieldAssigned(plan->GetTaskFields().GetField(field), "CC-12"));
  // Names the user field added above, so this bar text depends on a field that a new plan does not
  // have.
  a.BarTexts[0].FromText("Cost code");
  CTask& c = *plan->GetTask(3);
  c.ConstraintType = kConstraintStartOnOrAfter;
  c.ConstraintDate = 80;
  c.TargetStart = 60;
  c.TargetFinish = 90;
  plan->GetTask(4)->TaskType = kTaskFinishMilestone;
  plan->GetTask(4)->RemainingDuration = 0;
  // Each outline relation counts as a link too; these five and the five logic links below give the
  // 10 that the first test expects.
  for (int child = 1; child <= 5; ++child) EXPECT_TRUE(plan->AddParentChildLinks(0, child));
  plan->UpdateSummaryType(0);
  plan->RecalcOutlineLevels();
  // The arguments are the two task indices, the lag and the kind: here A to B with a lag of 4.
  EXPECT_TRUE(plan->AddLink(1, 2, 4, kLinkFinishToStart, false));
  EXPECT_TRUE(plan->AddLink(1, 3, -2, kLinkStartToStart, false));
  EXPECT_TRUE(plan->AddLink(2, 4, 3, kLinkFinishToFinish, false));
  EXPECT_TRUE(plan->AddLink(3, 5, 1, kLinkStartToFinish, false));
  EXPECT_TRUE(plan->AddLink(2, 5, 0, kLinkFinishToStart, false));
  EXPECT_TRUE(plan->AddResource("LAB", "Labour", 0, 12.5, -1, false, false, false));
  for (const int task : {1, 2}) {
    CAssignment assignment;
    plan->NewAssignmentFromDefaults(assignment, plan->FindResourceById("LAB"));
    // Gives each task its own amount, 2.5 for A and 3.5 for B, so that swapped assignments would
    // show.
    assignment.Amount = 1.5 + task;
    EXPECT_TRUE(plan->InsertAssignment(task, assignment, kAssignmentGroupResources));
  }
  EXPECT_EQ(plan->AddQuickTaskRisk(1), 1);
  EXPECT_EQ(plan->AddQuickTaskRisk(2), 1);
  EXPECT_EQ(plan->AddQuickAssignmentRisk("B", plan->GetTask(2)->FirstAssignment), 1);
  CRisk& first = *plan->GetRisk(plan->GetTask(1)->DurationRisk);
  CRisk& second = *plan->GetRisk(plan->GetTask(2)->DurationRisk);
  // The correlation is entered on both risks, each under the key of the other, so the stream has
  // to carry a reference between risks of two tasks.
  first.m_mapCorrelations.Set(second.m_strKey, 0.5);
  second.m_mapCorrelations.Set(first.m_strKey, 0.5);
  std::unique_ptr<CRisk> existence = plan->GetRiskList().MakeRisk(kRiskKindExistence, 0);
  existence->m_nTaskIndex = 3;
  existence->m_lstTaskExist.emplace_back(3, 70.0);
  // AddRisk takes ownership of the risk and returns the index that links the task to it. With the
  // two duration risks this makes three task risks.
  plan->GetTask(3)->ExistenceRisk = plan->AddRisk(std::move(existence));
  // Splits the way on from B as 30 to D and 70 to E; B already has a logic link to each of them.
  EXPECT_GE(plan->SetTaskField(2, task_field::kProbabilisticBranch, plan->GetTask(2), "D[30];E[70]", false), 0);
  EXPECT_GE(plan->InsertTaskSplit(3, 70, 75), 0);
  // Comes last, so the source records also hold computed dates and floats, which a copy must not
  // bring along.
  plan->RunTimeAnalysis(0, 0);
  return plan;
}

// Gives the record in the form a saved plan uses. Both records of a comparison must be written
// with the same plan, so that a difference can come only from the records.
std::string StoredTaskBytes(CBrenmoDoc& plan, const CTask& task) {
  PlanFileCompanion companion;
  PlanFileParts parts = BindPlanFileParts(plan, companion);
  CArchive archive = CArchive::ForStoring();
  companion.valueArchive.Attach(archive);
  // SerializeTask gets a copy, so the caller's const record stays out of its reach.
  CTask copy = task;
  SerializeTask(parts, copy);
  return archive.TakeBuffer();
}

// Takes the risk by value, so storing works on a copy. The clip parent and the task index are
// appended as text to have them compared whether or not the record bytes hold them.
std::string StoredRiskBytes(CRisk risk) {
  CArchive archive = CArchive::ForStoring();
  CValueArchive values;
  values.Attach(archive);
  StoreRiskRecord(values, risk, true);
  return archive.TakeBuffer() + "|" + risk.m_strClipParent + "|" + std::to_string(risk.m_nTaskIndex);
}

// The members the record form does not hold: both streams leave them at the
// receiving plan's defaults.
void ExpectSameUnstoredFields(const CTask& copied, const CTask& read) {
  // Pointers to members let one loop compare every field listed. A failure prints the position in
  // the list, so 3 stands for EarlyStart and 7 for Start.
  const std::int32_t CTask::*const numbers[] = {
      &CTask::CalculatedDuration, &CTask::ElapsedDuration, &CTask::ActualDuration, &CTask::EarlyStart,
      &CTask::EarlyFinish,        &CTask::LateStart,       &CTask::LateFinish,     &CTask::Start,
      &CTask::Finish,             &CTask::FreeFloat,       &CTask::TotalFloat,     &CTask::SchedulingWarnings,
      &CTask::LinkEnds,           &CTask::SummaryLevel,    &CTask::Critical,       &CTask::SavedRemainingDuration,
      &CTask::SavedNudgeDate,     &CTask::TraceRole,       &CTask::Reserved2,      &CTask::LegacyCostsEntered};
  for (std::size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(copied.*numbers[i], read.*numbers[i]) << i;
  // Compared without a tolerance: both paths should leave the very same default, not a computed
  // value that might differ in its last digits.
  const double CTask::*const amounts[] = {&CTask::BaselineBudgetCost, &CTask::BudgetCost, &CTask::RemainingCost,
                                          &CTask::EarnedCost, &CTask::ActualCost, &CTask::EnteredPercentComplete};
  for (std::size_t i = 0; i < std::size(amounts); ++i) EXPECT_EQ(copied.*amounts[i], read.*amounts[i]) << i;
  EXPECT_EQ(copied.Excluded, read.Excluded);
  EXPECT_EQ(copied.ResourceScheduled, read.ResourceScheduled);
  EXPECT_EQ(copied.ReservedText2, read.ReservedText2);
  EXPECT_EQ(copied.ReservedText3, read.ReservedText3);
}

// Compares the plan-wide parts first, then task by task. The ASSERTs on sizes guard the indexing
// after them; when one fails it ends this function, not the calling test.
void ExpectSameStreams(CBrenmoDoc& target, TaskStream& copied, TaskStream& read) {
  EXPECT_EQ(copied.calendars, read.calendars);
  EXPECT_EQ(copied.originYear, read.originYear);
  EXPECT_EQ(copied.originMonth, read.originMonth);
  EXPECT_EQ(copied.branchEntries, read.branchEntries);
  EXPECT_EQ(copied.linkMode, read.linkMode);
  EXPECT_EQ(copied.title, read.title);
  EXPECT_EQ(copied.linkTexts, read.linkTexts);
  ASSERT_EQ(copied.tasks.size(), read.tasks.size());
  for (std::size_t k = 0; k < read.tasks.size(); ++k) {
    // Puts the task's ID into the message of any failure inside the loop.
    SCOPED_TRACE(read.tasks[k].record.ID);
    const StreamedTask& a = copied.tasks[k];
    const StreamedTask& b = read.tasks[k];
    EXPECT_TRUE(a.record.Equals(b.record));
    // Checks the stored form in addition to Equals, so the result does not rest on which fields
    // Equals looks at.
    EXPECT_EQ(StoredTaskBytes(target, a.record), StoredTaskBytes(target, b.record));
    ExpectSameUnstoredFields(a.record, b.record);
    EXPECT_EQ(a.links, b.links);
    ASSERT_EQ(a.assignments.size(), b.assignments.size());
    for (std::size_t i = 0; i < b.assignments.size(); ++i) {
      // Compares the records in their written form; the resource ID and group stand beside the
      // record in the stream and need checks of their own.
      EXPECT_EQ(WriteAssignmentRecord(a.assignments[i].record), WriteAssignmentRecord(b.assignments[i].record));
      EXPECT_EQ(a.assignments[i].resourceId, b.assignments[i].resourceId);
      EXPECT_EQ(a.assignments[i].group, b.assignments[i].group);
    }
    ASSERT_EQ(a.taskRisks.size(), b.taskRisks.size());
    for (std::size_t i = 0; i < b.taskRisks.size(); ++i) {
      // Both paths must tie the risk to the same document; the stored bytes compared next are not
      // relied on for that pointer.
      EXPECT_EQ(a.taskRisks[i]->m_pDoc, b.taskRisks[i]->m_pDoc);
      EXPECT_EQ(StoredRiskBytes(*a.taskRisks[i]), StoredRiskBytes(*b.taskRisks[i]));
    }
    ASSERT_EQ(a.assignmentRisks.size(), b.assignmentRisks.size());
    for (std::size_t i = 0; i < b.assignmentRisks.size(); ++i)
      EXPECT_EQ(StoredRiskBytes(*a.assignmentRisks[i]), StoredRiskBytes(*b.assignmentRisks[i]));
    EXPECT_EQ(a.splits, b.splits);
  }
}

// Holds one source plan with every kind of content and gives the tests helpers to select all its
// tasks and to save a plan to bytes. A new source is built for each test, so a test may damage it.
class TaskStreamCopyTest : public ::testing::Test {
 protected:
  // The indices in plan order, here 0 to 5, which puts the summary ahead of its children as a
  // stream requires.
  std::vector<int> AllOf(const CBrenmoDoc& plan) const {
    std::vector<int> all(static_cast<std::size_t>(plan.GetTaskCount()));
    std::iota(all.begin(), all.end(), 0);
    return all;
  }
  // Stores the whole plan, so a comparison of two results covers everything the file holds and not
  // just the pasted tasks.
  std::string SavedBytes(CBrenmoDoc& plan) {
    CArchive archive = CArchive::ForStoring();
    EXPECT_TRUE(plan.StorePlan(archive));
    return archive.TakeBuffer();
  }

  // Must stay declared before source_: members are initialised in this order, and building the
  // source plan uses the context.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> source_ = BuildCopyStreamPlan(context_);
};

TEST_F(TaskStreamCopyTest, TheFixtureHoldsEveryKindOfContent) {
  TaskStream stream;
  ASSERT_TRUE(CopyTaskStream(*source_, *source_, AllOf(*source_), stream));
  // Guards the other tests: if the source plan lost one kind of content, they would compare empty
  // lists and still pass.
  std::size_t links = 0, assignments = 0, taskRisks = 0, assignmentRisks = 0, splits = 0;
  for (const StreamedTask& task : stream.tasks) {
    links += task.links.size();
    assignments += task.assignments.size();
    taskRisks += task.taskRisks.size();
    assignmentRisks += task.assignmentRisks.size();
    // Counts tasks that have splits, not the splits themselves; C is the one such task.
    if (!task.splits.empty()) ++splits;
  }
  EXPECT_EQ(links, 10u) << "five children and five logic links";
  EXPECT_EQ(assignments, 2u);
  EXPECT_EQ(taskRisks, 3u);
  EXPECT_EQ(assignmentRisks, 1u);
  EXPECT_EQ(splits, 1u);
  EXPECT_EQ(stream.branchEntries.size(), 2u);
  EXPECT_FALSE(stream.tasks[1].record.UserFieldValues.empty());
}

TEST_F(TaskStreamCopyTest, TheDirectStreamEqualsTheStreamItsBytesGive) {
  // Into the plan itself and into a new plan without its calendar, its
  // resource or its user field.
  std::unique_ptr<CBrenmoDoc> other = context_.MakeNewPlan();
  // With the source as target its calendar, resource and user field are found again; the new plan
  // lacks them, so both paths must handle missing names alike.
  for (CBrenmoDoc* target : {source_.get(), other.get()}) {
    SCOPED_TRACE(target == source_.get() ? "same plan" : "new plan");
    TaskStream read;
    // The reference result: the tasks are written to bytes and read back for the same target that
    // the direct copy gets.
    ASSERT_TRUE(ReadTaskStream(*target, WriteTaskStream(*source_, AllOf(*source_), false), read));
    TaskStream copied;
    ASSERT_TRUE(CopyTaskStream(*target, *source_, AllOf(*source_), copied));
    ExpectSameStreams(*target, copied, read);
  }
}

TEST_F(TaskStreamCopyTest, APartOfThePlanCopiesAsItsBytesWould) {
  // B and D without their summary or A: only the links among them travel.
  const std::vector<int> part{2, 4};
  std::unique_ptr<CBrenmoDoc> other = context_.MakeNewPlan();
  TaskStream read;
  ASSERT_TRUE(ReadTaskStream(*other, WriteTaskStream(*source_, part, false), read));
  TaskStream copied;
  ASSERT_TRUE(CopyTaskStream(*other, *source_, part, copied));
  ExpectSameStreams(*other, copied, read);
  // B has logic links to D and E, but E is not in the part, so just the link to D is left.
  ASSERT_EQ(copied.tasks[0].links.size(), 1u);
  // A link in a stream names its task by position in the stream: D is 4 in the plan but 1 in this
  // part.
  EXPECT_EQ(copied.tasks[0].links[0].Task, 1);
}

TEST_F(TaskStreamCopyTest, PastingTheDirectStreamSavesTheSameBytes) {
  std::string saved[2];
  // The first pass goes through the bytes, the second copies directly; everything else must be the
  // same for the two saved plans to be comparable.
  for (std::size_t way = 0; way < 2; ++way) {
    // Seeded anew on each pass and before the target is made, so both plans draw the same
    // identifiers. Otherwise the saved bytes could differ through those alone.
    SeedGuidGenerator(148);
    std::unique_ptr<CBrenmoDoc> target = context_.MakeNewPlan();
    TaskStream stream;
    if (way == 0)
      ASSERT_TRUE(ReadTaskStream(*target, WriteTaskStream(*source_, AllOf(*source_), false), stream));
    else
      ASSERT_TRUE(CopyTaskStream(*target, *source_, AllOf(*source_), stream));
    ASSERT_EQ(PasteTaskStream(*target, nullptr, nullptr, 0, stream, PlanRecords::kMaxTasks, PasteUndo::kNone),
              source_->GetTaskCount());
    saved[way] = SavedBytes(*target);
  }
  // Two empty saves would compare equal, so the first must be shown to hold something.
  ASSERT_FALSE(saved[0].empty());
  const auto differ = std::mismatch(saved[0].begin(), saved[0].end(), saved[1].begin(), saved[1].end());
  // Both ends must be reached. If one save were the other plus extra bytes at its end, the
  // mismatch would stop at the end of the shorter one, and testing that side alone would miss it.
  EXPECT_TRUE(differ.first == saved[0].end() && differ.second == saved[1].end())
      << "the saved plans differ from byte " << (differ.first - saved[0].begin());
}

TEST_F(TaskStreamCopyTest, AMissingTaskOrABrokenOutlineGivesNoStream) {
  TaskStream stream;
  // The task count is one past the last valid index. Index 0 before it is valid, so the empty
  // stream checked next shows that no partial result is left.
  EXPECT_FALSE(CopyTaskStream(*source_, *source_, std::vector<int>{0, source_->GetTaskCount()}, stream));
  EXPECT_TRUE(stream.tasks.empty());
  // A child listed before its summary: the outline is no tree in stream
  // order, as the reader refuses it.
  EXPECT_FALSE(CopyTaskStream(*source_, *source_, std::vector<int>{1, 0}, stream));
  EXPECT_TRUE(stream.tasks.empty());
  TaskStream read;
  // WriteTaskStream does not stop at this order, so here it is the reader that has to refuse the
  // bytes.
  EXPECT_FALSE(ReadTaskStream(*source_, WriteTaskStream(*source_, std::vector<int>{1, 0}, false), read));
}

// A damaged record whose assignment block lies outside the table travels
// as a task without assignments: the tasks after it read whole, by both
// paths alike.
TEST_F(TaskStreamCopyTest, AnAssignmentBlockOutsideTheTableTravelsAsNoAssignments) {
  CTask& damaged = *source_->GetTask(4);
  damaged.AssignmentCount = 2;
  // The plan has two assignments in all, so a block of two starting at 1000000 lies far outside
  // the table.
  damaged.FirstAssignment = 1000000;
  TaskStream read;
  ASSERT_TRUE(ReadTaskStream(*source_, WriteTaskStream(*source_, AllOf(*source_), false), read));
  TaskStream copied;
  ASSERT_TRUE(CopyTaskStream(*source_, *source_, AllOf(*source_), copied));
  for (const TaskStream* stream : {&read, &copied}) {
    ASSERT_EQ(stream->tasks.size(), static_cast<std::size_t>(source_->GetTaskCount()));
    const StreamedTask& task = stream->tasks[4];
    EXPECT_TRUE(task.assignments.empty());
    // The counts in the record must agree with the empty list, or the task would claim assignments
    // that the stream does not hold.
    EXPECT_EQ(task.record.AssignmentCount + task.record.SummaryAssignmentCount, 0);
    // E follows the damaged task. Its ID would come out wrong if the bytes written for D did not
    // match what the reader takes for it.
    EXPECT_EQ(stream->tasks[5].record.ID, source_->GetTask(5)->ID);
  }
}

}  // namespace
}  // namespace quel
