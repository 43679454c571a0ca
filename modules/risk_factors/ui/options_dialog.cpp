/*
 * Shows three exclusive choices, a file name and a check box over a form. An option click changes
 * the form at once, while the typed name reaches it on OK or just before browsing, and the check
 * box only on OK. ShowForm goes the other way and sets the radio buttons and file controls from
 * the form.
 */
#include "modules/risk_factors/ui/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "modules/risk_factors/options_form.h"

namespace quel::riskfactors {

// The controls are made without a parent; the layouts they are added to give them one, which then
// deletes them.
frmLoadRiskFactors::frmLoadRiskFactors(OptionsForm& form, OptionsActions actions, QWidget* parent)
    : QDialog(parent),
      form_(form),
      actions_(std::move(actions)),
      options_{new QRadioButton(QStringLiteral("Automatically load risks from the file:")),
               new QRadioButton(QStringLiteral("Display a browse dialog to locate an existing Risk Factor file")),
               new QRadioButton(QStringLiteral("Display an empty grid"))},
      txtFileName_(new QLineEdit),
      cmdBrowse_(new QPushButton(QStringLiteral("..."))),
      chkIterations_(new QCheckBox(QStringLiteral("Show risk factors in iterations (slower analysis)"))),
      cmdHelp_(new QPushButton(QStringLiteral("Help"))),
      cmdOk_(new QPushButton(QStringLiteral("OK"))),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"))) {
  setWindowTitle(QStringLiteral("Options"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* frame = new QGroupBox(QStringLiteral("Default Risk Factors"));
  auto* group = new QButtonGroup(this);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(new QLabel(QStringLiteral(
      "If the Risk Factor dialog has no risks entered then perform the following action:")));
  inner->addWidget(options_[0]);
  auto* file = new QHBoxLayout;
  file->addSpacing(16);
  file->addWidget(txtFileName_, 1);
  file->addWidget(cmdBrowse_);
  inner->addLayout(file);
  inner->addWidget(options_[1]);
  inner->addWidget(options_[2]);
  for (int i = 0; i < 3; ++i) {
    group->addButton(options_[i], i + 1);
    // setChecked does not emit clicked, so ShowForm can set the buttons without coming back here.
    connect(options_[i], &QRadioButton::clicked, this, [this, i] {
      form_.SelectOption(i + 1);
      ShowForm();
    });
  }
  connect(cmdBrowse_, &QPushButton::clicked, this, [this] {
    // The typed name goes in first, and afterwards the field takes whatever the form then holds.
    // If the action is unset or changes nothing, the typed text stays.
    form_.fileName = txtFileName_->text().toStdString();
    if (actions_.browse) actions_.browse();
    txtFileName_->setText(QString::fromStdString(form_.fileName));
  });
  connect(cmdHelp_, &QPushButton::clicked, this, [this] {
    if (actions_.help) actions_.help();
  });
  connect(cmdOk_, &QPushButton::clicked, this, [this] {
    form_.fileName = txtFileName_->text().toStdString();
    form_.showIterations = chkIterations_->isChecked();
    accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  cmdOk_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdHelp_);
  buttons->addStretch();
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(chkIterations_);
  layout->addLayout(buttons);
  txtFileName_->setText(QString::fromStdString(form_.fileName));
  chkIterations_->setChecked(form_.showIterations);
  ShowForm();
}

void frmLoadRiskFactors::ShowForm() {
  // Options count from 1 in the form and from 0 in the array: option 2 checks options_[1]. In an
  // exclusive group the checked button cannot be unchecked directly; it goes off when another is
  // checked, so an option outside 1 to 3 leaves the buttons as they were.
  for (int i = 0; i < 3; ++i) options_[i]->setChecked(form_.option == i + 1);
  txtFileName_->setEnabled(form_.fileControlsEnabled);
  cmdBrowse_->setEnabled(form_.fileControlsEnabled);
}

}  // namespace quel::riskfactors
