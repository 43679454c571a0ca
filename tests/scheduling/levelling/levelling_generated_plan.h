#pragma once
// Generated plans for the levelling tests: a few hundred tasks on several
// calendars, with priorities, progress, summaries, hammocks, constraints,
// mixed loadings, profiled supplies, sub-resources, splitting allowed or
// not, all drawn from one seed; and a fingerprint of a levelled plan.
#include <cstdint>
#include <string>

#include "scheduling/levelling/levelling_host.h"
#include "scheduling/levelling/levelling_priority.h"
#include "scheduling/levelling/levelling_progress.h"
#include "tests/scheduling/levelling/levelling_test_plan.h"

namespace quel {

// FNV-1a over 64-bit values.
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

struct GeneratedPlanShape {
  unsigned seed;
  int taskCount;
  bool splits;          // the plan's default
  bool ownPriority;     // longest remaining duration first, then float
  bool progress;        // started and finished tasks
  bool hierarchy;       // summaries and hammocks
  bool mixedLoadings;   // Front, Back and Spread besides Normal
};

// Longest remaining duration first; ties by total start float.
class LongestFirstPriority final : public ILevellingPriority {
 public:
  bool Before(const CTask& a, const CTask& b) const override {
    if (a.RemainingDuration != b.RemainingDuration) return a.RemainingDuration > b.RemainingDuration;
    return a.TotalStartFloat < b.TotalStartFloat;
  }
  bool ReadsOnlyCarriedValues() const override { return true; }
};

// Folds the plan every time the run refreshes the views (once a cycle):
// every task's dates, levelled start, mark and splits, and its late dates
// and floats when asked.
class CycleRecordingHost final : public ILevellingHost {
 public:
  explicit CycleRecordingHost(const PlanRecords& records, bool withFloats = false)
      : records_(records), withFloats_(withFloats) {}
  void UpdateViewTaskLists(int code) override {
    print.Add(code);
    for (int t = 0; t < records_.GetTaskCount(); ++t) {
      const CTask& task = *records_.GetTask(t);
      print.Add(task.Start);
      print.Add(task.Finish);
      print.Add(task.NudgeDate);
      print.Add(task.ResourceScheduled ? 1 : 0);
      print.Add(task.SplitCount);
      if (!withFloats_) continue;
      for (const std::int32_t value : {task.LateStart, task.LateFinish, task.TotalStartFloat, task.TotalFloat,
                                       task.FreeStartFloat, task.FreeFloat})
        print.Add(value);
    }
    ++steps;
  }
  Fingerprint print;
  int steps = 0;

 private:
  const PlanRecords& records_;
  bool withFloats_;
};

// A progress window that steps one cycle per pump.
class SteppingWindow final : public ILevellingProgress {
 public:
  void Open(const std::string& /*caption*/, bool /*stepButtons*/) override {}
  void SetRange(int /*lower*/, int /*upper*/) override {}
  void SetPosition(int /*position*/, const std::string& /*text*/) override {}
  int PumpMessages() override { return kLevellingButtonStep; }
  void ResetButtonResult() override {}
  void Close() override {}
};

// Fills the plan of a shape (records not yet written).
void GeneratePlan(const GeneratedPlanShape& shape, LevellingTestPlan& p);
// The leveller's split defaults and priority (LongestFirstPriority when
// the shape asks for its own, which must outlive the run).
void ConfigureLevelling(const GeneratedPlanShape& shape, LevellingTestPlan& p, const ILevellingPriority* own);
// Every task's dates, levelled start, mark and splits, and the run's counts.
std::uint64_t LevelledPlanPrint(const LevellingTestPlan& p);

// A run stepped through cycle by cycle: the levelled plan's print, a print
// of the plan after every cycle (with floats), and the cycles.
struct SteppedLevellingPrints {
  std::uint64_t final = 0;
  std::uint64_t cycles = 0;
  int cycleCount = 0;
};
// Levels the built and configured plan stepping through, by the whole-plan
// walks or the faster per-cycle ones.
SteppedLevellingPrints LevelSteppingThrough(LevellingTestPlan& p, bool wholePlanWalks);

}  // namespace quel
