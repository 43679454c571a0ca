/*
 * Carries one settings structure from the profile through the dialog's checks and back, then uses
 * it to put duration risks on a list of tasks. Percentages stay whole numbers until the apply step
 * turns them into fractions. The distribution is a position in DurationQuickRiskTypes(), so its
 * range is tested both when it is stored and when it is applied. The tasks' edits gather in one
 * undo record, which is handed to the plan only if it holds something.
 */
#include "document/risk/quick/duration_quick_risk.h"

#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/editing/text_edit_undo.h"
#include "document/risk/quick/quick_risk_texts.h"
#include "document/risk/quick/quick_risk_undo.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "risk/inputs/quick_risk_values.h"

namespace quel {

namespace {

constexpr const char* kSection = "Risk";

bool TakesDurationQuickRisk(const CTask& task) {
  return task.TaskType == kTaskNormal && task.ActualFinish == 0 && task.RemainingDuration > 0;
}

}  // namespace

DurationQuickRiskSettings ReadDurationQuickRiskSettings(const Profile* profile) {
  DurationQuickRiskSettings settings;
  const QuickRiskPercents percents = ReadQuickRiskPercents(profile, QuickRiskElement::TaskDuration);
  // The casts drop any fraction, so 82.5 would become 82. The percentages are read before the null
  // test below, so without a profile they still come from ReadQuickRiskPercents.
  settings.minimumPercent = static_cast<int>(percents.minimum);
  settings.mostLikelyPercent = static_cast<int>(percents.mostLikely);
  settings.maximumPercent = static_cast<int>(percents.maximum);
  if (profile == nullptr) return settings;
  // Taken as stored, without a range check, so it may lie outside the list of types.
  settings.distribution = profile->GetProfileInt(kSection, "QuickRiskDistribution", settings.distribution);
  settings.overwrite = profile->GetProfileInt(kSection, "QuickRiskOverWriteSimple", 0) != 0;
  settings.note = profile->GetProfileString(kSection, "QuickRiskDescription", "");
  return settings;
}

std::string CheckDurationQuickRisk(const QuickRiskPercentTexts& texts, DurationQuickRiskSettings& settings) {
  // Reading stops at the first message, which leaves the later settings untouched.
  std::string message = ReadDialogInteger(texts.minimum, 0, kDurationQuickRiskPercentMaximum, settings.minimumPercent);
  if (message.empty())
    message = ReadDialogInteger(texts.mostLikely, 0, kDurationQuickRiskPercentMaximum, settings.mostLikelyPercent);
  if (message.empty())
    message = ReadDialogInteger(texts.maximum, 0, kDurationQuickRiskMaxPercentMaximum, settings.maximumPercent);
  if (!message.empty()) return message;
  // Equal values pass: 100, 100 and 100 is accepted, while 75, 70 and 125 fails here.
  if (settings.mostLikelyPercent < settings.minimumPercent) return LoadResString(kStrMostLikelyBelowMinimum);
  if (settings.maximumPercent < settings.mostLikelyPercent) return LoadResString(kStrMaximumBelowMostLikely);
  return {};
}

bool StoreDurationQuickRiskSettings(Profile* profile, const DurationQuickRiskSettings& settings,
                                    std::string& message) {
  // Written before the distribution is checked, so these values are kept even when the function
  // returns false.
  if (profile != nullptr) {
    profile->WriteProfileInt(kSection, "QuickRiskMinPercent", settings.minimumPercent);
    profile->WriteProfileInt(kSection, "QuickRiskMLPercent", settings.mostLikelyPercent);
    profile->WriteProfileInt(kSection, "QuickRiskMaxPercent", settings.maximumPercent);
    profile->WriteProfileInt(kSection, "QuickRiskOverWriteSimple", settings.overwrite ? 1 : 0);
    profile->WriteProfileString(kSection, "QuickRiskDescription", settings.note);
  }
  const int count = static_cast<int>(DurationQuickRiskTypes().size());
  if (settings.distribution < 0 || settings.distribution >= count) {
    message = LoadResString(kStrQuickRiskNoDistribution);
    return false;
  }
  if (profile != nullptr) profile->WriteProfileInt(kSection, "QuickRiskDistribution", settings.distribution);
  return true;
}

int ApplyDurationQuickRisk(CBrenmoDoc& plan, const std::vector<int>& tasks, const DurationQuickRiskSettings& settings) {
  const int count = static_cast<int>(DurationQuickRiskTypes().size());
  // Guards the index into the type list below; nothing has been changed or recorded yet.
  if (settings.distribution < 0 || settings.distribution >= count) return 0;
  QuickTaskRiskRequest request;
  request.type = DurationQuickRiskTypes()[static_cast<std::size_t>(settings.distribution)];
  // 75 percent becomes 0.75.
  request.minimum = settings.minimumPercent / 100.0;
  request.mostLikely = settings.mostLikelyPercent / 100.0;
  request.maximum = settings.maximumPercent / 100.0;
  // Fixed at true because the loop itself skips tasks whose risk must stay. A task that reaches
  // the request either has no duration risk or may have it replaced.
  request.overwrite = true;
  request.notes = settings.note;
  auto record = std::make_unique<CUndoRiskQuickRes>(plan);
  record->SetDescription(LoadResString(kStrQuickRiskDurations));
  int changed = 0;
  for (const int index : tasks) {
    const CTask* task = plan.GetRecords().TryGetTask(index);
    if (task == nullptr || !TakesDurationQuickRisk(*task)) continue;
    // A DurationRisk of -1 means that the task has none.
    if (!settings.overwrite && task->DurationRisk != -1) continue;
    // The edit has to begin before the risk is applied, while the task still has its former state.
    // Afterwards KeepChangedQuickRiskEdit decides whether it goes into the record, and only then
    // does the task count as changed.
    auto edit = BeginQuickRiskEdit(plan, *task, task_field::kDurationFunction);
    request.task = index;
    plan.ApplyQuickTaskRisk(request);
    if (KeepChangedQuickRiskEdit(*record, plan, *task, task_field::kDurationFunction, std::move(edit))) ++changed;
  }
  if (!record->IsEmpty()) plan.AddUndo(std::move(record));
  return changed;
}

}  // namespace quel
