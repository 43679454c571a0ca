#pragma once
// The resource graph's settings as the Timescale dialog shows them, and the
// dialog's answer written back into them.
#include "views/common/timescale/timescale_dialog_fields.h"

namespace quel {

struct ResGraphSettings;

// "Hours" is offered only when a day has more than one sub-unit.
TimescaleDialogFields ResGraphTimescaleFields(const ResGraphSettings& settings, int subUnitsPerDay);
// Zoom, week display, colours, fonts (styles as bits) and the six lines; a
// level or line style outside its range keeps the setting it had.
void ApplyResGraphTimescaleFields(const TimescaleDialogFields& fields, ResGraphSettings& settings);

}  // namespace quel
