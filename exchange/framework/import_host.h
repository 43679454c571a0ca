#pragma once
// What an import asks of the application around it: new plan documents and
// their closing, the open dialog, and the two things a plan window does
// after an import. The application implements it; tests fake it.
#include <filesystem>
#include <functional>
#include <optional>

namespace quel {

class CBrenmoDoc;
class CSortSpec;
class FileDialogFolders;
class IFileDialogSystem;

class IImportHost {
 public:
  virtual ~IImportHost() = default;
  // A new document of the application (its window shown); null when none
  // could be made. The host keeps it.
  virtual CBrenmoDoc* CreateDocument() = 0;
  // Closes the document with its windows; the host deletes it.
  virtual void CloseDocument(CBrenmoDoc& plan) = 0;
  // The system's open dialog and the folders it remembers; null: no dialog
  // can be shown, so only files given by the caller are imported.
  virtual IFileDialogSystem* GetFileDialogSystem() { return nullptr; }
  virtual FileDialogFolders* GetRememberedFolders() { return nullptr; }
  // The plan's active barchart scrolls its current task's bar into view.
  virtual void ScrollCurrentTaskIntoView(CBrenmoDoc& /*plan*/) {}
  // When the plan's active view is a barchart: `arrange` sets up its sort
  // specification, and its rows are filtered and sorted by it again.
  virtual void ResortActiveBarchart(CBrenmoDoc& /*plan*/, const std::function<void(CSortSpec&)>& /*arrange*/) {}
  // The plan's "Review Import Log..." command.
  virtual void ShowImportWarnings(CBrenmoDoc& /*plan*/) {}
};

// Presets for an import without windows (tests, automation): the answer of
// the open dialog and the file the new plan is saved to.
struct ImportOptions {
  // The open dialog is not shown: this file counts as chosen under
  // `dialogEntry` (1-based entry of the dialog's list).
  std::optional<std::filesystem::path> dialogFile;
  int dialogEntry = 0;
  // The new plan is saved here instead of through File Save (which asks
  // for a name).
  std::optional<std::filesystem::path> saveAsTarget;
  // The import type the run starts with instead of the profile's. A
  // Microsoft Project import (type 5) reads ".mpp" and ".xml" files through
  // Microsoft Project, its dialog opening on the Project XML entry.
  std::optional<int> importType;
};

}  // namespace quel
