/*
 * Runs plan commands by creating an object from a ProgID and invoking one method on it. A constant
 * table ties handler names to ProgID and method; registration turns its rows into handlers, which
 * go through CallModuleMethod to CallModuleByProgId. The outcome travels back as a
 * ModuleCallResult, from which the error text is built. The caller's module-call flag is shared by
 * the handlers and is raised only around the call itself.
 */
#include "document/commands/module_call.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/commands/document_command_binder.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/automation/result_text.h"

namespace quel {
namespace {

// One row per command. The views point at string literals, so copying a row into a handler leaves
// nothing dangling.
struct ModuleCommand {
  std::string_view handler;
  std::string_view progId;
  std::string_view method;
};

// The lag conversion module is not delivered: its class is registered
// nowhere, so its command ends in the error box, and its method is the
// first of its interface.
constexpr ModuleCommand kModuleCommands[] = {
    {"OnCriticalityPathReport", "CriticalPathReport.clsCritPathRpt", "Launch"},
    {"OnCriticalityDistribution", "CriticalityDistReport.clsCritDistRpt", "Launch"},
    {"OnComparePlans", "PlanComparer.clsPlanComparer", "Launch"},
    {"OnChangeTaskDurations", "DurationChanger.clsChangeTskDur", "Launch"},
    {"OnResourceTree", "ResourceTree.MainClass", "Main"},
    {"OnCreateCostLoadingMatrix", "CostLoader.clsCostLoader", "createCostLoaderMatrix"},
    {"OnCostLoadingHelp", "CostLoader.clsCostLoader", "macroCostLoaderHelp"},
    {"OnCostLoadingAbout", "CostLoader.clsCostLoader", "macroAboutCLM"},
    {"OnUpdateOpenPlan", "OpenPlanBridge.clsOpenPlan", "UpdateOpenPlan"},
    {"OnExportToMallor", "MallorExport.clsMallorExport", "MallorExport"},
    {"OnConvertLagsToTasks", "LagConverter.clsConvertLags", ""},
};

// The cast keeps the bit pattern of the signed HRESULT, so E_POINTER is stored as 0x80004003.
// Source and description stay empty unless the caller fills them.
ModuleCallResult FailedCall(HRESULT code) {
  ModuleCallResult result;
  result.succeeded = false;
  result.code = static_cast<std::uint32_t>(code);
  return result;
}

}  // namespace

ModuleCallResult CallModuleByProgId(std::string_view progId, std::string_view method) {
  Ref<Dispatch> module;
  // A failed creation and a success that yields no object end alike, so the code below can use
  // module without a check.
  if (Failed(CreateObject(progId, module)) || !module) return FailedCall(E_POINTER);
  CallArguments arguments;
  InvokeResult invoked;
  if (method.empty()) {
    // With no name to look up, the method is found through the interface description and invoked
    // by its id; an interface without members gives DISP_E_MEMBERNOTFOUND.
    const auto& members = module->Interface().members;
    if (members.empty()) return FailedCall(DISP_E_MEMBERNOTFOUND);
    invoked = module->Invoke(members.front().id, InvokeKind::Method, arguments);
  } else {
    invoked = module->InvokeByName(method, InvokeKind::Method, arguments);
  }
  // The default result already means success with code 0.
  if (!Failed(invoked.hr)) return {};
  ModuleCallResult result = FailedCall(invoked.hr);
  if (invoked.error) {
    result.source = invoked.error->source;
    result.description = invoked.error->description;
  }
  return result;
}

std::string ModuleCodeMeaning(std::uint32_t code) { return ResultCodeMeaning(static_cast<HRESULT>(code)); }

std::string ModuleCallErrorText(const ModuleCallResult& result) {
  return Format(LoadResString(kStrModuleCallError), static_cast<unsigned long>(result.code),
                ModuleCodeMeaning(result.code), result.source, result.description);
}

ModuleCallResult CallModuleMethod(ApplicationContext& context, bool& moduleCallFlag, std::string_view progId,
                                  std::string_view method) {
  ModuleCallResult result;
  {
    // The inner block ends the flag's scope before the error box opens, so the flag has its
    // earlier value back while the message is showing.
    const SavedFlagScope flag(&moduleCallFlag, true);
    result = CallModuleByProgId(progId, method);
  }
  if (!result.succeeded)
    ShowDocumentMessage(context, ModuleCallErrorText(result), PromptButtons::Ok, PromptIcon::None);
  return result;
}

void AddModuleCallCommandHandlers(DocumentCommandHandlers& handlers, ApplicationContext& context,
                                  bool& moduleCallFlag) {
  // The row is captured by copy, but context and the flag by reference: both must outlive the
  // handlers.
  for (const ModuleCommand& command : kModuleCommands)
    handlers.Command(command.handler, [&context, &moduleCallFlag, command](int) {
      CallModuleMethod(context, moduleCallFlag, command.progId, command.method);
    });
}

}  // namespace quel
