#pragma once

namespace quel {

class CBrenmoDoc;

// For files that carry progress but no data date: the data date follows the
// last actual date of any task, and is never before the plan start, so no
// actual date lies at or after it.
void TakeDataDateFromActuals(CBrenmoDoc& plan);

}  // namespace quel
