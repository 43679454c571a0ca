#pragma once
// What the report's sections share while one report is built: the writer,
// the request, the two plans with their column titles, and the IDs of the
// tasks both plans have (filled by the "Tasks Deleted from" section, in
// plan A's order), and the user fields the task changes compare.
#include <string>
#include <vector>

#include "modules/plan_comparer/comparison_request.h"
#include "modules/plan_comparer/report_writer.h"

namespace quel::comparer {

// A task user field the task changes section compares: its ID and the
// difference text its type gives.
struct ComparedUserField {
  std::string id;
  std::string difference;
};

struct ReportContext {
  ReportWriter& writer;
  const ComparisonRequest& request;
  Ref<Dispatch> planA;
  Ref<Dispatch> planB;
  std::string titleA;
  std::string titleB;
  std::vector<std::string> commonTaskIds;
  std::vector<ComparedUserField> userFields;
  // The program's Application, whose active plan defines the user fields.
  Dispatch* application = nullptr;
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
