/*
 * Builds radio buttons and check boxes from a choice request and turns their state back into an
 * answer in the same order. The dialog has a fixed three scopes and four switches, so a shorter
 * request still gives all the controls, with blank labels for what it does not describe.
 * AskBaselineDialog runs it modally and reads the controls only after OK; otherwise it returns a
 * default answer.
 */
#include "document/plan_services/ui/baseline_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/outside_program.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

namespace {

constexpr int kHiddenBudgetCostSwitch = 0;

QString Label(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CPlanTargetDlg::CPlanTargetDlg(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(Label(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* scopeBox = new QGroupBox(this);
  auto* scopeLayout = new QVBoxLayout(scopeBox);
  // A request without groups is read as a default group, so the loop below needs no separate case
  // for it.
  const ChoiceGroup scope = request.groups.empty() ? ChoiceGroup{} : request.groups[0];
  for (int i = 0; i < 3; ++i) {
    const std::size_t option = static_cast<std::size_t>(i);
    scopes_[i] = new QRadioButton(option < scope.options.size() ? Label(scope.options[option]) : QString(), scopeBox);
    // An option without a flag of its own follows the group alone: with two entries in
    // optionEnabled, the third button is enabled whenever the group is.
    scopes_[i]->setEnabled(scope.enabled && (option >= scope.optionEnabled.size() || scope.optionEnabled[option]));
    scopeLayout->addWidget(scopes_[i]);
  }
  // The dialog always opens on the entire plan.
  scopes_[0]->setChecked(true);
  layout->addWidget(scopeBox);
  for (int i = 0; i < 4; ++i) {
    const std::size_t check = static_cast<std::size_t>(i);
    const bool known = check < request.checks.size();
    switches_[i] = new QCheckBox(known ? Label(request.checks[check].label) : QString(), this);
    // A switch that the request does not describe starts checked.
    switches_[i]->setChecked(!known || request.checks[check].checked);
    if (i == kHiddenBudgetCostSwitch) {
      // Checked whatever the request says, then hidden so that it stays so. The box still exists
      // because Answer() reports the switches by position and this one is index 0.
      switches_[i]->setChecked(true);
      switches_[i]->hide();
    }
    layout->addWidget(switches_[i]);
  }
  ok_ = AddOkCancelHelpButtons(*this, *layout, [&context] { ShowHelpTopic(context, "dlgp_target.html"); });
}

ChoicePromptAnswer CPlanTargetDlg::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  int scope = 0;
  for (int i = 0; i < 3; ++i)
    if (scopes_[i]->isChecked()) scope = i;
  answer.selections.push_back(scope);
  for (QCheckBox* box : switches_) answer.checks.push_back(box->isChecked());
  return answer;
}

ChoicePromptAnswer AskBaselineDialog(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent) {
  CPlanTargetDlg dialog(context, request, parent);
  if (dialog.exec() != QDialog::Accepted) return ChoicePromptAnswer{};
  return dialog.Answer();
}

}  // namespace quel
