#pragma once
// The "Risk Warnings" dialog: which of the four switchable warnings the
// checks before a run give, for one plan or, opened without a plan, for
// every new plan.
#include <QDialog>
#include <array>

#include "risk/run/checks/prerun_checks_warning_list.h"

class QCheckBox;

namespace quel {

class ApplicationContext;

class CRiskWarningList final : public QDialog {
 public:
  // `context` opens the help topic from the Help button (none without it).
  explicit CRiskWarningList(const RiskWarningListState& state, QWidget* parent = nullptr,
                            ApplicationContext* context = nullptr);

  // The boxes as they stand.
  RiskWarningListState State() const;
  QCheckBox* WarningBox(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
  QCheckBox* AllNewPlansBox() const { return allNewPlans_; }

 private:
  RiskWarningListState state_;
  std::array<QCheckBox*, 4> boxes_{};
  QCheckBox* allNewPlans_ = nullptr;
};

}  // namespace quel
