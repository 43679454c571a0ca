#pragma once
// The "Risk History" sub-page: the history grid of the risk in focus.
#include <QWidget>

#include "register/history/risk_history_page.h"

namespace quel {

class GridWidget;

class RiskHistoryWidget final : public QWidget {
 public:
  RiskHistoryWidget(CRiskRegisterDlg& reg, IRiskGridOwner* page, QWidget* parent);

  CRiskRegisterQualAuditTrailDlg& Engine() { return engine_; }
  GridWidget& Grid() { return *grid_; }
  void ShowRisk(CQualitativeRisk* risk);

 private:
  CRiskRegisterQualAuditTrailDlg engine_;
  GridWidget* grid_ = nullptr;
};

}  // namespace quel
