#pragma once
// What the task, duration field and link readers of a project database
// share: which unique ids name real items, which duration formats count
// elapsed time, the final task IDs, the constraint codes and the rounding
// warnings of converted durations.
#include <string>

namespace quel {

class CBrenmoDoc;
class CImport;
struct MspDatabaseState;

// Microsoft Project's project summary row (0) and its special rows
// (-65536 to -65534) are no tasks or resources of the plan.
inline constexpr bool IsMspItemUid(long uid) { return uid != 0 && (uid < -65536 || uid > -65534); }
// Elapsed minutes, hours, days, weeks and months.
inline constexpr bool IsMspElapsedFormat(long format) {
  return format == 4 || format == 6 || format == 8 || format == 10 || format == 12;
}

// The ID a task keeps: the number padded to five digits and never cut, so
// 123456 and 23456 stay apart.
std::string MspFinalTaskId(long number);

// The plan constraint of a stored one: `type` -1 keeps the default task's;
// `dateMissing` when a constraint that needs its date has none (no
// constraint then, and a warning).
struct MspConstraint {
  int type = -1;
  int date = 0;
  bool dateMissing = false;
};
MspConstraint ConvertMspConstraint(int storedType, int date);

// Adds "<name> ... changed from <raw> to <units>" (string `textId`) to the
// import log when the plan's `units` do not hold `rawTenths` exactly; an
// `elapsed` value counts days of 24 hours.
void WarnMspRounding(CImport& run, const CBrenmoDoc& plan, const MspDatabaseState& state, unsigned int textId,
                     const std::string& name, long rawTenths, int units, bool elapsed);

}  // namespace quel
