#include "companions/arm_risk_loader/loader_program.h"

#include "platform/automation/ipc/automation_client.h"
#include "platform/automation/result_text.h"
#include "quellarion8_proxies.h"

namespace quel::armloader {
namespace {

void Check(HRESULT hr, const char* what, int& calls) {
  ++calls;
  if (Succeeded(hr)) return;
  throw LoaderCallError(std::string(what) + ": " + ResultCodeMeaning(hr));
}

}  // namespace

LoaderProgram::LoaderProgram(Ref<Dispatch> application, MainWindowCommandSender sendCommand)
    : application_(std::move(application)), sendCommand_(std::move(sendCommand)) {}

Ref<Dispatch> LoaderProgram::ActivePlan() {
  Ref<Dispatch> plan;
  Check(ApplicationProxy(application_).get_ActivePlan(&plan), "ActivePlan", calls_);
  return plan;
}

bool LoaderProgram::HasActivePlan() { return static_cast<bool>(ActivePlan()); }

std::string LoaderProgram::PlanPath() {
  const Ref<Dispatch> plan = ActivePlan();
  if (!plan) return {};
  std::string path;
  Check(PlanProxy(plan).get_Path(&path), "Path", calls_);
  return path;
}

void LoaderProgram::MouseWaitPointer(bool on) {
  Check(ApplicationProxy(application_).MouseWaitPointer(on ? -1 : 0), "MouseWaitPointer", calls_);
}

std::string LoaderProgram::GetModuleSetting(std::string_view module, std::string_view section, std::string_view entry,
                                            std::string_view defaultValue) {
  std::string value;
  Check(ApplicationProxy(application_)
            .GetModuleSetting(std::string(module), std::string(section), std::string(entry), std::string(defaultValue),
                              &value),
        "GetModuleSetting", calls_);
  return value;
}

std::filesystem::path LoaderProgram::ExePath() {
  std::string path;
  Check(ApplicationProxy(application_).get_ExePath(&path), "ExePath", calls_);
  return path;
}

void LoaderProgram::SaveCustomData(std::string_view name, std::string_view text) {
  const Ref<Dispatch> plan = ActivePlan();
  if (!plan) throw LoaderCallError("SaveCustomData: no plan is loaded");
  Check(PlanProxy(plan).SaveCustomData(std::string(name), std::string(text)), "SaveCustomData", calls_);
  ++planTextWrites_;
}

std::string LoaderProgram::GetCustomData(std::string_view name) {
  const Ref<Dispatch> plan = ActivePlan();
  if (!plan) return {};
  std::string text;
  Check(PlanProxy(plan).GetCustomData(std::string(name), &text), "GetCustomData", calls_);
  return text;
}

void LoaderProgram::SendMainWindowCommand(int command) {
  ++calls_;
  const HRESULT hr = sendCommand_  ? sendCommand_(command)
                     : application_ ? RunMainWindowCommand(*application_, command)
                                    : RPC_E_DISCONNECTED;
  if (Failed(hr)) throw LoaderCallError("RunCommand: " + ResultCodeMeaning(hr));
  if (hr == S_FALSE) throw LoaderCallError("the program's main window took no command " + std::to_string(command));
}

}  // namespace quel::armloader
