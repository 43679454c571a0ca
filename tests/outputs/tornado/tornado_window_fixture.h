#pragma once
// A plan for tornado graph tests: a fixture results plan whose results file
// the tests write with the run writer, the figures set on its tasks, the
// sensitivity marks and targets, the task texts of a plan built from the
// risk register, a scripted prompt and the stored settings text. The
// figures' update step asks kStrResultsOutOfDate as the plan document does
// when the results have no iterations.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/print/page_setup.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "risk/results/risk_results_file.h"
#include "outputs/tornado/tornado_plan.h"
#include "outputs/tornado/tornado_window.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

class FixtureTornadoPlan final : public ITornadoPlan {
 public:
  explicit FixtureTornadoPlan(const std::filesystem::path& riskFile) : results(riskFile) {}

  // A task with its figures: the same value in every figure field.
  int AddTask(const std::string& id, double value, int type = kTaskNormal) {
    const int index = results.AddTask(id, "Task " + id, type);
    CTask& task = results.Task(index);
    task.DurationSensitivity = value;
    task.CostSensitivity = value;
    task.CriticalityIndex = value;
    task.DurationCruciality = value;
    task.ScheduleSensitivityIndex = value;
    return index;
  }
  // A run of `iterations` iterations (0: a file without iterations).
  bool WriteRun(int iterations = 10) {
    results.options.iterations = iterations;
    return WriteResultsRun(results, iterations, [this](int i) { results.dates = {1, 1, 100 + i % 7, 1}; });
  }
  void SetText(int task, const std::string& field, const std::string& text) {
    if (!fieldIds.contains(field)) fieldIds[field] = 300 + static_cast<int>(fieldIds.size());
    texts[{task, fieldIds[field]}] = text;
  }
  void MakeBuiltPlan() { builtPlan[{"RR2", "SourcePlan"}] = "register.qpl"; }

  IRiskResultsPlan& ResultsPlan() override { return results; }
  IPrompt& Prompt() override { return prompt; }
  TornadoSensitivityState SensitivityState() override { return state; }
  bool SensitivityMark(int task, int mark) override {
    return !(mark == kTornadoDurationMark ? unmarkedDuration : unmarkedCost).contains(task);
  }
  void MarkSensitivityTasks() override { ++marks; }
  bool EnsureSensitivityCalculated(bool riskEvents) override {
    ensured.push_back(riskEvents);
    CRiskFile file(&results);
    const int status = file.CheckStatus();
    if (status != CRiskFile::kStatusCurrent && status != CRiskFile::kStatusStale) {
      PromptRequest request;
      request.text = LoadResString(kStrResultsOutOfDate);
      request.buttons = PromptButtons::YesNo;
      request.defaultResult = PromptResult::Yes;
      prompt.Ask(request);
      return false;
    }
    return true;
  }
  std::string BuiltPlanValue(std::string_view section, std::string_view key) override {
    const auto found = builtPlan.find({std::string(section), std::string(key)});
    return found == builtPlan.end() ? std::string() : found->second;
  }
  int FindTaskTextField(std::string_view name) override {
    ++fieldLookups;
    const auto found = fieldIds.find(std::string(name));
    return found == fieldIds.end() ? -1 : found->second;
  }
  std::string TaskFieldText(const CTask& task, int field) override {
    int index = -1;
    results.records.FindTaskIndexById(task.ID, index);
    const auto found = texts.find({index, field});
    return found == texts.end() ? std::string() : found->second;
  }
  double ParseNumber(std::string_view text) override { return ParseDoublePrefix(text); }
  std::string FormatNumber(double value, int style, int decimals) override {
    // Style 1 writes a thousands separator; both use the point.
    std::string text = FormatFixed(value, decimals);
    if (style == 1 && std::fabs(value) >= 1000) text.insert(text.find_first_of("0123456789") + 1, ",");
    return text;
  }
  std::string StoredSettings() override { return stored; }
  std::filesystem::path DefaultSettingsFile() override { return results.file.parent_path() / "defaults.xml"; }
  void StoreSettings(std::string_view text) override {
    stored = text;
    ++stores;
  }
  CPageSetup* GraphPageSetup() override { return &pageSetup; }
  void BookmarkTasks(const std::vector<int>& tasks) override {
    bookmarked.insert(tasks.begin(), tasks.end());
    ++bookmarkCalls;
  }

  FixtureResultsPlan results;
  ScriptedPrompt prompt;
  TornadoSensitivityState state{true, true, "", "", 0, 1};
  std::set<int> unmarkedDuration;
  std::set<int> unmarkedCost;
  std::map<std::string, int> fieldIds;
  std::map<std::pair<int, int>, std::string> texts;
  std::map<std::pair<std::string, std::string>, std::string> builtPlan;
  std::string stored;
  std::vector<bool> ensured;
  int marks = 0;
  int stores = 0;
  int fieldLookups = 0;
  std::set<int> bookmarked;
  // The plan's tornado page setup.
  CPageSetup pageSetup;
  int bookmarkCalls = 0;
};

class RecordingTornadoHost final : public ITornadoHost {
 public:
  void ActivateTab(int tab) override { tabs.push_back(tab); }
  void GraphChanged() override { ++changes; }

  std::vector<int> tabs;
  int changes = 0;
};

}  // namespace quel
