#pragma once
// "Options": the report browser's print and export options.
#include <QDialog>

#include "companions/report_browser/viewer_options.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quel::reportbrowser {

class frmOptions : public QDialog {
 public:
  explicit frmOptions(QWidget* parent = nullptr);

  void SetPrintBG(bool value);
  void SetWordExpt(bool value);
  void SetPDFExpt(bool value);
  void SetNicePrint(bool value);
  bool GetPrintBg() const;
  bool GetWordExpt() const;
  bool GetPDFExpt() const;
  bool GetNicePrint() const;
  bool GetNewWnd() const;
  std::string GetDefDir() const;
  // The six values as OK writes them.
  ViewerOptions Options() const;

  QCheckBox* chkImgBg;
  QCheckBox* chkOpenWord;
  QCheckBox* chkDisableNicePrt;
  QCheckBox* chkPDF;
  QCheckBox* chkNewWnd;
  QLineEdit* txtDefDir;
  QPushButton* cmdDefDir;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
};

}  // namespace quel::reportbrowser
