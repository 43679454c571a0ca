#pragma once
// Deleting several tasks as one undoable step: the tasks go as Delete Task
// takes each, but their records leave the tables together, so the later
// records move once rather than once per deleted task.
#include <span>

namespace quel {

class CBrenmoDoc;
class IDocumentView;

// Deletes the tasks at `tasks` (any order; repeats and indexes outside the
// plan are ignored) with one "Delete Tasks" undo step made against
// `sender`; the views hear of each deletion. The plan is not analysed: the
// caller reports the change. Returns how many tasks went: 0 when none was
// given or a risk analysis is running (nothing changes, no undo step).
int DeleteTasksAsOneStep(CBrenmoDoc& document, IDocumentView* sender, std::span<const int> tasks);

// Deletes the tasks at `falling` (falling indexes) as Delete Task on each in
// that order would, in one pass: risk entries naming a task keep its ID,
// the risks that go leave the list together, and the views hear of each
// deletion naming `sender`. False, with nothing changed, when the indexes
// do not fall or lie outside the plan.
bool DeleteFallingTasks(CBrenmoDoc& document, IDocumentView* sender, std::span<const int> falling);

}  // namespace quel
