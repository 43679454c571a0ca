/*
 * Implements the plan and result-series interfaces of the sensitivity calculations on plain
 * containers, so that a test can set each input and inspect each output directly. A test adds
 * tasks, gives each ID its series and then runs a calculation over both objects. Plan and results
 * are joined by the task ID alone, so a task with no series counts as one without results.
 */
#pragma once
// Fixtures of the sensitivity tests and benchmark: a plan with real task
// records and every other value in plain members, and results held in
// memory (series per item, presence from the stored -1 durations).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/results/risk_results_types.h"
#include "risk/run/sensitivity/sensitivity_plan.h"
#include "risk/run/sensitivity/sensitivity_series.h"

namespace quel {

class FixtureSensitivityPlan final : public ISensitivityPlan {
 public:
  // Keeps marks in step with the records: one entry per task at the same index, both marks on. The
  // returned index is the one Task, marks and the user field maps use.
  int AddTask(const std::string& id, int type = kTaskNormal) {
    CTask task = records.GetDefaultTask();
    task.ID = id;
    task.TaskType = type;
    records.AppendTask(task);
    marks.push_back({true, true});
    return records.GetTaskCount() - 1;
  }
  CTask& Task(int index) { return *records.GetTask(index); }

  PlanRecords& GetRecords() override { return records; }
  SensitivitySettings GetSensitivitySettings() const override { return settings; }
  void ClearReferenceTask(bool cost) override {
    (cost ? settings.costReferenceTask : settings.durationReferenceTask).clear();
  }
  // A mark other than the two constants reads as false; a task index without an entry in marks
  // throws from at().
  bool GetSensitivityMark(int task, int mark) const override {
    const auto& m = marks.at(static_cast<std::size_t>(task));
    return mark == kSensitivityMarkDuration ? m.first : mark == kSensitivityMarkCost && m.second;
  }
  // The flags only latch: passing false leaves an earlier true in place, so a test needs a fresh
  // plan to see a flag stay off.
  void SetSensitivityComputed(bool duration, bool cost) override {
    durationComputed = durationComputed || duration;
    costComputed = costComputed || cost;
  }
  std::string GetRegisterSensitivityValue(std::string_view key) const override {
    const auto found = registerValues.find(std::string(key));
    return found != registerValues.end() ? found->second : std::string();
  }
  void SetRegisterSensitivityValue(std::string_view key, std::string_view value) override {
    registerValues[std::string(key)] = std::string(value);
  }
  std::string GetTaskUserFieldText(int task, std::string_view field) const override {
    const auto found = userTexts.find({task, std::string(field)});
    return found != userTexts.end() ? found->second : std::string();
  }
  void SetTaskNumberUserField(int task, std::string_view field, double value) override {
    userNumbers[{task, std::string(field)}] = value;
  }
  // Every call moves the clock on before returning it: from 0 with a step of 1500 the reads are
  // 1500, 3000, 4500. A step of 0 holds the time still.
  std::int64_t GetRunClockMilliseconds() const override {
    clockMs += clockStepMs;
    return clockMs;
  }
  void ShowStatusText(const std::string& text) override { statusTexts.push_back(text); }

  PlanRecords records;
  SensitivitySettings settings;
  std::vector<std::pair<bool, bool>> marks;  // duration, cost
  bool durationComputed = false;
  bool costComputed = false;
  std::map<std::string, std::string> registerValues;
  std::map<std::pair<int, std::string>, std::string> userTexts;
  std::map<std::pair<int, std::string>, double> userNumbers;
  mutable std::int64_t clockMs = 0;
  std::int64_t clockStepMs = 0;
  std::vector<std::string> statusTexts;
};

// Results in memory: per item ID (empty: the plan) and result type one value
// per iteration. A task is absent where its duration is -1.
class MemorySensitivitySeries final : public ISensitivitySeries {
 public:
  explicit MemorySensitivitySeries(int iterations) : iterations_(iterations) {}

  // Sets an item's durations and costs; starts and finishes follow from
  // the durations (absent: -1).
  void SetItem(const std::string& id, std::vector<double> durations, std::vector<double> costs) {
    std::vector<double> starts(durations.size());
    std::vector<double> finishes(durations.size());
    for (std::size_t i = 0; i < durations.size(); ++i) {
      // With a duration of 4 at index 2 the start is 102 and the finish 106.
      starts[i] = durations[i] == -1.0 ? -1.0 : 100.0 + static_cast<double>(i);
      finishes[i] = durations[i] == -1.0 ? -1.0 : starts[i] + durations[i];
    }
    // The moves come after the loop, which still reads durations.
    series_[{id, kResultDuration}] = std::move(durations);
    series_[{id, kResultCost}] = std::move(costs);
    series_[{id, kResultStart}] = std::move(starts);
    series_[{id, kResultFinish}] = std::move(finishes);
  }
  // Replaces one series and leaves the others. Call it after SetItem, which would overwrite it;
  // presence still comes from the item's durations.
  void SetSeries(const std::string& id, int type, std::vector<double> values) { series_[{id, type}] = std::move(values); }

  bool IsReadable() override { return readable; }
  int GetIterationCount() const override { return iterations_; }
  bool HasTask(std::string_view id) const override { return series_.count({std::string(id), kResultDuration}) != 0; }
  // Counts failed attempts too, and on failure leaves values and present untouched. Asking for
  // present needs a duration series under the same ID, or at() throws.
  bool ReadSeries(int type, std::string_view id, std::vector<double>& values, std::vector<int>* present) override {
    ++reads;
    const auto found = series_.find({std::string(id), type});
    if (found == series_.end() || failReads) return false;
    values = found->second;
    if (present != nullptr) {
      const std::vector<double>& durations = series_.at({std::string(id), kResultDuration});
      present->resize(durations.size());
      for (std::size_t i = 0; i < durations.size(); ++i) (*present)[i] = durations[i] == -1.0 ? 0 : 1;
    }
    return true;
  }

  bool readable = true;
  bool failReads = false;
  int reads = 0;

 private:
  int iterations_;
  std::map<std::pair<std::string, int>, std::vector<double>> series_;
};

}  // namespace quel
