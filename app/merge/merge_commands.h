#pragma once
// File > Merge... and File > De-merge...: the Merge Plans dialog, with or
// without a plan, then the merge into a new plan or the active one; the
// De-merge dialog of a plan holding merged plans, then the write-back.
namespace quel {

class CBrenmoApp;
class CBrenmoDoc;
struct DocumentCommandHandlers;
struct MergeScript;

// Merge (33028), the main window's whatever plan is active.
void RegisterMergeCommand(CBrenmoApp& app);
// De-merge (33029) of the plan's command table.
void AddDemergeCommandHandler(DocumentCommandHandlers& handlers, CBrenmoDoc& plan, CBrenmoApp& app);



// The merge step: into `target`, or a new plan made as File New makes it
// when null. Every plan is read and every ID checked first; false, told,
// with nothing changed, when one fails.
bool MergePlans(CBrenmoApp& app, CBrenmoDoc* target, const MergeScript& script);

}  // namespace quel
