/*
 * Ties each plan service request id to the function that shows its dialog, so the prompt can
 * answer such requests.
 */
#include "document/plan_services/ui/plan_service_dialogs.h"

#include "document/plan_services/baseline_command.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/ui/baseline_dialog.h"
#include "document/plan_services/ui/organise_dialog.h"
#include "document/plan_services/ui/reset_dialog.h"
#include "platform/ui/qt_prompt.h"

namespace quel {

// Two of the handlers keep a reference to the context, which must outlive their use by the prompt;
// the Organize dialog needs none and is registered directly.
void RegisterPlanServiceDialogs(QtPrompt& prompt, ApplicationContext& context) {
  prompt.SetChoiceDialog(kBaselineDialogId, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    return AskBaselineDialog(context, request, parent);
  });
  prompt.SetChoiceDialog(kOrganiseDialogId, &AskOrganiseDialog);
  prompt.SetChoiceDialog(kResetDialogId, [&context](const ChoicePromptRequest& request, QWidget* parent) {
    return AskResetDialog(context, request, parent);
  });
}

}  // namespace quel
