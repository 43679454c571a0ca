/*
 * Runs the automation server in a process of its own and drives it by named calls. The constructor
 * only registers the server; Start launches it, waits for its socket, connects, adds a plan and
 * stores the register there. SetRegister works on that plan, so it needs a successful Start first.
 * Kill drops the references and ends the process, and the destructor goes the same way.
 */
#include "tests/companions/report_designer/headless_program.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "companions/common/program_connection.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/automation_client.h"

namespace quel {

namespace fs = std::filesystem;

HeadlessProgram::HeadlessProgram(const fs::path& folder) {
  std::error_code error;
  // The server is looked for beside the test's own executable.
  server_ = fs::canonical("/proc/self/exe", error).parent_path() / "AutomationHeadlessServer";
  socket_ = folder / "program.socket";
  ClassEntry entry;
  entry.classId = "{F7A0C1B2-3D4E-4F50-8A6B-7C8D9E0F1A2B}";
  entry.description = "Application Class";
  entry.executable = server_;
  entry.endpoint = socket_;
  entry.arguments = {"--socket", socket_.string()};
  WriteRegistrationFile(UserRegistrationFolder() / "Quellarion8.registration",
                        FormatLocalServerRegistration(entry, "Quellarion8.Application.1", "Quellarion8.Application"));
}

HeadlessProgram::~HeadlessProgram() { Kill(); }

void HeadlessProgram::Kill() {
  plan_ = nullptr;
  application_ = nullptr;
  // An id of 0 must not reach kill, which would signal this process's own group.
  if (running_.ProcessId() > 0) {
    ::kill(running_.ProcessId(), SIGKILL);
    running_.Wait(std::chrono::seconds(5));
  }
}

bool HeadlessProgram::Start(const std::string& registerText, const fs::path& planFile) {
  std::string problem;
  if (!running_.Start(server_, {"--socket", socket_.string()}, problem)) return false;
  // The socket's appearance shows the server is listening: up to 500 waits of 10 ms, about five
  // seconds.
  for (int tries = 0; tries < 500 && !fs::exists(socket_); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (GetRunningApplication(application_, std::chrono::seconds(5)) != S_OK) return false;
  const Variant plans = CallMember(*application_, "Plans", InvokeKind::PropertyGet).value;
  if (!plans.ObjectValue()) return false;
  plan_ = Ref<Dispatch>(CallMember(*plans.ObjectValue(), "Add", InvokeKind::Method).value.ObjectValue());
  if (!plan_) return false;
  if (!registerText.empty() && !SetRegister(registerText)) return false;
  if (!planFile.empty() &&
      Failed(CallMember(*plan_, "SaveAs", InvokeKind::Method, {Variant::Text(planFile.string())}).hr))
    return false;
  return true;
}

bool HeadlessProgram::SetRegister(const std::string& registerText) {
  return Succeeded(CallMember(*plan_, "SaveCustomData", InvokeKind::Method,
                              {Variant::Text("RR2-XML"), Variant::Text(registerText)})
                       .hr);
}

}  // namespace quel
