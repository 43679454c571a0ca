#pragma once
// An open plan as the report data import sees it: its titles, whether its
// risk results are current and keep NPV and IRR values, its tasks in order,
// and the run of its risk analysis. DocumentReportImportPlan serves a plan
// document.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quel {

class CBrenmoDoc;
class DocumentRiskRunServices;
class IRiskResultsPlan;

class IReportImportPlan {
 public:
  virtual ~IReportImportPlan() = default;
  // The document's title (its file name) and the title of its plan
  // information.
  virtual std::string DocumentTitle() const = 0;
  virtual std::string PlanTitle() const = 0;
  virtual bool HasCurrentResults() = 0;
  // The plan's runs keep NPV and IRR values.
  virtual bool KeepsNpvAndIrr() const = 0;
  virtual std::size_t TaskCount() const = 0;
  virtual std::string_view TaskId(std::size_t task) const = 0;
  virtual std::string_view TaskDescription(std::size_t task) const = 0;
  // Runs the analysis on the plan's own options; true when it completed.
  virtual bool RunRiskAnalysis() = 0;
  // The plan as its results reader sees it.
  virtual IRiskResultsPlan& ResultsPlan() = 0;
};

// The analysis runs through `runner` when given (the program's run with
// its progress window), else headless on the document.
class DocumentReportImportPlan final : public IReportImportPlan {
 public:
  using Runner = std::function<bool(CBrenmoDoc& plan)>;
  explicit DocumentReportImportPlan(CBrenmoDoc& plan, Runner runner = {});
  ~DocumentReportImportPlan() override;
  DocumentReportImportPlan(const DocumentReportImportPlan&) = delete;
  DocumentReportImportPlan& operator=(const DocumentReportImportPlan&) = delete;

  CBrenmoDoc& Document() { return plan_; }

  std::string DocumentTitle() const override;
  std::string PlanTitle() const override;
  bool HasCurrentResults() override;
  bool KeepsNpvAndIrr() const override;
  std::size_t TaskCount() const override;
  std::string_view TaskId(std::size_t task) const override;
  std::string_view TaskDescription(std::size_t task) const override;
  bool RunRiskAnalysis() override;
  IRiskResultsPlan& ResultsPlan() override;

 private:
  CBrenmoDoc& plan_;
  Runner runner_;
  std::unique_ptr<IRiskResultsPlan> results_;  // made on first use
};

}  // namespace quel
