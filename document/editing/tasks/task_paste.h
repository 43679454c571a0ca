#pragma once
#include <span>

// Pasting a task stream into a plan: the tasks land at a row of a view's
// task list, below the row above as a new task there would, with their
// links among themselves, their assignments (resources found by ID), their
// risks under new keys, correlations re-pointed at the pasted copies and
// their dates moved to this plan's time axis. One undo step removes them.
namespace quel {

class CBrenmoDoc;
class IDocumentView;
class ITaskListRows;
struct TaskStream;

// Whether the paste becomes an undo step; a plan being built for a merge or
// a de-merge clears or drops its undo list anyway.
enum class PasteUndo { kRecorded, kNone };

// Pastes the stream's tasks from `row` of the sender's list. Refused, with
// a message and nothing changed, when the plan would pass `taskLimit` tasks
// (the task table's capacity; less in tests).
// The stream's task records and risks are taken: only its counts, links
// and texts are left. Returns how many tasks were pasted. Time analysis waits until the end,
// where it runs once; the caller reports the change to the views.
int PasteTaskStream(CBrenmoDoc& document, IDocumentView* sender, const ITaskListRows* rows, int row,
                    TaskStream& stream, int taskLimit, PasteUndo undo = PasteUndo::kRecorded);

// Pastes several streams in one go, each after the one before: one outline
// and link pass and one loop check for all of them, while each stream keeps
// its own calendars, time axis, branches and risk correlations. A stream's
// links count positions from its own first task and may reach the streams
// after it (a summary task made as a stream of its own, say). The caller
// runs time analysis once it has made its own changes.
int PasteTaskStreams(CBrenmoDoc& document, IDocumentView* sender, const ITaskListRows* rows, int row,
                     std::span<TaskStream> streams, int taskLimit, PasteUndo undo = PasteUndo::kRecorded);

}  // namespace quel
