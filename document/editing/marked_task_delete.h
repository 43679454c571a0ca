#pragma once
// Deleting several tasks as one undoable step: the tasks are marked and
// removed together (the task, link and assignment tables are rebuilt once
// and the plan is analysed once), rather than deleted one at a time.
#include <span>

namespace quel {

class CBrenmoDoc;
class IDocumentView;

// Deletes the tasks at `tasks` (any order; repeats and indexes outside the
// plan are ignored) with one "Delete Tasks" undo step made against
// `sender`. The plan is analysed once by the removal itself, without
// warnings or view hints; every other task keeps its bookmark. Returns how
// many tasks went: 0 when none was given or a risk analysis is running
// (nothing changes, no undo step).
int DeleteTasksAsOneStep(CBrenmoDoc& document, IDocumentView* sender, std::span<const int> tasks);

}  // namespace quel
