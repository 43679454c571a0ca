// Table "PROJECT": which projects are imported, and the plan's dates,
// title and planning unit taken from them.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_table_access.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"

namespace quel {
namespace {

constexpr int kCodeFieldType = 8;

// The dates of one chosen project: its start and its data date (the later
// of its recalculation date and its start).
struct ProjectDates {
  std::string id;
  std::string name;
  std::optional<OleDateTime> start;
  std::optional<OleDateTime> dataDate;
  // Neither a start nor a recalculation date: told once the plan's start is
  // known, so the warning can name it.
  bool undated = false;
};

ProjectDates TakeProjectDates(XerImport& xer, const std::string& id, const std::string& name) {
  XerTableAccess& file = xer.Tables();
  std::string startText = Trim(file.GetXERText("plan_start_date"));
  const std::string recalc = file.GetXERValue("last_recalc_date");
  const bool undated = startText.empty() && Trim(recalc).empty();
  if (startText.empty()) {
    startText = recalc;
    if (!undated) xer.Run().AddWarning(Format(LoadResString(kStrNoStartDate), name, recalc));
  }
  const std::optional<OleDateTime> start = ParseXerDateText(startText);
  std::optional<OleDateTime> dataDate = recalc.empty() ? start : ParseXerDateText(recalc);
  if (start && (!dataDate || *dataDate < *start)) dataDate = start;
  return {id, name, start, dataDate, undated};
}

// A date as the file writes its dates ("yyyy-mm-dd hh:mm").
std::string XerDateText(const OleDateTime& date) {
  return Format("%04d-%02d-%02d %02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(),
                date.GetMinute());
}

// The projects without any date of their own start where the plan starts:
// each is told which date that is, or that nothing gave one.
void WarnUndatedProjects(XerImport& xer, const std::vector<ProjectDates>& projects,
                         const std::optional<OleDateTime>& planStart) {
  for (const ProjectDates& project : projects) {
    if (!project.undated) continue;
    xer.Run().AddWarning(planStart ? Format(LoadResString(kStrNoStartDate), project.name, XerDateText(*planStart))
                                   : Format(LoadResString(kStrNoStartDateAnywhere), project.name));
  }
}

// The chosen projects that hold an activity.
std::unordered_set<std::string> ProjectsWithActivities(XerImport& xer) {
  std::unordered_set<std::string> found;
  // Activities of one project mostly stand together: a row of the project
  // of the row before adds nothing.
  std::string previous;
  bool any = false;
  xer.Tables().ForEachColumnValue(kXerTableTask, "proj_id", [&](std::string_view id) {
    if (any && id == previous) return;
    any = true;
    previous.assign(id);
    if (xer.IsChosenProject(previous)) found.insert(previous);
  });
  return found;
}

// The plan's start and data date from the chosen projects (file order):
// the data date is the one of the project the plan is built from (the one
// the choice marks, else the first), the start the earliest. A project
// without activities moves neither, unless no project has any; differing
// data dates are told.
ProjectDates CombineProjectDates(XerImport& xer, const std::vector<ProjectDates>& projects) {
  if (projects.empty()) return {};
  const std::unordered_set<std::string> filled = ProjectsWithActivities(xer);
  const bool anyFilled = std::any_of(projects.begin(), projects.end(),
                                     [&](const ProjectDates& p) { return filled.contains(p.id); });
  auto counts = [&](const ProjectDates& p) { return !anyFilled || filled.contains(p.id); };
  // With all projects the list stays marked though it takes no choice.
  const XerProjectChoice& choice = xer.ProjectChoice();
  int markedId = choice.selectedProjectId;
  if (markedId == 0 && choice.selected >= 0 && choice.selected < static_cast<int>(choice.projects.size()))
    markedId = choice.projects[static_cast<std::size_t>(choice.selected)].projectId;
  const std::string marked = std::to_string(markedId);
  const ProjectDates* base = nullptr;
  for (const ProjectDates& project : projects)
    if (project.id == marked && counts(project)) base = &project;
  for (const ProjectDates& project : projects)
    if (base == nullptr && counts(project)) base = &project;
  ProjectDates plan = *base;
  for (const ProjectDates& project : projects)
    if (counts(project) && project.start && (!plan.start || *project.start < *plan.start)) plan.start = project.start;
  const bool differ = std::any_of(projects.begin(), projects.end(),
                                  [&](const ProjectDates& p) { return p.dataDate != base->dataDate; });
  if (differ) xer.Run().AddWarning(Format(LoadResString(kStrDataDatesDiffer), base->name));
  return plan;
}

// The earliest activity date (actual, early or planned start) of the
// chosen projects: where a plan whose projects give no start begins.
std::optional<OleDateTime> EarliestActivityStart(XerImport& xer) {
  XerTableAccess& file = xer.Tables();
  std::optional<OleDateTime> earliest;
  if (!file.SeekXERTable(kXerTableTask)) return earliest;
  file.ReadXERFieldNames();
  const XerTableAccess::Field project = file.FindXERField("proj_id");
  const XerTableAccess::Field starts[] = {file.FindXERField("act_start_date"), file.FindXERField("early_start_date"),
                                          file.FindXERField("target_start_date")};
  while (file.ReadXERRecord()) {
    if (!xer.ChosenProjects().contains(file.GetXERText(project))) continue;
    for (const XerTableAccess::Field& column : starts) {
      const std::optional<OleDateTime> date = ParseXerDateText(Trim(file.GetXERText(column)));
      if (date && (!earliest || *date < *earliest)) earliest = date;
    }
  }
  return earliest;
}

// Sub-units per day, the time display and the axis placed around the plan start.
void ApplyPlanningUnit(XerImport& xer, const std::optional<OleDateTime>& start) {
  CBrenmoDoc& plan = xer.Plan();
  const int unit = xer.ProjectChoice().planningUnit;
  int subUnits = 1;
  if (unit == kXerPlanHours || unit == kXerPlanQuarterHours) {
    PlanDateSettings& dates = plan.GetDates().Settings();
    dates.m_eDateTimeFormat = edtf24h;
    dates.nStartTimeMinutes = 0;
    subUnits = unit == kXerPlanHours ? 24 : 96;
  }
  std::string error;
  if (!plan.RestructureSubUnits(subUnits, start ? &*start : nullptr, error)) xer.Run().AddWarning(error);
}

}  // namespace

void ReadXERProjects(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  XerTableAccess& file = xer.Tables();
  xer.ReportProgress(LoadResString(kStrReadingProjects));
  xer.ChosenProjects().clear();
  const XerProjectChoice& choice = xer.ProjectChoice();
  CTaskFields& fields = plan.GetTaskFields();
  const int projectField = fields.FindOrAddUserField(LoadResString(kStrProjectIdField), kCodeFieldType);
  std::vector<ProjectDates> projects;
  if (file.SeekXERTable(kXerTableProject)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      const std::string id = file.GetXERValue("proj_id");
      const std::string name = file.GetXERValue("proj_short_name");
      if (CTaskField* field = fields.GetEditableField(projectField)) field->AddCodeValue(id, name);
      xer.FileProjects().try_emplace(id, name);
      if (file.GetXERValue("export_flag") != "Y") {
        xer.OtherProjects().try_emplace(id, name);
        continue;
      }
      if (!choice.allProjects && XerIdentifier(id) != choice.selectedProjectId) continue;
      if (!xer.ChosenProjects().try_emplace(id, name).second) continue;
      projects.push_back(TakeProjectDates(xer, id, name));
    }
  }
  ProjectDates dates = CombineProjectDates(xer, projects);
  if (!dates.start) {
    dates.start = EarliestActivityStart(xer);
    if (!dates.dataDate) dates.dataDate = dates.start;
  }
  WarnUndatedProjects(xer, projects, dates.start);

  std::string title = choice.combinedProjectName;
  if (title.empty() && xer.ChosenProjects().size() == 1) title = xer.ChosenProjects().begin()->second;
  if (!title.empty()) {
    plan.SetTitle(title);
    plan.PlanInfo().Title = title;
  }
  PlanScheduleOptions& options = plan.Settings().options;
  options.CriticalFloat = 0;
  options.VeryCriticalFloat = 0;
  options.MinimiseHammocks = true;

  ApplyPlanningUnit(xer, dates.start);
  PlanInformation& info = plan.PlanInfo();
  info.StartDate = dates.start ? DateTimeToPlanTime(plan, *dates.start, 1) : 0;
  info.TimeNow = dates.dataDate ? DateTimeToPlanTime(plan, *dates.dataDate, 1) : 0;
  if (info.TimeNow == 0) info.TimeNow = info.StartDate;
  xer.ReportProgress(LoadResString(kStrProjectsLoaded));
}

}  // namespace quel
