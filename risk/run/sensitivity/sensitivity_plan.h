#pragma once
// What the sensitivity calculations need of their plan. The plan document
// implements it; tests use a small fixture.
//
// The task records are read (ID, type, actual finish) and their
// DurationSensitivity and CostSensitivity written through GetRecords().
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

class PlanRecords;

// The plan's sensitivity options.
struct SensitivitySettings {
  bool calcDuration = false;  // m_bCalcCrucialDur
  bool calcCost = false;      // m_bCalcCrucialCost
  int durationMethod = 0;     // m_nCrucDurMethod: 0 product-moment, 1 rank correlation
  int costMethod = 0;         // m_nCrucCostMethod
  int referenceValue = 1;     // m_eSensCalcRefValue: 0 start, 1 duration, 2 finish
  std::string durationReferenceTask;  // task ID; empty: the whole plan
  std::string costReferenceTask;
};

// Marks of GetSensitivityMark.
inline constexpr int kSensitivityMarkDuration = 1;
inline constexpr int kSensitivityMarkCost = 2;

class ISensitivityPlan {
 public:
  virtual ~ISensitivityPlan() = default;

  virtual PlanRecords& GetRecords() = 0;
  virtual SensitivitySettings GetSensitivitySettings() const = 0;
  // Empties the duration (cost: true) reference task of the settings.
  virtual void ClearReferenceTask(bool cost) = 0;
  // Whether the task takes part in the duration (cost) calculation, as
  // marked before the calculation.
  virtual bool GetSensitivityMark(int task, int mark) const = 0;
  // Records that the figures of a kind now match the results.
  virtual void SetSensitivityComputed(bool duration, bool cost) = 0;

  // Values of section "Sensitivity" of the plan data "RR2BUILTPLAN" (plans
  // built from the risk register); empty when absent.
  virtual std::string GetRegisterSensitivityValue(std::string_view key) const = 0;
  virtual void SetRegisterSensitivityValue(std::string_view key, std::string_view value) = 0;
  // A user field's text on a task by field name; empty when none.
  virtual std::string GetTaskUserFieldText(int task, std::string_view field) const = 0;
  // Writes a Number user field (created when absent) as a trimmed decimal.
  virtual void SetTaskNumberUserField(int task, std::string_view field, double value) = 0;

  // The run-time clock in milliseconds.
  virtual std::int64_t GetRunClockMilliseconds() const = 0;
  virtual void ShowStatusText(const std::string& text) = 0;
};

}  // namespace quel
