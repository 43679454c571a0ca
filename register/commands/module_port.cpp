#include "register/commands/module_port.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "register/string_ids.h"

namespace quel {
namespace {

// Sets a flag for the scope and gives it back its saved value.
class SavedFlag {
 public:
  SavedFlag(bool* flag, bool value) : flag_(flag), saved_(flag != nullptr && *flag) {
    if (flag_ != nullptr) *flag_ = value;
  }
  ~SavedFlag() {
    if (flag_ != nullptr) *flag_ = saved_;
  }
  SavedFlag(const SavedFlag&) = delete;
  SavedFlag& operator=(const SavedFlag&) = delete;

 private:
  bool* flag_;
  bool saved_;
};

}  // namespace

ModuleCallResult UnregisteredModulePort::CallMethod(std::string_view progId, std::string_view /*method*/) {
  ModuleCallResult result;
  result.succeeded = false;
  result.code = kClassNotRegistered;
  result.source = std::string(progId);
  result.description = LoadResString(kStrClassNotRegistered);
  return result;
}

std::string ModuleCodeMeaning(std::uint32_t code) {
  switch (code) {
    case kClassNotRegistered:
      return LoadResString(kStrClassNotRegistered);
    default:
      return Format("Error 0x%08lx", static_cast<unsigned long>(code));
  }
}

std::string ModuleCallErrorText(const ModuleCallResult& result) {
  return Format(LoadResString(kStrModuleCallError), static_cast<unsigned long>(result.code),
                ModuleCodeMeaning(result.code), result.source, result.description);
}

bool CallRegisterModule(ApplicationContext& context, IModulePort& port, ModuleCallForm form,
                        const ModuleCallFlags& flags, std::string_view progId, std::string_view method) {
  ModuleCallResult result;
  {
    SavedFlag modal(form == ModuleCallForm::ModalSwitch ? flags.modalSwitch : nullptr, true);
    SavedFlag busy(form == ModuleCallForm::Busy ? flags.busy : nullptr, true);
    // While busy the program shows the busy cursor.
    if (form == ModuleCallForm::Busy) context.SetWaitCursor(true);
    result = port.CallMethod(progId, method);
    if (form == ModuleCallForm::Busy) context.SetWaitCursor(false);
  }
  if (result.succeeded) return true;
  ShowDocumentMessage(context, ModuleCallErrorText(result), PromptButtons::Ok, PromptIcon::Error);
  return false;
}

}  // namespace quel
