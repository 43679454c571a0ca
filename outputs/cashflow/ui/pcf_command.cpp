/*
 * Opens the cash-flow window on a plan by building the plan adapter, the model and the window's
 * services on the stack; they can be lent by reference because the modal call returns only after
 * the window has closed.
 */
#include "outputs/cashflow/ui/pcf_command.h"

#include "document/cashflow/ui/pcf_settings_dialog.h"
#include "outputs/cashflow/document_pcf_plan.h"
#include "outputs/cashflow/pcf_dlg.h"
#include "outputs/cashflow/ui/pcf_dialog.h"

namespace quel {

void OpenProbabilisticCashFlow(CBrenmoDoc& plan, Profile* profile, QWidget* parent, PcfProgramServices services) {
  DocumentPcfPlan windowPlan(plan, std::move(services.run));
  CPCFDlg model(windowPlan);
  PcfDialog::Services windowServices;
  windowServices.settings = [&plan](QWidget* over) { return RunPcfSettingsDialog(plan, over); };
  // The clipboard service is not set, so the window uses the desktop's.
  windowServices.print = std::move(services.print);
  windowServices.preview = std::move(services.preview);
  windowServices.pageSetup = std::move(services.pageSetup);
  windowServices.savePrompt = std::move(services.savePrompt);
  PcfDialog::DoModal(model, profile, parent, std::move(windowServices));
}

}  // namespace quel
