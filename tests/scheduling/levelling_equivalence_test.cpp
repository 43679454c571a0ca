// Levelling results pinned on generated plans: each plan (a few hundred
// tasks on several calendars, with priorities, progress, summaries,
// hammocks, constraints, mixed loadings, profiled supplies, sub-resources,
// splitting allowed or not) is levelled, and every task's dates, levelled
// start, splits and levelled mark, the run's counts, and the state of the
// plan after every cycle (stepped through with a window) are folded into a
// fingerprint. The expected fingerprints were taken from a run of the
// leveller known to be right; work on its speed must leave them as they are.
// A deliberate change of results recaptures them from the failure message.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/text_format.h"
#include "tests/scheduling/levelling_test_plan.h"

namespace quel {

namespace {

// FNV-1a over 32-bit values.
class Fingerprint {
 public:
  void Add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
      hash_ ^= bits & 0xFFU;
      hash_ *= 0x100000001B3ULL;
      bits >>= 8;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

struct Scenario {
  const char* name;
  unsigned seed;
  int taskCount;
  bool splits;          // the plan's default
  bool ownPriority;     // longest remaining duration first, then float
  bool progress;        // started and finished tasks
  bool hierarchy;       // summaries and hammocks
  bool mixedLoadings;   // Front, Back and Spread besides Normal
  std::uint64_t finalPrint;
  std::uint64_t cyclePrint;
};

// Longest remaining duration first; ties by total start float.
class LongestFirstPriority final : public ILevellingPriority {
 public:
  bool Before(const CTask& a, const CTask& b) const override {
    if (a.RemainingDuration != b.RemainingDuration) return a.RemainingDuration > b.RemainingDuration;
    return a.TotalStartFloat < b.TotalStartFloat;
  }
};

// Folds the plan after every cycle: the host is told of each step.
class CycleRecordingHost final : public ILevellingHost {
 public:
  explicit CycleRecordingHost(const PlanRecords& records) : records_(records) {}
  void UpdateViewTaskLists(int code) override {
    print.Add(code);
    for (int t = 0; t < records_.GetTaskCount(); ++t) {
      const CTask& task = *records_.GetTask(t);
      print.Add(task.Start);
      print.Add(task.Finish);
      print.Add(task.NudgeDate);
      print.Add(task.ResourceScheduled ? 1 : 0);
      print.Add(task.SplitCount);
    }
    ++steps;
  }
  Fingerprint print;
  int steps = 0;

 private:
  const PlanRecords& records_;
};

// Steps one cycle per pump.
class SteppingWindow final : public ILevellingProgress {
 public:
  void Open(const std::string& /*caption*/, bool /*stepButtons*/) override {}
  void SetRange(int /*lower*/, int /*upper*/) override {}
  void SetPosition(int /*position*/, const std::string& /*text*/) override {}
  int PumpMessages() override { return kLevellingButtonStep; }
  void ResetButtonResult() override {}
  void Close() override {}
};

// Fills the plan of a scenario (records not yet written).
void Generate(const Scenario& s, LevellingTestPlan& p) {
  std::mt19937 random(s.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int calendars[] = {ScheduleTestPlan::kStandard, ScheduleTestPlan::kSevenDay, ScheduleTestPlan::kSixDay};

  std::vector<int> levelled;
  for (int r = 0; r < 4; ++r) levelled.push_back(p.AddResource(2.0 + r));
  levelled.push_back(p.AddProfiledResource({{p.Day(-30), 2.0}, {p.Day(20), 4.0}, {p.Day(60), 1.5}, {p.Day(90), 3.0}}));
  const int unlevelled = p.AddResource(1.0, false);
  const auto pickResource = [&]() {
    return below(12) == 0 ? unlevelled : levelled[static_cast<std::size_t>(below(static_cast<int>(levelled.size())))];
  };

  std::vector<int> linkable;  // Normal tasks and milestones
  int summary = -1;
  int childrenLeft = 0;
  for (int t = 0; t < s.taskCount;) {
    if (s.hierarchy && childrenLeft == 0 && below(14) == 0) {
      summary = p.AddTask(0, ScheduleTestPlan::kSevenDay, kTaskSummary);
      childrenLeft = 2 + below(5);
      ++t;
      continue;
    }
    int type = kTaskNormal;
    const int kindRoll = below(40);
    if (kindRoll == 0) type = kTaskStartMilestone;
    if (kindRoll == 1) type = kTaskFinishMilestone;
    const int duration = type == kTaskNormal ? 1 + below(9) : 0;
    const int task = p.AddTask(duration, calendars[below(3)], type);
    if (summary >= 0 && childrenLeft > 0) {
      p.Task(task).SummaryLevel = 1;
      p.plan.Parent(summary, task);
      if (--childrenLeft == 0) summary = -1;
    }
    if (type == kTaskNormal) {
      const int assignments = below(6) == 0 ? 2 : 1;
      for (int a = 0; a < assignments; ++a) {
        int loading = kLoadingNormal;
        if (s.mixedLoadings) {
          const int roll = below(10);
          loading = roll == 0 ? kLoadingFront : roll == 1 ? kLoadingBack : roll == 2 ? kLoadingSpread : kLoadingNormal;
        }
        const double amount = below(4) == 0 ? 0.5 + below(3) : 1.0 + below(2);
        p.Assign(task, pickResource(), amount, loading);
      }
    }
    if (!linkable.empty() && below(10) < 7) {
      const int window = std::min(static_cast<int>(linkable.size()), 30);
      const int predecessor = linkable[linkable.size() - 1 - static_cast<std::size_t>(below(window))];
      const int kindRoll2 = below(8);
      const int kind = kindRoll2 == 0 ? kLinkStartToStart : kindRoll2 == 1 ? kLinkFinishToFinish : kLinkFinishToStart;
      p.plan.Link(predecessor, task, kind, below(5) == 0 ? below(3) : 0);
      if (below(25) == 0) p.plan.LastLink().Ignore = 1;
    }
    if (below(30) == 0) {
      p.Task(task).ConstraintType = below(2) == 0 ? kConstraintMustStartOn : kConstraintStartOnOrAfter;
      p.Task(task).ConstraintDate = p.Day(below(40));
    }
    if (type == kTaskNormal && below(8) == 0) {
      p.Task(task).SplitMode = below(2) == 0 ? kSplitNever : kSplitTaskSettings;
      p.Task(task).MaxSplitAllowed = below(4);
      p.Task(task).MinDurationPerWorkPeriod = below(3);
      p.Task(task).MaxDurationPerNonWorkPeriod = below(3) == 0 ? 0 : 3 + below(20);
    }
    if (type == kTaskNormal && duration > 3 && below(25) == 0) {
      p.plan.AddSplit(task, p.Day(1 + below(3)), p.Day(5 + below(3)));
    }
    if (s.progress && type == kTaskNormal && t < s.taskCount / 3) {
      const int roll = below(12);
      if (roll == 0) {
        p.Task(task).ActualStart = p.Day(-10 - below(5));
        p.Task(task).ActualFinish = p.Day(-3);
      } else if (roll <= 2) {
        p.Task(task).ActualStart = p.Day(-1 - below(4));
      }
    }
    linkable.push_back(task);
    ++t;
    // A hammock between two recent tasks, sometimes carrying a load.
    if (s.hierarchy && summary < 0 && linkable.size() > 5 && below(25) == 0 && t < s.taskCount) {
      const int hammock = p.AddTask(1, ScheduleTestPlan::kSevenDay, kTaskHammock);
      const int from = linkable[linkable.size() - 5];
      p.plan.Link(from, hammock, kLinkFinishToStart);
      p.plan.Link(hammock, task, kLinkFinishToStart);
      if (below(2) == 0) p.Assign(hammock, levelled[0], 1.0);
      ++t;
    }
  }
}

void Configure(const Scenario& s, LevellingTestPlan& p, const ILevellingPriority* priority) {
  p.leveller.Options().SplitDefaultAllowed = s.splits;
  p.leveller.Options().SplitDefaultMaxSplits = 3;
  p.leveller.Options().SplitDefaultMinWork = 2;
  p.leveller.Options().SplitDefaultMaxNonWork = 0;
  p.leveller.SetPriority(s.ownPriority ? priority : nullptr);
}

std::uint64_t FinalPrint(const LevellingTestPlan& p) {
  Fingerprint print;
  const PlanRecords& records = p.plan.records;
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    print.Add(task.Start);
    print.Add(task.Finish);
    print.Add(task.NudgeDate);
    print.Add(task.ResourceScheduled ? 1 : 0);
    for (const SplitPair& split : p.Splits(t)) {
      print.Add(split.PauseDate);
      print.Add(split.ResumeDate);
    }
    print.Add(-1);
  }
  print.Add(p.leveller.GetCycleCount());
  print.Add(p.leveller.GetPlacedCount());
  print.Add(p.leveller.GetReleasedCount());
  return print.Value();
}

class LevellingEquivalenceTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(LevellingEquivalenceTest, ResultsMatchThePinnedFingerprints) {
  const Scenario& s = GetParam();
  const LongestFirstPriority priority;

  LevellingTestPlan headless;
  Generate(s, headless);
  headless.Build();
  Configure(s, headless, &priority);
  headless.Level();
  const std::uint64_t finalPrint = FinalPrint(headless);
  // The plan really was levelled, not passed through.
  EXPECT_GT(headless.leveller.GetCycleCount(), 1);
  int nudged = 0;
  for (int t = 0; t < headless.plan.records.GetTaskCount(); ++t) nudged += headless.Result(t).NudgeDate != 0;
  EXPECT_GT(nudged, 0);

  LevellingTestPlan stepped;
  Generate(s, stepped);
  stepped.Build();
  Configure(s, stepped, &priority);
  stepped.leveller.Options().StepThrough = true;
  CycleRecordingHost host(stepped.plan.records);
  stepped.leveller.SetHost(&host);
  SteppingWindow window;
  stepped.Level(&window);
  host.print.Add(static_cast<std::int64_t>(FinalPrint(stepped)));
  const std::uint64_t cyclePrint = host.print.Value();
  EXPECT_GE(host.steps, stepped.leveller.GetCycleCount());

  EXPECT_EQ(finalPrint, s.finalPrint) << Format("final 0x%016llX", static_cast<unsigned long long>(finalPrint));
  EXPECT_EQ(cyclePrint, s.cyclePrint) << Format("cycles 0x%016llX", static_cast<unsigned long long>(cyclePrint));
}

std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plans, LevellingEquivalenceTest,
    ::testing::Values(
        //        name                  seed  tasks splits own   progress hierarchy mixed
        Scenario{"PlainChains",           21,  300, false, false, false,   false,    false, 0xD19D03435CCAF758ULL, 0x0286976C4A3D44A6ULL},
        Scenario{"PlainWithSplits",       12,  300, true,  false, false,   false,    false, 0xE32176CF6AC2A972ULL, 0xDE9E9ECA3A3F5B99ULL},
        Scenario{"EverythingNoSplits",    13,  320, false, true,  true,    true,     true,  0xB9F6D29FB5EAB00DULL, 0x3AC507FDD549F865ULL},
        Scenario{"EverythingWithSplits",  14,  320, true,  true,  true,    true,     true,  0xB55D82350ACC06DFULL, 0x9D15AB965C51D632ULL},
        Scenario{"ProgressAndSplits",     15,  260, true,  false, true,    false,    true,  0x4882B5C0742932E1ULL, 0x7806341A3E952BE2ULL},
        Scenario{"HierarchyOwnPriority",  36,  360, false, true,  false,   true,     false, 0xD42152AB4BAE60C0ULL, 0xB283462DE0E46995ULL},
        Scenario{"LargerMixed",           17,  500, true,  false, true,    true,     true,  0x33F31AC2804A40C6ULL, 0x886D01AE057D3E0EULL}),
    ScenarioName);
// clang-format on

}  // namespace

}  // namespace quel
