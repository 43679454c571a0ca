/*
 * Runs the task selector as a modal dialog and returns what was picked. The PickTask and PickTasks
 * functions build a dialog, run exec and read the results, which accept has copied out of the
 * selector before closing. The selector and the buttons are placed by hand from frame_, the
 * selector's rectangle, which grows and shrinks with the window. DocumentTaskEditPlan and
 * MakeTaskPicker wrap the same dialog for edit fields and grid cells.
 */
#include "document/task_select/ui/task_picker_dlg.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "document/task_select/ui/task_collection_dlg.h"
#include "platform/ui/widgets/window_settings.h"

namespace quel {
namespace {

// Room for the buttons below the selector.
constexpr int kPickerMargin = 8;

}  // namespace

CTaskPickerDlg::CTaskPickerDlg(CBrenmoDoc* document, bool entirePlan, bool multiple, std::string settingsName,
                               QWidget* parent)
    : CTaskPickerDlg(document, {}, entirePlan, multiple, std::move(settingsName), parent) {}

CTaskPickerDlg::CTaskPickerDlg(CBrenmoDoc* document, std::vector<std::string> initialTicks, bool entirePlan,
                               bool multiple, std::string settingsName, QWidget* parent)
    : QDialog(parent), document_(document), multiple_(multiple) {
  setWindowTitle(QStringLiteral("Select a Task"));
  setSizeGripEnabled(true);
  selector_ = new CTaskCollectionDlg(document, multiple, entirePlan, std::move(settingsName), this,
                                     std::move(initialTicks));
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // An auto-default button answers Return while it has the focus; with this off, a focused Cancel
  // does not.
  for (QAbstractButton* button : buttons_->buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  connect(buttons_, &QDialogButtonBox::accepted, this, &CTaskPickerDlg::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  TaskSelectorHooks hooks;
  // In multiple mode a double-click must not close the dialog, since the ticks are the result
  // there.
  hooks.activated = [this](int) {
    if (!multiple_) accept();
  };
  hooks.ok = [this] { accept(); };
  selector_->SetHooks(std::move(hooks));
  resize(310, 440);
  const QSize buttons = buttons_->sizeHint();
  // Three margins are taken from the height: above the selector, between it and the buttons, and
  // below them. With buttons 25 high the selector gets 440 - 25 - 24 = 391, and the buttons start
  // at 8 + 391 + 8 = 407.
  frame_ = QRect(kPickerMargin, kPickerMargin, width() - 2 * kPickerMargin,
                 height() - buttons.height() - 3 * kPickerMargin);
  Place();
}

CTaskPickerDlg::~CTaskPickerDlg() = default;

void CTaskPickerDlg::Place() {
  selector_->setGeometry(frame_);
  const QSize buttons = buttons_->sizeHint();
  // QRect's right() and bottom() lie one short of the true edge, hence the + 1.
  buttons_->setGeometry(frame_.right() + 1 - buttons.width(), frame_.bottom() + 1 + kPickerMargin, buttons.width(),
                        buttons.height());
}

void CTaskPickerDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const ResizeShift shift = FollowResize(followed_, event->size().width(), event->size().height(),
                                         kTaskPickerLeastWidth, kTaskPickerLeastHeight);
  // The frame changes by the shift, not from the window size, so followed_ and frame_ must be
  // updated together at each resize.
  frame_.setWidth(frame_.width() + shift.dx);
  frame_.setHeight(frame_.height() + shift.dy);
  Place();
}

int CTaskPickerDlg::exec() {
  // The starting task is applied here, so SetCurrentTaskId must be called before exec.
  selector_->SelectTask(currentTaskId_);
  if (document_ != nullptr)
    if (const Profile* profile = document_->Context().GetProfile())
      RestoreWindowPosition(*this, *profile, kTaskPickerWindowName, false);
  selector_->SearchEdit().setFocus();
  return QDialog::exec();
}

void CTaskPickerDlg::accept() {
  // Hooks can arrive queued, so a second OK may come after the dialog has closed; it must not read
  // and save everything again.
  if (result() == QDialog::Accepted && !isVisible()) return;
  currentTaskId_ = selector_->GetCurrentTaskId();
  pickedIndex_ = selector_->GetCurrentTaskIndex();
  if (multiple_) pickedIds_ = selector_->GetSelectedTasks();
  // Cancel goes straight to QDialog::reject and skips both this and saving the window position.
  selector_->SaveSelectorState();
  if (document_ != nullptr)
    if (Profile* profile = document_->Context().GetProfile()) SaveWindowPosition(*this, *profile, kTaskPickerWindowName);
  QDialog::accept();
}

std::optional<TaskPickResult> PickTask(CBrenmoDoc& document, const std::string& current, bool entirePlan,
                                       const std::string& settingsName, QWidget* parent) {
  CTaskPickerDlg picker(&document, entirePlan, false, settingsName, parent);
  picker.SetCurrentTaskId(current);
  // Cancelling gives no value, whereas the entire plan gives a result with an empty ID; callers
  // must keep the two apart.
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return TaskPickResult{picker.GetCurrentTaskId(), picker.GetPickedIndex()};
}

std::optional<std::vector<std::string>> PickTasks(CBrenmoDoc& document, const std::vector<std::string>& ticked,
                                                  const std::string& settingsName, QWidget* parent) {
  CTaskPickerDlg picker(&document, ticked, false, true, settingsName, parent);
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return picker.GetPickedTaskIds();
}

TaskPicker MakeTaskPicker(CBrenmoDoc& document) {
  // The document is captured by reference and must outlive the returned picker.
  return [&document](const std::string& context, const std::string& current,
                     QWidget* parent) -> std::optional<std::string> {
    const std::optional<TaskPickResult> picked = PickTask(document, current, false, context, parent);
    if (!picked) return std::nullopt;
    return picked->id;
  };
}

int DocumentTaskEditPlan::FindTask(std::string_view id) const {
  // An empty ID gives -1 without a search of the plan.
  return id.empty() ? -1 : document_.GetTaskIndexById(id);
}

bool DocumentTaskEditPlan::DescribeTask(int index, std::string& id, std::string& text) const {
  // On false, id and text are left as they were.
  if (index < 0 || index >= document_.GetTaskCount()) return false;
  const CTask& task = *document_.GetTask(index);
  id = task.ID;
  text = task.ID + " - " + task.Description;
  return true;
}

std::optional<std::string> DocumentTaskEditPlan::PickTask(const std::string& current, QWidget* parent) {
  // The quel:: is needed because the member's own name hides the free function.
  const std::optional<TaskPickResult> picked = quel::PickTask(document_, current, true, "", parent);
  if (!picked) return std::nullopt;
  return picked->id;
}

}  // namespace quel
