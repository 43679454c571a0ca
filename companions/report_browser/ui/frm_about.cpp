/*
 * Builds the fixed-size about box, whose OK button closes it. The child widgets belong to the
 * dialog, and the caller decides when the dialog itself is deleted.
 */
#include "companions/report_browser/ui/frm_about.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/program_version.h"

namespace quel::reportbrowser {

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      lblVersion(new QLabel(this)),
      lblTitle(new QLabel(QStringLiteral("Report Browser"), this)),
      lblDescription(new QLabel(
          QStringLiteral("The Report Browser allows the user to view html reports created by Varendel Risk Analysis."), this)),
      lblDisclaimer(new QLabel(QStringLiteral("Warning: ..."), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QStringLiteral("About Report Browser"));
  // Each arg call fills the lowest numbered place left, so 4, 2 and 17 give "Version 4.2.17".
  lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(kProgramVersionMajor).arg(kProgramVersionMinor).arg(kProgramVersionBuild));
  lblDescription->setWordWrap(true);
  // A hidden label takes no room in the layout, so the text below is not visible.
  lblDisclaimer->hide();
  // font() returns a copy; the bold setting takes effect only through setFont.
  QFont title = lblTitle->font();
  title.setBold(true);
  lblTitle->setFont(title);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblTitle);
  layout->addWidget(lblVersion);
  layout->addWidget(lblDescription);
  layout->addWidget(lblDisclaimer);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  layout->addLayout(buttons);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace quel::reportbrowser
