#pragma once
// A one-line field naming one task of a plan, or the entire plan, with a
// browse button "..." that opens the task picker. It shows "ID -
// description", or "<EntirePlan>" for the entire plan and for an ID no task
// has. The button works only while the field has the focus.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QToolButton;

namespace quel {

// What the field knows of its plan.
class ITaskEditPlan {
 public:
  virtual ~ITaskEditPlan() = default;
  // The task with exactly that ID; -1 when none.
  virtual int FindTask(std::string_view id) const = 0;
  // The task's ID and its "ID - description"; false for an index no task has.
  virtual bool DescribeTask(int index, std::string& id, std::string& text) const = 0;
  // The picker with the entire plan offered; the picked ID (empty for the
  // entire plan), none when cancelled.
  virtual std::optional<std::string> PickTask(const std::string& current, QWidget* parent) = 0;
};

class CTaskEditCtrl final : public QWidget {
 public:
  // Without a plan (none open) the button does nothing.
  explicit CTaskEditCtrl(ITaskEditPlan* plan, QWidget* parent = nullptr);

  // The task's ID; empty for the entire plan.
  const std::string& GetTaskKey() const { return taskId_; }
  void SetTaskByIndex(int index);
  void SetTaskById(std::string_view id);
  // The browse button's action.
  void Browse();

  QLineEdit& Edit() { return *edit_; }
  QToolButton& BrowseButton() { return *browse_; }
  // After a task was picked through the button.
  std::function<void(CTaskEditCtrl&)> picked;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ITaskEditPlan* plan_;
  QLineEdit* edit_;
  QToolButton* browse_;
  std::string taskId_;
};

}  // namespace quel
