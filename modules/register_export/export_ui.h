#pragma once
// What a run shows the user through: messages, the desktop that opens the
// finished workbook, and the progress window. The module's windows library
// gives the program's message boxes, desktop and window while the program
// shows its own; without them messages take their default answers and
// nothing is opened.
#include "core/app/shell_port.h"
#include "core/prompt.h"
#include "modules/common/register_module_ui.h"
#include "modules/register_export/export_run.h"

namespace quel::regexport {

class ExportUi {
 public:
  virtual ~ExportUi() = default;
  virtual IPrompt& Prompt() = 0;
  virtual ShellPort& Shell() = 0;
  virtual ExportProgressView& View() = 0;
};

class HeadlessExportUi final : public ExportUi {
 public:
  IPrompt& Prompt() override { return prompt_; }
  ShellPort& Shell() override { return shell_; }
  ExportProgressView& View() override { return view_; }

 private:
  DefaultAnswerPrompt prompt_;
  HeadlessShell shell_;
  HeadlessProgressView view_;
};

}  // namespace quel::regexport
