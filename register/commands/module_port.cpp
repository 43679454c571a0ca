/*
 * Calls a companion module through a port and reports a failure in one place. CallRegisterModule
 * sets the flag its form asks for, makes the call, and shows the error text built from the result.
 * UnregisteredModulePort fills in a class-not-registered result, so its callers take the ordinary
 * failure path.
 */
#include "register/commands/module_port.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/document_messages.h"
#include "register/string_ids.h"

namespace quel {

ModuleCallResult UnregisteredModulePort::CallMethod(std::string_view progId, std::string_view /*method*/) {
  ModuleCallResult result;
  result.succeeded = false;
  result.code = kClassNotRegistered;
  result.source = std::string(progId);
  result.description = LoadResString(kStrClassNotRegistered);
  return result;
}

bool CallRegisterModule(ApplicationContext& context, IModulePort& port, ModuleCallForm form,
                        const ModuleCallFlags& flags, std::string_view progId, std::string_view method,
                        const ModuleWindowRequests* requests) {
  // Declared outside the block so that the flag scopes have ended, and both flags have their saved
  // values back, before the message opens.
  ModuleCallResult result;
  {
    SavedFlagScope modal(form == ModuleCallForm::ModalSwitch ? flags.modalSwitch : nullptr, true);
    SavedFlagScope busy(form == ModuleCallForm::Busy ? flags.busy : nullptr, true);
    // While busy the program shows the busy cursor.
    if (form == ModuleCallForm::Busy) context.SetWaitCursor(true);
    result = requests != nullptr ? port.CallWithWindowRequests(progId, method, *requests) : port.CallMethod(progId, method);
    if (form == ModuleCallForm::Busy) context.SetWaitCursor(false);
  }
  if (result.succeeded) return true;
  ShowDocumentMessage(context, ModuleCallErrorText(result), PromptButtons::Ok, PromptIcon::Error);
  return false;
}

}  // namespace quel
