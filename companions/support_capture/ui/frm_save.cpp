/*
 * Shows the modal dialog that asks where the recorded log goes, leaving the path rules and the
 * saving to a LogSaver. The path field starts with the saver's proposal and can be typed over or
 * replaced through the browse button. Saving passes the text to the saver and shows the path it
 * hands back, and the dialog closes only when the saver reports success. The saver is held by
 * reference, so it must outlive the dialog.
 */
#include "companions/support_capture/ui/frm_save.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace quel::supportcapture {

frmSave::frmSave(LogSaver& saver, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      txtSavePath(new QLineEdit(this)),
      cmdSaveAs(new QPushButton(QStringLiteral("..."), this)),
      OKButton(new QPushButton(QStringLiteral("&Save"), this)),
      CancelButton(new QPushButton(QStringLiteral("&Cancel"), this)),
      saver_(saver) {
  setWindowTitle(QStringLiteral("Save Log File"));
  auto* Image1 = new QLabel(this);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* Label1 = new QLabel(
      QStringLiteral("A log file has been created and needs to be saved. Please save the log file in a folder of your "
                     "choice and then send the log file and plan (if possible) with a brief description of the "
                     "problem to support. Thank you."),
      this);
  Label1->setWordWrap(true);
  // The font is copied, changed and set back, so only this button turns bold.
  QFont bold = cmdSaveAs->font();
  bold.setBold(true);
  cmdSaveAs->setFont(bold);
  cmdSaveAs->setToolTip(QStringLiteral("Choose a name and folder to save log file."));
  OKButton->setToolTip(QStringLiteral("Save log file."));
  CancelButton->setToolTip(QStringLiteral("No log file will be saved."));
  OKButton->setDefault(true);
  txtSavePath->setMinimumWidth(521);
  txtSavePath->setText(QString::fromStdString(saver_.ProposedPath()));

  auto* grid = new QGridLayout(this);
  // The icon spans two rows, beside both the message and the path field.
  grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(Label1, 0, 1, 1, 2);
  grid->addWidget(txtSavePath, 1, 1);
  grid->addWidget(cmdSaveAs, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  grid->addLayout(buttons, 2, 0, 1, 3);

  connect(cmdSaveAs, &QPushButton::clicked, this, [this] {
    // Empty arguments leave the folder and name to the saver. A cancelled choice returns nothing,
    // and the typed path stays as it was.
    if (const auto chosen = saver_.ChooseSavePath("", "")) txtSavePath->setText(QString::fromStdString(*chosen));
  });
  connect(OKButton, &QPushButton::clicked, this, &frmSave::OnSave);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSave::OnSave() {
  std::string path = txtSavePath->text().toStdString();
  const bool saved = saver_.Save(path);
  // Save may change the path it is given, so the field is updated even when saving fails and the
  // dialog stays open for another try.
  txtSavePath->setText(QString::fromStdString(path));
  if (saved) accept();
}

}  // namespace quel::supportcapture
