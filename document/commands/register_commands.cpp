#include "document/commands/register_commands.h"

#include <string>

#include "core/app/macro_hooks.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"

namespace quel {
namespace {

constexpr std::string_view kBuiltPlanData = "RR2BUILTPLAN";
constexpr std::string_view kRegisterMacros = "RR2Custom";
constexpr std::string_view kRegisterIoMacros = "RiskRegisterIO";

// Sets the module-call flag for a scope and puts back the value it found,
// so a nested call keeps the outer one's.
class ModuleCallScope {
 public:
  explicit ModuleCallScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~ModuleCallScope() { flag_ = saved_; }
  ModuleCallScope(const ModuleCallScope&) = delete;
  ModuleCallScope& operator=(const ModuleCallScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

// In an impacted risk plan: asks (question `question`) whether to turn to the
// source plan and, on Yes, runs `onSource` on it. True when this plan was an
// impacted one (whatever the answer).
template <typename OnSource>
bool TurnToSourcePlan(CBrenmoDoc& plan, IRiskRegisterHost& host, unsigned int question, OnSource onSource) {
  const std::filesystem::path source = ImpactedPlanSource(plan);
  if (source.empty()) return false;
  ApplicationContext& context = plan.Context();
  if (ShowDocumentMessage(context, LoadResString(question), PromptButtons::YesNo, PromptIcon::Question,
                          PromptResult::Yes)
          .result != PromptResult::Yes)
    return true;
  CBrenmoDoc* opened = host.OpenDocumentFile(source);
  // A plan that names itself as its source would ask for ever.
  if (opened == &plan) return true;
  if (opened != nullptr)
    onSource(*opened);
  else
    ShowDocumentMessage(context, Format(LoadResString(kStrImpactedSourceNotOpened), source.string()));
  return true;
}

void RaiseBuildEvents(CBrenmoDoc& plan, IRiskRegisterHost& host) {
  for (CBrenmoDoc* open : host.OpenPlans()) {
    if (open == nullptr || !host.TakeImpactedPlanBuilt(*open)) continue;
    host.AfterBuildImpactedRiskPlan(*open);
    plan.Context().events.FirePlanAfterBuildImpactedRiskPlan(open);
  }
}

void RunWindow(CBrenmoDoc& plan, IRiskRegisterHost& host, int mode) {
  ApplicationContext& context = plan.Context();
  RunMacroEvent(context, kMacroSection, "BeforeShow", kRegisterMacros);
  {
    const bool modified = plan.IsModified();
    ModuleCallScope moduleCall(host.ModuleCallFlag());
    host.RunRegisterWindow(plan, mode);
    if (mode == kBuildMode) plan.SetModifiedFlag(modified);
  }
  RaiseBuildEvents(plan, host);
  RunMacroEvent(context, kMacroSection, "AfterShow", kRegisterMacros);
}

}  // namespace

std::filesystem::path ImpactedPlanSource(CBrenmoDoc& plan) {
  return plan.GetPlanDataValue(kBuiltPlanData, "RR2", "SourcePlan", "");
}

void ShowRiskRegister(CBrenmoDoc& plan, IRiskRegisterHost& host) {
  if (TurnToSourcePlan(plan, host, kStrImpactedPlanRegister,
                       [&host](CBrenmoDoc& source) { ShowRiskRegister(source, host); }))
    return;
  RunWindow(plan, host, kRegisterMode);
}

void BuildImpactedRiskPlan(CBrenmoDoc& plan, IRiskRegisterHost& host) {
  if (TurnToSourcePlan(plan, host, kStrImpactedPlanBuild,
                       [&host](CBrenmoDoc& source) { BuildImpactedRiskPlan(source, host); }))
    return;
  RunWindow(plan, host, kBuildMode);
}

void RunRegisterEventCommand(CBrenmoDoc& plan, IRiskRegisterHost& host, std::string_view event) {
  RunMacroEvent(plan.Context(), kMacroSection, event, kRegisterIoMacros);
  ShowRiskRegister(plan, host);
}

}  // namespace quel
