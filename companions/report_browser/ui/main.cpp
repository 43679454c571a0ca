// ReportBrowser: shows reports in one running window, a tab per report. A
// start that finds the window of an earlier one hands its command line over
// and ends without a window of its own.
#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <memory>

#include "companions/common/application_settings.h"
#include "companions/common/companion_ini.h"
#include "companions/common/main_program_command.h"
#include "companions/common/program_connection.h"
#include "companions/report_browser/cls_quellarion.h"
#include "core/program_version.h"
#include "platform/commands/command_ids.h"
#include "companions/report_browser/browser_command_line.h"
#include "companions/report_browser/cls_messenger.h"
#include "companions/report_browser/ui/frm_viewer.h"
#include "core/prompt.h"
#include "platform/ipc/hand_over_channel.h"
#include "platform/ui/qt_prompt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  using namespace quel;
  using namespace quel::reportbrowser;
  QtPrompt prompt;
  const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
  const std::string commandLine = JoinArguments(argc, argv);
  const ReportCommandLine line = SplitCommandLine(commandLine);
  std::optional<bool> pageEvents = false;
  if (!line.pageEvents.empty()) pageEvents = ParseBooleanText(line.pageEvents);
  if (!pageEvents) {
    PromptRequest failed;
    failed.text = kTypeMismatch;
    failed.caption = kBrowserCaption;
    prompt.Ask(failed);
    return 1;
  }
  const std::string profileKey = GetRegPath(CompanionProgramFolder(folder), prompt);

  ApplicationSettings store;
  clsMessenger messenger(HandOverFolder());
  auto endpoint = std::make_shared<MessengerWindow>(HandOverFolder(), kBrowserWindowTitle);
  // A store that cannot be written leaves this start running on its own.
  const bool saved = SaveCommandLine(store, commandLine);
  if (saved && !endpoint->Claim()) {
    messenger.RegisterWindowByHandle(kBrowserWindowTitle, endpoint);
    // The request carries its own command line, so starts close together
    // each show their own report.
    messenger.PostMessage(kShowReportMessage, kBrowserWindowTitle, nullptr, {{"CommandLine", commandLine}});
    messenger.RestoreWindow(kBrowserWindowTitle);
    return 0;
  }

  // The link to the program: connects to a running one, never starts it,
  // and every call and command is limited in time.
  frmViewer* shown = nullptr;
  QuellarionLinkPorts linkPorts{
      prompt,
      [] {
        Ref<Dispatch> application;
        return GetRunningApplication(application, std::chrono::seconds(10)) == S_OK ? application : Ref<Dispatch>();
      },
      [profileKey](int command) { return SendMainProgramCommand(command, profileKey); },
      [profileKey]() -> std::optional<std::string> {
        if (LiveMainProgramProcess(profileKey) == 0) return std::nullopt;
        const HandOverChannel program(HandOverFolder(), std::string("QUELLARION") + kProgramVersionText);
        return program.SendAndAwaitAnswer(HandOverRequest{commands::kRaiseMainWindow, {}},
                                          std::chrono::milliseconds(200), kMainCommandAnswerLimit);
      },
      [&shown]() -> std::string {
        return shown != nullptr && shown->screen() != nullptr ? shown->screen()->name().toStdString() : std::string();
      },
      [&shown] {
        if (shown != nullptr) shown->showMinimized();
      }};
  clsQuellarion link(linkPorts, profileKey);
  link.SetActiveQuellarionPlan();
  frmViewer window(folder, std::make_unique<QtPrompt>(), nullptr, &link);
  shown = &window;
  window.setWindowIcon(app.style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  window.Viewer().pageEvents = *pageEvents;
  window.Viewer().options = ReadViewerOptions(store);
  if (!window.Viewer().OpenReportFromCommandLine(true, commandLine)) return 0;
  if (saved && endpoint->Owned()) {
    window.Listen(messenger, *endpoint);
    messenger.RegisterMessage(kShowReportMessage);
  }
  window.setWindowTitle(QString::fromUtf8(kBrowserWindowTitle));
  window.showMaximized();
  return app.exec();
}
