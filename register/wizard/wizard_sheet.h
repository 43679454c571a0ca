#pragma once
// The register wizard as a whole, apart from its window: its four steps
// over the register window's scheme and options, and the cancel question.
#include "register/wizard/wizard_bands.h"
#include "register/wizard/wizard_risk_entry.h"
#include "register/wizard/wizard_task_impacts.h"

namespace quel {

class CRiskRegisterWizardSheet {
 public:
  // The steps work on the register's own scheme.
  explicit CRiskRegisterWizardSheet(CRiskRegisterDlg& reg);
  CRiskRegisterWizardSheet(const CRiskRegisterWizardSheet&) = delete;
  CRiskRegisterWizardSheet& operator=(const CRiskRegisterWizardSheet&) = delete;

  // The answer to a cancel request: with `ask` the question "All data
  // entered in the wizard will be discarded..." (No keeps the wizard);
  // true when the wizard may close.
  bool ConfirmCancel(bool ask);
  // Finish: the risks made leave the wizard.
  RegisterRiskList TakeRisks() { return std::move(page3.m_listNewRisks); }
  // The register's scheme that the steps edit.
  const CRiskPID& Scheme() const { return scheme_; }

  bool m_bCancelled = false;
  CRiskRegisterWizardPage1 page1;
  CRiskRegisterWizardPage2 page2;
  CRiskRegisterWizardPage3 page3;
  CRiskRegisterWizardPage4 page4;

 private:
  const CRiskPID& scheme_;
  IPrompt& prompt_;
};

}  // namespace quel
