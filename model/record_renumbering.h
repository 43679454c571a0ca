#pragma once
// The one path by which holders of record indexes (views' task lists, the
// risk list, monitors, automation objects, undo state, ...) learn that a
// plan table changed shape. The record store raises these after the change
// is complete and after it has renumbered the indexes it keeps itself
// (link halves' tasks, tasks' block starts, assignments' and sub-resource
// entries' resources), so an observer sees the new tables.
//
// Observers are not owned; one removes itself before it is destroyed.

enum class PlanTable { Tasks, Links, Resources, Assignments };

class IRecordRenumberingObserver {
 public:
  virtual ~IRecordRenumberingObserver() = default;
  // A record was put at index; the records that were at index and above
  // moved up by one.
  virtual void OnRecordInserted(PlanTable table, int index) = 0;
  // The record at index was removed; the records above it moved down by one.
  virtual void OnRecordRemoved(PlanTable table, int index) = 0;
  // A task was appended at index (the end) by an append asked to notify;
  // no index moved.
  virtual void OnTaskAppended(int /*index*/) {}
};

// A held index after a record was inserted at `inserted`.
inline constexpr int RenumberAfterInsert(int held, int inserted) { return held >= inserted ? held + 1 : held; }

// A held index after the record at `removed` was removed: later indexes move
// down by one, the removed record's index becomes -1 (gone).
inline constexpr int RenumberAfterRemove(int held, int removed) {
  if (held == removed) return -1;
  return held > removed ? held - 1 : held;
}
