#pragma once
// The support logger's hidden window: it drives the run with its two timers,
// shows the tray icon where the desktop has a tray, and closing it ends
// recording with the offer to save the log.
#include <QWidget>

#include <memory>

#include "companions/support_capture/support_capture.h"

class QSystemTrayIcon;
class QTimer;

namespace quel {
class QtPrompt;
class QtFileDialogSystem;
}  // namespace quel

namespace quel::supportcapture {

class SupportLoggerWindow : public QWidget, public SupportCaptureHost {
 public:
  SupportLoggerWindow(std::string profileKey, std::string programFilesFolder, QWidget* parent = nullptr);
  ~SupportLoggerWindow() override;

  // The start; false when the program ends at once.
  bool Begin(const std::string& commandLine);
  SupportCapture& Run() { return *run_; }
  bool HasTrayIcon() const { return tray_ != nullptr; }

  InstallChoice AskToInstall() override;
  void SaveLog(BlackBoxRecorder& recorder) override;
  Ref<Dispatch> CreateRecorderObject(std::string_view progId) override;
  void RefreshMainTitle(std::string_view profileKey) override;
  void StartProgram(const std::string& program, const std::string& argument) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<QtPrompt> prompt_;
  std::unique_ptr<QtFileDialogSystem> dialogs_;
  std::unique_ptr<SupportCapture> run_;
  QTimer* Timer1_;
  QTimer* timerStop_;
  QSystemTrayIcon* tray_ = nullptr;
  bool closing_ = false;
};

}  // namespace quel::supportcapture
