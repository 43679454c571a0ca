/*
 * Connects the recording run to Qt: two timers poll it, the tray menu can stop it, and the host
 * calls it makes become dialogs, automation objects and started programs. Begin starts the timers
 * only once recording runs. Each way of stopping goes through close(), so closeEvent is the one
 * place where the trace ends, the log is offered and the application is told to quit. The
 * destructor then ends the run.
 */
#include "companions/support_capture/ui/support_logger_window.h"

#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include "companions/common/main_program_command.h"
#include "companions/support_capture/ui/frm_install_bb.h"
#include "companions/support_capture/ui/frm_save.h"
#include "companions/common/special_folders.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_file_dialog_system.h"
#include "platform/ui/qt_prompt.h"

namespace quel::supportcapture {

// The run keeps references to the prompt, the dialogs and this window, so the first two are built
// before it and, as members, destroyed after it.
SupportLoggerWindow::SupportLoggerWindow(std::string profileKey, std::string programFilesFolder, QWidget* parent)
    : QWidget(parent),
      prompt_(std::make_unique<QtPrompt>()),
      dialogs_(std::make_unique<QtFileDialogSystem>()),
      run_(std::make_unique<SupportCapture>(std::move(profileKey), std::move(programFilesFolder), *prompt_, *dialogs_,
                                            *this)),
      Timer1_(new QTimer(this)),
      timerStop_(new QTimer(this)) {
  setWindowTitle(QStringLiteral("SupportCapture"));
  Timer1_->setInterval(1000);
  timerStop_->setInterval(2000);
  connect(Timer1_, &QTimer::timeout, this, [this] {
    if (run_->WatchRecordedProcesses()) close();
  });
  connect(timerStop_, &QTimer::timeout, this, [this] {
    // Both timers start and stop together; the check keeps a late tick from closing the window
    // again.
    if (Timer1_->isActive() && run_->StopRequested()) close();
  });
}

// End calls back into this window to refresh the title, so it must run here, while the window and
// its members still exist.
SupportLoggerWindow::~SupportLoggerWindow() { run_->End(); }

bool SupportLoggerWindow::Begin(const std::string& commandLine) {
  // The stop program reaches this process by its id.
  if (run_->Start(commandLine, ::getpid()) != StartOutcome::Recording) return false;
  timerStop_->start();
  Timer1_->start();
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_ = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_MediaStop), this);
    tray_->setToolTip(QStringLiteral("Quellarion support logger recording"));
    auto* mnuPopup = new QMenu(this);
    mnuPopup->addAction(QStringLiteral("&Stop recording"), this, [this] { close(); });
    tray_->setContextMenu(mnuPopup);
    tray_->show();
  }
  return true;
}

InstallChoice SupportLoggerWindow::AskToInstall() {
  frmInstallBB prompt;
  prompt.exec();
  // The result of exec is not needed: the dialog keeps its answer, and a closed window counts as
  // not installing.
  return prompt.Choice();
}

void SupportLoggerWindow::SaveLog(BlackBoxRecorder& recorder) {
  LogSaver saver(recorder, run_->Values(), *prompt_, *dialogs_,
                 GetSpecialFolderPath(kFolderTemporary, SpecialFolderPlaces{}));
  frmSave dialog(saver);
  dialog.exec();
}

Ref<Dispatch> SupportLoggerWindow::CreateRecorderObject(std::string_view progId) {
  Ref<Dispatch> object;
  // A failed creation becomes a null reference, which the run tests for.
  if (Failed(CreateObject(progId, object))) return {};
  return object;
}

void SupportLoggerWindow::RefreshMainTitle(std::string_view profileKey) {
  SendMainProgramCommand(kTitleRefreshCommand, profileKey);
}

void SupportLoggerWindow::StartProgram(const std::string& program, const std::string& argument) {
  std::string reason;
  StartDetachedProgram(program, {argument}, {}, reason);
}

void SupportLoggerWindow::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    // Set before anything else because the save dialog runs its own event loop, in which another
    // close could arrive. The timers stop first for the same reason: they would go on polling
    // behind the dialog.
    closing_ = true;
    Timer1_->stop();
    timerStop_->stop();
    run_->Close();
    if (tray_ != nullptr) tray_->hide();
    // The application does not quit with its last window, so quitting is asked for here, and only
    // after this event has been handled.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }
  event->accept();
}

}  // namespace quel::supportcapture
