/*
 * Turns the export's requests into late-bound calls on the application and its active plan. The
 * plan is looked up once and kept in plan_, which later plan calls share until HasActivePlan looks
 * again. Most calls go through CallOrThrow, while the two yes-or-no questions treat a refused call
 * as no.
 */
#include "modules/register_export/dispatch_export_host.h"

#include <stdexcept>

namespace quel::regexport {
namespace {

// The error text names the member and adds the callee's description when there is one: "Method
// 'Save' failed: " and then the description, or just "Method 'Save' failed".
Variant CallOrThrow(Dispatch& object, std::string_view member, InvokeKind kind, std::vector<Variant> args = {}) {
  InvokeResult result = CallMember(object, member, kind, std::move(args));
  if (Failed(result.hr)) {
    const std::string description = result.error ? result.error->description : std::string();
    throw std::runtime_error("Method '" + std::string(member) + "' failed" +
                             (description.empty() ? std::string() : ": " + description));
  }
  return result.value;
}

}  // namespace

std::filesystem::path DispatchExportHost::ExePath() {
  return CallOrThrow(*application_, "ExePath", InvokeKind::PropertyGet).TextValue();
}

// This always reads anew and replaces plan_, so a failed read also drops the plan kept before.
bool DispatchExportHost::HasActivePlan() {
  const InvokeResult result = CallMember(*application_, "ActivePlan", InvokeKind::PropertyGet);
  plan_ = Ref<Dispatch>(Succeeded(result.hr) ? result.value.ObjectValue() : nullptr);
  return plan_ != nullptr;
}

// A kept plan is used without asking again, so one export keeps to the same plan even if the
// active one changes meanwhile.
Dispatch& DispatchExportHost::ActivePlan() {
  if (!plan_ && !HasActivePlan()) throw std::runtime_error("No active plan");
  return *plan_;
}

std::string DispatchExportHost::PlanPath() { return CallOrThrow(ActivePlan(), "Path", InvokeKind::PropertyGet).TextValue(); }

void DispatchExportHost::SavePlan() { CallOrThrow(ActivePlan(), "Save", InvokeKind::Method); }

std::string DispatchExportHost::GetCustomData(std::string_view name) {
  return CallOrThrow(ActivePlan(), "GetCustomData", InvokeKind::Method, {Variant::Text(std::string(name))}).TextValue();
}

void DispatchExportHost::MouseWaitPointer(bool on) {
  CallOrThrow(*application_, "MouseWaitPointer", InvokeKind::Method, {Variant::Bool(on)});
}

bool DispatchExportHost::ProgramVisible() {
  const InvokeResult visible = CallMember(*application_, "Visible", InvokeKind::PropertyGet);
  return Succeeded(visible.hr) && visible.value.BoolValue();
}

}  // namespace quel::regexport
