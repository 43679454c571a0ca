#pragma once
// What "Import Data..." takes into the analyzer: plans, result types and
// task IDs, as the report data import dialog chose them.
#include <string>
#include <vector>

namespace quel {

class IRiskResultsPlan;

struct AnalyzerImportChoice {
  std::vector<IRiskResultsPlan*> plans;  // not owned
  // Result type codes: 1-5 a task's (or the entire plan's), 6 IRR, 7 NPV.
  std::vector<int> types;
  // Task IDs; an empty one is the entire plan.
  std::vector<std::string> taskIds;
};

// The imports the choice makes: per plan, every task type for every task
// and IRR and NPV once each (they belong to no task).
int AnalyzerImportCount(const AnalyzerImportChoice& choice);

}  // namespace quel
