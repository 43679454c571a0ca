#pragma once
// What the plan document asks of the application around its files and its
// undo history: the file dialogs, the recent-file list, the number of plan
// windows, beeps, the task box and the events automation clients receive.
// The Qt application implements these; a headless document has none and
// takes the defaults noted below.
#include <filesystem>

namespace quel {

class CBrenmoDoc;
class FileDialogFolders;
class IDocumentView;
class IFileDialogSystem;

class IPlanDocumentShell {
 public:
  virtual ~IPlanDocumentShell() = default;

  // ---- Files ----
  // The system's open and save dialogs; null: no dialog can be shown, so a
  // plan without a path cannot be saved.
  virtual IFileDialogSystem* GetFileDialogSystem() { return nullptr; }
  // The folders remembered per document type during this run; null: none.
  virtual FileDialogFolders* GetRememberedFolders() { return nullptr; }
  // The path became the plan's path; the recent-file list takes it.
  virtual void AddToRecentFileList(const std::filesystem::path& /*path*/) {}
  // A template is being opened quietly: missing-file messages are not shown.
  virtual bool IsQuietTemplateOpen() const { return false; }
  // Gives the next number of an untitled plan (1 for the first).
  virtual int NextUntitledNumber() { return 1; }
  // The framework's send-as-mail of the saved plan file.
  virtual void SendMail(CBrenmoDoc& /*plan*/) {}

  // ---- Closing ----
  // The application forbids closing plan windows for now.
  virtual bool IsClosingForbidden() const { return false; }
  // The plan's main windows (each holding its tabbed views).
  virtual int CountMainPlanViews(const CBrenmoDoc& /*plan*/) const { return 1; }
  // The plan was closed and it was the last one: reset the status bar and
  // tell automation clients the selected view changed to none.
  virtual void AfterLastPlanClosed() {}
  // True while another plan document is still open.
  virtual bool IsAnyPlanOpen() const { return false; }
  // Stops the resident risk factors and weather modules.
  virtual void StopResidentModules() {}

  // ---- Undo ----
  // The system's exclamation sound (true) or the default beep (false).
  virtual void Beep(bool /*exclamation*/) {}
  // A module command runs: the undo keys do nothing.
  virtual bool IsModuleCommandRunning() const { return false; }
  // The top edit bar has an edit open.
  virtual bool IsEditBarEditing() const { return false; }
  // Gives the view the keyboard focus.
  virtual void FocusView(IDocumentView* /*view*/) {}
  // Refreshes the task details box.
  virtual void UpdateTaskBox() {}
};

// The plan's and the application's events around saving and closing. A
// handler that sets `cancel` stops the save or close silently.
class IPlanFileEvents {
 public:
  virtual ~IPlanFileEvents() = default;
  virtual void BeforeSave(CBrenmoDoc& /*plan*/, bool& /*cancel*/) {}
  virtual void PlanBeforeSave(CBrenmoDoc& /*plan*/, bool& /*cancel*/) {}
  virtual void AfterSave(CBrenmoDoc& /*plan*/) {}
  virtual void PlanAfterSave(CBrenmoDoc& /*plan*/) {}
  virtual void PlanBeforeClose(CBrenmoDoc& /*plan*/, bool& /*cancel*/) {}
  virtual void BeforeClose(CBrenmoDoc& /*plan*/, bool& /*cancel*/) {}
};

}  // namespace quel
