/*
 * Carries the register modules' requests to the program as calls by member name on the Application
 * object and its active plan. Requests that must succeed go through one helper that turns a failed
 * result into an exception, while the two yes/no questions read a failure as false. The plan is
 * fetched at its first use and then kept, so later reads and saves reach the same plan until
 * HasActivePlan is called again.
 */
#include "modules/common/register_plan_host.h"

#include <stdexcept>


namespace quel {
namespace {

Variant CallPlanMemberOrThrow(Dispatch& object, std::string_view member, InvokeKind kind, std::vector<Variant> args = {}) {
  InvokeResult result = CallMember(object, member, kind, std::move(args));
  if (Failed(result.hr)) {
    // The error record is optional: with one the text reads like "Method 'Save' failed: disk
    // full", without one it ends at "failed".
    const std::string description = result.error ? result.error->description : std::string();
    throw std::runtime_error("Method '" + std::string(member) + "' failed" +
                             (description.empty() ? std::string() : ": " + description));
  }
  return result.value;
}

}  // namespace

std::filesystem::path DispatchRegisterPlanHost::ExePath() {
  return CallPlanMemberOrThrow(*application_, "ExePath", InvokeKind::PropertyGet).TextValue();
}

bool DispatchRegisterPlanHost::HasActivePlan() {
  const InvokeResult result = CallMember(*application_, "ActivePlan", InvokeKind::PropertyGet);
  // Replaces the kept plan on every call, so a failed call also drops the one held before.
  plan_ = Ref<Dispatch>(Succeeded(result.hr) ? result.value.ObjectValue() : nullptr);
  return plan_ != nullptr;
}

Dispatch& DispatchRegisterPlanHost::ActivePlan() {
  if (!plan_ && !HasActivePlan()) throw std::runtime_error("No active plan");
  return *plan_;
}

std::string DispatchRegisterPlanHost::PlanPath() { return CallPlanMemberOrThrow(ActivePlan(), "Path", InvokeKind::PropertyGet).TextValue(); }

void DispatchRegisterPlanHost::SavePlan() { CallPlanMemberOrThrow(ActivePlan(), "Save", InvokeKind::Method); }

std::string DispatchRegisterPlanHost::GetCustomData(std::string_view name) {
  return CallPlanMemberOrThrow(ActivePlan(), "GetCustomData", InvokeKind::Method, {Variant::Text(std::string(name))}).TextValue();
}

void DispatchRegisterPlanHost::SaveCustomData(std::string_view name, std::string_view text) {
  CallPlanMemberOrThrow(ActivePlan(), "SaveCustomData", InvokeKind::Method,
              {Variant::Text(std::string(name)), Variant::Text(std::string(text))});
}

void DispatchRegisterPlanHost::MouseWaitPointer(bool on) {
  CallPlanMemberOrThrow(*application_, "MouseWaitPointer", InvokeKind::Method, {Variant::Bool(on)});
}

bool DispatchRegisterPlanHost::ProgramVisible() {
  const InvokeResult visible = CallMember(*application_, "Visible", InvokeKind::PropertyGet);
  return Succeeded(visible.hr) && visible.value.BoolValue();
}

}  // namespace quel
