#include "register/build/build_dialog_sources.h"

#include "register/build/build_selections.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

// Until the quantitative page keeps a grid and risk plans of its own: the
// rows the register window lists, in register order, and the two plans of
// every register with the pre-mitigated one active.
std::vector<CQualitativeRisk*> BuildDialogRisks(const CRiskRegisterDlg& dlg) { return dlg.GridRisks(); }

std::vector<std::string> BuildDialogPlanNames(const CRiskRegisterDlg& /*dlg*/) { return RegisterRiskPlanNames(); }

int BuildDialogActivePlan(const CRiskRegisterDlg& /*dlg*/) { return 0; }

}  // namespace quel
