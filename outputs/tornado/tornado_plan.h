#pragma once
// What the tornado graph window needs of its plan: the results file's view
// of the plan, the prompt, the sensitivity settings and figures with their
// update step, the task texts of a plan built from the risk register, the
// plan's number forms and the stored settings. The plan document implements
// it in document_tornado_plan.h; tests use a fixture plan.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CPageSetup;
class CTask;
class IPrompt;
class IRiskResultsPlan;

// Which tasks the sensitivity figures were measured for.
struct TornadoSensitivityState {
  // The figures match the last results.
  bool durationCurrent = false;
  bool costCurrent = false;
  // Target task IDs; empty: the entire plan.
  std::string durationTarget;
  std::string costTarget;
  // 0 all tasks, 1 logical predecessors only, 2 child tasks only.
  int durationTaskSet = 0;
  // The part of the duration target measured: 0 start, 1 duration, 2 finish.
  int durationMeasured = 1;
  // The cost figures' task set, as the duration one.
  int costTaskSet = 0;
  // Correlation methods: 0 Pearson's product moment, 1 Spearman's rank.
  int durationMethod = 0;
  int costMethod = 0;
};

// Sensitivity marks of `SensitivityMark`.
inline constexpr int kTornadoDurationMark = 1;
inline constexpr int kTornadoCostMark = 2;

class ITornadoPlan {
 public:
  virtual ~ITornadoPlan() = default;

  virtual IRiskResultsPlan& ResultsPlan() = 0;
  virtual IPrompt& Prompt() = 0;

  virtual TornadoSensitivityState SensitivityState() = 0;
  // Whether the task counts for the duration (cost) figures, as last marked.
  virtual bool SensitivityMark(int task, int mark) = 0;
  // Marks the tasks of the duration and cost figures from the settings.
  virtual void MarkSensitivityTasks() = 0;
  // Brings the figures up to date from the results without asking about
  // stale results: the task figures, or the risk events' when `riskEvents`.
  // False when that failed or the planner declined a new analysis.
  virtual bool EnsureSensitivityCalculated(bool riskEvents) = 0;

  // A value of the plan data "RR2BUILTPLAN"; empty when absent.
  virtual std::string BuiltPlanValue(std::string_view section, std::string_view key) = 0;
  // The user text field of the name; -1 when the plan has none. Its texts
  // are then read by id, so a refresh looks each name up once.
  virtual int FindTaskTextField(std::string_view name) = 0;
  virtual std::string TaskFieldText(const CTask& task, int field) = 0;

  // The plan's number forms: reading a number typed by the planner (0 when
  // none), and writing one (style 1 with thousands separators, 3 plain).
  virtual double ParseNumber(std::string_view text) = 0;
  virtual std::string FormatNumber(double value, int style, int decimals) = 0;

  // The plan's stored "TORNADO" text (empty when none), the per-user
  // default file, and storing a new text.
  virtual std::string StoredSettings() = 0;
  virtual std::filesystem::path DefaultSettingsFile() = 0;
  virtual void StoreSettings(std::string_view text) = 0;

  // Sets the bookmark flag of the tasks (plan indexes; never clears one)
  // and marks the plan changed, so that the flags are saved with it.
  virtual void BookmarkTasks(const std::vector<int>& tasks) = 0;

  // The plan's page setup for the tornado graph (the second of its graph
  // windows' page setups); null when the plan keeps none.
  virtual CPageSetup* GraphPageSetup() = 0;
};

}  // namespace quel
