#pragma once
// The import of one Open Plan project as a new plan: login, the choice of
// the project, the progress dialog whose activation performs the import
// steps in their fixed order, the closing steps and the warnings.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/common/module_window.h"
#include "modules/openplan_bridge/open_plan_module.h"

namespace quel::openplan {

inline constexpr std::string_view kImportProgressFormName = "frmProgress";
inline constexpr const char* kImportProgressCaption = "Reading Deltek Open Plan Project Data";

// "Reading Deltek Open Plan Project Data": the label naming the current
// step and the bar from 0 to 100. The window runs runUpload when it is
// activated and closes once it returns.
class OpenPlanImportProgress final : public ModuleWindow {
 public:
  explicit OpenPlanImportProgress(OpenPlanModule& module) : module_(module) {}
  std::string_view FormName() const override { return kImportProgressFormName; }

  void runUpload();

  const std::string& Label() const { return label_; }
  int Position() const { return position_; }
  // Every label shown, with the bar's position then.
  const std::vector<std::pair<int, std::string>>& Steps() const { return steps_; }
  // Called after each change, for the window to repaint.
  std::function<void()> changed;

  void SetLabel(const std::string& text);
  void SetPosition(int position);

 private:
  void RunSteps();

  OpenPlanModule& module_;
  std::string label_;
  int position_ = 0;
  std::vector<std::pair<int, std::string>> steps_;
};

// The body of LoadOpenPlan.
void ImportOpenPlanProject(OpenPlanModule& module);
// The new plan with its information, planning unit and default calendar.
void CreatePlanFromProject(OpenPlanModule& module);
void SetPlanningUnit(OpenPlanModule& module);

// The import steps of the activities, links, outline, calendars and costs.
void ImportCalendar(OpenPlanModule& module, std::string& calendarName);
bool PlanCalendarExists(OpenPlanModule& module, const std::string& calendarName);
void AddCostResources(OpenPlanModule& module);
void ImportActivities(OpenPlanModule& module);
void ImportRelationships(OpenPlanModule& module);
void BuildSummaryStructure(OpenPlanModule& module);
void ApplyActivityIds(OpenPlanModule& module);
void RemoveSummaryRisks(OpenPlanModule& module);

}  // namespace quel::openplan
