// The import's windows while the program shows its own: the program's
// message boxes (owned by its active window), the desktop and the progress
// window.
#include <QApplication>

#include "modules/common/ui/register_progress_window.h"
#include "modules/register_import/import_ui.h"
#include "platform/ui/qt_prompt.h"
#include "platform/ui/qt_shell.h"

namespace quel::regimport {
namespace {

class QtImportUi final : public ImportUi {
 public:
  IPrompt& Prompt() override {
    prompt_.SetParentWindow(QApplication::activeWindow());
    return prompt_;
  }
  ShellPort& Shell() override { return shell_; }
  RegisterProgressView& View() override { return view_; }

 private:
  QtPrompt prompt_;
  QtShell shell_;
  // The import has no cancel: its window closes when the build ends.
  QtRegisterProgressView view_{"Importing Risks from Microsoft Excel...", false};
};

}  // namespace
}  // namespace quel::regimport

extern "C" __attribute__((visibility("default"))) quel::regimport::ImportUi* RegisterImportUiCreate() {
  return new quel::regimport::QtImportUi();
}
