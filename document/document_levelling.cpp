// Resource levelling on the plan: the leveller works on the plan's records,
// calendars, split table and time analysis with the plan's levelling
// settings; its closing analysis runs through the document.
#include "document/brenmo_doc.h"
#include "document/editing/task_add_view_lists.h"
#include "scheduling/levelling_options.h"

namespace quel {

namespace {

// The plan's levelling settings as the leveller reads them.
LevellingOptions MakeLevellingOptions(const PlanLevellingSettings& levelling) {
  LevellingOptions options;
  options.StepThrough = levelling.LevelStepThrough;
  options.SplitDefaultAllowed = levelling.SplitDefaultAllowed;
  options.SplitDefaultMaxSplits = levelling.SplitDefaultMaxSplits;
  options.SplitDefaultMinWork = levelling.SplitDefaultMinWork;
  options.SplitDefaultMaxNonWork = levelling.SplitDefaultMaxNonWork;
  return options;
}

}  // namespace

// ---- DocumentLevellingHost ----

void DocumentLevellingHost::UpdateViewTaskLists(int code) { document_.UpdateViewTaskLists(nullptr, -1, -1, code); }

void DocumentLevellingHost::UpdateAllViews() { document_.UpdateViewBases(nullptr, kHintGeneral); }

void DocumentLevellingHost::RunTimeAnalysis(TimeAnalysis& /*analysis*/) { document_.RunTimeAnalysis(0, 1); }

// ---- Levelling ----

void CBrenmoDoc::BeginLevelling() {
  leveller_.Options() = MakeLevellingOptions(settings_.levelling);
  leveller_.SetHost(&levellingHost_);
  // The leveller reads the data date and options from the analysis.
  SyncTimeAnalysisSettings();
  leveller_.BeginLevelling();
}

int CBrenmoDoc::LevelResources(bool show) {
  SyncTimeAnalysisSettings();
  leveller_.SetHost(&levellingHost_);
  return leveller_.LevelResources(show ? levellingWindow_ : nullptr);
}

void CBrenmoDoc::EndLevelling() { leveller_.EndLevelling(); }

void CBrenmoDoc::RemoveSplitsAfter(int date) { leveller_.RemoveSplitsAfter(date); }

// The split settings follow the plan's settings as they stand, also between
// levelling runs.
bool CBrenmoDoc::IsSplitAllowed(const CTask& task) const {
  return quel::IsSplitAllowed(MakeLevellingOptions(settings_.levelling), task);
}

int CBrenmoDoc::GetMaxSplitsAllowed(const CTask& task) const {
  return quel::GetMaxSplitsAllowed(MakeLevellingOptions(settings_.levelling), task);
}

int CBrenmoDoc::GetMinDurationPerWorkPeriod(const CTask& task) const {
  return quel::GetMinDurationPerWorkPeriod(MakeLevellingOptions(settings_.levelling), task);
}

int CBrenmoDoc::GetMaxDurationPerNonWorkPeriod(const CTask& task) const {
  return quel::GetMaxDurationPerNonWorkPeriod(MakeLevellingOptions(settings_.levelling), task);
}

}  // namespace quel
