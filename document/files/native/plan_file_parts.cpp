/*
 * Lends a document and its companion to the plan file's reader and writer as one bundle, and lets
 * a running load be ended from outside. The bundle refers to both without owning them, and its
 * callbacks hold the document by reference, so both must outlive it. A stop request travels as a
 * thrown PlanLoadStopped, raised directly or on the way to a progress message.
 */
#include "document/files/native/plan_file_parts.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"

namespace quel {

// The stop callback, flags and keep-alive pointers are copied, so changing them in the companion
// later does not reach parts already bound, whereas its values, texts and archive are shared. The
// status text and run-time numbering stay at their empty defaults.
PlanFileParts BindPlanFileParts(CBrenmoDoc& document, PlanFileCompanion& companion) {
  return PlanFileParts{
      .context = document.Context(),
      .records = document.GetRecords(),
      .calendars = document.GetCalendars(),
      .dates = document.GetDates(),
      .numberFormat = document.GetNumberFormat(),
      .taskFields = document.GetTaskFields(),
      .splits = document.GetSplitTable(),
      .settings = document.Settings(),
      .planInfo = document.PlanInfo(),
      .linkColours = document.LinkColours(),
      .riskPercentiles = document.RiskPercentiles(),
      // The document keeps its user dates in one contiguous list.
      .userDates = std::span<CAnyDate>(&document.PlanUserDate(0), kPlanUserDateCount),
      .planTexts = companion.planTexts,
      .fileValues = companion.values,
      .valueArchive = companion.valueArchive,
      .demergeTarget = document.GetDemergeTarget(),
      .afterDefaultTaskRead = [&document] { document.TakeDefaultTaskSettingsFromRecord(); },
      .afterSettingsRead =
          [&document] {
            document.ApplyDefaultTaskSettings();
            document.UpdateCalendarAxis();
          },
      .risks = &document.GetRiskList(),
      .monitors = &document.GetMonitors(),
      .monitorFilters = &document.GetMonitorFilters(),
      .views = document.GetPlanViews(),
      .pageSetups = document.GetPlanPageSetups(),
      .profiles = &document.GetProfiles(),
      .stopLoading = companion.stopLoading,
      .riskRecordsLeftOut = companion.riskRecordsLeftOut,
      .tasksStoredAside = companion.tasksStoredAside,
      .tasksStoredAsideKeep = companion.tasksStoredAsideKeep,
      .tasksToLoad = companion.tasksToLoad,
      .tasksToLoadKeep = companion.tasksToLoadKeep,
  };
}

PlanFileParts BindPlanFileParts(CBrenmoDoc& document) {
  return BindPlanFileParts(document, document.GetFileCompanion());
}

void StopLoadingIfAsked(const PlanFileParts& parts) {
  // Calling an empty std::function would throw, so it is tested first.
  if (parts.stopLoading && parts.stopLoading()) throw PlanLoadStopped{};
}

void ShowPlanFileProgress(const PlanFileParts& parts, unsigned int stringNumber, int index) {
  // Comes before the status text test, so a load can be stopped even when no progress is shown.
  StopLoadingIfAsked(parts);
  if (parts.statusText) parts.statusText(Format("%s : %d", LoadResString(stringNumber), index));
}

}  // namespace quel
