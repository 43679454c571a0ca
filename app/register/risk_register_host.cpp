#include "app/register/risk_register_host.h"

#include <QApplication>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "register/build/ui/risk_register_build_dialog.h"
#include "register/ui/risk_register_window.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

CBrenmoDoc* RiskRegisterHost::OpenDocumentFile(const std::filesystem::path& path) { return app_.OpenDocumentFile(path); }

std::vector<CBrenmoDoc*> RiskRegisterHost::OpenPlans() {
  std::vector<CBrenmoDoc*> plans;
  if (PlanDocumentList* list = app_.Plans())
    for (const auto& plan : list->Plans()) plans.push_back(plan.get());
  return plans;
}

void RiskRegisterHost::RunRegisterWindow(CBrenmoDoc& plan, int mode) {
  buildHost_.ForgetBuilt();
  RunRiskRegisterWindow(plan, mode == kBuildMode, app_.MainFrame(), this);
}

bool RiskRegisterHost::RunBuildDialog(CRiskRegisterDlg& dlg) {
  QWidget* parent = QApplication::activeModalWidget();
  CRiskRegisterBuildDlg dialog(*dlg.m_pDoc, dlg, buildHost_, parent != nullptr ? parent : app_.MainFrame());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
