#pragma once
// The plan's levelling priority as a sort (`CSortSpec`), and back: the
// settings hold field ids and directions, the file values the options.
#include "model/sorting/sort_spec.h"

namespace quel {

class CBrenmoDoc;

CSortSpec MakeLevelPrioritySpec(CBrenmoDoc& plan);
// Makes the plan's levelling priority a copy of the sort's keys. A key
// whose field no longer resolves is left out.
void StoreLevelPrioritySpec(CBrenmoDoc& plan, const CSortSpec& spec);

}  // namespace quel
