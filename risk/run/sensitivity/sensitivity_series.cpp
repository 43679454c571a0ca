// The sensitivity series of a results file.
#include "risk/run/sensitivity/sensitivity_series.h"

#include "risk/results/risk_results_file.h"

namespace quel {

bool RiskFileSensitivitySeries::IsReadable() { return file_.EnsureOpen(); }

int RiskFileSensitivitySeries::GetIterationCount() const { return file_.GetIterationCount(); }

bool RiskFileSensitivitySeries::HasTask(std::string_view id) const { return file_.HasTask(id); }

bool RiskFileSensitivitySeries::ReadSeries(int type, std::string_view id, std::vector<double>& values,
                                           std::vector<int>* present) {
  if (present == nullptr) return file_.ReadTaskValues(type, id, values);
  // The counted flags tell the iterations in which the task existed; the
  // value itself can carry an added actual part. Read task after task, the
  // file serves the series from large blocks.
  if (!file_.ReadTaskValues(type, id, values, *present)) return false;
  present->resize(values.size(), 0);
  return true;
}

}  // namespace quel
