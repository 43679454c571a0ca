#pragma once
// The Qt half of the Gantt view's Export View Contents and Copy Gantt Chart
// Picture: the "Copy Gantt Chart" dialog, the export's save dialog, and the
// copied page as a picture on the clipboard or in a file.
#include <QDialog>

#include "views/barchart/printing/barchart_output_commands.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace quel {

class ApplicationContext;
class ClipboardPort;
class FileDialogFolders;
class IFileDialogSystem;

// Destination ("Clipboard", "File") and page 1 to the page count; a page
// beyond the count is refused with the range message and the dialog stays.
class CCopyBarchartDlg final : public QDialog {
 public:
  CCopyBarchartDlg(ApplicationContext& context, CopyPictureChoice& choice, int pageCount, QWidget* parent = nullptr);

  QComboBox* Destination() const { return destination_; }
  QSpinBox* Page() const { return page_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  void Accept();

  ApplicationContext& context_;
  CopyPictureChoice& choice_;
  int pageCount_ = 1;
  QComboBox* destination_ = nullptr;
  QSpinBox* page_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// The program's picture output: the dialog over `parent`, the clipboard,
// and the chart picture's Save As prompt.
class QtBarchartPictureOutput final : public IBarchartPictureOutput {
 public:
  QtBarchartPictureOutput(ApplicationContext& context, ClipboardPort& clipboard, IFileDialogSystem& dialogs,
                          FileDialogFolders& folders, std::function<QWidget*()> parent);
  bool ChooseCopy(CopyPictureChoice& choice, int pageCount) override;
  void PutOnClipboard(const BarchartPagePicture& picture) override;
  bool SaveToFile(const BarchartPagePicture& picture) override;

 private:
  ApplicationContext& context_;
  ClipboardPort& clipboard_;
  IFileDialogSystem& dialogs_;
  FileDialogFolders& folders_;
  std::function<QWidget*()> parent_;
};

// The export's save dialog: comma or tab delimited, "export" proposed, in
// the folder of the program's other files.
BarchartExportPrompt MakeBarchartExportPrompt(ApplicationContext& context, std::function<QWidget*()> parent);

}  // namespace quel
