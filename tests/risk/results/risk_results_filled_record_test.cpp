// A record filled from another plan (a worker's copy) and appended later
// gives the file the record appended from the plan itself: same bytes, the
// net present value and its warning from the file's plan, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "risk/results/risk_results_file.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  return bytes;
}

// Two tasks with an assignment, a resource with a sub-resource entry, the
// net present value saved; iteration i moves every value the record holds.
void BuildPlan(FixtureResultsPlan& plan) {
  plan.AddResource("ENG", "Engineer");
  CSubResourceEntry operatorEntry;
  operatorEntry.Resource = 0;
  operatorEntry.Amount = 2.0;
  plan.AddResource("CRANE", "Crane", {operatorEntry});
  plan.AddTask("A1000", "Design", kTaskNormal, {FixtureResultsPlan::Assignment(0, 4.0, 0)});
  plan.AddTask("A1010", "Build", kTaskNormal, {FixtureResultsPlan::Assignment(1, 1.5, 0)});
  plan.AddTask("A1020", "Test", kTaskFinishMilestone);
  plan.options = RiskResultsOptions{6, true, true, false};
}

void SetIteration(FixtureResultsPlan& plan, int i) {
  plan.Task(0).RemainingDuration = 10 + i;
  plan.Task(0).Start = 5 + i;
  plan.Task(0).Finish = 15 + 2 * i;
  plan.Task(0).TotalStartFloat = 3 - i;
  plan.removed[1] = i % 3 == 1;
  plan.Task(1).Start = 20 + i;
  plan.records.GetAssignment(0)->Amount = 4.0 + 0.25 * i;
  plan.records.GetResource(1)->SubResources[0].Amount = 2.0 + i;
  plan.Task(2).RemainingCost = 100.0 * i;
  plan.dates = {1, 1, 30 + i, 40};
  plan.totalCost = 1000.0 + i;
  plan.resourceTotals = {2.0 * i, 0.5 * i};
  plan.npv = 50.0 - i;
  plan.irr = 0.01 * i;
  plan.irrCode = i == 4 ? 3 : 0;
}

TEST(FilledResultsRecordTest, ARecordFilledFromACopyWritesTheRecordOfThePlan) {
  TempDir dir;
  constexpr int kIterations = 6;

  FixtureResultsPlan direct(dir.path() / "direct.rsk");
  BuildPlan(direct);
  {
    CRiskFile file(&direct);
    ASSERT_TRUE(file.OpenForWriting() && file.WriteHeader());
    for (int i = 0; i < kIterations; ++i) {
      SetIteration(direct, i);
      ASSERT_TRUE(file.AppendIteration());
    }
    ASSERT_TRUE(file.WriteConvergedIterations(0, 0) && file.WriteIterationCount(kIterations));
  }

  // The file's plan holds only what the consumer sets (the net present
  // value); every other value comes from the copy, all records filled
  // before the first is appended, as workers running ahead fill them.
  FixtureResultsPlan owner(dir.path() / "filled.rsk");
  FixtureResultsPlan copy(dir.path() / "unused.rsk");
  BuildPlan(owner);
  BuildPlan(copy);
  {
    CRiskFile file(&owner);
    ASSERT_TRUE(file.OpenForWriting() && file.WriteHeader());
    ASSERT_GT(file.IterationRecordSize(), 0u);
    std::vector<std::vector<std::uint8_t>> records(kIterations,
                                                   std::vector<std::uint8_t>(file.IterationRecordSize(), 0xCD));
    std::vector<double> scratch;
    for (int i = 0; i < kIterations; ++i) {
      SetIteration(copy, i);
      ASSERT_TRUE(file.FillIterationValues(copy, records[static_cast<std::size_t>(i)], scratch));
    }
    for (int i = 0; i < kIterations; ++i) {
      SetIteration(owner, i);
      ASSERT_TRUE(file.AppendIteration(records[static_cast<std::size_t>(i)]));
    }
    ASSERT_TRUE(file.WriteConvergedIterations(0, 0) && file.WriteIterationCount(kIterations));
  }

  EXPECT_TRUE(ReadFile(dir.path() / "filled.rsk") == ReadFile(dir.path() / "direct.rsk"));
  EXPECT_EQ(owner.runErrors, direct.runErrors);
  ASSERT_EQ(direct.runErrors.size(), 1u);
  EXPECT_TRUE(copy.runErrors.empty());
}

TEST(FilledResultsRecordTest, NoFillBeforeTheHeaderAndNoRecordOfAnotherSize) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "plan.rsk");
  BuildPlan(plan);
  CRiskFile file(&plan);
  std::vector<double> scratch;
  std::vector<std::uint8_t> record(64);
  EXPECT_EQ(file.IterationRecordSize(), 0u);
  EXPECT_FALSE(file.FillIterationValues(plan, record, scratch));
  ASSERT_TRUE(file.OpenForWriting() && file.WriteHeader());
  for (const std::size_t size : {file.IterationRecordSize() - 1, file.IterationRecordSize() + 1, std::size_t{0}}) {
    record.assign(size, 0);
    EXPECT_FALSE(file.FillIterationValues(plan, record, scratch)) << size;
    EXPECT_FALSE(file.AppendIteration(std::span<std::uint8_t>(record))) << size;
  }
  // Nothing was appended: the file still ends at its header.
  EXPECT_TRUE(file.WriteIterationCount(0));
}

}  // namespace
}  // namespace quel
