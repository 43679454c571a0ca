#pragma once
// The "Print" dialog: the current printer, which pages, how many copies,
// Print To File, and the ways on to the Printer dialog, the Page Setup
// dialog and the preview. It ends with a print flow step.
#include <QDialog>

#include <string>
#include <vector>

#include "document/print/page_miniature.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quel {

class CPageSetup;
class IPrompt;
struct LegendFont;
struct PrintOptions;
struct ShapeStyle;

// What the dialog asks of the program: the current printer, the Printer
// dialog, the printer's papers and the Print To File file name.
class IPrintDialogHost {
 public:
  virtual std::string PrinterName() const = 0;
  virtual std::string PrinterPort() const = 0;
  // The Printer dialog, which changes the current printer at once.
  virtual void SelectPrinter(QWidget* parent) = 0;
  // The current printer's papers and its default paper.
  virtual PrinterPaperTable PrinterPapers() const = 0;
  // The file a print to file goes to; false when the user cancels.
  virtual bool AskOutputFile(QWidget* parent, std::string& path) = 0;
  // A named page setup chosen and read into `setup`; false when none was.
  virtual bool LoadPageSetup(QWidget*, CPageSetup&) { return false; }
  // The page setup saved under a name the user gives.
  virtual void SavePageSetup(QWidget*, CPageSetup&) {}
  // The picture file a header or footer cell takes; false when none was
  // chosen.
  virtual bool ChoosePictureFile(QWidget*, std::string&) { return false; }
  // The Font dialog on a printed legend's font; false on Cancel.
  virtual bool EditLegendFont(QWidget*, LegendFont&) { return false; }
  // The graphical styles dialog on a custom legend entry's style.
  virtual bool EditLegendStyle(QWidget*, ShapeStyle&) { return false; }
  // A page of the program's help.
  virtual void ShowHelp(const char* /*topic*/) {}

 protected:
  ~IPrintDialogHost() = default;
};

class CQuelPrintDlg final : public QDialog {
 public:
  CQuelPrintDlg(PrintOptions& options, const CPageSetup& setup, IPrintDialogHost& host, IPrompt& prompt,
                QWidget* parent = nullptr);
  ~CQuelPrintDlg() override;

  QLabel* PrinterLine() const { return printerLine_; }
  QCheckBox* PrintToFile() const { return printToFile_; }
  QRadioButton* AllPages() const { return all_; }
  QRadioButton* PageRange() const { return range_; }
  QLineEdit* FromEdit() const { return from_; }
  QLineEdit* ToEdit() const { return to_; }
  QLineEdit* CopiesEdit() const { return copies_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* PrinterButton() const { return printer_; }
  QPushButton* PageSetupButton() const { return pageSetup_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* HelpButton() const { return help_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillPrinterLine();
  // Reads a field's number into the options and shows it again.
  void StoreField(QLineEdit* edit, int& value);
  void StoreFields();
  // False, with the message and the field focused, when one is below 1.
  bool Validate();
  void EndWithStep(int step);

  PrintOptions& options_;
  const CPageSetup& setup_;
  IPrintDialogHost& host_;
  IPrompt& prompt_;
  QLabel* printerLine_ = nullptr;
  QCheckBox* printToFile_ = nullptr;
  QRadioButton* all_ = nullptr;
  QRadioButton* range_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QLineEdit* copies_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* printer_ = nullptr;
  QPushButton* pageSetup_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace quel
