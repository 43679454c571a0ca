// A plan built link by link keeps its link table's slack between the
// links; a twin plan built by the same calls has it closed after every
// call. Both save the same bytes, before and after tasks are deleted and
// the deletion undone and redone, and the saved plan reopens to save them
// once more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "model/links/plan_network.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "tests/document/document_test_context.h"
#include "tests/document/files/plan_load_test_support.h"
#include "tests/support/test_numbers.h"

namespace quel {
namespace {

constexpr int kPlanTasks = 120;

// Tasks, with summaries over runs of them whose children join one by one;
// the closing twin closes its slack after each call.
void AddTasksAndSummaries(CBrenmoDoc& plan, bool closeEachTime) {
  PlanRecords& records = plan.GetRecords();
  CTask task = records.GetDefaultTask();
  for (int t = 0; t < kPlanTasks; ++t) {
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = 1 + t % 5;
    plan.AppendTask(task, false);
  }
  records.InvalidateTaskIdIndex();
  for (int summary = 0; summary < kPlanTasks; summary += 20) {
    plan.GetTask(summary)->TaskType = kTaskSummary;
    for (int child = summary + 1; child < summary + 6; ++child) {
      EXPECT_TRUE(plan.GetNetwork().AddParentChildLinks(summary, child));
      if (closeEachTime) records.CompactLinks();
    }
  }
}

// Links between generated tasks, added one by one as a planner adds them.
void AddLinksOneByOne(CBrenmoDoc& plan, std::uint64_t seed, bool closeEachTime) {
  TestNumbers random(seed);
  const int kinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish};
  for (int link = 0; link < 400; ++link) {
    const int from = random.Below(kPlanTasks - 1);
    const int to = from + 1 + random.Below(std::min(15, kPlanTasks - 1 - from));
    if (from % 20 == 0 || to % 20 == 0) continue;
    plan.AddLink(from, to, random.Below(3), kinds[random.Below(3)], false);
    if (closeEachTime) plan.GetRecords().CompactLinks();
  }
}

// The saved bytes with the digits of every GUID blanked: each new plan
// makes GUIDs of its own (its user fields'), written as UTF-16 texts.
std::string SavedWithoutGuids(PlanFileHarness& plan) {
  std::string bytes = StorePlanBytes(plan);
  constexpr std::size_t kGuidBytes = 2 * 38;
  const auto at = [&](std::size_t i, char c) { return bytes[i] == c && bytes[i + 1] == '\0'; };
  for (std::size_t i = 0; i + kGuidBytes <= bytes.size(); ++i) {
    if (!at(i, '{') || !at(i + kGuidBytes - 2, '}')) continue;
    bool guid = true;
    for (std::size_t k = i + 2; k < i + kGuidBytes - 2 && guid; k += 2)
      guid = bytes[k + 1] == '\0' && (std::isxdigit(static_cast<unsigned char>(bytes[k])) != 0 || bytes[k] == '-');
    for (std::size_t k = i + 2; guid && k < i + kGuidBytes - 2; k += 2)
      if (bytes[k] != '-') bytes[k] = '0';
  }
  return bytes;
}

// Every link record's words and every task's block, start included.
std::vector<std::int64_t> LinkLayoutOf(const PlanRecords& records) {
  std::vector<std::int64_t> layout;
  records.Links().ForEach([&](const CLink& link) {
    for (const std::int32_t word : LinkToWords(link)) layout.push_back(word);
  });
  records.Tasks().ForEach([&](const CTask& task) {
    layout.push_back(task.FirstLink);
    layout.push_back(task.PredecessorCount);
    layout.push_back(task.SuccessorCount);
  });
  return layout;
}

TEST(SingleLinksSave, APlanBuiltLinkByLinkSavesAsItsDenseTwin) {
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    DocumentTestContext context;
    PlanFileHarness kept(context);
    PlanFileHarness closed(context);
    for (const bool closeEachTime : {false, true}) {
      CBrenmoDoc& plan = (closeEachTime ? closed : kept).Doc();
      AddTasksAndSummaries(plan, closeEachTime);
      AddLinksOneByOne(plan, seed, closeEachTime);
    }
    ASSERT_TRUE(kept.Doc().GetRecords().HasLinkSlack());
    EXPECT_EQ(SavedWithoutGuids(kept), SavedWithoutGuids(closed));
    EXPECT_EQ(LinkLayoutOf(kept.Doc().GetRecords()), LinkLayoutOf(closed.Doc().GetRecords()));

    // Deleting tasks, undone and redone, on the plan with slack.
    AddLinksOneByOne(kept.Doc(), seed + 10, false);
    AddLinksOneByOne(closed.Doc(), seed + 10, true);
    const std::vector<int> gone = {97, 40, 21, 3};
    ASSERT_EQ(DeleteTasksAsOneStep(kept.Doc(), nullptr, gone), 4);
    ASSERT_EQ(DeleteTasksAsOneStep(closed.Doc(), nullptr, gone), 4);
    EXPECT_EQ(SavedWithoutGuids(kept), SavedWithoutGuids(closed));
    kept.Doc().OnUndo();
    closed.Doc().OnUndo();
    EXPECT_EQ(SavedWithoutGuids(kept), SavedWithoutGuids(closed));
    kept.Doc().OnRedo();
    closed.Doc().OnRedo();
    EXPECT_EQ(SavedWithoutGuids(kept), SavedWithoutGuids(closed));

    // The saved plans reopen with the same links and block starts.
    RecordingLoadHost host;
    const LoadedPlan keptAgain = LoadPlanBytes(context, StorePlanBytes(kept), host);
    const LoadedPlan closedAgain = LoadPlanBytes(context, StorePlanBytes(closed), host);
    ASSERT_TRUE(keptAgain.plan != nullptr && closedAgain.plan != nullptr);
    EXPECT_EQ(LinkLayoutOf(keptAgain.plan->Doc().GetRecords()), LinkLayoutOf(closedAgain.plan->Doc().GetRecords()));
  }
}

}  // namespace
}  // namespace quel
