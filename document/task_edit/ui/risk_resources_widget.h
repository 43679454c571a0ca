#pragma once
// The Resource Uncertainty page's controls: the list of the task's
// assignments with their boxes before the selected one's distribution grid,
// buttons, preview and notes.
#include "document/task_edit/risk/risk_resources_page.h"
#include "document/task_edit/ui/risk_distribution_widget.h"

namespace quel {

class RiskResourcesWidget final : public RiskDistributionWidget {
 public:
  RiskResourcesWidget(CTaskBoxRiskResources& page, QWidget* parent);

  GridWidget* List() const { return list_; }

 private:
  void LoadLead() override;
  QPoint LayoutLead() override;

  CTaskBoxRiskResources& page_;
  GridWidget* list_ = nullptr;
};

}  // namespace quel
