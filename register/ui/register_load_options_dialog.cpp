/*
 * Turns a generic choice request into a modal dialog with three radio buttons and a check box, and
 * turns the user's input back into a generic answer. RegisterRiskRegisterDialogs ties it to one
 * dialog id; the lambda builds the dialog, runs it and reads Answer before the dialog goes out of
 * scope. Only the first group and the first check of a request are used.
 */
#include "register/ui/register_load_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/qt_prompt.h"
#include "register/window/register_load_options.h"

namespace quel {

CRiskRegisterLoadOptions::CRiskRegisterLoadOptions(const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromStdString(request.caption));
  auto* layout = new QVBoxLayout(this);
  const ChoiceGroup* group = request.groups.empty() ? nullptr : &request.groups[0];
  auto* box = new QGroupBox(group != nullptr ? QString::fromStdString(group->label) : QString(), this);
  auto* boxLayout = new QVBoxLayout(box);
  // Three buttons are made whatever the request holds, so Answer can read each pointer. With two
  // options the third button has no caption and is disabled.
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const bool known = group != nullptr && at < group->options.size();
    options_[i] = new QRadioButton(known ? QString::fromStdString(group->options[at]) : QString(), box);
    // An empty optionEnabled list enables each option given; a shorter list disables those it does
    // not reach.
    options_[i]->setEnabled(known && (group->optionEnabled.empty() ||
                                      (at < group->optionEnabled.size() && group->optionEnabled[at])));
    options_[i]->setChecked(group != nullptr && group->selected == i);
    boxLayout->addWidget(options_[i]);
  }
  layout->addWidget(box);
  const ChoiceCheck* check = request.checks.empty() ? nullptr : &request.checks[0];
  dontShow_ = new QCheckBox(check != nullptr ? QString::fromStdString(check->label) : QString(), this);
  dontShow_->setChecked(check != nullptr && check->checked);
  layout->addWidget(dontShow_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

ChoicePromptAnswer CRiskRegisterLoadOptions::Answer() const {
  ChoicePromptAnswer answer;
  // Cancel, Escape and the close box leave the result at Rejected; the selection and the check are
  // reported all the same.
  answer.result = result() == QDialog::Accepted ? kChoicePromptOk : kChoicePromptCancel;
  // Stays -1 when no button is checked.
  int selected = -1;
  for (int i = 0; i < 3; ++i)
    if (options_[i]->isChecked()) selected = i;
  answer.selections.push_back(selected);
  answer.checks.push_back(dontShow_->isChecked());
  return answer;
}

void RegisterRiskRegisterDialogs(QtPrompt& prompt) {
  prompt.SetChoiceDialog(kRegisterLoadOptionsDialog, [](const ChoicePromptRequest& request, QWidget* parent) {
    CRiskRegisterLoadOptions dialog(request, parent);
    dialog.exec();
    return dialog.Answer();
  });
}

}  // namespace quel
