#pragma once
// The options dialog (frmCritPathsReport): the unfinished, linked normal
// tasks and milestones of the active plan, the one finishing last
// preselected, and how the report is drawn. It always opens with
// predecessors listed, the criticality filter off and colours on.
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"
#include "modules/critical_path_report/report_options.h"
#include "platform/automation/dispatch.h"

namespace quel::critpath {

inline constexpr std::string_view kOptionsFormName = "frmCritPathsReport";

struct TaskChoice {
  std::string id;
  std::string description;
};

class CritPathsReportDialog : public ModuleWindow {
 public:
  // Fills the task list (a failing call throws AutomationFailure).
  CritPathsReportDialog(Dispatch& application, CriticalPathOptions& options);
  std::string_view FormName() const override { return kOptionsFormName; }

  const std::vector<TaskChoice>& Tasks() const { return tasks_; }
  const std::string& ChosenTask() const { return chosen_; }
  void ChooseTask(std::string id) { chosen_ = std::move(id); }
  bool ShowSuccessors() const { return showSuccessors_; }
  void SetShowSuccessors(bool successors) { showSuccessors_ = successors; }
  bool OnlyCriticalLinks() const { return onlyCritical_; }
  void SetOnlyCriticalLinks(bool only) { onlyCritical_ = only; }
  bool ColouredFields() const { return coloured_; }
  void SetColouredFields(bool coloured) { coloured_ = coloured; }

  // Stores the options; the window closes and the report follows.
  void ShowReport();
  void Cancel() { accepted_ = false; }
  bool Accepted() const { return accepted_; }

 private:
  CriticalPathOptions& options_;
  std::vector<TaskChoice> tasks_;
  std::string chosen_;
  bool showSuccessors_ = false;
  bool onlyCritical_ = false;
  bool coloured_ = true;
  bool accepted_ = false;
};

}  // namespace quel::critpath
