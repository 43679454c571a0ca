#pragma once
// The blocks of a version-7 plan before its records: the plan header, the
// plan information texts, the fixed settings, the tab-separated settings
// extension list and the second settings block with the plan user values
// and the default task.
#include <cstdint>
#include <string_view>

namespace quel {

class CArchive;
struct LevelPriorityKey;
struct PlanFileParts;
struct V7ReadState;

// The plan header up to the two report text lists (the password is kept in
// the parts' file values, the second password and the mode in the state).
void ReadPlanHeaderV7(CArchive& archive, PlanFileParts& parts, V7ReadState& state);
// The plan information texts and the fixed settings block, ending with the
// settings extension list, which is applied.
void ReadFixedSettingsV7(CArchive& archive, PlanFileParts& parts, V7ReadState& state);
// The settings extension list taken apart.
void ApplySettingsExtensionV7(std::string_view list, PlanFileParts& parts, V7ReadState& state);
// The plan user-value text: only pieces followed by a tab are used.
void ReadPlanUserFieldsV7(std::string_view text, PlanFileParts& parts);
// The second settings block, the default task record included.
void ReadSecondSettingsV7(CArchive& archive, PlanFileParts& parts, V7ReadState& state);

// A sort key packed into four bytes, highest first: field, direction, first
// and second option.
LevelPriorityKey UnpackSortKeyV7(std::int32_t packed);

}  // namespace quel
