/*
 * Runs a module method while the module host's two callbacks are temporarily replaced by ones that
 * look at the window's requests first. Calls that do not concern the register window pass on to
 * the callbacks that were there before.
 */
#include "app/register/program_module_port.h"

#include <functional>
#include <string>

#include "modules/common/module_host.h"

namespace quel {
namespace {

constexpr int kShowRegisterCommand = 33573;
constexpr const char* kRegisterCaption = "Risk Register";

// The host's close and command routing while one module call runs.
class WindowRequestsScope {
 public:
  // The lambdas hold requests by reference, so it must outlive the scope. Without a host nothing
  // is replaced or restored.
  WindowRequestsScope(ModuleHost* host, const ModuleWindowRequests& requests) : host_(host) {
    if (host_ == nullptr) return;
    closeWindow_ = host_->closeWindow;
    runCommand_ = host_->runCommand;
    host_->closeWindow = [&requests, previous = closeWindow_](const std::string& windowClass, const std::string& caption) {
      if (caption == kRegisterCaption && requests.closeWindow) return requests.closeWindow();
      // With no earlier callback a close counts as agreed (true), whereas an unknown command below
      // counts as not handled (false).
      return previous ? previous(windowClass, caption) : true;
    };
    host_->runCommand = [&requests, previous = runCommand_](int command) {
      if (command == kShowRegisterCommand && requests.reopenWindow) {
        requests.reopenWindow();
        return true;
      }
      return previous ? previous(command) : false;
    };
  }
  // Restoring in the destructor also covers a call that leaves by an exception.
  ~WindowRequestsScope() {
    if (host_ == nullptr) return;
    host_->closeWindow = std::move(closeWindow_);
    host_->runCommand = std::move(runCommand_);
  }
  WindowRequestsScope(const WindowRequestsScope&) = delete;
  WindowRequestsScope& operator=(const WindowRequestsScope&) = delete;

 private:
  ModuleHost* host_;
  std::function<bool(const std::string&, const std::string&)> closeWindow_;
  std::function<bool(int)> runCommand_;
};

}  // namespace

ModuleCallResult ProgramModulePort::CallWithWindowRequests(std::string_view progId, std::string_view method,
                                                           const ModuleWindowRequests& requests) {
  // The scope needs a name: an unnamed temporary would be destroyed before CallMethod runs.
  const WindowRequestsScope scope(CurrentModuleHost(), requests);
  return registry_.CallMethod(progId, method);
}

}  // namespace quel
