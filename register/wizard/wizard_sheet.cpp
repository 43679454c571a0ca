/*
 * Builds the later wizard steps over one register window, which must outlive the sheet, and
 * settles cancel requests.
 */
#include "register/wizard/wizard_sheet.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "register/scoring/scoring_messages.h"
#include "register/string_ids.h"

namespace quel {

CRiskRegisterWizardSheet::CRiskRegisterWizardSheet(CRiskRegisterDlg& reg)
    : page2(reg.m_PID),
      page3(reg.RiskContext(), reg.m_pDoc->Context().Prompt()),
      page4(*reg.m_pDoc, reg.m_PID, reg.m_Options),
      scheme_(reg.m_PID),
      prompt_(reg.m_pDoc->Context().Prompt()) {}

// The flag is already true while the question shows; only No takes it back. Without `ask` the
// answer is true at once.
bool CRiskRegisterWizardSheet::ConfirmCancel(bool ask) {
  m_bCancelled = true;
  if (ask && AskRegisterMessage(prompt_, kStrWizardCancelQuestion, PromptButtons::YesNo, PromptIcon::Question) ==
                 PromptResult::No)
    m_bCancelled = false;
  return m_bCancelled;
}

}  // namespace quel
