/*
 * Shows a plan's task in a read-only line and lets a button change it through the plan's picker.
 * Both setters end in SetTaskByIndex, which keeps the stored ID and the shown text in step. An
 * event filter on the line ties the button's enabled state to the focus.
 */
#include "platform/ui/widgets/task_edit_ctrl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "core/resource_strings.h"
#include "platform/string_ids.h"

namespace quel {

CTaskEditCtrl::CTaskEditCtrl(ITaskEditPlan* plan, QWidget* parent)
    : QWidget(parent), plan_(plan), edit_(new QLineEdit(this)), browse_(new QToolButton(this)) {
  browse_->setText(QStringLiteral("..."));
  browse_->setEnabled(false);
  // A click must not take the focus from the line: the resulting FocusOut would disable the button
  // before the click completes.
  browse_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_, 1);
  layout->addWidget(browse_);
  setFocusProxy(edit_);
  edit_->setReadOnly(true);
  edit_->installEventFilter(this);
  connect(browse_, &QToolButton::clicked, this, &CTaskEditCtrl::Browse);
  SetTaskByIndex(-1);
}

bool CTaskEditCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    if (event->type() == QEvent::FocusIn) browse_->setEnabled(true);
    if (event->type() == QEvent::FocusOut) browse_->setEnabled(false);
  }
  return QWidget::eventFilter(watched, event);
}

// An index of -1, a missing plan or a failed DescribeTask all clear the ID.
void CTaskEditCtrl::SetTaskByIndex(int index) {
  std::string id;
  std::string text;
  if (index != -1 && plan_ != nullptr && plan_->DescribeTask(index, id, text)) {
    taskId_ = id;
    edit_->setText(QString::fromStdString(text));
    return;
  }
  taskId_.clear();
  edit_->setText(QString::fromStdString(LoadResString(kStrEntirePlanKey)));
}

void CTaskEditCtrl::SetTaskById(std::string_view id) { SetTaskByIndex(plan_ != nullptr ? plan_->FindTask(id) : -1); }

void CTaskEditCtrl::Browse() {
  if (plan_ == nullptr) return;
  const std::optional<std::string> chosen = plan_->PickTask(taskId_, this);
  if (chosen) {
    // Set before the callback runs, so that `picked` already finds the new key.
    SetTaskById(*chosen);
    if (picked) picked(*this);
  }
  // Also after a cancel; regaining the focus enables the button again.
  edit_->setFocus();
}

}  // namespace quel
