// Resource levelling on the plan: the leveller works on the plan's records,
// calendars, split table and time analysis with the plan's levelling
// settings; its closing analysis runs through the document.
#include <memory>

#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/levelling/level_priority_spec.h"
#include "scheduling/levelling/levelling_options.h"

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
  parts_->leveller_.Options() = MakeLevellingOptions(parts_->settings_.levelling);
  parts_->leveller_.SetHost(&parts_->levellingHost_);
  levellingPriority_ = std::make_unique<SortSpecLevellingPriority>(
      SortPlanAccess{parts_->records_, parts_->taskFields_, GetFieldValues(), parts_->numberFormat_},
      MakeLevelPrioritySpec(*this));
  parts_->leveller_.SetPriority(levellingPriority_.get());
  // The leveller reads the data date and options from the analysis.
  SyncTimeAnalysisSettings();
  parts_->leveller_.BeginLevelling();
}

int CBrenmoDoc::LevelResources(bool show) {
  RefreshStaleResourceCalendars();
  SyncTimeAnalysisSettings();
  parts_->leveller_.SetHost(&parts_->levellingHost_);
  return parts_->leveller_.LevelResources(show ? levellingWindow_ : nullptr);
}

void CBrenmoDoc::EndLevelling() {
  parts_->leveller_.EndLevelling();
  parts_->leveller_.SetPriority(nullptr);
  levellingPriority_.reset();
}

void CBrenmoDoc::RemoveSplitsAfter(int date) { parts_->leveller_.RemoveSplitsAfter(date); }

// The split settings follow the plan's settings as they stand, also between
// levelling runs.
bool CBrenmoDoc::IsSplitAllowed(const CTask& task) const {
  return quel::IsSplitAllowed(MakeLevellingOptions(parts_->settings_.levelling), task);
}

int CBrenmoDoc::GetMaxSplitsAllowed(const CTask& task) const {
  return quel::GetMaxSplitsAllowed(MakeLevellingOptions(parts_->settings_.levelling), task);
}

int CBrenmoDoc::GetMinDurationPerWorkPeriod(const CTask& task) const {
  return quel::GetMinDurationPerWorkPeriod(MakeLevellingOptions(parts_->settings_.levelling), task);
}

int CBrenmoDoc::GetMaxDurationPerNonWorkPeriod(const CTask& task) const {
  return quel::GetMaxDurationPerNonWorkPeriod(MakeLevellingOptions(parts_->settings_.levelling), task);
}

}  // namespace quel
