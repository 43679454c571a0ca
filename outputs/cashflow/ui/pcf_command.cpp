#include "outputs/cashflow/ui/pcf_command.h"

#include "document/cashflow/ui/pcf_settings_dialog.h"
#include "outputs/cashflow/document_pcf_plan.h"
#include "outputs/cashflow/pcf_dlg.h"
#include "outputs/cashflow/ui/pcf_dialog.h"

namespace quel {

void OpenProbabilisticCashFlow(CBrenmoDoc& plan, Profile* profile, QWidget* parent, PcfAnalysisRun run) {
  DocumentPcfPlan windowPlan(plan, std::move(run));
  CPCFDlg model(windowPlan);
  PcfDialog::DoModal(model, profile, parent, [&plan](QWidget* over) { return RunPcfSettingsDialog(plan, over); });
}

}  // namespace quel
