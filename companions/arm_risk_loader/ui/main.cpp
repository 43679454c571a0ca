// ArmRiskLoader: loads an ARM export or a register workbook, named by the
// whole command line (or chosen in the open dialog), into the plan of the
// running program. With no user to see them (the offscreen platform) its
// messages go to the error stream and take their default answers.
#include <QApplication>
#include <QFileDialog>

#include <clocale>
#include <cstdio>
#include <string>

#include "companions/arm_risk_loader/arm_risk_loader.h"
#include "companions/arm_risk_loader/loader_messages.h"
#include "companions/arm_risk_loader/loader_program.h"
#include "companions/common/program_connection.h"
#include "core/app/shell_port.h"
#include "companions/arm_risk_loader/ui/frm_load_progress.h"
#include "platform/ui/qt_prompt.h"

namespace {

class StreamPrompt final : public quel::IPrompt {
 public:
  quel::PromptAnswer Ask(const quel::PromptRequest& request) override {
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    return {request.defaultResult, false};
  }
};

std::string ChooseWorkbook(const quel::armloader::LoaderOpenRequest& request) {
  // The dialog's patterns are separated by blanks.
  QString filter = QString::fromStdString(request.filter);
  filter.replace(';', ' ');
  return QFileDialog::getOpenFileName(nullptr, QString::fromStdString(request.title),
                                      QString::fromStdString(request.folder.string()), filter)
      .toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  using namespace quel;
  using namespace quel::armloader;
  // The whole command line after the program's name is the workbook.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  const bool unattended = QGuiApplication::platformName() == QStringLiteral("offscreen");
  StreamPrompt stream;
  QtPrompt windows;
  IPrompt& prompt = unattended ? static_cast<IPrompt&>(stream) : windows;

  Ref<Dispatch> application;
  if (Failed(GetRunningApplication(application)) || !application) {
    PromptRequest request;
    request.text = std::string(kProgramNotRunning);
    request.caption = std::string(kCaption);
    request.icon = PromptIcon::Information;
    prompt.Ask(request);
    return 1;
  }
  LoaderProgram program(application);
  HeadlessShell shell;
  const UserLocale locale = UserLocale::FromEnvironment();
  WorkbookExcelFactory excel(shell, locale);
  LoadProgressView view;
  ArmRiskLoader loader({program, prompt, excel, view,
                        ChooseWorkbook, locale, QCoreApplication::applicationDirPath().toStdString()});
  loader.Start(commandLine);
  return 0;
}
