#pragma once
// The comparison dialog's rules (frmComparePlans): the open plans listed by
// path, the base plan chosen from that list only, the plan to compare
// (filled from the list or opened from a file, once per dialog), and the 21
// category boxes read from and stored in the program's module settings.
// The Qt dialog shows this state and calls the commands below.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"
#include "modules/plan_comparer/comparison_request.h"

namespace quel::comparer {

inline constexpr std::string_view kCompareDialogFormName = "frmComparePlans";

class ComparePlansDialog : public ModuleWindow {
 public:
  // Reads the plans, the active plan's path and the stored choices.
  ComparePlansDialog(Dispatch& application, ComparisonRequest& request);
  std::string_view FormName() const override { return kCompareDialogFormName; }

  const std::vector<std::string>& PlanList() const { return planList_; }
  const std::string& BasePlanText() const { return basePlanText_; }
  const std::string& ComparePlanText() const { return comparePlanText_; }
  bool OpenEnabled() const { return openEnabled_; }
  bool Checked(std::size_t category) const { return checked_[category]; }

  // The user's acts.
  void ChooseBasePlan(const std::string& path);
  void SetComparePlanText(std::string text) { comparePlanText_ = std::move(text); }
  void SetChecked(std::size_t category, bool checked) { checked_[category] = checked; }
  void Open();
  // True when the dialog closes (the choices stored and handed over).
  bool Compare();
  void Cancel();
  // The dialog's window has gone: closed without Compare counts as Cancel.
  void Ended();

 private:
  void FillPlanList();

  Dispatch& application_;
  ComparisonRequest& request_;
  std::vector<std::string> planList_;
  std::string basePlanText_;
  std::string comparePlanText_;
  bool openEnabled_ = false;
  bool compared_ = false;
  std::array<bool, kCategoryCount> checked_{};
};

}  // namespace quel::comparer
