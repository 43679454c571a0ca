#pragma once
// The Duration Uncertainty page's controls: the "On" box before the
// distribution grid, its buttons, preview and notes.
#include "document/task_edit/risk/risk_duration_page.h"
#include "document/task_edit/ui/risk_distribution_widget.h"

class QCheckBox;

namespace quel {

class RiskDurationWidget final : public RiskDistributionWidget {
 public:
  RiskDurationWidget(CTaskBoxRiskDuration& page, QWidget* parent);

  QCheckBox* On() const { return on_; }

 private:
  void LoadLead() override;
  QPoint LayoutLead() override;

  CTaskBoxRiskDuration& page_;
  QCheckBox* on_ = nullptr;
};

}  // namespace quel
