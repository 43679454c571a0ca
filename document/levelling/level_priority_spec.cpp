/*
 * Translates the plan's levelling priority into a sort specification and back. The name and the
 * keys live in the levelling settings, while the three sort options live as integers in the file
 * companion's values, so both directions work on both places. A change to one function's mapping
 * needs the same change in the other.
 */
#include "document/levelling/level_priority_spec.h"

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"

namespace quel {

CSortSpec MakeLevelPrioritySpec(CBrenmoDoc& plan) {
  CTaskFields& fields = plan.GetTaskFields();
  const PlanLevellingSettings& levelling = plan.Settings().levelling;
  const PlanFileValues& file = plan.GetFileCompanion().values;
  CSortSpec spec(&fields);
  spec.SetName(levelling.LevelPriorityName);
  spec.SetKeepSummaryStructure(file.levelKeepSummaryStructure != 0);
  spec.SetCaseSensitive(file.levelCaseSensitive != 0);
  spec.SetOrderByGroupCode(file.levelOrderByGroupCode != 0);
  for (const LevelPriorityKey& stored : levelling.LevelPriority) {
    const int slot = spec.AddKey();
    // A negative slot means no key was added, so this stored key and those after it are left out.
    if (slot < 0) break;
    CSortKey& key = spec.GetKey(slot);
    key.Field = CFieldName(fields, stored.field);
    key.Descending = stored.direction != 0;
    key.Length = stored.option1;
    key.Position = stored.option2;
  }
  return spec;
}

void StoreLevelPrioritySpec(CBrenmoDoc& plan, const CSortSpec& spec) {
  const CTaskFields& fields = plan.GetTaskFields();
  PlanLevellingSettings& levelling = plan.Settings().levelling;
  PlanFileValues& file = plan.GetFileCompanion().values;
  levelling.LevelPriorityName = spec.GetName();
  // Emptying the list first makes the result replace the old keys instead of extending them.
  levelling.LevelPriority.clear();
  for (int k = 0; k < spec.GetKeyCount(); ++k) {
    const CSortKey& key = spec.GetKey(k);
    const int field = key.Field.FindCurrentId(fields);
    // Skipping a key closes the gap: if the second of three fields is gone, the third becomes the
    // second priority.
    if (field < 0) continue;
    // Length and position go back into option1 and option2, the members they were read from.
    levelling.LevelPriority.push_back(
        LevelPriorityKey{field, key.Descending ? 1 : 0, key.Length, key.Position});
  }
  file.levelKeepSummaryStructure = spec.GetKeepSummaryStructure() ? 1 : 0;
  file.levelCaseSensitive = spec.GetCaseSensitive() ? 1 : 0;
  file.levelOrderByGroupCode = spec.GetOrderByGroupCode() ? 1 : 0;
}

}  // namespace quel
