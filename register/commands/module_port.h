#pragma once
// Calls into companion modules: a class created by its ProgID, then one
// method without arguments. The modules come through the class registry of
// the automation layer; a port without a registry finds no class. A failed
// creation or call is shown with its code, meaning, source and description.
#include <functional>
#include <string>
#include <string_view>

#include "document/commands/module_call.h"

namespace quel {

class ApplicationContext;

// What a module started from the register window may ask of that window
// while it runs: its close through the window's own close path (false when
// the window stayed open), and its opening again from the plan once the
// module has returned (the module's command 33573).
struct ModuleWindowRequests {
  std::function<bool()> closeWindow;
  std::function<void()> reopenWindow;
};

class IModulePort {
 public:
  virtual ~IModulePort() = default;
  // Creates the class and calls the method.
  virtual ModuleCallResult CallMethod(std::string_view progId, std::string_view method) = 0;
  // The same, with the window's requests reaching the module; a port that
  // cannot carry them calls the method alone.
  virtual ModuleCallResult CallWithWindowRequests(std::string_view progId, std::string_view method,
                                                  const ModuleWindowRequests& requests) {
    (void)requests;
    return CallMethod(progId, method);
  }
  // Whether the registry knows the class.
  virtual bool IsRegistered(std::string_view progId) const = 0;
};

// The port before any module is registered: every class is missing.
class UnregisteredModulePort final : public IModulePort {
 public:
  ModuleCallResult CallMethod(std::string_view progId, std::string_view method) override;
  bool IsRegistered(std::string_view /*progId*/) const override { return false; }
};

// How the program is kept around the call: the modal switch lets the
// module drive the program through automation while a modal window is open;
// the busy flag shows the busy cursor. Both get their saved values back
// whatever the call gives.
enum class ModuleCallForm { ModalSwitch, Busy };

struct ModuleCallFlags {
  bool* modalSwitch = nullptr;
  bool* busy = nullptr;
};

// Runs the call in its form; a failure shows message 9016. True when the
// method ran.
bool CallRegisterModule(ApplicationContext& context, IModulePort& port, ModuleCallForm form,
                        const ModuleCallFlags& flags, std::string_view progId, std::string_view method,
                        const ModuleWindowRequests* requests = nullptr);

}  // namespace quel
