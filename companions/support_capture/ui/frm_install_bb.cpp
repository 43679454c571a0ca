/*
 * Asks whether to install the missing recorder and keeps the answer for Choice, which the caller
 * reads after the modal dialog has closed.
 */
#include "companions/support_capture/ui/frm_install_bb.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel::supportcapture {

frmInstallBB::frmInstallBB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      cmdInstall(new QPushButton(QStringLiteral("&Install"), this)),
      cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      Check1(new QCheckBox(QStringLiteral("Do not prompt me again."), this)) {
  setWindowTitle(QStringLiteral("Install Black Box"));
  auto* text = new QLabel(
      QStringLiteral("The Black Box software is currently not installed.  Please select an option from below."), this);
  text->setObjectName(QStringLiteral("lblMessage"));
  text->setWordWrap(true);
  cmdInstall->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Check1);
  buttons->addStretch();
  buttons->addWidget(cmdInstall);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  // At 15 twips to a pixel, 4545 / 15 = 303 and 1815 / 15 = 121.
  layout->addLayout(buttons);
  // 4545 × 1815 twips.
  resize(303, 121);
  connect(cmdInstall, &QPushButton::clicked, this, [this] {
    install_ = true;
    accept();
  });
  // Cancel, like closing the window, leaves install_ false.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Install overrides the tick: ticked with Install gives {true, false}, ticked with Cancel gives
// {false, true}.
InstallChoice frmInstallBB::Choice() const { return {install_, !install_ && Check1->isChecked()}; }

}  // namespace quel::supportcapture
