/*
 * Runs an import from login to closing message. ImportOpenPlanProject logs in, lets the user
 * choose a project and shows the progress form, whose runUpload calls RunSteps. The steps pass
 * their results on through the shared OpenPlanModule: the open project, the new plan, the
 * calendars and the activity-to-task index. A failure inside the steps is handled in runUpload, so
 * the closing part of ImportOpenPlanProject still runs afterwards. Those module values outlive an
 * import, so both the normal and the failing path clear the project name and the index.
 */
#include "modules/openplan_bridge/open_plan_import.h"

#include "automation/binding/plan_bulk_change.h"
#include "companions/common/placeholders.h"
#include "core/prompt.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/openplan_bridge/import_warnings.h"
#include "modules/openplan_bridge/open_plan_calls.h"
#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_helpers.h"

namespace quel::openplan {
namespace {

constexpr const char* kClosingLabel = "Closing connection to Deltek Open Plan";

std::string ErrorMessage(const std::string& description) {
  return "An error occurred loading an Open Plan Project into Quellarion\n\nError - " + description;
}

void ShowCritical(const std::string& description) {
  ShowOpenPlanMessage(ErrorMessage(description), static_cast<int>(PromptIcon::Error));
}

// Dividing the project's minutes by hours per day; a project of fewer than
// 30 minutes a day has no whole hour to divide by.
std::int32_t DaysFromMinutes(double minutes, std::int32_t hoursPerDay) {
  // HoursPerDay is already rounded when it gets here, and 30 minutes a day, being exactly 0.5
  // hours, also rounds to 0.
  if (hoursPerDay == 0)
    throw AutomationFailure(E_FAIL, kOpenPlanModuleTitle,
                            "Division by zero: the project has less than half an hour per working day");
  return static_cast<std::int32_t>(RoundHalfEven(minutes / 60.0 / hoursPerDay));
}

// The position goes first because SetLabel records the label together with the current position.
// In the other order each step would be logged with the position of the step before it.
void ProjectStep(OpenPlanImportProgress& progress, int position, const char* label) {
  progress.SetPosition(position);
  progress.SetLabel(label);
}

}  // namespace

// Only labels add to the step log; a bare SetPosition, such as the final 100, does not. Messages
// are processed after the change callback, so the window can react while the import keeps the
// thread busy.
void OpenPlanImportProgress::SetLabel(const std::string& text) {
  label_ = text;
  steps_.emplace_back(position_, label_);
  if (changed) changed();
  ProcessModuleMessages();
}

void OpenPlanImportProgress::SetPosition(int position) {
  position_ = position;
  if (changed) changed();
}

void OpenPlanImportProgress::runUpload() {
  OpenPlanModule& m = module_;
  // An empty name means that no project was chosen. The form then returns at once and no plan is
  // created.
  if (m.SelectedProjectName.empty()) return;
  try {
    RunSteps();
  } catch (const AutomationFailure& failure) {
    // The failure stops here and is not passed on. ImportedPlan keeps its value, so a plan created
    // before the failure is still saved by ImportOpenPlanProject and gets its automatic settings
    // back.
    ShowCritical(FailureText(failure));
    m.SelectedProjectName.clear();
    SetLabel(kClosingLabel);
    try {
      CloseOpenPlan(m, false);
    } catch (const AutomationFailure&) {
      // The connection is gone either way.
    }
    SetPosition(100);
    // The index belongs to this import only. Entries left behind would point a later import at
    // tasks of another plan.
    m.ActivityTaskIndex.clear();
  }
}

void OpenPlanImportProgress::RunSteps() {
  OpenPlanModule& m = module_;
  // The choice is stored before the project is opened, so it is remembered even when opening
  // fails.
  SaveModuleSettingText(m, kOptionsSettingsModule, "Options", "LastProject", m.SelectedProjectName);
  SetLabel("Opening Open Plan project - " + m.SelectedProjectName);
  // The name is passed by reference, so it needs a variable that lives until the call has
  // returned.
  Variant name = Variant::Text(m.SelectedProjectName);
  const bool opened =
      OpBool(*m.OpenPlanApplication, 12, {Variant::ByRef(name), Variant::Text("Project"), Variant::Text("Read-Only")});
  if (opened) {
    const Ref<Dispatch> open = OpObject(*m.OpenPlanApplication, 20);
    m.OpenPlanProject = OpObjectOrNull(*open, 65539, {Variant::Text(m.SelectedProjectName)});
  }
  // Leaving here is not an exception. ImportedPlan is still null from the start of the import, so
  // the caller finds no plan to save or restore.
  if (!opened || !m.OpenPlanProject) {
    ShowOpenPlanMessage(FillPlaceholders("There was a problem accessing :%x>  Please check project permissions.",
                                         {m.SelectedProjectName}),
                        static_cast<int>(PromptIcon::None));
    return;
  }
  ProjectStep(*this, 20, "Loading project information into Quellarion plan");
  CreatePlanFromProject(m);
  {
    const Ref<Dispatch> plan = GetObjectValue(ProgramApp(m), "ActivePlan");
    // Refreshing and automatic analysis stay off while the steps change the plan.
    // ImportOpenPlanProject turns both on again at its end.
    PutValue(*GetObjectValue(*plan, "Workspaces"), "AutoRefresh", {Variant::Bool(false)});
    PutValue(*plan, "AutoTimeAnalyse", {Variant::Bool(false)});
    const Ref<Dispatch> fields = GetObjectValue(*plan, "TaskUserFieldDefinitions");
    constexpr int kStartDate = 2;
    constexpr int kFinishDate = 3;
    CallMethod(*fields, "Add", {Variant::Text("EarlyStart"), Variant::I4(kStartDate)});
    CallMethod(*fields, "Add", {Variant::Text("EarlyFinish"), Variant::I4(kFinishDate)});
    CallMethod(*fields, "Add", {Variant::Text("LateStart"), Variant::I4(kStartDate)});
    CallMethod(*fields, "Add", {Variant::Text("LateFinish"), Variant::I4(kFinishDate)});
  }
  ProjectStep(*this, 30, "Adding Project Resources");
  AddCostResources(m);
  {
    // Every task is added, linked, nested, renamed and stripped of a
    // summary's risk one call at a time: the plan is brought up to date
    // once, after the last of them.
    const PlanBulkChange bulk(*m.ImportedPlan);
    ProjectStep(*this, 40, "Copying Open Plan activities as Quellarion tasks");
    // The tasks must exist before the next two steps, which look them up through
    // ActivityTaskIndex. ApplyActivityIds follows both, because they find tasks by the ids held in
    // that index.
    ImportActivities(m);
    ProjectStep(*this, 50, "Setting up relationship structure between tasks");
    ImportRelationships(m);
    ProjectStep(*this, 60, "Building plan summary structure");
    BuildSummaryStructure(m);
    ApplyActivityIds(m);
    ProjectStep(*this, 70, "Modifying the view of Quellarion plan");
    RemoveSummaryRisks(m);
  }
  ProjectStep(*this, 80, "Deleting any risk on a Summary Task");
  // The explicit analysis stands in for the automatic one that was turned off. It runs after the
  // block above has closed and the bulk change has ended.
  CallMethod(*m.ImportedPlan, "TimeAnalyse");
  ProjectStep(*this, 85, "Saving  loaded Quellarion plan");
  ProjectStep(*this, 90, kClosingLabel);
  SetPosition(100);
}

void CreatePlanFromProject(OpenPlanModule& m) {
  m.ImportedPlan = GetObjectValue(*GetObjectValue(ProgramApp(m), "Plans"), "Add");
  m.planCalendars.clear();
  ForEachMember(*GetObjectValue(*m.ImportedPlan, "Calendars"),
                [&m](Dispatch& calendar) { m.planCalendars[GetText(calendar, "Name")] = Ref<Dispatch>(&calendar); });
  Dispatch& project = *m.OpenPlanProject;
  const Ref<Dispatch> information = GetObjectValue(*m.ImportedPlan, "Information");
  PutValue(*information, "Notes", {Variant::Text("Original source of imported data is Open Plan")});
  // A date of 0 counts as not set. With both dates set the plan starts on the earlier one: a start
  // of 45000 and a data date of 44990 give a StartDate of 44990, so the data date never precedes
  // the plan's start.
  const double start = OpDate(project, 35);
  const double dataDate = OpDate(project, 37);
  if (start != 0 && dataDate != 0)
    PutValue(*information, "StartDate", {Variant::Date(dataDate < start ? dataDate : start)});
  else if (start != 0 || dataDate != 0)
    PutValue(*information, "StartDate", {Variant::Date(start != 0 ? start : dataDate)});
  if (dataDate != 0) PutValue(*information, "DataDate", {Variant::Date(dataDate)});
  const std::string name = OpText(project, 22);
  PutValue(*information, "Title", {Variant::Text(name + " - " + OpText(project, 8))});
  SetPlanProjectName(m, name);
  SetPlanningUnit(m);
  // Read back from the plan after SetPlanningUnit, so it holds the unit in force even when the
  // code was not recognised and the plan kept its own.
  m.planSubUnitsPerDay = GetLong(*information, "PlanningUnit");
  m.MinutesPerDay = OpShort(project, 12);
  // The hours must be set before the two divisions below. With 480 minutes a day, 2400 a week and
  // 9600 a month this gives 8 hours, 5 days and 20 days; 450 minutes is 7.5 hours and rounds to 8.
  m.HoursPerDay = static_cast<std::int32_t>(RoundHalfEven(m.MinutesPerDay / 60.0));
  m.DaysPerWeek = DaysFromMinutes(OpShort(project, 14), m.HoursPerDay);
  m.DaysPerMonth = DaysFromMinutes(OpLong(project, 13), m.HoursPerDay);
  std::string defaultCalendar;
  ImportCalendar(m, defaultCalendar);
  PutValue(*m.ImportedPlan, "AutoTimeAnalyse", {Variant::Bool(false)});
}

void SetPlanningUnit(OpenPlanModule& m) {
  // The unit is the number of parts in a day, so 96 makes each part 15 minutes long. Any other
  // code, including an empty one, leaves the plan's unit and start date alone.
  int unit = 0;
  if (m.PlanningUnitCode == "D") unit = 1;
  else if (m.PlanningUnitCode == "H") unit = 24;
  else if (m.PlanningUnitCode == "M") unit = 96;
  if (unit == 0) return;
  const Ref<Dispatch> information = GetObjectValue(*m.ImportedPlan, "Information");
  PutValue(*information, "PlanningUnit", {Variant::I4(unit)});
  // Written back so that it is held in the new unit.
  const Variant start = GetValue(*information, "StartDate");
  PutValue(*information, "StartDate", {start});
}

void ImportOpenPlanProject(OpenPlanModule& m) {
  ClearImportWarnings(m);
  if (!LoginToOpenPlan(m)) return;
  // Drops the plan of an earlier import, so that a non-null value further down can only come from
  // this run.
  m.ImportedPlan = Ref<Dispatch>();
  OpenPlanImportProgress* progress = nullptr;
  try {
    const Ref<Dispatch> database = OpObject(*m.OpenPlanApplication, 18);
    const Ref<Dispatch> list = OpObject(*database, 1);
    // With an empty project list neither chooser is shown.
    if (OpLong(*list, 65537) > 0) {
      if (GetModuleSettingText(m, kOptionsSettingsModule, "Options", "ListProjects", "All") == "All") {
        OpenPlanProjectsForm choose(m);
        ShowOpenPlanForm(choose);
      } else {
        OpenPlanProjectForm choose(m);
        ShowOpenPlanForm(choose);
      }
    }
    OpenPlanImportProgress form(m);
    progress = &form;
    // Without a window the steps run all the same.
    if (!ShowOpenPlanForm(form)) form.runUpload();
    // The form is finished with, so the failure handler below must not reach it through this
    // pointer in the closing steps.
    progress = nullptr;
    const Ref<Dispatch> plan = m.ImportedPlan;
    if (plan) {
      try {
        CallMethod(*plan, "Save");
      } catch (const AutomationFailure&) {
        // A plan that cannot be saved yet stays open unsaved.
      }
    }
    m.ActivityTaskIndex.clear();
    CloseOpenPlan(m, false);
    m.SelectedProjectName.clear();
    // The warnings are offered only after the connection has been closed and the plan saved, so
    // the question does not hold Open Plan open.
    if (ImportWarningCount(m) > 0) {
      WriteImportWarningsFile(m);
      if (ShowModuleMessage(kOpenPlanModuleTitle,
                            "There were warnings during the import.\n\nDo you want to view the log file now?",
                            PromptButtons::YesNo, PromptIcon::None) == PromptResult::Yes)
        ShowImportWarningsFile();
    }
    if (plan) {
      PutValue(*GetObjectValue(*plan, "Workspaces"), "AutoRefresh", {Variant::Bool(true)});
      PutValue(*plan, "AutoTimeAnalyse", {Variant::Bool(true)});
    }
  } catch (const AutomationFailure& failure) {
    ShowCritical(FailureText(failure));
    m.SelectedProjectName.clear();
    if (progress != nullptr) progress->SetLabel(kClosingLabel);
    try {
      CloseOpenPlan(m, false);
    } catch (const AutomationFailure&) {
    }
    if (progress != nullptr) progress->SetPosition(100);
    m.ActivityTaskIndex.clear();
  }
}

}  // namespace quel::openplan
