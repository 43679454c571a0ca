#pragma once
// The support logger's run: start-up checks, recording, the watches that
// end it, and closing with the offer to save the log. The windows it shows
// and the timers that drive it are the user interface's (SupportCaptureHost).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "companions/support_capture/black_box_recorder.h"
#include "companions/support_capture/black_box_values.h"

namespace quel {

class CompanionLock;
class IFileDialogSystem;
class IPrompt;

namespace supportcapture {

// The main program's own executable, whose end ends recording.
inline constexpr std::string_view kRecordedProgramName = "VarendelRiskAnalysis";
// The main program's command that refreshes its title.
inline constexpr int kTitleRefreshCommand = 33583;

struct InstallChoice {
  bool install = false;
  bool dontPromptAgain = false;
};

// What the run needs of its windows and of the system.
class SupportCaptureHost {
 public:
  virtual ~SupportCaptureHost() = default;
  // The modal "Install Black Box" prompt.
  virtual InstallChoice AskToInstall() = 0;
  // The modal "Save Log File" dialog.
  virtual void SaveLog(BlackBoxRecorder& recorder) = 0;
  // Creates one of the recorder's objects; null when it cannot.
  virtual Ref<Dispatch> CreateRecorderObject(std::string_view progId) = 0;
  // Tells the main program to refresh its title and waits for it.
  virtual void RefreshMainTitle(std::string_view profileKey) = 0;
  // Starts a program without waiting for it.
  virtual void StartProgram(const std::string& program, const std::string& argument) = 0;
};

enum class StartOutcome { Recording, Ended };

class SupportCapture {
 public:
  SupportCapture(std::string profileKey, std::string programFilesFolder, IPrompt& prompt,
                 IFileDialogSystem& dialogs, SupportCaptureHost& host);

  // Steps 2 to 10 of the start (the single-instance check is the caller's):
  // Recording once tracing runs; Ended when the program must end.
  StartOutcome Start(std::string_view commandLine, std::int64_t windowHandle);
  // Every second: true when a recorded process asks to end recording.
  bool WatchRecordedProcesses();
  // Every two seconds: true when a stop program wrote "Stop" 1.
  bool StopRequested() const;
  // The window closes: the trace stops and the user may save the log.
  void Close();
  // The program ends: the recorder goes, "Running" 0, the title refreshed.
  void End();

  bool Recording() const { return recording_; }
  const BlackBoxValues& Values() const { return values_; }

 private:
  bool ChooseProfile();
  bool StartRecording(std::int64_t windowHandle);
  void Tell(std::string text, int icon);
  BlackBoxValues values_;
  std::string programFilesFolder_;
  IPrompt& prompt_;
  IFileDialogSystem& dialogs_;
  SupportCaptureHost& host_;
  BlackBoxRecorder recorder_{{}};
  bool recording_ = false;
  bool ended_ = false;
};

// One copy a user runs: false, after "The Support logger is already
// running.", when another copy holds the lock (and is left as it is).
bool TakeLoggerLock(CompanionLock& lock, IPrompt& prompt);

// Exactly "/rpr" asks for a recording profile first.
bool AsksForProfile(std::string_view commandLine);

}  // namespace supportcapture
}  // namespace quel
