/*
 * Registers a handler with the prompt object for each of two dialog ids, so that a request naming
 * the id opens the dialog and gets its answer back.
 */
#include "exchange/projectserver/ui/project_server_dialogs.h"

#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_open.h"
#include "exchange/projectserver/ui/msp_server_logon_dialog.h"
#include "exchange/projectserver/ui/msp_server_open_dialog.h"
#include "platform/ui/qt_prompt.h"

namespace quel {

void RegisterProjectServerDialogs(QtPrompt& prompt, ApplicationContext& context) {
  prompt.SetChoiceDialog(kMspServerLogonDialogId, [](const ChoicePromptRequest& request, QWidget* parent) {
    CMspServerLogonDlg dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted) return ChoicePromptAnswer{kChoicePromptCancel, {}, {}, {}};
    return dialog.Answer();
  });
  // The context is captured by reference and must outlive the registered handler.
  prompt.SetChoiceDialog(kMspServerOpenDialogId, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    CMspServerOpenDlg dialog(request, parent, &context);
    // The result is not tested: the dialog's own Answer() is returned however it was closed.
    dialog.exec();
    return dialog.Answer();
  });
}

}  // namespace quel
