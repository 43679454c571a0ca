/*
 * Shows the options as check boxes and hands their state back, without reading or storing settings
 * itself. The caller fills the boxes through the setters, runs the dialog and then reads the
 * getters or Options(). The widgets are the only place the values are held, so they can be read
 * after OK and Cancel alike, as long as the dialog object exists.
 */
#include "companions/report_browser/ui/frm_options.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel::reportbrowser {

frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      chkImgBg(new QCheckBox(QStringLiteral("Print background colors and images"), this)),
      chkOpenWord(new QCheckBox(QStringLiteral("Open in Microsoft Word after export"), this)),
      chkDisableNicePrt(new QCheckBox(QStringLiteral("Disable nice print,  eg - allow bookmarks to print"), this)),
      chkPDF(new QCheckBox(QStringLiteral("Open Report up in Adobe Reader after export"), this)),
      chkNewWnd(new QCheckBox(QStringLiteral("Open reports in a new window"), this)),
      txtDefDir(new QLineEdit(this)),
      cmdDefDir(new QPushButton(QStringLiteral("..."), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Options"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chkImgBg);
  layout->addWidget(chkOpenWord);
  layout->addWidget(chkDisableNicePrt);
  // Kept for the stored values only: hidden and disabled.
  auto* Label1 = new QLabel(QStringLiteral("Default report directory (used when opening a new report)"), this);
  // The list type is spelled out because the pointers have different classes and no common type
  // could be deduced from the braces. These widgets are never added to the layout.
  for (QWidget* hidden : std::initializer_list<QWidget*>{chkPDF, chkNewWnd, Label1, txtDefDir, cmdDefDir}) {
    // Disabling stops the user, not the code: setChecked and isChecked still work, so the PDF
    // value set by the caller comes back unchanged.
    hidden->setEnabled(false);
    hidden->hide();
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  // Enter then accepts the dialog.
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdDefDir, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Current Folder -"), txtDefDir->text());
    // A cancelled folder dialog returns an empty string, and the folder entered before is kept.
    if (!folder.isEmpty()) txtDefDir->setText(folder);
  });
}

void frmOptions::SetPrintBG(bool value) { chkImgBg->setChecked(value); }
void frmOptions::SetWordExpt(bool value) { chkOpenWord->setChecked(value); }
// Sets a hidden box, which merely carries the value through to GetPDFExpt.
void frmOptions::SetPDFExpt(bool value) { chkPDF->setChecked(value); }
void frmOptions::SetNicePrint(bool value) { chkDisableNicePrt->setChecked(value); }
bool frmOptions::GetPrintBg() const { return chkImgBg->isChecked(); }
bool frmOptions::GetWordExpt() const { return chkOpenWord->isChecked(); }
bool frmOptions::GetPDFExpt() const { return chkPDF->isChecked(); }
bool frmOptions::GetNicePrint() const { return chkDisableNicePrt->isChecked(); }
bool frmOptions::GetNewWnd() const { return chkNewWnd->isChecked(); }
std::string frmOptions::GetDefDir() const { return txtDefDir->text().toStdString(); }

// Goes through the getters, so the result is the state of the boxes at the time of the call,
// hidden ones included.
ViewerOptions frmOptions::Options() const {
  ViewerOptions options;
  options.printBackground = GetPrintBg();
  options.newWindow = GetNewWnd();
  options.defaultDirectory = GetDefDir();
  options.wordExport = GetWordExpt();
  options.pdfExport = GetPDFExpt();
  options.nicePrint = GetNicePrint();
  return options;
}

}  // namespace quel::reportbrowser
