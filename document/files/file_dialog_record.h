#pragma once
// The record behind the plan's open and save file dialogs: it chooses the
// folder a dialog starts in and hands out the files chosen. For saving, a
// dialog starts in the folder where this plan was last saved (kept in the
// plan itself as "PLAN" / "Paths" / "LastSavedPath"), else in the folder
// last used for the same kind of document during this run, else in the
// document type's default folder. The system's dialogs themselves are the
// user interface's (IFileDialogSystem); tests script them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialog_system.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

// The folders the dialogs used, by kind of document, for one run of the
// program; nothing is stored. Plans, exports and imports share one entry,
// and so do the two kinds of risk register file.
class FileDialogFolders {
 public:
  static int NormaliseType(int documentType);
  // Null when none was remembered for the type.
  const std::string* Find(int documentType) const;
  void Remember(int documentType, std::string folder);
  void Forget(int documentType);

 private:
  std::map<int, std::string> folders_;
};

// A folder as a dialog starts in it: an empty text stays empty, a path that
// does not exist stays as it is, an existing folder ends in a separator and
// an existing file becomes its folder ending in a separator.
std::string NormaliseDialogFolder(const std::string& path);

class CFileOpenSaveDlg {
 public:
  // The document may be null (a dialog that serves no plan); saving then
  // keeps no "LastSavedPath".
  CFileOpenSaveDlg(ApplicationContext& context, IFileDialogSystem& system, FileDialogFolders& folders,
                   CBrenmoDoc* document = nullptr);
  virtual ~CFileOpenSaveDlg() = default;
  CFileOpenSaveDlg(const CFileOpenSaveDlg&) = delete;
  CFileOpenSaveDlg& operator=(const CFileOpenSaveDlg&) = delete;

  // Nonzero when the user chose a file; GetFileName and GetNextPathName
  // give the choice. Without an initial folder the dialog starts in the
  // type's default folder until a folder was remembered for the type, and
  // the folder of the choice is remembered.
  int Open(int documentType, const std::string& filter, const std::string& defaultExtension,
           const std::string& title, const std::string& initialFolder, bool multipleSelection, int filterIndex);
  // Nonzero when the user chose a name; `fileName` proposes the name and
  // receives the chosen path. The initial folder is chosen as described
  // above (`initialFolder` is not used).
  int Save(int documentType, const std::string& filter, const std::string& defaultExtension,
           const std::string& title, const std::string& initialFolder, std::string& fileName, int filterIndex);

  // The next chosen file as a full path; nothing once all were given, and
  // the call after that starts again from the first.
  std::optional<std::string> GetNextPathName();

  // The record as the last dialog left it.
  const FileDialogRequest& GetRequest() const { return request_; }
  // The chosen path (the first one of several).
  const std::string& GetFileName() const { return fileName_; }
  // The 1-based filter entry in use when the last dialog closed with a choice.
  int GetFilterIndex() const { return filterIndex_; }
  // The 1-based index, in the dialog's type list, of the file type chosen
  // when the last dialog closed with a choice.
  int GetFileTypeIndex() const { return filterIndex_; }

 private:
  ApplicationContext& context_;
  IFileDialogSystem& system_;
  FileDialogFolders& folders_;
  CBrenmoDoc* document_;
  FileDialogRequest request_;
  std::string fileName_;
  int filterIndex_ = 0;
  // The folder and the names of the choice, as GetNextPathName walks them.
  std::string folder_;
  std::vector<std::string> names_;
  bool firstCall_ = true;
  std::size_t next_ = 0;
};

}  // namespace quel
