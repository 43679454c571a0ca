#pragma once
// A module's window as the engine fills it, and the port the program opens
// it through: a Qt window in the program, a recording port in tests. A
// modal window's call returns once it has been closed.
#include <memory>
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
  // A window that stays open beside the program's own: the port keeps the
  // form until the window closes. False (the form dropped) when the program
  // has no window for it.
  virtual bool ShowModeless(std::unique_ptr<ModuleWindow> window) {
    (void)window;
    return false;
  }
};

}  // namespace quel
