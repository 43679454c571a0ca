#pragma once
// What the build dialog reads of the register window: the risks in the
// order its quantitative grid lists them, the register's risk plans and the
// active one.
#include <string>
#include <vector>

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;

std::vector<CQualitativeRisk*> BuildDialogRisks(const CRiskRegisterDlg& dlg);
std::vector<std::string> BuildDialogPlanNames(const CRiskRegisterDlg& dlg);
int BuildDialogActivePlan(const CRiskRegisterDlg& dlg);

}  // namespace quel
