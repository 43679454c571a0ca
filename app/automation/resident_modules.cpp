/*
 * Passes menu commands for a plan to two late-bound modules, calling them by method name, and
 * keeps those modules started or stopped to suit the plan at hand. A command handler first checks
 * that the plan's data does not rule the command out, then rebinds the modules to its plan, makes
 * the call, rebinds and reports a failure in a message box. The modules live in pointers on the
 * application object and either may be null, so each use tests for that. Whether a module is
 * started depends on the plan's stored texts, which are read afresh at each rebind.
 */
#include "app/automation/resident_modules.h"

#include <string>

#include "app/brenmo_app.h"
#include "app/plans/plan_document_list.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "document/document_messages.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

namespace {

// Turns the interface's calls into calls by name on the held object. It dereferences that object
// without a test, so it must not be built on a null reference; CreateResidentModule sees to that.
// The start and stop calls drop their result, so a module that fails them goes unreported.
class DispatchResidentModule final : public IResidentModule {
 public:
  explicit DispatchResidentModule(Ref<Dispatch> module) : module_(std::move(module)) {}
  void LaunchStartQuellarion() override { Call("LaunchStartQuellarion"); }
  void LaunchStopQuellarion() override { Call("LaunchStopQuellarion"); }
  ModuleCallResult Call(std::string_view method) override {
    const InvokeResult called = CallMember(*module_, method, InvokeKind::Method);
    ModuleCallResult result;
    result.succeeded = Succeeded(called.hr);
    result.code = static_cast<std::uint32_t>(called.hr);
    if (called.error) {
      result.source = called.error->source;
      result.description = called.error->description;
    }
    return result;
  }

 private:
  Ref<Dispatch> module_;
};

// " true " counts as true; "1", "yes" and an empty value do not.
bool IsTrue(const std::string& value) { return EqualsNoCase(Trim(value), "TRUE"); }

// The resident-module procedure: the module-call flag set, the modules
// bound to the plan before and after the call, the error box when it fails.
void CallResidentModule(CBrenmoApp& app, CBrenmoDoc& plan, std::unique_ptr<IResidentModule>& module,
                        std::string_view method) {
  // The module-call flag: while the module runs its command, its own modal
  // windows do not make the program refuse the module's calls.
  const SavedFlagScope suppressModal(&app.g_bSuppressModalFlag, true);
  // Both flags stay up until the function returns, so they cover the two rebinds and the error box
  // as well as the call.
  const SavedFlagScope runningModule(&app.m_bRunningModuleCommand, true);
  RebindResidentModules(app, &plan);
  ModuleCallResult result;
  if (module) {
    result = module->Call(method);
  } else {
    // A module that did not load is reported through the same error box as a call that failed.
    result.succeeded = false;
    result.code = static_cast<std::uint32_t>(E_POINTER);
  }
  // The command may have changed what the plan holds. If a load brings in the first risk factor,
  // the rebind before the call left the module stopped and this one starts it.
  RebindResidentModules(app, &plan);
  if (!result.succeeded)
    ShowDocumentMessage(plan.Context(), ModuleCallErrorText(result), PromptButtons::Ok, PromptIcon::Error);
}

void RunRiskFactorsCommand(CBrenmoApp& app, CBrenmoDoc& plan, std::string_view method) {
  if (IsTrue(plan.GetPlanDataValue("CAPEX", "General", "IsCapexModel", "")) ||
      IsTrue(plan.GetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", ""))) {
    ShowDocumentMessage(plan.Context(), "Weather Modeling is being used.", PromptButtons::Ok, PromptIcon::None);
    return;
  }
  CallResidentModule(app, plan, app.m_pRiskFactors, method);
}

void RunWeatherModelingCommand(CBrenmoApp& app, CBrenmoDoc& plan) {
  if (IsTrue(plan.GetPlanDataValue("CAPEX", "General", "IsCapexModel", "")) || PlanUsesRiskFactors(plan)) {
    ShowDocumentMessage(plan.Context(), "Risk Factors is being used.", PromptButtons::Ok, PromptIcon::None);
    return;
  }
  CallResidentModule(app, plan, app.m_pWeatherCalendars, "Main");
}

}  // namespace

std::unique_ptr<IResidentModule> CreateResidentModule(std::string_view classId) {
  Ref<Dispatch> module;
  if (Failed(ProcessClassRegistry().CreateInProcess(classId, module)) || !module) return nullptr;
  return std::make_unique<DispatchResidentModule>(std::move(module));
}

// Counts only direct children of the root, whatever the root is called: <A><RiskFactor/></A> gives
// true, <A><B><RiskFactor/></B></A> false. Text that is empty or does not parse counts as no risk
// factors.
bool PlanUsesRiskFactors(CBrenmoDoc& plan) {
  const std::string text = plan.GetPlanTexts().GetPlanData("RISKFACTORS");
  if (text.empty()) return false;
  CXmlDocumentWrapper document;
  if (!document.LoadXml(text)) return false;
  return document.AsNode().SelectNodes("/*/RiskFactor").GetCount() > 0;
}

void RebindResidentModules(CBrenmoApp& app, CBrenmoDoc* plan) {
  // Both stops come before any start, so a module bound to another plan is released first. They
  // are sent even to a module that was not started.
  if (app.m_pRiskFactors) app.m_pRiskFactors->LaunchStopQuellarion();
  if (app.m_pWeatherCalendars) app.m_pWeatherCalendars->LaunchStopQuellarion();
  if (plan == nullptr) return;
  if (app.m_pWeatherCalendars && IsTrue(plan->GetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", "")))
    app.m_pWeatherCalendars->LaunchStartQuellarion();
  if (app.m_pRiskFactors && PlanUsesRiskFactors(*plan)) app.m_pRiskFactors->LaunchStartQuellarion();
}

void RebindResidentModulesAfterClose(CBrenmoApp& app, const CBrenmoDoc& closed) {
  CBrenmoDoc* other = nullptr;
  if (PlanDocumentList* plans = app.Plans()) {
    // The closed plan may still be in the list, so it is skipped by address. The first other plan
    // in list order wins: with A closed out of A, B, C, that is B.
    for (const auto& plan : plans->Plans())
      if (plan.get() != &closed && other == nullptr) other = plan.get();
  }
  RebindResidentModules(app, other);
}

// The handlers keep references to the plan and the application, so both must outlive the handler
// table.
void AddRiskFactorsCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan, CBrenmoApp& app) {
  handlers.Command("OnRiskFactorsEdit", [&app, &plan](int) { RunRiskFactorsCommand(app, plan, "LaunchEdit"); });
  handlers.Command("OnRiskFactorsAssign", [&app, &plan](int) { RunRiskFactorsCommand(app, plan, "LaunchAssign"); });
  handlers.Command("OnRiskFactorsSave", [&app, &plan](int) { RunRiskFactorsCommand(app, plan, "LaunchSave"); });
  handlers.Command("OnRiskFactorsLoad", [&app, &plan](int) { RunRiskFactorsCommand(app, plan, "LaunchLoad"); });
  handlers.Command("OnRiskFactorsTornado", [&app, &plan](int) { RunRiskFactorsCommand(app, plan, "LaunchShow"); });
  handlers.Command("OnRiskFactorsOptions",
                   [&app, &plan](int) { RunRiskFactorsCommand(app, plan, "LaunchOptions"); });
  handlers.Command("OnWeatherModeling", [&app, &plan](int) { RunWeatherModelingCommand(app, plan); });
}

}  // namespace quel
