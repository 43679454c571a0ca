// The progress window of a levelling run: texts, Cancel, and stepping
// through with Step, Go/Pause and Complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "scheduling/levelling/levelling_progress.h"
#include "tests/scheduling/levelling/levelling_test_plan.h"

namespace quel {

namespace {

// Answers pumps from a script (then Complete, so a run cannot hang) and
// logs every call.
class ScriptedWindow final : public ILevellingProgress {
 public:
  explicit ScriptedWindow(std::vector<std::string>& log) : log_(log) {}
  void Script(std::initializer_list<int> results) { results_.insert(results_.end(), results); }
  void Open(const std::string& caption, bool stepButtons) override {
    log_.push_back("open " + caption + (stepButtons ? " steps" : ""));
  }
  void SetRange(int lower, int upper) override {
    log_.push_back("range " + std::to_string(lower) + " " + std::to_string(upper));
  }
  void SetPosition(int /*position*/, const std::string& text) override { log_.push_back(text); }
  void ShowPaused(bool paused) override { log_.push_back(paused ? "show go" : "show pause"); }
  int PumpMessages() override {
    int result = kLevellingButtonComplete;
    if (!results_.empty()) {
      result = results_.front();
      results_.pop_front();
    }
    log_.push_back("pump " + std::to_string(result));
    return result;
  }
  void ResetButtonResult() override { log_.push_back("rearm"); }
  void Close() override { log_.push_back("close"); }

 private:
  std::vector<std::string>& log_;
  std::deque<int> results_;
};

class RecordingHost final : public ILevellingHost {
 public:
  explicit RecordingHost(std::vector<std::string>& log) : log_(log) {}
  void UpdateViewTaskLists(int code) override { log_.push_back("task lists " + std::to_string(code)); }
  void UpdateAllViews() override { log_.push_back("views"); }
  void RunTimeAnalysis(TimeAnalysis& analysis) override {
    log_.push_back("analysis");
    analysis.RunTimeAnalysis(0, 0);
  }

 private:
  std::vector<std::string>& log_;
};

// Four tasks on a resource of supply 1: four cycles of levelling.
class LevellingProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const int crew = plan.AddResource(1.0);
    for (int i = 0; i < 4; ++i) {
      tasks.push_back(plan.AddTask(2));
      plan.Assign(tasks.back(), crew, 1.0);
    }
    plan.Build();
    plan.leveller.SetHost(&host);
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

  std::vector<std::string> log;
  LevellingTestPlan plan;
  std::vector<int> tasks;
  RecordingHost host{log};
  ScriptedWindow window{log};
};

TEST_F(LevellingProgressTest, WindowShowsCaptionRangeAndCounts) {
  plan.Level(&window);
  ASSERT_GE(log.size(), 4U);
  EXPECT_EQ(log[0], "open Resource Levelling...");
  EXPECT_EQ(log[1], "range 0 4");
  EXPECT_EQ(log[2], "Scheduled 0 of 4...");
  EXPECT_EQ(log[3], "pump 8");
  EXPECT_EQ(log[log.size() - 2], "close");
  EXPECT_EQ(log.back(), "analysis");
  EXPECT_EQ(Count("views"), 0);
  EXPECT_EQ(plan.Result(tasks[3]).Start, plan.Day(6));
}

// Cancel ends the run at once; the closing analysis still runs and nothing
// was placed.
TEST_F(LevellingProgressTest, CancelEndsTheRunAtOnce) {
  window.Script({kLevellingButtonCancel});
  plan.Level(&window);
  EXPECT_TRUE(plan.leveller.WasCancelled());
  EXPECT_EQ(plan.leveller.GetCycleCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"open Resource Levelling...", "range 0 4", "Scheduled 0 of 4...",
                                           "pump 1", "close", "analysis"}));
  for (const int t : tasks) EXPECT_EQ(plan.Result(t).Start, plan.Day(0));
}

// Stepping through: the first cycle waits for a button; Step runs one
// cycle and stays paused; Go runs on without waiting; Complete ends the
// view refreshes for the rest of the run.
TEST_F(LevellingProgressTest, StepGoAndComplete) {
  plan.leveller.Options().StepThrough = true;
  window.Script({kLevellingButtonNone, kLevellingButtonNone, kLevellingButtonStep,  // cycle 1 waits
                 kLevellingButtonNone, kLevellingButtonGoPause,                      // cycle 2 waits, Go
                 kLevellingButtonComplete,                                           // cycle 3 runs, Complete
                 kLevellingButtonNone});                                             // cycle 4
  plan.Level(&window);
  const std::vector<std::string> expected = {
      "open Resource Levelling... steps", "range 0 4", "show go",
      "Scheduled 0 of 4...", "task lists 9", "views", "pump 0", "pump 0", "pump 4", "rearm",
      "Scheduled 1 of 4...", "task lists 9", "views", "pump 0", "pump 2", "show pause", "rearm",
      "Scheduled 2 of 4...", "task lists 9", "views", "pump 8", "rearm",
      "Scheduled 3 of 4...", "pump 0", "rearm",
      "close", "analysis"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(plan.leveller.WasCancelled());
  EXPECT_EQ(plan.Result(tasks[3]).Start, plan.Day(6));
}

// With step-through still on at the end the views hear the notice once more.
TEST_F(LevellingProgressTest, StepThroughToTheEndNotifiesTheViews) {
  plan.leveller.Options().StepThrough = true;
  window.Script({kLevellingButtonGoPause, kLevellingButtonNone, kLevellingButtonNone, kLevellingButtonNone,
                 kLevellingButtonNone, kLevellingButtonNone});
  plan.Level(&window);
  ASSERT_GE(log.size(), 3U);
  EXPECT_EQ(log[log.size() - 3], "task lists 9");
  EXPECT_EQ(log[log.size() - 2], "close");
  EXPECT_EQ(plan.Result(tasks[3]).Start, plan.Day(6));
}

// The headless window runs a step-through run to the end.
TEST_F(LevellingProgressTest, HeadlessWindowRunsToTheEnd) {
  plan.leveller.Options().StepThrough = true;
  HeadlessLevellingProgress headless;
  plan.Level(&headless);
  EXPECT_FALSE(plan.leveller.WasCancelled());
  EXPECT_EQ(plan.Result(tasks[1]).Start, plan.Day(2));
  EXPECT_EQ(plan.Result(tasks[3]).Start, plan.Day(6));
}

}  // namespace

}  // namespace quel
