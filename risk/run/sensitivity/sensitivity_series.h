#pragma once
// The per-iteration values the sensitivity calculations read: one value per
// iteration for a task (by ID) or the whole plan (empty ID). An iteration in
// which the task did not exist holds -1 as its duration, start and finish
// and 0 as its cost, as the results file stores them.
#include <string_view>
#include <vector>

#include "risk/results/risk_results_types.h"

namespace quel {

class CRiskFile;

class ISensitivitySeries {
 public:
  virtual ~ISensitivitySeries() = default;
  // False when the results cannot be read.
  virtual bool IsReadable() = 0;
  virtual int GetIterationCount() const = 0;
  virtual bool HasTask(std::string_view id) const = 0;
  // Type kResultDuration, kResultStart, kResultFinish or kResultCost. With
  // `present`, also 1 for each iteration in which the task existed, else 0.
  // False when the item cannot be read.
  virtual bool ReadSeries(int type, std::string_view id, std::vector<double>& values, std::vector<int>* present) = 0;
};

// The series of a plan's results file.
class RiskFileSensitivitySeries final : public ISensitivitySeries {
 public:
  explicit RiskFileSensitivitySeries(CRiskFile& file) : file_(file) {}
  bool IsReadable() override;
  int GetIterationCount() const override;
  bool HasTask(std::string_view id) const override;
  bool ReadSeries(int type, std::string_view id, std::vector<double>& values, std::vector<int>* present) override;

 private:
  CRiskFile& file_;
};

}  // namespace quel
