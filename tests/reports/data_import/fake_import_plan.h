#pragma once
// An open plan for the report data import's tests: titles, tasks, whether
// its results are current and keep NPV and IRR, and a counted analysis.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "reports/data_import/report_import_plan.h"

namespace quel {

using ImportTaskList = std::vector<std::pair<std::string, std::string>>;

class FakeImportPlan final : public IReportImportPlan {
 public:
  FakeImportPlan(std::string title, ImportTaskList tasks, bool npv = true)
      : title_(std::move(title)), tasks_(std::move(tasks)), npv_(npv) {}

  std::string DocumentTitle() const override { return title_; }
  std::string PlanTitle() const override { return planTitle; }
  bool HasCurrentResults() override { return current; }
  bool KeepsNpvAndIrr() const override { return npv_; }
  std::size_t TaskCount() const override { return tasks_.size(); }
  std::string_view TaskId(std::size_t task) const override { return tasks_[task].first; }
  std::string_view TaskDescription(std::size_t task) const override { return tasks_[task].second; }
  bool RunRiskAnalysis() override {
    ++runs;
    if (runSucceeds) current = true;
    return runSucceeds;
  }
  IRiskResultsPlan& ResultsPlan() override { throw std::logic_error("the choice never reads results"); }

  std::string planTitle;
  bool current = true;
  bool runSucceeds = true;
  int runs = 0;

 private:
  std::string title_;
  ImportTaskList tasks_;
  bool npv_;
};

}  // namespace quel
