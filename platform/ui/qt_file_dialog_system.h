#pragma once
// The system's open and save dialogs on QFileDialog, for the engine's file
// prompts and the plan's Save As, and the program's own file dialog classes
// for callers that build their dialog themselves.
#include <QFileDialog>
#include <QString>
#include <QStringList>

#include "platform/file_dialog_system.h"

namespace quel {

class QtFileDialogSystem final : public IFileDialogSystem {
 public:
  // `nativeDialogs` false always shows Qt's own dialog (tests look into it).
  explicit QtFileDialogSystem(QWidget* parent = nullptr, bool nativeDialogs = true)
      : parent_(parent), nativeDialogs_(nativeDialogs) {}
  void SetParentWindow(QWidget* parent) { parent_ = parent; }
  FileDialogAnswer Run(const FileDialogRequest& request) override;

 private:
  QWidget* parent_;
  bool nativeDialogs_;
};

// The dialog's name filters for a '|'-separated filter list: each entry's
// description followed by its patterns in the form QFileDialog reads.
QStringList NameFiltersOf(const std::string& filter);

// Flags of the program's file dialog.
enum FileDialogFlag : int {
  kFileMustExist = 1,
  kOverwritePrompt = 2,
  kAllowMultiSelect = 4,
};

class CQLFileDlg : public QFileDialog {
 public:
  // `filter` is a '|'-separated list; the dialog is resizable.
  CQLFileDlg(bool open, const QString& defaultExtension, const QString& fileName, int flags, const QString& filter,
             QWidget* parent = nullptr);

  // The chosen file's full path and its name; empty before a choice.
  QString GetPathName() const;
  QString GetFileName() const;
  // The 1-based filter entry in use.
  int GetFilterIndex() const;
};

// "Export View Contents": the default extension follows the filter entry,
// "txt" for entry 2, "dbf" for entry 3 and "csv" for any other.
class CQLViewExpDlg : public CQLFileDlg {
 public:
  CQLViewExpDlg(const QString& fileName, int flags, const QString& filter, QWidget* parent = nullptr);

 private:
  void FollowFilter();
};

}  // namespace quel
