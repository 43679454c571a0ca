#pragma once
// How a register workbook module reaches its user: the windows library
// beside the module's own (loaded once, only while the program shows its
// window) or, without it, prompts that take their default answers. A test
// gives its own user interface for every run.
#include <functional>
#include <memory>

#include "core/prompt.h"

namespace quel {

// The answer a message box would open with, as a user who is not there.
class DefaultAnswerPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
};

template <typename Ui>
class RegisterModuleUi {
 public:
  using Loader = std::function<Ui*()>;
  RegisterModuleUi(Ui* given, Loader loader) : given_(given), loader_(std::move(loader)) {}

  Ui& Choose(bool programVisible, Ui& headless) {
    if (given_ != nullptr) return *given_;
    if (programVisible && !tried_ && loader_) {
      tried_ = true;
      windows_.reset(loader_());
    }
    if (programVisible && windows_) return *windows_;
    return headless;
  }

 private:
  Ui* given_;
  Loader loader_;
  std::unique_ptr<Ui> windows_;
  bool tried_ = false;
};

// The symbol of a library in the folder of the library holding `anchor`;
// none when either is missing.
void* SiblingLibrarySymbol(const void* anchor, const char* library, const char* symbol);

}  // namespace quel
