// Table "PROJECT": which projects are imported, and the plan's dates,
// title and planning unit taken from them.
#include <optional>
#include <string>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_table_readers.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"

namespace quel {
namespace {

constexpr int kCodeFieldType = 8;

// The dates of the chosen projects: the earliest start and the latest data date.
struct ProjectDates {
  std::optional<OleDateTime> start;
  std::optional<OleDateTime> dataDate;
};

// Merges one project's dates into the plan's. If the first project has start 5 May and data date
// 12 May, and the second 20 April and 2 May, the plan gets start 20 April and data date 12 May.
void TakeProjectDates(XerImport& xer, ProjectDates& plan, bool first) {
  XerTableAccess& file = xer.Tables();
  std::string startText = Trim(file.GetXERValue("plan_start_date"));
  const std::string recalc = file.GetXERValue("last_recalc_date");
  // The recalculation date stands in for an absent start, and the warning names the project and
  // the date used.
  if (startText.empty()) {
    startText = recalc;
    xer.Run().AddWarning(Format(LoadResString(kStrNoStartDate), file.GetXERValue("proj_short_name"), recalc));
  }
  const std::optional<OleDateTime> start = ParseXerDateText(startText);
  std::optional<OleDateTime> dataDate = recalc.empty() ? start : ParseXerDateText(recalc);
  // Keeps the data date from falling before the start: with start 10 March and recalculation 3
  // March it becomes 10 March. A recalculation date that cannot be parsed is replaced by the start
  // as well.
  if (start && (!dataDate || *dataDate < *start)) dataDate = start;
  if (first) {
    plan = {start, dataDate};
    return;
  }
  if (start && (!plan.start || *start < *plan.start)) plan.start = start;
  if (dataDate && (!plan.dataDate || *plan.dataDate < *dataDate)) plan.dataDate = dataDate;
}

// Sub-units per day, the time display and the axis placed around the plan start.
void ApplyPlanningUnit(XerImport& xer, const std::optional<OleDateTime>& start) {
  CBrenmoDoc& plan = xer.Plan();
  const int unit = xer.ProjectChoice().planningUnit;
  // Days keep one sub-unit per day, hours take 24 and quarter hours 24 * 4 = 96.
  int subUnits = 1;
  if (unit == kXerPlanHours || unit == kXerPlanQuarterHours) {
    PlanDateSettings& dates = plan.GetDates().Settings();
    dates.m_eDateTimeFormat = edtf24h;
    dates.nStartTimeMinutes = 0;
    subUnits = unit == kXerPlanHours ? 24 : 96;
  }
  std::string error;
  // A failed restructuring only adds a warning; the import carries on.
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
  ProjectDates dates;
  if (file.SeekXERTable(kXerTableProject)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      const std::string id = file.GetXERValue("proj_id");
      const std::string name = file.GetXERValue("proj_short_name");
      // Every project's code is added before the filters below, so projects that are not imported
      // have one too.
      if (CTaskField* field = fields.GetEditableField(projectField)) field->AddCodeValue(id, name);
      if (file.GetXERValue("export_flag") != "Y") {
        xer.OtherProjects().try_emplace(id, name);
        continue;
      }
      if (!choice.allProjects && XerIdentifier(id) != choice.selectedProjectId) continue;
      // A repeated id is skipped here, so the first record's name and dates count. The size test
      // below is therefore true only for the first project taken.
      if (!xer.ChosenProjects().try_emplace(id, name).second) continue;
      TakeProjectDates(xer, dates, xer.ChosenProjects().size() == 1);
    }
  }

  // A combined name wins over a single project's own name. With several projects and no combined
  // name the plan's title is left alone.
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

  // This has to precede the conversions below, which turn dates into plan times using the plan's
  // sub-units.
  ApplyPlanningUnit(xer, dates.start);
  PlanInformation& info = plan.PlanInfo();
  info.StartDate = dates.start ? DateTimeToPlanTime(plan, *dates.start, 1) : 0;
  info.TimeNow = dates.dataDate ? DateTimeToPlanTime(plan, *dates.dataDate, 1) : 0;
  // Zero means no date here, so a plan without a data date takes its start date instead.
  if (info.TimeNow == 0) info.TimeNow = info.StartDate;
  xer.ReportProgress(LoadResString(kStrProjectsLoaded));
}

}  // namespace quel
