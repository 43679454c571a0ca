#pragma once
// "Select a Task": the task selector in a resizable dialog that returns
// the picked task, or in multiple mode the ticked tasks. A double-click
// picks in single mode; Return outside the search box is OK in both. Its
// place is kept in the profile under "TaskPickerDlg"; the selector's layout
// in the plan under the settings name (none for an empty name).
//
// Entry points for other windows: PickTask and PickTasks run it modally;
// MakeTaskPicker gives the grid's task cells their browse button.
#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/widgets/grid_inplace_editors.h"
#include "platform/ui/widgets/task_edit_ctrl.h"
#include "document/task_select/follow_resize.h"

class QDialogButtonBox;
class QFrame;

namespace quel {

class CBrenmoDoc;
class CTaskCollectionDlg;
class Profile;

inline constexpr const char* kTaskPickerWindowName = "TaskPickerDlg";

class CTaskPickerDlg final : public QDialog {
 public:
  CTaskPickerDlg(CBrenmoDoc* document, bool entirePlan, bool multiple, std::string settingsName,
                 QWidget* parent = nullptr);
  CTaskPickerDlg(CBrenmoDoc* document, std::vector<std::string> initialTicks, bool entirePlan, bool multiple,
                 std::string settingsName, QWidget* parent = nullptr);
  ~CTaskPickerDlg() override;

  // In: the task selected at the start; out: the picked task's ID (empty
  // for the entire plan or none).
  void SetCurrentTaskId(std::string id) { currentTaskId_ = std::move(id); }
  const std::string& GetCurrentTaskId() const { return currentTaskId_; }
  int GetPickedIndex() const { return pickedIndex_; }
  const std::vector<std::string>& GetPickedTaskIds() const { return pickedIds_; }
  CTaskCollectionDlg& Selector() { return *selector_; }
  QDialogButtonBox& Buttons() { return *buttons_; }

  int exec() override;
  void accept() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  CBrenmoDoc* document_;
  bool multiple_;
  std::string currentTaskId_;
  int pickedIndex_ = -1;
  std::vector<std::string> pickedIds_;
  CTaskCollectionDlg* selector_;
  QDialogButtonBox* buttons_;
  FollowedSize followed_;
  QRect frame_;
};

struct TaskPickResult {
  std::string id;  // empty for the entire plan
  int index = -1;
};

// One task; none when cancelled. `current` is selected at the start.
std::optional<TaskPickResult> PickTask(CBrenmoDoc& document, const std::string& current, bool entirePlan,
                                       const std::string& settingsName, QWidget* parent);
// Several tasks, `ticked` ticked at the start; none when cancelled.
std::optional<std::vector<std::string>> PickTasks(CBrenmoDoc& document, const std::vector<std::string>& ticked,
                                                  const std::string& settingsName, QWidget* parent);
// The picker of a grid's task cells on this plan: the cell's context is
// the settings name, its text the task selected at the start.
TaskPicker MakeTaskPicker(CBrenmoDoc& document);

// The plan of a task field with a browse button (CTaskEditCtrl): the picker
// offers the entire plan and keeps no layout.
class DocumentTaskEditPlan final : public ITaskEditPlan {
 public:
  explicit DocumentTaskEditPlan(CBrenmoDoc& document) : document_(document) {}
  int FindTask(std::string_view id) const override;
  bool DescribeTask(int index, std::string& id, std::string& text) const override;
  std::optional<std::string> PickTask(const std::string& current, QWidget* parent) override;

 private:
  CBrenmoDoc& document_;
};

}  // namespace quel
