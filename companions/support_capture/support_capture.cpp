/*
 * Carries one recording session from start to end, with a host supplying windows, timers and
 * recorder objects. Start creates the recorder and begins tracing; afterwards the host polls the
 * two watches and calls Close when either answers true. Close stops the trace and hands the
 * recorder over for saving, and End releases it. The recording_ flag gates the watches and the
 * save offer, while values_ holds the state kept under the profile key, such as the running mark
 * and the stop request.
 */
#include "companions/support_capture/support_capture.h"

#include <system_error>

#include "companions/common/companion_ini.h"
#include "companions/common/companion_lock.h"
#include "companions/common/tool_box.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/file_dialog_system.h"

namespace quel::supportcapture {

namespace {
// This status ends the recording whichever process reports it; the next one counts only for the
// main program's name.
constexpr int kRecordedProcessEnds = 1;
constexpr int kRecordedProcessEnded = 2;
}  // namespace

bool AsksForProfile(std::string_view commandLine) { return commandLine == "/rpr"; }

bool TakeLoggerLock(CompanionLock& lock, IPrompt& prompt) {
  if (lock.TryTake("SupportCapture")) return true;
  PromptRequest request;
  request.text = "The Support logger is already running.";
  request.caption = "SupportCapture";
  request.icon = PromptIcon::Information;
  prompt.Ask(request);
  return false;
}

SupportCapture::SupportCapture(std::string profileKey, std::string programFilesFolder, IPrompt& prompt,
                               IFileDialogSystem& dialogs, SupportCaptureHost& host)
    : values_(std::move(profileKey)),
      programFilesFolder_(std::move(programFilesFolder)),
      prompt_(prompt),
      dialogs_(dialogs),
      host_(host) {}

void SupportCapture::Tell(std::string text, int icon) {
  PromptRequest request;
  request.text = std::move(text);
  request.caption = "SupportCapture";
  request.icon = static_cast<PromptIcon>(icon);
  prompt_.Ask(request);
}

StartOutcome SupportCapture::Start(std::string_view commandLine, std::int64_t windowHandle) {
  values_.WriteRunning(0);
  host_.RefreshMainTitle(values_.ProfileKey());
  recording_ = false;
  if (!IsRecorderInstalled()) {
    // Either answer ends this run: the installer is started without waiting, so there is no
    // recorder to use yet. The "don't prompt" choice is looked at only when installing was
    // declined.
    const InstallChoice choice = host_.AskToInstall();
    if (choice.install) {
      host_.StartProgram(programFilesFolder_ + "/Quellarion Software/BB Setup Files/Setup.exe", "/s");
    } else if (choice.dontPromptAgain) {
      // The program stops starting the logger at its own start.
      WriteIni("BlackBox", "AlwaysStart", "FALSE", std::filesystem::path(values_.ExePath()) / "quellarion.ini");
    }
    return StartOutcome::Ended;
  }
  recorder_ = BlackBoxRecorder(host_.CreateRecorderObject(kBlackBoxProgId));
  if (!recorder_.Exists()) {
    Tell("Failed to create a black box object.", static_cast<int>(PromptIcon::Error));
    return StartOutcome::Ended;
  }
  if (AsksForProfile(commandLine) && !ChooseProfile()) return StartOutcome::Ended;
  // The recorder is let go here because tracing never began; End can still run afterwards.
  if (!StartRecording(windowHandle)) {
    recording_ = false;
    recorder_.Release();
    return StartOutcome::Ended;
  }
  return StartOutcome::Recording;
}

bool SupportCapture::ChooseProfile() {
  const std::string chosen = FileDialog(dialogs_, "", "", "RPR files (*.rpr)", "*.rpr", "", false);
  if (!chosen.empty()) {
    recorder_.SetRPRFile(chosen);
    return true;
  }
  Tell("No rpr file selected.  Support logger stopped.", static_cast<int>(PromptIcon::Information));
  return false;
}

bool SupportCapture::StartRecording(std::int64_t windowHandle) {
  const std::string others = values_.OthersFolder();
  const std::string defaultProfile = others.empty() ? std::string() : others + "/SupportCapture.rpr";
  // A profile the recorder already names wins, then the default file if it exists, and last the
  // user's choice. The name is read again afterwards, so the dialog opens only when it is still
  // empty.
  if (recorder_.RPRFileName().empty() && !defaultProfile.empty() && FileExists(defaultProfile))
    recorder_.SetRPRFile(defaultProfile);
  if (recorder_.RPRFileName().empty() && !ChooseProfile()) return false;
  if (!recorder_.StartTrace()) return false;
  recording_ = true;
  // The running mark is written only once tracing has begun. Clearing the stop value keeps a 1
  // left by an earlier run from ending this recording at the first StopRequested.
  values_.WriteRunning(1);
  values_.WriteStop(0);
  values_.WriteWindow(windowHandle);
  host_.RefreshMainTitle(values_.ProfileKey());
  return true;
}

bool SupportCapture::WatchRecordedProcesses() {
  if (!recording_) return false;
  const Ref<Dispatch> enumeration = host_.CreateRecorderObject(kBlackBoxProcessesProgId);
  // Without an enumeration nothing is known about the processes, so recording goes on and the next
  // call tries again.
  if (!enumeration) return false;
  bool close = false;
  for (const RecordedProcess& process : ListRecordedProcesses(*enumeration)) {
    if (process.processStatus == kRecordedProcessEnds) close = true;
    // The program that ended is this system's own, whatever its folder.
    if (process.processStatus == kRecordedProcessEnded &&
        EqualsNoCase(FileTitle(process.processName), kRecordedProgramName))
      close = true;
  }
  return close;
}

bool SupportCapture::StopRequested() const { return recording_ && values_.Stop() == 1; }

void SupportCapture::Close() {
  if (recorder_.IsTracing()) recorder_.StopTrace();
  // The flag is cleared after saving because it decides whether saving is offered; a repeated
  // Close then shows no second dialog.
  if (recording_) host_.SaveLog(recorder_);
  recording_ = false;
}

void SupportCapture::End() {
  // The recorder is released and the running mark cleared once, however often End is called.
  if (ended_) return;
  ended_ = true;
  recorder_.Release();
  values_.WriteRunning(0);
  host_.RefreshMainTitle(values_.ProfileKey());
}

}  // namespace quel::supportcapture
