#pragma once
// Edit > Risk Scoring... of the register window: the scoring dialog over a
// copy of the register's scheme; on OK the renamed impact types are carried
// into the risks, the scheme is taken over and every score recomputed.
#include <functional>

#include "register/window/risk_register_dlg.h"

namespace quel {

class CRiskScoresDlg;

// Impact types of the two schemes taken pair by pair in list order: where
// the names differ, every risk's level under the old name is stored under
// the new one as well, before and after mitigation.
void CarryImpactTypeRenames(const CRiskPID& before, const CRiskPID& after, RegisterRiskList& risks);
// Runs the command; `runDialog` shows the dialog (filled) and answers OK.
// True when the register took the edited scheme.
bool RunRiskScoringCommand(CRiskRegisterDlg& reg, const std::function<bool(CRiskScoresDlg&)>& runDialog);

}  // namespace quel
