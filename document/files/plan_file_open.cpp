#include "document/files/plan_file_open.h"

#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/planning_units/planning_unit_question.h"
#include "document/files/v7/v7_plan_reader.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/resources/plan_resources.h"

namespace quel {

void DocumentPlanLoadHost::RestoreSystemResources(const DefaultCostResourceIndexes& indexes) {
  document_.GetPlanResources().SetCostResource(indexes[kCostResource]);
  document_.SetDefaultCostResources(indexes);
}

void DocumentPlanLoadHost::AfterResourceCalendarsRebuilt() {
  document_.RememberDefaultCalendars();
  document_.RefreshCalendarCodeList();
  document_.BuildResourceSortOrder();
  document_.CalendarsChanged();
}

void DocumentPlanLoadHost::AfterPlanRead() {
  document_.SetModifiedAndUpdate(false, false, false, nullptr, kHintCalendars);
  // What the records imply rather than hold; the time analysis that follows
  // reads it.
  document_.RecalcOutlineLevels();
  document_.CheckLinkIntegrity(false, true);
  document_.RemoveInvalidLinkRiskEntries();
  document_.UpdateTaskLinkEnds(-1);
  document_.RollUpAllSummaryDates(false);
}

bool DocumentPlanLoadHost::ConvertPlanningUnits(std::string& reason) {
  ApplicationContext& context = document_.Context();
  const int units = AskPlanningUnitConversion(context, document_.GetSubUnitsPerDay());
  if (units == 0) {
    reason = LoadResString(kStrPlanningUnitsNotConverted);
    return false;
  }
  // The axis keeps its start: no reference date.
  std::string error;
  if (document_.RestructureSubUnits(units, nullptr, error)) return true;
  reason = error;
  return false;
}

bool DocumentPlanLoadHost::IsQuietAutomationOpen() const { return document_.Context().m_bSuppressPlanNotes; }

void DocumentPlanLoadHost::RunTimeAnalysisAndUpdateViews() {
  // Task records taken as they are carry the schedule of the plan they
  // were kept from: a copy made of them for a risk run schedules them in
  // its first iteration.
  if (document_.GetFileCompanion().tasksToLoad != nullptr) return;
  document_.RunTimeAnalysis(0, 0);
  document_.UpdateViewBases(nullptr, kHintRescheduled);
}

bool DocumentPlanLoadHost::LoadVersion7(CArchive& archive, ApplicationContext& /*context*/, PlanLoadResult& result) {
  return LoadPlanV7(archive, document_, *this, result);
}

OpenedPlan OpenPlanFile(ApplicationContext& context, const std::filesystem::path& file) {
  OpenedPlan opened;
  auto document = std::make_unique<CBrenmoDoc>(context);
  // A headless read keeps no lock and asks nothing about others using it.
  document->SetOpenedAsCopy(true);
  const bool loaded = document->OnOpenDocument(file);
  opened.result = document->GetLastLoadResult();
  if (loaded) {
    opened.companion = &document->GetFileCompanion();
    opened.document = std::move(document);
  }
  return opened;
}

}  // namespace quel
