#pragma once
// What an import shows the user through: messages, the desktop and the
// progress window. The
// module's windows library gives the program's message boxes and desktop
// while the program shows its own; without them messages take their
// default answers and nothing is opened.
#include "core/app/shell_port.h"
#include "core/prompt.h"
#include "modules/common/register_progress.h"
#include "modules/common/register_module_ui.h"

namespace quel::regimport {

class ImportUi {
 public:
  virtual ~ImportUi() = default;
  virtual IPrompt& Prompt() = 0;
  virtual ShellPort& Shell() = 0;
  virtual RegisterProgressView& View() = 0;
};

class HeadlessImportUi final : public ImportUi {
 public:
  IPrompt& Prompt() override { return prompt_; }
  ShellPort& Shell() override { return shell_; }
  RegisterProgressView& View() override { return view_; }

 private:
  DefaultAnswerPrompt prompt_;
  HeadlessShell shell_;
  HeadlessRegisterProgressView view_;
};

}  // namespace quel::regimport
