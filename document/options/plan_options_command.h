#pragma once
// Plan > Plan Options... (33112): the dialog over a working copy of the
// plan's options; OK stores them and reschedules, and either way an empty
// decimal symbol becomes the user's. Tools > System Options... (33070)
// reschedules the active plan after its dialog, whatever it answered.
#include <functional>

namespace quel {

class CBrenmoDoc;
class COptionsPlan;

inline constexpr int kPlanOptionsCommand = 33112;
inline constexpr int kSystemOptionsCommand = 33070;

// Runs the dialog on the model; true when it ended with OK (after OK has
// passed the model's checks).
using PlanOptionsDialog = std::function<bool(COptionsPlan& dialog)>;

// True when the options were stored.
bool OnPlanOptions(CBrenmoDoc& plan, const PlanOptionsDialog& dialog);

// Link ends, time analysis, task box and views of the plan after the
// system options dialog.
void RescheduleAfterSystemOptions(CBrenmoDoc& plan);

}  // namespace quel
