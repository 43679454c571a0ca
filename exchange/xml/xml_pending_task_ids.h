#pragma once
// Plans read through a style sheet carry each task's final ID in its
// Comment while the summaries and links are built on the source's numbers.

namespace quel {

class CBrenmoDoc;

// Each task whose Comment holds text takes it as its ID and the Comment is
// emptied; a task with an empty Comment keeps its ID.
void ApplyPendingTaskIds(CBrenmoDoc& plan);

}  // namespace quel
