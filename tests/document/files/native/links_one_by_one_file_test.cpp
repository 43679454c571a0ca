// Links added one by one end as the same plan as links added in a batch:
// the same link records in the same order, the same blocks and the same
// saved file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/files/plan_load_test_support.h"

namespace quel {

namespace {

constexpr int kOneByOneTasks = 400;
constexpr int kOneByOneLinks = 900;
constexpr int kLastLinks = 200;

// Links from each task to one of the twelve after it, in a fixed order,
// with lags and kinds that vary; repeated pairs are left for the plan to
// refuse.
std::vector<std::pair<int, int>> ForwardLinkPairs() {
  std::vector<std::pair<int, int>> pairs;
  std::uint64_t state = 2463534242ULL;
  for (int l = 0; l < kOneByOneLinks; ++l) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const int from = static_cast<int>(state % (kOneByOneTasks - 1));
    pairs.emplace_back(from, std::min(kOneByOneTasks - 1, from + 1 + static_cast<int>((state >> 24) % 12)));
  }
  return pairs;
}

int LagOf(std::size_t link) { return static_cast<int>(link % 3); }
int KindOf(std::size_t link) { return static_cast<int>(link % 4); }

// A plan of plain tasks whose links up to `batched` go in through a batch
// and the rest one by one through the document.
std::string BuildAndStore(DocumentTestContext& context, std::size_t batched, std::vector<std::string>& shape) {
  PlanFileHarness harness(context);
  CBrenmoDoc& plan = harness.Doc();
  for (int t = 0; t < kOneByOneTasks; ++t) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = 1 + t % 5;
    plan.AppendTask(task, false);
  }
  const auto pairs = ForwardLinkPairs();
  {
    LinkBatch batch(plan.GetRecords(), plan.GetNetwork());
    for (std::size_t l = 0; l < batched; ++l) {
      LinkValues values;
      values.lag = LagOf(l);
      values.kind = KindOf(l);
      if (batch.AddLinkHalf(pairs[l].first, pairs[l].second, values, true))
        batch.AddLinkHalf(pairs[l].second, pairs[l].first, values, false);
    }
  }
  for (std::size_t l = batched; l < pairs.size(); ++l)
    plan.AddLink(pairs[l].first, pairs[l].second, LagOf(l), KindOf(l), false);

  const PlanRecords& records = plan.GetRecords();
  shape.clear();
  for (int i = 0; i < records.GetLinkCount(); ++i) {
    std::string words;
    for (const std::int32_t word : LinkToWords(*records.GetLink(i))) words += std::to_string(word) + " ";
    shape.push_back("link " + std::to_string(i) + ": " + words);
  }
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    shape.push_back("task " + std::to_string(t) + ": " + std::to_string(task.FirstLink) + " " +
                    std::to_string(task.PredecessorCount) + " " + std::to_string(task.SuccessorCount));
  }
  return PlanBytesWithoutGuids(StorePlanBytes(harness));
}

TEST(LinksOneByOne, EndAsTheSamePlanAndFileAsLinksAddedInABatch) {
  DocumentTestContext context;
  std::vector<std::string> batchedShape;
  std::vector<std::string> oneByOneShape;
  std::vector<std::string> lastOneByOneShape;
  const std::string batched = BuildAndStore(context, kOneByOneLinks, batchedShape);
  const std::string oneByOne = BuildAndStore(context, 0, oneByOneShape);
  const std::string lastOneByOne = BuildAndStore(context, kOneByOneLinks - kLastLinks, lastOneByOneShape);
  ASSERT_GT(batchedShape.size(), static_cast<std::size_t>(kOneByOneTasks + kOneByOneLinks));
  EXPECT_EQ(oneByOneShape, batchedShape);
  EXPECT_EQ(lastOneByOneShape, batchedShape);
  EXPECT_TRUE(oneByOne == batched) << "the files differ";
  EXPECT_TRUE(lastOneByOne == batched) << "the files differ";
}

}  // namespace

}  // namespace quel
