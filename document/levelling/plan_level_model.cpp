/*
 * Holds the levelling dialog's working copy of the plan's settings. The constructor turns the
 * stored values into flags, texts and a sort; the dialog edits those, and Ok converts them back
 * and writes them to the plan. The suspend fields are kept as text, and the same two value
 * functions serve both the redisplay on leaving a field and the final store, so both read a text
 * alike.
 */
#include "document/levelling/plan_level_model.h"

#include <algorithm>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/levelling/level_priority_spec.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Other supply types are left off the Resources page even when their level flag is set.
bool IsLevelledResource(const CResource& resource) {
  return resource.Level && (resource.SupplyType == kSupplyConstant || resource.SupplyType == kSupplyProfiled);
}

}  // namespace

PlanLevelModel::PlanLevelModel(CBrenmoDoc& plan, bool levelNow)
    : plan_(plan), levelNow_(levelNow), sort_(MakeLevelPrioritySpec(plan)) {
  const PlanLevellingSettings& levelling = plan.Settings().levelling;
  resetFirst = levelling.LevelResetFirst;
  stepThrough = levelling.LevelStepThrough;
  smoothing = levelling.LevelSmoothing;
  splitAllowed = levelling.SplitDefaultAllowed;
  // A stored 0 means no limit for the split count and the longest gap, so both show the word. The
  // minimum work below has no such meaning and shows 0 as a plain duration.
  maxSplitsText = UnlimitedOr(levelling.SplitDefaultMaxSplits, false);
  minWorkText = plan.FormatDuration(levelling.SplitDefaultMinWork, false);
  maxNonWorkText = UnlimitedOr(levelling.SplitDefaultMaxNonWork, true);
}

// Settings mode can be confirmed without a levelled resource, as no run follows.
bool PlanLevelModel::IsOkEnabled() const { return !levelNow_ || plan_.HasLeveledResources(); }

std::vector<LevelResourceLine> PlanLevelModel::ResourceLines() const {
  std::vector<LevelResourceLine> lines;
  // The notes come in front of the list and do not end it; the loop below still runs.
  if (!plan_.HasLeveledResources()) {
    lines.push_back({LoadResString(kStrNoResourcesToLevel), kLevelResourceLineNote});
    lines.push_back({LoadResString(kStrClickSetResources), kLevelResourceLineNote});
  }
  const PlanRecords& records = plan_.GetRecords();
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource* resource = plan_.GetResource(r);
    if (resource == nullptr || !IsLevelledResource(*resource)) continue;
    const std::string supply = resource->SupplyType == kSupplyProfiled
                                   ? LoadResString(kStrProfiledSupply)
                                   : plan_.FormatDecimalTrimmed(resource->SupplyAmount);
    // The line carries the resource index because skipped resources make rows and indexes differ:
    // if resources 0 and 2 qualify, rows 0 and 1 hold 0 and 2.
    lines.push_back({Format("%s, %s, [%s]", resource->ID, resource->Description, supply), r});
  }
  return lines;
}

std::vector<std::string> PlanLevelModel::PriorityLines() const {
  std::vector<std::string> lines;
  const CTaskFields& fields = plan_.GetTaskFields();
  // One line is added per key, even for a lost field, so a line's position is also its key's
  // index.
  for (int k = 0; k < sort_.GetKeyCount(); ++k) {
    const CFieldName& field = sort_.GetKeyField(k);
    // A user field is found again by its name; one that is gone shows the
    // name the key stored.
    const int id = field.FindCurrentId(fields);
    lines.push_back(id >= 0 ? fields.GetField(id).LongName : field.GetName());
  }
  return lines;
}

// Sorts by total start float, then by free start float, both ascending. It changes the working
// sort alone, so cancelling the dialog still leaves the plan's priority as it was.
void PlanLevelModel::RestoreDefaultPriority() {
  sort_.ClearKeys();
  sort_.SetName(LoadResString(kStrLevelPriorityName));
  for (const int field : {kFieldTotalStartFloat, kFieldFreeStartFloat}) {
    const int slot = sort_.AddKey();
    CSortKey& key = sort_.GetKey(slot);
    key.Field = CFieldName(plan_.GetTaskFields(), field);
    key.Descending = false;
  }
}

std::string PlanLevelModel::TypedUnlimited(std::string_view text) {
  // Matches the lone digit exactly, so "10" or "05" stays as typed.
  return text == "0" ? LoadResString(kStrUnlimited) : std::string(text);
}

std::string PlanLevelModel::LeaveMaxSplits(std::string_view text) const {
  // Negative input is clamped to 0 and so also shows as unlimited; other text comes back
  // unchanged.
  return SplitsValue(text) == 0 ? LoadResString(kStrUnlimited) : std::string(text);
}

std::string PlanLevelModel::LeaveMinWork(std::string_view text) const {
  return plan_.FormatDuration(DurationValue(text), false);
}

std::string PlanLevelModel::LeaveMaxNonWork(std::string_view text) const {
  return UnlimitedOr(DurationValue(text), true);
}

int PlanLevelModel::SplitsValue(std::string_view text) {
  // "Unlimited" and other words read as 0; a count is never negative.
  return std::max(0, ParseIntPrefix(text));
}

int PlanLevelModel::DurationValue(std::string_view text) const {
  std::string typed(text);
  // An accepted duration is returned as read. Otherwise the leading number counts as days: with
  // 480 sub-units in a day, a refused text starting with 3 gives 1440. A refused word without a
  // number gives 0, which for the longest gap is again the unlimited value.
  if (const std::optional<int> subUnits = plan_.DurationTextToSubUnits(typed, false, false)) return *subUnits;
  // A text the duration reader refuses counts as whole days.
  return std::max(0, ParseIntPrefix(text)) * plan_.SubUnitsPerDay();
}

std::string PlanLevelModel::UnlimitedOr(int value, bool duration) const {
  if (value == 0) return LoadResString(kStrUnlimited);
  return duration ? plan_.FormatDuration(value, false) : std::to_string(value);
}

void PlanLevelModel::Ok() {
  PlanLevellingSettings& levelling = plan_.Settings().levelling;
  levelling.LevelResetFirst = resetFirst;
  levelling.LevelStepThrough = stepThrough;
  levelling.LevelSmoothing = smoothing;
  // Keys whose field no longer resolves are dropped here, although PriorityLines still lists them
  // by their stored name.
  StoreLevelPrioritySpec(plan_, sort_);
  levelling.SplitDefaultAllowed = splitAllowed;
  levelling.SplitDefaultMaxSplits = SplitsValue(maxSplitsText);
  levelling.SplitDefaultMinWork = DurationValue(minWorkText);
  levelling.SplitDefaultMaxNonWork = DurationValue(maxNonWorkText);
}

}  // namespace quel
