#pragma once
// A module's creatable class: methods without arguments, called by name (or
// by their ids, 1 upwards in the order given) on the program's thread. A
// method that throws AutomationFailure fails with its code, its source and
// its description, so the program's error box can name them; any other
// exception fails with E_FAIL.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

struct ModuleMethod {
  std::string name;
  std::function<void()> run;
};

class ModuleClass : public Dispatch {
 public:
  // `progId` is the class's error source; `interfaceName` and `iid` name its
  // dispatch interface.
  ModuleClass(std::string_view progId, std::string_view interfaceName, std::string_view iid,
              std::vector<ModuleMethod> methods);
  const InterfaceInfo& Interface() const override { return interface_; }
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& arguments) override;

 private:
  InterfaceInfo interface_;
  std::vector<ModuleMethod> methods_;
};

// The entry a module library's registration names returns this: the new
// object with one reference for the caller.
Dispatch* HandOverModuleObject(ModuleClass* object);

}  // namespace quel
