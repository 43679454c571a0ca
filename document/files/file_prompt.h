#pragma once
// The typed Open and Save prompts most file choices go through: the caller
// names a document type, and the prompt takes the dialog's title, filter,
// default extension and starting folder from the type, shows the system's
// dialog and remembers the chosen folder for the type's folder key for the
// rest of the run (the plan kinds share one key, and so do the two kinds of
// risk register file).
#include <string>

namespace quel {

class ApplicationContext;
class FileDialogFolders;
class IFileDialogSystem;
struct FileDialogRequest;

struct FilePromptResult {
  // Full path of the chosen file; empty when cancelled.
  std::string path;
  // Extension of the chosen file, without its dot; empty when cancelled.
  std::string extension;
  // File name with extension, without folder; empty when cancelled.
  std::string fileName;
  // 1-based filter entry in use when the dialog closed; -1 when cancelled.
  int filterIndex = -1;
  // 1 when the user chose a file, 0 when the dialog was cancelled.
  int accepted = 0;
};

class CFilePrompt {
 public:
  // The folders are the application's, kept for the whole run.
  CFilePrompt(ApplicationContext& context, IFileDialogSystem& dialogs, FileDialogFolders& folders);

  // `initialPath` naming a readable file proposes its name and starts in its
  // folder; otherwise the dialog starts in the folder remembered for the
  // type, else the type's default folder. An empty title takes the type's;
  // a filter index of 0 or more selects the starting entry, -1 leaves the
  // system's choice.
  FilePromptResult PromptOpen(int documentType, const std::string& initialPath, const std::string& title,
                              int filterIndex);
  // As PromptOpen without a file, but starting in `folder` (files the
  // program ships) until a folder is remembered for the type.
  FilePromptResult PromptOpenFrom(int documentType, const std::string& folder, const std::string& title,
                                  int filterIndex);
  // Proposes `fileName` with each of / \ : * ? " < > | made a blank. A chosen
  // name that is a reserved device name of other systems is reported and
  // still returned.
  FilePromptResult PromptSave(int documentType, const std::string& fileName, const std::string& title,
                              int filterIndex);

 private:
  // The open dialog in `folder`, proposing `fileName`.
  FilePromptResult OpenIn(int documentType, const std::string& folder, const std::string& title, int filterIndex,
                          const std::string& fileName = {});
  FilePromptResult Run(int documentType, FileDialogRequest& request);

  ApplicationContext& context_;
  IFileDialogSystem& dialogs_;
  FileDialogFolders& folders_;
};

// The name with each character a file name may not hold made a blank.
std::string CleanProposedFileName(std::string name);

}  // namespace quel
