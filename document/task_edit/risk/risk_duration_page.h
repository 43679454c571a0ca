#pragma once
// The Duration Uncertainty page of the task details box: the duration risk
// of the current Normal task in a distribution grid with its preview, the
// point buttons and the notes.
#include "document/task_edit/risk/risk_distribution_page.h"

namespace quel {

class CTaskBoxRiskDuration final : public CTaskBoxRiskDistributionPage {
 public:
  explicit CTaskBoxRiskDuration(IDeferredCalls& calls) : CTaskBoxRiskDistributionPage(calls) {}

  int GetPageId() const override;
  // Finds the task's duration risk and shows its controls.
  void UpdatePage() override;

  // "On": switches the risk, or gives the task its quick duration risk;
  // refused (with the message) while a risk analysis runs.
  bool ToggleOn();
};

}  // namespace quel
