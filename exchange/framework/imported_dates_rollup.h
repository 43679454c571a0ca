#pragma once

namespace quel {

class CBrenmoDoc;

// Carries the imported early and late dates ("Imported Early Start" …
// "Imported Late Finish") of each task below the count up to every summary
// above it: a summary keeps the earliest start and the latest finish found
// below it. A date of 0 is no date: it never wins, and a summary without a
// date takes the first one below it. Each field is looked up once.
void RollUpImportedDates(CBrenmoDoc& plan, int taskCount);

}  // namespace quel
