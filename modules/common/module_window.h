#pragma once
// A module's window as the engine fills it, and the port the program opens
// it through: a Qt window in the program, a recording port in tests. The
// window is shown modally; the call returns once it has been closed.
#include <string_view>

namespace quel {

class ModuleWindow {
 public:
  virtual ~ModuleWindow() = default;
  // The form's name, by which the program finds the window that shows it.
  virtual std::string_view FormName() const = 0;
};

class IModuleWindowPort {
 public:
  virtual ~IModuleWindowPort() = default;
  // False when the program has no window for the form (nothing shown).
  virtual bool ShowModal(ModuleWindow& window) = 0;
};

}  // namespace quel
