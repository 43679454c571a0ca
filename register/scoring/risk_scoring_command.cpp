/*
 * Runs the scoring dialog on a copy of the register's scheme and takes the copy back only when the
 * dialog is accepted. Renamed impact types are carried into the risks before the scheme is
 * replaced, and the scores are recalculated afterwards.
 */
#include "register/scoring/risk_scoring_command.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "register/scoring/risk_scores_dlg.h"

namespace quel {

// Types are paired by position, up to the shorter list. If entry 2 changes from "Quality" to
// "Scope", a level of 3 held under "Quality" is also stored under "Scope".
void CarryImpactTypeRenames(const CRiskPID& before, const CRiskPID& after, RegisterRiskList& risks) {
  const std::size_t pairs = std::min(before.impactTypes.size(), after.impactTypes.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::string& oldName = before.impactTypes[i].name;
    const std::string& newName = after.impactTypes[i].name;
    if (oldName == newName) continue;
    for (const auto& risk : risks) {
      for (RiskAssessment* assessment : {&risk->PreMitigation, &risk->PostMitigation}) {
        const auto held = assessment->ImpactLevels.find(oldName);
        if (held != assessment->ImpactLevels.end()) assessment->ImpactLevels[newName] = held->second;
      }
    }
  }
}

bool RunRiskScoringCommand(CRiskRegisterDlg& reg, const std::function<bool(CRiskScoresDlg&)>& runDialog) {
  if (!reg.CheckSchemeEditable()) return false;
  CRiskScoresDlg dialog(reg.m_pDoc);
  dialog.m_PID.CopyFrom(reg.m_PID);
  dialog.FillAll();
  const bool taken = runDialog(dialog);
  if (taken) {
    // Must come before the copy below, which overwrites the old names.
    CarryImpactTypeRenames(reg.m_PID, dialog.m_PID, reg.m_listRisks);
    reg.m_PID.CopyFrom(dialog.m_PID);
    reg.RecalcAllScores();
    reg.UpdateMenu();
    reg.SetModified(true);
  }
  // A copied scheme must point at its own level sets, never at the dialog's.
  reg.m_PID.LinkLevels();
  return taken;
}

}  // namespace quel
