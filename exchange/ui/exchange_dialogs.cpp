/*
 * Gives the Qt prompt one handler per dialog id, so an import can put a question by id and get a
 * plain answer back. A handler builds its dialog on the stack from the request, runs it modally
 * and returns the choices as a ChoicePromptAnswer; a dismissed dialog yields kChoicePromptCancel
 * with nothing else filled in. Handlers that need the application context hold a reference to it,
 * so the context must outlive their use by the prompt. The progress window is made apart from this
 * and belongs to its caller.
 */
#include "exchange/ui/exchange_dialogs.h"

#include "exchange/mpx/mpx_import_driver.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/framework/multiple_data_dates.h"
#include "exchange/msproject/msp_sanity_checks.h"
#include "exchange/olderplanner/mallor_risk_choice.h"
#include "exchange/ui/mallor_risk_data_dialog.h"
#include "exchange/ui/mpx_import_dialog.h"
#include "exchange/ui/msp_mappings_dialog.h"
#include "exchange/ui/msp_sanity_dialog.h"
#include "exchange/ui/project_name_dialog.h"
#include "exchange/ui/vantry_sanity_dialog.h"
#include "exchange/ui/xer_code_page_dialog.h"
#include "exchange/ui/xer_import_dialog.h"
#include "exchange/ui/xer_udf_mappings_dialog.h"
#include "exchange/xer/xer_code_pages.h"
#include "exchange/xer/xer_project_choice.h"
#include "platform/ui/qt_prompt.h"
#include "platform/ui/widgets/progress_dialog.h"

namespace quel {
namespace {

// Serves dialogs whose constructors take any extra arguments first, then the request and the
// parent. The answer is read before return because the widgets holding the choices go with the
// dialog.
template <typename Dialog, typename... Leading>
ChoicePromptAnswer ShowExchangeDialog(const ChoicePromptRequest& request, QWidget* parent, Leading&... leading) {
  Dialog dialog(leading..., request, parent);
  if (dialog.exec() != QDialog::Accepted) return {kChoicePromptCancel, {}, {}, {}};
  return dialog.Answer();
}

}  // namespace

void RegisterExchangeDialogs(QtPrompt& prompt, ApplicationContext& context) {
  prompt.SetChoiceDialog(kXerProjectChoiceDialog, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    // This dialog and the next take the context last and as a pointer, an order ShowExchangeDialog
    // cannot produce, so they spell out the same steps.
    CVantry_XERImport dialog(request, parent, &context);
    if (dialog.exec() != QDialog::Accepted) return ChoicePromptAnswer{kChoicePromptCancel, {}, {}, {}};
    return dialog.Answer();
  });
  prompt.SetChoiceDialog(kXerUdfMappingDialog, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    CVantryImportXERUDFMappings dialog(request, parent, &context);
    if (dialog.exec() != QDialog::Accepted) return ChoicePromptAnswer{kChoicePromptCancel, {}, {}, {}};
    return dialog.Answer();
  });
  prompt.SetChoiceDialog(kXerCodePageOptionsDialog, [](const ChoicePromptRequest& request, QWidget* parent) {
    return ShowExchangeDialog<CVantryImportOptionsDlg>(request, parent);
  });
  prompt.SetChoiceDialog(kMpxPlanningUnitsDialog, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    return ShowExchangeDialog<CMpxImportDlg>(request, parent, context);
  });
  prompt.SetChoiceDialog(kMspMappingsDialogId, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    return ShowExchangeDialog<CMSPImportMappings>(request, parent, context);
  });
  prompt.SetChoiceDialog(kMallorRiskDataDialog, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    return ShowExchangeDialog<CMallorImportRiskData>(request, parent, context);
  });
  prompt.SetChoiceDialog(kMspProjectChoiceDialogId, [](const ChoicePromptRequest& request, QWidget* parent) {
    // Only the first group's options are offered; a request without groups gives an empty list.
    CMDBProjName dialog(request.groups.empty() ? std::vector<std::string>{} : request.groups.front().options, parent);
    if (dialog.exec() != QDialog::Accepted) return ChoicePromptAnswer{kChoicePromptCancel, {}, {}, {}};
    // GetChosenProject() counts from one and selections from zero: a chosen project of 3 is
    // answered as 2.
    return ChoicePromptAnswer{kChoicePromptOk, {dialog.GetChosenProject() - 1}, {}, {}};
  });
  prompt.SetChoiceDialog(kMultipleDataDatesDialog, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    return ShowExchangeDialog<CVantrySanity>(request, parent, context);
  });
  // The three ids share one dialog class and the handler does not pass the id on, so whatever
  // differs between them has to come in the request.
  for (const int dialogId : {kMspSanityDialog1, kMspSanityDialog2, kMspSanityDialog3})
    prompt.SetChoiceDialog(dialogId, [&context](const ChoicePromptRequest& request, QWidget* parent) {
      return ShowExchangeDialog<CMSPSanityDlg>(request, parent, context);
    });
}

std::unique_ptr<IProgressWindow> MakeImportProgressWindow(QWidget* parent) {
  auto window = std::make_unique<CProgressDlg>(parent);
  // Shown without a modal loop, so the caller can carry on importing while the window is up.
  window->show();
  return window;
}

}  // namespace quel
