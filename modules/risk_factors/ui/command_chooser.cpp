/*
 * Offers a fixed list of commands and keeps, on closing, the chosen text and whether OK was
 * pressed.
 */
#include "modules/risk_factors/ui/command_chooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel::riskfactors {

frmCommandSelect::frmCommandSelect(QWidget* parent) : QDialog(parent), Combo1_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("Form1"));
  Combo1_->addItems({"edit", "assign", "show", "save", "load", "options"});
  Combo1_->setCurrentIndex(0);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Set before accept, which runs done and ends the dialog; the other ways out leave it false.
    m_bOK = true;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Combo1_);
  layout->addLayout(buttons);
}

// accept and reject both end here, so the text is filled in on Cancel too; m_bOK alone tells
// whether to act on it.
void frmCommandSelect::done(int result) {
  // However the window closes, the list's text is what was chosen.
  m_strSelectCommand = Combo1_->currentText();
  QDialog::done(result);
}

}  // namespace quel::riskfactors
