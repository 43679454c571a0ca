#pragma once
// The task details box in its docking pane: the task's ID and description
// with the previous and next buttons, then a tab for each page, with nested
// tabs for the risk, user-field and suspend-and-resume groups. A page the
// task does not support shows the notice instead; pages not built yet are
// empty.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "document/task_edit/general_page.h"
#include "document/task_edit/task_box.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace quel {

class GeneralPageWidget;

class TaskBoxWidget final : public QWidget {
 public:
  TaskBoxWidget(ApplicationContext& context, QWidget* parent);
  ~TaskBoxWidget() override;

  CTaskBox& Box() { return box_; }
  // Shows what the box follows now.
  void Follow(const TaskBoxViewState& view);
  // Brings a page forward.
  void GoToPage(int page);

  QTabWidget* BoxTabs() const { return tabs_; }
  QTabWidget* GroupTabs(int groupPage) const;
  GeneralPageWidget* General() const { return general_; }
  // Whether the page's place shows the notice.
  bool ShowsNotice(int page) const;

  // The view steps to the next or previous task (the box then follows).
  std::function<void(bool next)> stepTask;

 private:
  QTabWidget* MakeGroup(TaskPageGroup& group, QWidget* parent);
  void Reload();
  void ShowGroup(TaskPageGroup& group, QTabWidget& tabs);

  CTaskBox box_;
  CTaskBoxGeneral generalPage_;
  QLineEdit* id_ = nullptr;
  QLineEdit* description_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QTabWidget*, 3> groups_{};
  // Page number to its place (the page or the notice).
  std::array<QStackedWidget*, 23> places_{};
  GeneralPageWidget* general_ = nullptr;
  bool loading_ = false;
};

}  // namespace quel
