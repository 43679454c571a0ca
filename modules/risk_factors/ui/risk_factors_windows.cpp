/*
 * Each function builds a dialog on the stack, runs it modally with exec() and returns only once it
 * has closed, so the outcome reaches the caller through the form or window object passed by
 * reference.
 */
#include "modules/risk_factors/ui/risk_factors_windows.h"

#include "modules/risk_factors/module_windows.h"
#include "modules/risk_factors/ui/command_chooser.h"
#include "modules/risk_factors/ui/driving_risks_dialog.h"
#include "modules/risk_factors/ui/options_dialog.h"

namespace quel::riskfactors {

void ShowCommandChooser(CommandChooserForm& form, QWidget* parent) {
  frmCommandSelect chooser(parent);
  chooser.exec();
  // Copied whether or not the dialog was confirmed, so callers look at `ok` before using
  // `command`.
  form.command = chooser.m_strSelectCommand.toStdString();
  form.ok = chooser.m_bOK;
}

void ShowRiskFactorOptions(OptionsWindow& window, QWidget* parent) {
  frmLoadRiskFactors dialog(window.form, window.actions, parent);
  window.accepted = dialog.exec() == QDialog::Accepted;
}

void ShowDrivingRisks(DrivingRisksForm& form, QWidget* parent) {
  frmTornado dialog(form, parent);
  dialog.exec();
}

}  // namespace quel::riskfactors
