/*
 * Connects the register window and its build dialog to the application. RunRegisterWindow hands
 * over the program's services together with this object, which then answers requests for opening,
 * discarding and building plans. The build host is shared, so plans marked during a build can be
 * asked for later through TakeImpactedPlanBuilt.
 */
#include "app/register/risk_register_host.h"

#include <QApplication>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "platform/ui/qt_clipboard.h"
#include "views/common/plan_workspaces.h"
#include "register/commands/register_command_host.h"
#include "register/build/ui/risk_register_build_dialog.h"
#include "register/ui/risk_register_window.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

CBrenmoDoc* RiskRegisterHost::OpenDocumentFile(const std::filesystem::path& path) { return app_.OpenDocumentFile(path); }

std::vector<CBrenmoDoc*> RiskRegisterHost::OpenPlans() { return buildHost_.OpenPlans(); }

void RiskRegisterHost::RunRegisterWindow(CBrenmoDoc& plan, int mode) {
  // These services live in this stack frame, so the pointer passed below is valid only until the
  // call returns.
  RegisterAppServices services;
  services.fileDialogs = &app_.FileDialogs();
  services.folders = &app_.TypeFolderMemory();
  services.modalSwitch = &moduleCall_;
  services.busy = &app_.m_bRunningModuleCommand;
  services.clipboard = &ApplicationClipboard();
  services.plans = this;
  services.modules = &modules_;
  // Marks left from an earlier window are dropped before the new one starts.
  buildHost_.ForgetBuilt();
  RunRiskRegisterWindow(plan, mode == kBuildMode, app_.MainFrame(), &services, this);
}

bool RiskRegisterHost::RunBuildDialog(CRiskRegisterDlg& dlg) {
  // The build dialog belongs over the modal window that is active, and over the main frame when
  // there is none.
  QWidget* parent = QApplication::activeModalWidget();
  CRiskRegisterBuildDlg dialog(*dlg.m_pDoc, dlg, buildHost_, parent != nullptr ? parent : app_.MainFrame());
  return dialog.exec() == QDialog::Accepted;
}

void RiskRegisterHost::DiscardPlansAt(const std::filesystem::path& plan) {
  PlanDocumentList* list = app_.Plans();
  if (list == nullptr) return;
  // Matches are collected first, so the loop over the list's plans has ended before Discard can
  // change that list.
  std::vector<CBrenmoDoc*> open;
  for (const auto& document : list->Plans())
    if (document->GetPathName() == plan) open.push_back(document.get());
  for (CBrenmoDoc* document : open) list->Discard(*document);
}

void RiskRegisterHost::GiveWindows(CBrenmoDoc& plan) {
  if (PlanDocumentList* list = app_.Plans())
    plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, list->ViewKinds()));
}

void RiskRegisterHost::OpenBuiltPlan(const std::filesystem::path& plan) { app_.OpenDocumentFile(plan); }

}  // namespace quel
