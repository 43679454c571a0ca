#pragma once
// The one path by which holders of record indexes (views' task lists, the
// risk list, monitors, automation objects, undo state, ...) learn that a
// plan table changed shape. The record store raises these after the change
// is complete and after it has renumbered the indexes it keeps itself
// (link halves' tasks, tasks' block starts, assignments' and sub-resource
// entries' resources), so an observer sees the new tables.
//
// Observers are not owned; one removes itself before it is destroyed.
#include <cstddef>
#include <span>

namespace quel {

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
  // A table was rebuilt at once (removing marked tasks does this to the
  // task, link and assignment tables): oldToNew gives every record the table
  // held before its new index, -1 for a record that went; the new indexes
  // are 0 to the new count - 1, each once (IsRecordRenumberingMap).
  //
  // The default replays the change as single notices, so an observer that
  // follows OnRecordRemoved and OnRecordInserted follows this too: every
  // record that went is removed, highest index first; when survivors changed
  // their order, the fewest of them are removed and put back at their new
  // indexes, in rising order. Indexes held of those moved records are lost
  // (-1), never wrong. Tasks always keep their order; link and assignment
  // blocks are laid out again in task order and may not. An observer that
  // holds many indexes, or must keep those of moved records, overrides this
  // and applies the map in one pass.
  virtual void OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew);
};

// True when every entry of oldToNew is -1 or a new index below newCount and
// every new index 0 .. newCount-1 occurs exactly once.
bool IsRecordRenumberingMap(std::span<const int> oldToNew, int newCount);

// A held index through such a map: -1 for a record that went and for an
// index outside the map (it named no record).
inline int RenumberThroughMap(int held, std::span<const int> oldToNew) {
  if (held < 0 || static_cast<std::size_t>(held) >= oldToNew.size()) return -1;
  return oldToNew[static_cast<std::size_t>(held)];
}

// A held index after a record was inserted at `inserted`.
inline constexpr int RenumberAfterInsert(int held, int inserted) { return held >= inserted ? held + 1 : held; }

// A held index after the record at `removed` was removed: later indexes move
// down by one, the removed record's index becomes -1 (gone).
inline constexpr int RenumberAfterRemove(int held, int removed) {
  if (held == removed) return -1;
  return held > removed ? held - 1 : held;
}

}  // namespace quel
