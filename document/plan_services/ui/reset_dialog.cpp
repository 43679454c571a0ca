/*
 * Shows a choice prompt request as a modal dialog with two groups of three radio buttons and one
 * check box, and turns the user's picks back into a prompt answer. The constructor fills the
 * widgets from the request, and Answer() reads them afresh on each call. accept() uses that same
 * answer to refuse OK while the first group has no choice. AskResetDialog runs the whole exchange
 * and asks for the answer only once the dialog was accepted.
 */
#include "document/plan_services/ui/reset_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/string_ids.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

namespace {

QString ResetLabel(const std::string& text) { return QString::fromStdString(text); }

// A group box of three exclusive options as the request gives them; none
// checked when the request opens on -1.
void FillResetGroup(QGroupBox* box, const ChoiceGroup& group, QRadioButton* (&buttons)[3]) {
  auto* layout = new QVBoxLayout(box);
  auto* exclusive = new QButtonGroup(box);
  for (int i = 0; i < 3; ++i) {
    const std::size_t option = static_cast<std::size_t>(i);
    // A missing option still gets a button, with an empty label, because Answer() dereferences all
    // three pointers of the group.
    buttons[i] = new QRadioButton(option < group.options.size() ? ResetLabel(group.options[option]) : QString(), box);
    // An option without an entry in optionEnabled counts as enabled: in an enabled group, a list
    // of {true, false} disables only option 1.
    const bool enabled = group.enabled && (option >= group.optionEnabled.size() || group.optionEnabled[option]);
    buttons[i]->setEnabled(enabled);
    // A preselected option that is disabled stays unchecked, so a group can open with no choice
    // even if selected is not -1.
    buttons[i]->setChecked(enabled && group.selected == i);
    exclusive->addButton(buttons[i], i);
    layout->addWidget(buttons[i]);
  }
}

}  // namespace

CResetDlg::CResetDlg(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(ResetLabel(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  auto* tasksBox = new QGroupBox(tr("Tasks to Reset"), this);
  auto* startsBox = new QGroupBox(tr("Change Starts to:"), this);
  FillResetGroup(tasksBox, request.groups.size() > 0 ? request.groups[0] : ChoiceGroup{}, tasks_);
  FillResetGroup(startsBox, request.groups.size() > 1 ? request.groups[1] : ChoiceGroup{}, starts_);
  groups->addWidget(tasksBox);
  groups->addWidget(startsBox);
  layout->addLayout(groups);
  const ChoiceCheck check = request.checks.empty() ? ChoiceCheck{} : request.checks.front();
  removeSuspends_ = new QCheckBox(ResetLabel(check.label), this);
  removeSuspends_->setChecked(check.checked);
  layout->addWidget(removeSuspends_);
  ok_ = AddOkCancelHelpButtons(*this, *layout, [&context] { ShowHelpTopic(context, "dlgp_reset.html"); });
}

ChoicePromptAnswer CResetDlg::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  for (QRadioButton* const* group : {tasks_, starts_}) {
    // Stays -1 when no button of the group is checked.
    int chosen = -1;
    for (int i = 0; i < 3; ++i)
      if (group[i]->isChecked()) chosen = i;
    answer.selections.push_back(chosen);
  }
  answer.checks.push_back(removeSuspends_->isChecked());
  return answer;
}

void CResetDlg::accept() {
  // Answer() puts the tasks group first, so front() tests that group alone; a start choice of -1
  // does not stop OK.
  if (Answer().selections.front() < 0) {
    PromptRequest request;
    request.text = LoadResString(kStrResetNeedsTasks);
    request.caption = LoadResString(kStrApplicationTitle);
    request.icon = PromptIcon::Warning;
    context_.m_strLastError = request.text;
    context_.Prompt().Ask(request);
    return;
  }
  QDialog::accept();
}

ChoicePromptAnswer AskResetDialog(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent) {
  CResetDlg dialog(context, request, parent);
  // Any other way of closing gives a default-constructed answer, whatever was picked in the
  // dialog.
  if (dialog.exec() != QDialog::Accepted) return ChoicePromptAnswer{};
  return dialog.Answer();
}

}  // namespace quel
