#pragma once
// The commands of a plan window while a long run holds its plan (the
// write-back to the enterprise database keeps the window's events flowing
// while it writes): they are disabled and do nothing until the run ends.
namespace quel {

class CBrenmoDoc;
struct DocumentCommandHandlers;

// Wraps every handler and rule already in the table: add it last.
void AddHeldPlanCommandGuard(DocumentCommandHandlers& handlers, CBrenmoDoc& plan);

}  // namespace quel
