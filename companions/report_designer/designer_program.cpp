/*
 * Reaches the running program through automation and turns failed calls into ProgramCallError.
 * Application and Plan fetch their objects on first use and keep them for later calls. Members of
 * the plan go through Call, which checks the result; HasActivePlan and MouseWaitPointer use
 * CallMember directly because they treat the outcome differently.
 */
#include "companions/report_designer/designer_program.h"

#include <vector>

#include "companions/common/program_connection.h"
#include "platform/automation/dispatch.h"

namespace quel {

namespace {

class AutomationDesignerProgram final : public IDesignerProgram {
 public:
  bool HasActivePlan() override {
    const InvokeResult result = CallMember(Application(), "ActivePlan", InvokeKind::PropertyGet);
    if (Failed(result.hr)) throw ProgramCallError(Description(result, "ActivePlan"));
    // Fetches the plan anew on each call and replaces the held one, so this is also how a changed
    // active plan is noticed; the other members keep using the plan held here.
    plan_ = Ref<Dispatch>(result.value.ObjectValue());
    return plan_ != nullptr;
  }
  std::string ActivePlanPath() override { return Call(Plan(), "Path", InvokeKind::PropertyGet).TextValue(); }
  void SaveActivePlan() override { Call(Plan(), "Save", InvokeKind::Method); }
  std::string GetCustomData(std::string_view name) override {
    return Call(Plan(), "GetCustomData", InvokeKind::Method, {Variant::Text(std::string(name))}).TextValue();
  }
  std::string PlanTitle() override {
    const Variant information = Call(Plan(), "Information", InvokeKind::PropertyGet);
    Ref<Dispatch> object(information.ObjectValue());
    if (!object) throw ProgramCallError("The plan gave no information object.");
    return Call(*object, "Title", InvokeKind::PropertyGet).TextValue();
  }
  std::string ExePath() override { return Call(Application(), "ExePath", InvokeKind::PropertyGet).TextValue(); }
  void MouseWaitPointer(bool on) override {
    try {
      // The result is not looked at, so a refused call passes silently; the catch covers
      // Application throwing when no program is found.
      CallMember(Application(), "MouseWaitPointer", InvokeKind::Method, {Variant::Bool(on)});
    } catch (const ProgramCallError&) {
      // The pointer is a courtesy: no program, no pointer.
    }
  }

 private:
  static std::string Description(const InvokeResult& result, std::string_view member) {
    // The program's own error text comes first; the general sentence is used when it gave none.
    if (result.error && !result.error->description.empty()) return result.error->description;
    return "The call of '" + std::string(member) + "' failed.";
  }
  Dispatch& Application() {
    if (!application_) {
      const HRESULT hr = GetRunningApplication(application_);
      if (Failed(hr) || !application_) throw ProgramCallError("Varendel Risk Analysis is not running.");
    }
    return *application_;
  }
  Dispatch& Plan() {
    // HasActivePlan fills plan_ as a side effect, so callers need not ask it first. It may itself
    // throw when the program cannot be reached.
    if (!plan_ && !HasActivePlan()) throw ProgramCallError("No plan is open.");
    return *plan_;
  }
  Variant Call(Dispatch& object, std::string_view member, InvokeKind kind, std::vector<Variant> args = {}) {
    InvokeResult result = CallMember(object, member, kind, std::move(args));
    if (Failed(result.hr)) throw ProgramCallError(Description(result, member));
    return result.value;
  }

  Ref<Dispatch> application_;
  Ref<Dispatch> plan_;
};

}  // namespace

std::unique_ptr<IDesignerProgram> ConnectDesignerProgram() { return std::make_unique<AutomationDesignerProgram>(); }

}  // namespace quel
