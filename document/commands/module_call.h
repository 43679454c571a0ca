#pragma once
// The plan commands that modules carry out: the class is created by its
// ProgID through the process's class registry and one method of it is
// called without arguments, with the module-call flag set for the call (so
// the module may drive the program through automation while its own modal
// window is open) and given back its saved value on every path. A class
// that cannot be created, or a method that fails, shows error 9016 with the
// code, its meaning and the error's source and description.
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
struct DocumentCommandHandlers;

// The code of a class that is not in the registry.
inline constexpr std::uint32_t kClassNotRegistered = 0x80040154u;

// How a module call ended; source and description are the module's error
// record (empty when it set none).
struct ModuleCallResult {
  bool succeeded = true;
  std::uint32_t code = 0;
  std::string source;
  std::string description;
};

// Sets a flag (when there is one) for the scope and gives it back its
// saved value, on every path.
class SavedFlagScope {
 public:
  SavedFlagScope(bool* flag, bool value) : flag_(flag), saved_(flag != nullptr && *flag) {
    if (flag_ != nullptr) *flag_ = value;
  }
  ~SavedFlagScope() {
    if (flag_ != nullptr) *flag_ = saved_;
  }
  SavedFlagScope(const SavedFlagScope&) = delete;
  SavedFlagScope& operator=(const SavedFlagScope&) = delete;

 private:
  bool* flag_;
  bool saved_;
};

// Creates the class and calls the method (empty: the first method of its
// interface). A class that cannot be created answers E_POINTER, as a call
// on no object does.
ModuleCallResult CallModuleByProgId(std::string_view progId, std::string_view method);

// The system text of a result code.
std::string ModuleCodeMeaning(std::uint32_t code);
// Message 9016 for the failure.
std::string ModuleCallErrorText(const ModuleCallResult& result);

// The call with the module-call flag set, and the error box when it failed.
ModuleCallResult CallModuleMethod(ApplicationContext& context, bool& moduleCallFlag, std::string_view progId,
                                  std::string_view method);

// The report and utility module commands: Criticality Path Report,
// Criticality Distribution Profile, Compare Plans, Change Task Durations
// and Convert Lags to Tasks.
void AddModuleCallCommandHandlers(DocumentCommandHandlers& handlers, ApplicationContext& context,
                                  bool& moduleCallFlag);

}  // namespace quel
