#pragma once
// What the report's sections share while one report is built: the writer,
// the request, the two plans with their column titles, and the IDs of the
// tasks both plans have (filled by the "Tasks Deleted from" section, in
// plan A's order).
#include <string>
#include <vector>

#include "modules/plan_comparer/comparison_request.h"
#include "modules/plan_comparer/report_writer.h"

namespace quel::comparer {

struct ReportContext {
  ReportWriter& writer;
  const ComparisonRequest& request;
  Ref<Dispatch> planA;
  Ref<Dispatch> planB;
  std::string titleA;
  std::string titleB;
  std::vector<std::string> commonTaskIds;
};

// Plan titles for the columns: "Plan A"/"Plan B" for empty ones, "(A)" and
// "(B)" appended to equal ones.
void SetPlanTitles(ReportContext& report);
void WriteTitleBlock(ReportContext& report);

// The plan-level sections, in the report's order.
void WriteTasksAddedDeletedSection(ReportContext& report, const std::string& title, bool collect, bool deleted);
void WritePlanDatesSection(ReportContext& report);
void WriteCalendarsSection(ReportContext& report, const std::string& title, Dispatch& planX, Dispatch& planY,
                           const std::string& kind);
void WriteResourcesSection(ReportContext& report, const std::string& title, Dispatch& planX, Dispatch& planY,
                           const std::string& kind);
void WriteEscalationDatesSection(ReportContext& report, const std::string& title, Dispatch& planX, Dispatch& planY,
                                 const std::string& kind);
void WriteEscalationValuesSection(ReportContext& report);
// The escalation value of the sub-resource at `index` (from 1) as text;
// "No Value" when it cannot be read.
std::string EscalationValueText(Dispatch& subResource, std::int32_t index);

}  // namespace quel::comparer
