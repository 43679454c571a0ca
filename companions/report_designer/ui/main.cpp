// RegisterReportDesigner: designs a risk register report of the running
// program's active plan and keeps it as a ".xrb" definition. The whole
// argument text is "<definition>;<dialog folder>;/r;/s" (each part may be
// left out): "/r" builds the report at once, "/s" then ends the designer.
#include <QApplication>
#include <QTimer>

#include <clocale>
#include <filesystem>

#include "companions/common/argument_lists.h"
#include "companions/report_designer/designer_program.h"
#include "companions/report_designer/designer_startup.h"
#include "companions/report_designer/ui/designer_prompt.h"
#include "companions/report_designer/ui/frm_report_form.h"
#include "core/text/user_locale.h"
#include "platform/ui/qt_file_dialog_system.h"
#include "platform/ui/qt_shell.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  using namespace quel;
  const std::string commandText = CommandTextOfArguments(argc, argv);
  const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
  DesignerPrompt prompt;
  std::unique_ptr<IDesignerProgram> program = ConnectDesignerProgram();
  DesignerSession session;
  const StartupOutcome outcome = StartUpDesigner(prompt, program.get(), folder, session);
  if (!outcome.run) {
    EndDesignerSteps(session);
    return 0;
  }
  QtFileDialogSystem dialogs;
  const UserLocale locale = UserLocale::FromEnvironment();
  QtShell shell;
  frmReportForm form(DesignerPorts{prompt, dialogs, locale, shell, program.get()}, session);
  prompt.SetParentWindow(&form);
  dialogs.SetParentWindow(&form);
  form.show();
  // The window is up before the definition opens, so its name dialog and
  // messages belong to it.
  QTimer::singleShot(0, &form, [&form, &program, commandText] {
    if (form.LoadWithCommandLine(commandText)) {
      program->MouseWaitPointer(true);
      form.BuildReport();
    }
  });
  return application.exec();
}
