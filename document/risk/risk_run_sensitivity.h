#pragma once
// The sensitivity figures of a plan's risk run: the plan document as the
// sensitivity calculations see it, and the calculation the run driver makes
// after a completed run with the plan's options.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "risk/run/sensitivity/sensitivity_plan.h"

namespace quel {

class CBrenmoDoc;
class CRiskCancel;
class CRiskFile;

class DocumentSensitivityPlan final : public ISensitivityPlan {
 public:
  explicit DocumentSensitivityPlan(CBrenmoDoc& document) : document_(document) {}

  PlanRecords& GetRecords() override;
  SensitivitySettings GetSensitivitySettings() const override;
  void ClearReferenceTask(bool cost) override;
  bool GetSensitivityMark(int task, int mark) const override;
  void SetSensitivityComputed(bool duration, bool cost) override;
  std::string GetRegisterSensitivityValue(std::string_view key) const override;
  void SetRegisterSensitivityValue(std::string_view key, std::string_view value) override;
  std::string GetTaskUserFieldText(int task, std::string_view field) const override;
  void SetTaskNumberUserField(int task, std::string_view field, double value) override;
  std::int64_t GetRunClockMilliseconds() const override;
  void ShowStatusText(const std::string& text) override;

 private:
  CBrenmoDoc& document_;
};

// Every task's duration and cost sensitivity and the document's two
// computed marks, kept before an on-demand calculation so that a stop puts
// all of them back: with one method per measure the first calculation has
// already finished when the planner stops the second, and its figures must
// not stay behind beside the old cruciality.
class SensitivityFiguresCopy {
 public:
  explicit SensitivityFiguresCopy(CBrenmoDoc& document);
  void Restore();

 private:
  CBrenmoDoc& document_;
  std::vector<double> duration_;
  std::vector<double> cost_;
  bool durationComputed_ = false;
  bool costComputed_ = false;
};

// After a completed run, with the tasks already marked: product-moment for
// the selected measures whose method is 0, then rank correlation when a
// selected measure's method is 1. False when the planner stopped it.
bool CalculateRunSensitivity(CBrenmoDoc& document, CRiskFile& results, CRiskCancel& progress,
                             std::int64_t startClock);

}  // namespace quel
