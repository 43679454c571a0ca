/*
 * Plays both the application shell and its file dialog system in one object, so a dialog the
 * document opens through GetFileDialogSystem comes back to Run here. Dialog answers are used up in
 * the order they were scripted. Questions about the application's state are answered from public
 * fields that a test sets beforehand, while requests and notifications are recorded in public
 * lists and counters that it reads afterwards.
 */
#pragma once
// A scripted application around a plan document: save dialogs answered from
// a script, everything the document asked recorded.
#include <deque>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"

namespace quel {

// The dialog system and the remembered folders are handed out as pointers into this object, so it
// must outlive their use.
class FakeDocumentShell final : public IPlanDocumentShell, public IFileDialogSystem {
 public:
  // The next dialog chooses the path; an empty text cancels it.
  void ScriptDialog(std::string path) { dialogAnswers_.push_back(std::move(path)); }

  // The request is recorded first, so cancelled and unscripted dialogs can be checked too. After
  // scripting "a.x" and "", the first dialog is accepted with one path, while the second and any
  // later one return the answer in its default state.
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    FileDialogAnswer answer;
    if (dialogAnswers_.empty()) return answer;
    // The text is moved out before pop_front destroys the queue's element. An empty text is
    // removed as well, so a cancelled dialog does not block the answers behind it.
    std::string path = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    if (path.empty()) return answer;
    answer.accepted = true;
    answer.paths.push_back(std::move(path));
    return answer;
  }

  IFileDialogSystem* GetFileDialogSystem() override { return this; }
  FileDialogFolders* GetRememberedFolders() override { return &folders; }
  void AddToRecentFileList(const std::filesystem::path& path) override { recentFiles.push_back(path.string()); }
  // Counts up before returning, so the first untitled plan gets number 1.
  int NextUntitledNumber() override { return ++untitledCounter; }
  bool IsClosingForbidden() const override { return closingForbidden; }
  // The plan is ignored: every plan reports the same number of views.
  int CountMainPlanViews(const CBrenmoDoc& /*plan*/) const override { return mainViews; }
  void AfterLastPlanClosed() override { ++lastPlanClosed; }
  bool IsAnyPlanOpen() const override { return otherPlansOpen; }
  void StopResidentModules() override { ++modulesStopped; }
  void Beep(bool exclamation) override { beeps.push_back(exclamation); }
  bool IsModuleCommandRunning() const override { return moduleCommandRunning; }
  bool IsEditBarEditing() const override { return editing; }
  void FocusView(IDocumentView* view) override { focused.push_back(view); }
  void UpdateTaskBox() override { ++taskBoxUpdates; }

  std::vector<FileDialogRequest> requests;
  std::vector<std::string> recentFiles;
  std::vector<bool> beeps;
  std::vector<IDocumentView*> focused;
  FileDialogFolders folders;
  int untitledCounter = 0;
  int mainViews = 1;
  int lastPlanClosed = 0;
  int modulesStopped = 0;
  int taskBoxUpdates = 0;
  bool closingForbidden = false;
  bool otherPlansOpen = false;
  bool moduleCommandRunning = false;
  bool editing = false;

 private:
  std::deque<std::string> dialogAnswers_;
};

}  // namespace quel
