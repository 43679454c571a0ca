// The export's windows while the program shows its own: the program's
// message boxes (owned by its active window), the desktop, and the progress
// window.
#include <QApplication>

#include "modules/register_export/export_ui.h"
#include "modules/common/ui/register_progress_window.h"
#include "modules/register_export/export_messages.h"
#include "platform/ui/qt_prompt.h"
#include "platform/ui/qt_shell.h"

namespace quel::regexport {
namespace {

class QtExportUi final : public ExportUi {
 public:
  IPrompt& Prompt() override {
    prompt_.SetParentWindow(QApplication::activeWindow());
    return prompt_;
  }
  ShellPort& Shell() override { return shell_; }
  ExportProgressView& View() override { return view_; }

 private:
  QtPrompt prompt_;
  QtShell shell_;
  QtRegisterProgressView view_{kProgressCaption, true};
};

}  // namespace
}  // namespace quel::regexport

extern "C" __attribute__((visibility("default"))) quel::regexport::ExportUi* RegisterExportUiCreate() {
  return new quel::regexport::QtExportUi();
}
