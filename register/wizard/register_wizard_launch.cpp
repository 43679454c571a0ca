// The register window's runs of the wizard.
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"
#include "register/wizard/wizard_impacts.h"

namespace quel {

void CRiskRegisterDlg::LaunchWizard() {
  if (!m_runWizard) return;
  RegisterRiskList made;
  if (!m_runWizard(made)) {
    // Nothing of the wizard is kept, its scheme edits included.
    if (window_ != nullptr) window_->EndDialog(kRegisterEndCancel);
    UpdateMenu();
    return;
  }
  TakeWizardRisks(made);
  UpdateMenu();
}

void CRiskRegisterDlg::OnLaunchWizardCommand() {
  if (!m_listRisks.empty()) {
    ShowDocumentMessage(m_pDoc->Context(), LoadResString(kStrWizardNeedsEmptyRegister), PromptButtons::Ok,
                        PromptIcon::Warning);
    return;
  }
  LaunchWizard();
}

void CRiskRegisterDlg::TakeWizardRisks(RegisterRiskList& risks) {
  for (auto& risk : risks) {
    // The wizard priced each tick as a task of its own; the register shares
    // a risk's impact over all of its tasks.
    RecomputeRiskImpacts(*risk, m_PID, m_Options);
    risk->RecalculateScores();
    // As every risk the register adds, it starts its audit trail.
    risk->TakeSnapshot();
    m_listRisks.push_back(std::move(risk));
  }
  risks.clear();
  SetModified(true);
}

}  // namespace quel
