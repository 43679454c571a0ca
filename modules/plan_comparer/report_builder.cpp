/*
 * Builds the comparison report in a grid and lays out its window on resize. Build hides the grid,
 * finds the two open plans by path, and passes one ReportContext through the plan-level sections
 * and then the task changes, which need the plans, titles and common task IDs left there by the
 * earlier steps. A ReportCut thrown by a section ends the writing early, and the report then
 * closes with a note.
 */
#include "companions/quelgrid/quel_grid.h"
#include "platform/automation/change_type.h"
#include "modules/common/automation_calls.h"
#include "modules/grid_export/hidden_grid_scope.h"
#include "modules/plan_comparer/comparer_run.h"
#include "modules/plan_comparer/report_context.h"
#include "modules/plan_comparer/report_form.h"
#include "modules/plan_comparer/task_changes.h"

namespace quel::comparer {
namespace {

void FindPlans(Dispatch& application, ReportContext& report) {
  ForEachMember(*GetObjectValue(application, "Plans"), [&](Dispatch& plan) {
    const std::string path = GetText(plan, "Path");
    // The two tests are independent, so one plan becomes both A and B when the request names its
    // path twice. Of several plans with the same path, the last one visited is kept.
    if (path == report.request.basePlanPath) report.planA = Ref<Dispatch>(&plan);
    if (path == report.request.comparePlanPath) report.planB = Ref<Dispatch>(&plan);
  });
  // A path no open plan has fails as a lookup of the program would.
  if (!report.planA || !report.planB)
    throw AutomationFailure(E_INVALIDARG, std::string(kComparerTitle), "The plans to compare are not open.");
}

void WritePlanSections(Dispatch& application, ReportContext& report) {
  FindPlans(application, report);
  SetPlanTitles(report);
  report.writer.SetCurrentRow(0);
  WriteTitleBlock(report);
  Dispatch& a = *report.planA;
  Dispatch& b = *report.planB;
  WriteTasksAddedDeletedSection(report, "Tasks Added to", false, false);
  // Only the second of these sections is told to collect IDs, so the list starts empty for it and
  // holds a single run's IDs when WriteTaskChangesSection walks it.
  report.commonTaskIds.clear();
  WriteTasksAddedDeletedSection(report, "Tasks Deleted from", true, true);
  WritePlanDatesSection(report);
  if (report.request.Has(CompareCategory::PlanCalendar)) {
    WriteCalendarsSection(report, "Calendars Deleted from", a, b, "Deleted");
    WriteCalendarsSection(report, "Calendars Added to", b, a, "Added");
  }
  if (report.request.Has(CompareCategory::PlanResources)) {
    WriteResourcesSection(report, "Resources Deleted from", a, b, "Deleted");
    WriteResourcesSection(report, "Resources Added to", b, a, "Added");
  }
  if (report.request.Has(CompareCategory::PlanEscalution)) {
    WriteEscalationDatesSection(report, "Escalation Date Deleted from", a, b, "Deleted");
    WriteEscalationDatesSection(report, "Escalation Date Added to", b, a, "Added");
  }
  WriteEscalationValuesSection(report);
}

}  // namespace

void ComparePlansReportForm::Build(QuelGrid& grid, const std::function<void(bool)>& setVisible) {
  ReportWriter writer(grid);
  ReportContext report{writer, request_, {}, {}, {}, {}, {}, {}, &application_};
  bool cut = false;
  {
    const HiddenGridScope hidden(grid, setVisible);
    grid.SetFixedRows(0);
    // The writer starts on row 0 without adding it, so that row has to exist.
    if (grid.Rows() < 1) grid.SetRows(1);
    try {
      WritePlanSections(application_, report);
      if (request_.AnyTaskCategory()) WriteTaskChangesSection(report);
    } catch (const ReportCut&) {
      writer.WriteCutNote();
      cut = true;
    }
  }
  if (cut)
    ShowComparerMessage("The comparison report has more rows than its grid can hold. It shows the first 32,766 rows.");
}

bool ResizeReportWindow(int width, int height, ReportWindowGeometry& geometry) {
  if (width <= 15 || height <= 125) return false;
  geometry.gridWidth = width - 15;
  geometry.gridHeight = height - 70;
  geometry.buttonLeft = geometry.gridLeft + geometry.gridWidth - geometry.buttonWidth - 1;
  const double share = (geometry.gridWidth - 10) / 4.0;
  // A window width of 731 gives a grid of 716 and a share of 706 / 4 = 176.5, which becomes 176; a
  // width of 735 gives 177.5, which becomes 178.
  geometry.columnWidth = static_cast<int>(RoundHalfEven(share));
  return true;
}

}  // namespace quel::comparer
