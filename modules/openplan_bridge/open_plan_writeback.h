#pragma once
// "Update Deltek Open Plan Project": the write-back of the mapped values of
// every task into the user fields of its Open Plan activity, with the log
// of every step. The run takes place while the dialog loads, so the dialog
// shows the finished log.
#include <functional>
#include <string>
#include <string_view>

#include "modules/common/module_window.h"
#include "modules/openplan_bridge/open_plan_module.h"

namespace quel::openplan {

inline constexpr std::string_view kUpdateProgressFormName = "frmUpdateProgress";

class OpenPlanUpdateProgress final : public ModuleWindow {
 public:
  explicit OpenPlanUpdateProgress(OpenPlanModule& module) : module_(module) {}
  std::string_view FormName() const override { return kUpdateProgressFormName; }

  // RunOpenPlanUpdate.
  void Run();

  double Position() const { return position_; }
  // txtUpdateDetails: every message followed by CR LF.
  const std::string& Log() const { return log_; }
  // "Cancel", "Close" once the run has ended.
  const std::string& ButtonCaption() const { return button_; }
  std::function<void()> changed;

  void Report(double percent, const std::string& message);
  void SetButtonCaption(std::string caption) { button_ = std::move(caption); }

 private:
  OpenPlanModule& module_;
  double position_ = 0;
  std::string log_;
  std::string button_ = "Cancel";
};

// Creates the dialog, keeps it as the module's UpdateProgressDialog and
// shows it; without a window the run takes place all the same.
void ShowUpdateProgress(OpenPlanModule& module);
void ReportUpdateProgress(OpenPlanModule& module, double percent, const std::string& message);
void BuildTaskIndex(OpenPlanModule& module, Dispatch& plan);
void RunOpenPlanUpdate(OpenPlanModule& module);
// 0 no task, 1 every mapped value written, 2 partly.
int UpdateActivity(OpenPlanModule& module, Dispatch& tasks, Dispatch& activity);

}  // namespace quel::openplan
