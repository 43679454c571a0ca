#pragma once
// The record store of a plan: the task, link, resource and assignment
// tables, the default task, link and assignment, the hashed index from task
// ID to task position, and the renumbering notification raised when a table
// changes shape. The plan document owns one and forwards to it; everything
// else reaches plan records through it, by table index.
//
// Indexes: records are addressed by 0-based table position. The plain
// accessors (GetTask, GetLink, ...) trust their callers (asserted in debug
// builds); the TryGet... variants return null for an index outside the
// table and are the ones to use with indexes read from outside.
//
// Per-task blocks: a task owns one contiguous block of the link table
// (FirstLink, PredecessorCount + SuccessorCount) and one of the assignment
// table (FirstAssignment, AssignmentCount + SummaryAssignmentCount). The
// Insert/Remove...Record operations move the records after the change and
// the block starts of every other task with a non-empty block after it;
// the owning task's own counts are the caller's to adjust.
//
// Link slack: single link records put into or taken out of their blocks
// (InsertLinkRecord, RemoveLinkRecord) leave the link table with free slots
// instead of moving every later record and block start: a block grows into
// the free slot after it, or moves to the table's end with room to grow.
// Block reads (FirstLink and GetLink / TryGetLink within the block) see
// the slots as they are. Everything that takes the table as a whole
// (GetLinkCount, GetLinkChunkCount, IsLinkIndex, Links) and every other
// change of the tables first closes the slack (CompactLinks): the table is
// then exactly as the same changes made without slack would leave it.
// Observers hear the indexes of that dense table throughout.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/assignment_record.h"
#include "model/records/change_stamps.h"
#include "model/records/chunked_table.h"
#include "model/records/flat_id_index.h"
#include "model/records/link_record.h"
#include "model/records/record_renumbering.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"

namespace quel {

struct LinkSlack;
struct RecordRemovalPass;

class PlanRecords {
 public:
  static constexpr int kTasksPerChunk = 128;
  static constexpr int kLinksPerChunk = 2048;
  static constexpr int kResourcesPerChunk = 256;
  static constexpr int kAssignmentsPerChunk = 1024;
  static constexpr int kMaxTasks = 160000;

  using TaskTable = ChunkedTable<CTask, kTasksPerChunk, kMaxTasks>;
  using LinkTable = ChunkedTable<CLink, kLinksPerChunk>;
  using ResourceTable = ChunkedTable<CResource, kResourcesPerChunk>;
  using AssignmentTable = ChunkedTable<CAssignment, kAssignmentsPerChunk>;

  // Empty tables; the default task of a new plan ("0010+10", "New Task").
  PlanRecords();
  ~PlanRecords();
  // Records point at their store: a store never moves or copies.
  PlanRecords(const PlanRecords&) = delete;
  PlanRecords& operator=(const PlanRecords&) = delete;

  // ---- Defaults ------------------------------------------------------------
  // The default task: ID holds the plan's ID pattern (next number, then from
  // the first '+' the increment text).
  CTask& GetDefaultTask() { return defaultTask_; }
  const CTask& GetDefaultTask() const { return defaultTask_; }
  // Every field 0 except the reserved word at offset 28 (-1).
  CLink& GetDefaultLink() { return defaultLink_; }
  const CLink& GetDefaultLink() const { return defaultLink_; }
  // Resource 0, Risk -1, Loading -1, quantities and costs 0.
  CAssignment& GetDefaultAssignment() { return defaultAssignment_; }
  const CAssignment& GetDefaultAssignment() const { return defaultAssignment_; }

  // ---- Tasks ---------------------------------------------------------------
  int GetTaskCount() const { return tasks_.Count(); }
  int GetTaskChunkCount() const { return tasks_.ChunkCount(); }
  bool IsTaskIndex(int index) const { return tasks_.IsIndex(index); }
  // The writable accessors stamp what they hand out as changed (see
  // Change stamps below); read through the const ones.
  CTask* GetTask(int index) {
    taskStamps_.Mark(index, changeClock_);
    return &tasks_[index];
  }
  const CTask* GetTask(int index) const { return &tasks_[index]; }
  CTask* TryGetTask(int index) {
    CTask* task = tasks_.TryGet(index);
    if (task != nullptr) taskStamps_.Mark(index, changeClock_);
    return task;
  }
  const CTask* TryGetTask(int index) const { return tasks_.TryGet(index); }
  // Assigns the record to out; false (out unchanged) for a bad index.
  bool GetTaskCopy(int index, CTask& out) const;
  // Assigns a copy over the record at index and marks the ID index not
  // current; false for a bad index.
  bool SetTask(int index, const CTask& task);
  // Appends a copy, adding a chunk when the last is full, and enters its ID
  // in the ID index with its position (a second task with the same ID takes
  // the entry over). With notify, observers hear OnTaskAppended. False
  // (nothing changes) when the table already holds kMaxTasks tasks.
  bool AppendTask(const CTask& task, bool notify = false);
  // As AppendTask of a copy of `from` that `fill` then completes in its
  // slot, before the ID index, the change stamps and observers see it: the
  // record is copied once. `fill` gives the record no link, assignment or
  // split block and changes no other record. Not called when the table is
  // full (false); a throw from it takes the record out again.
  bool AppendFilledTask(const CTask& from, const std::function<void(CTask&)>& fill, bool notify = false);
  // Room for `count` tasks in all, in the table and the ID index, made now
  // for a caller about to append many (the table's room past its records
  // is Tasks().ForEachRoomPastRecords).
  void ReserveTasks(int count) {
    tasks_.Reserve(count);
    if (count > 0) idIndex_.Reserve(static_cast<std::size_t>(count));
  }
  // As AppendTask of each of source's tasks in turn into an empty table,
  // but reading source's records in place (ChunkedTable::ShareChunksOf):
  // a chunk of them is copied only when this store first writes one of its
  // records, which then belongs to this store. Until then a shared record's
  // Document names source, so source holds the same links; `keep` holds it
  // alive and unchanged meanwhile. False (nothing changes) when this table
  // is not empty.
  bool ShareTasksOf(const PlanRecords& source, std::shared_ptr<const void> keep, bool notify = false);
  // As AppendTask of each of source's tasks in turn into an empty table
  // (without notifying), the copies made on several threads for a large
  // table, and no ID index built (a lookup first builds it, or walks).
  // False (nothing changes) when this table is not empty.
  bool CopyTasksOf(const PlanRecords& source);
  // The task chunks still read from another store.
  int GetSharedTaskChunkCount() const { return tasks_.SharedChunkCount(); }
  // Lends this store's task records to `holder` (a store without tasks),
  // whose readers may then read them where they lie while this store goes
  // on: it reads them there too, and writes a chunk of them in a copy of
  // its own (ChunkedTable::LendChunksTo), so that they never see its
  // writes. `keep` holds the holder alive meanwhile. No record, stamp or
  // index changes, and no observer hears of it. False (nothing changes)
  // when the holder has tasks or this store reads another's.
  bool LendTasksTo(PlanRecords& holder, std::shared_ptr<const void> keep);
  // Once nothing else reads `holder`: the lent records, with what this
  // store wrote since, go back to where they lay before the loan; the
  // holder is left without tasks. False (nothing changes) when they were
  // not lent to it.
  bool TakeBackTasksFrom(PlanRecords& holder);
  bool HasTasksLentTo(const PlanRecords& holder) const { return tasks_.IsLentTo(holder.tasks_); }
  // Puts a copy at index (0 to the count), moving the later tasks up; link
  // halves naming moved tasks follow; the ID index is marked not current;
  // observers hear OnRecordInserted. False when the index is outside 0..count
  // or the table is full.
  bool InsertTaskRecord(int index, const CTask& task);
  // Removes the record at index, moving the later tasks down; link halves
  // naming later tasks follow. The caller removes the task's own links
  // first: a half still naming the removed task is set to -1. The ID index
  // is marked not current; observers hear OnRecordRemoved. False for a bad
  // index.
  bool RemoveTaskRecord(int index);
  // Puts copies of *tasks[i] at positions[i] of the grown table (positions
  // rising, each below the new count) in one pass, ending as InsertTaskRecord
  // one after the other at those positions would: link halves naming moved
  // tasks follow, the ID index is marked not current, observers hear
  // OnRecordInserted for each position in rising order. False (nothing
  // changes) for positions that do not fit or a table that cannot take them
  // all. (plan_records_batch_insert.cpp)
  bool InsertTaskRecords(std::span<const int> positions, std::span<const CTask* const> tasks);
  // Removes the records at `indexes` (falling, each inside the table) in
  // one pass, ending as RemoveTaskRecord one after the other in that order
  // would: link halves naming a removed task become -1, the others follow.
  // Observers then hear OnRecordRemoved for each index in the given order,
  // and `afterEach` is called right after each notice. False (nothing
  // changes) for indexes not falling or outside the table.
  // (plan_records_batch_remove.cpp)
  bool RemoveTaskRecords(std::span<const int> indexes, const std::function<void(int)>& afterEach);
  // For loops over all tasks chunk by chunk (ChunkRecords, ForEach).
  // The writable table stamps every task as changed.
  TaskTable& Tasks() {
    taskStamps_.MarkAll(changeClock_);
    return tasks_;
  }
  const TaskTable& Tasks() const { return tasks_; }

  // ---- Tasks by ID -----------------------------------------------------------
  // The first task of the ID in index order, texts compared exactly (case
  // matters): one probe of the ID index while it holds and its entry's
  // record has the ID, else a walk of the table.
  CTask* FindTaskById(std::string_view id);
  const CTask* FindTaskById(std::string_view id) const;
  int GetTaskIndexById(std::string_view id) const;
  bool FindTaskIndexById(std::string_view id, int& index) const;
  // False (out unchanged) when no task has the ID.
  bool GetTaskCopyById(std::string_view id, CTask& out) const;
  // Hashed lookup: unless bypassed, the ID index is rebuilt first when it is
  // not current. A hit whose record no longer has that ID (an ID changed
  // without InvalidateTaskIdIndex) rebuilds the index once more, or misses
  // when bypassed. False and -1 when not found.
  bool LookupTaskIndex(std::string_view id, int& index, bool bypass = false);
  // Hashed as LookupTaskIndex (never bypassed), but the first task of the
  // ID in index order, as FindTaskIndexById finds it while the index holds.
  bool LookupFirstTaskIndex(std::string_view id, int& index);
  // Whether a task has the ID: one probe of the ID index while it holds and
  // its entry still names a task of that ID, else FindTaskIndexById's walk.
  // Changes nothing (no stamps, no rebuild).
  bool HasTaskId(std::string_view id) const;
  // Resolves "ID - Description": first the task whose reference text equals
  // the text, else the first whose reference text begins with it (a
  // reference may be cut short). False (-1) when none, and for an empty text.
  bool FindTaskByReference(std::string_view text, int& index) const;
  // "Entire Plan" for an empty ID, "ID - Description" for a task found by
  // FindTaskIndexById, else "Task not found".
  std::string GetTaskReferenceText(std::string_view id) const;
  bool IsTaskIdIndexCurrent() const { return idIndexCurrent_; }
  // For code that changes a task's ID in place. The ID index trusts a task
  // not written since it last saw the task's ID (change stamps below): an
  // ID written through a pointer taken before a lookup must be followed by
  // this or OnTaskIdChanged.
  void InvalidateTaskIdIndex() { idIndexCurrent_ = false; }
  // For code that changed task `index`'s ID in place from oldId: while the
  // index holds and neither ID is shared with another task, the index
  // follows the task at once (a rename costs no rebuild); otherwise as
  // InvalidateTaskIdIndex.
  void OnTaskIdChanged(int index, const std::string& oldId);
  // How often the ID index has been rebuilt (for tests and measurements).
  int GetTaskIdIndexRebuildCount() const { return idIndexRebuilds_; }

  // ---- Links ---------------------------------------------------------------
  // The table as a whole: the slack is closed first.
  int GetLinkCount() const {
    CloseLinkSlack();
    return links_.Count();
  }
  int GetLinkChunkCount() const {
    CloseLinkSlack();
    return links_.ChunkCount();
  }
  // As ShareTasksOf for the link table: an empty one reads source's link
  // records in place, a chunk of them copied once this store first writes
  // one of its records; `keep` holds source alive and unchanged meanwhile.
  // False (nothing changes) when this table is not empty.
  bool ShareLinksOf(const PlanRecords& source, std::shared_ptr<const void> keep);
  // The link chunks still read from another store.
  int GetSharedLinkChunkCount() const { return links_.SharedChunkCount(); }
  bool IsLinkIndex(int index) const {
    CloseLinkSlack();
    return links_.IsIndex(index);
  }
  // The slots of the link table, free ones included, without closing the
  // slack: where a new block starts and what a block must lie inside.
  int GetLinkSlotCount() const { return links_.Count(); }
  bool HasLinkSlack() const { return linkSlack_ != nullptr; }
  // Closes the slack now: the blocks are laid out again without free slots,
  // in the order they would have without slack. Observers hear nothing:
  // the indexes they were told are those of that layout. Savers and
  // anything that reads block starts before the table as a whole call it
  // first.
  // (plan_records_link_slack.cpp)
  void CompactLinks();
  // Block reads: slots, free or not, as they are.
  CLink* GetLink(int index) {
    linkStamps_.Mark(index, changeClock_);
    return &links_[index];
  }
  const CLink* GetLink(int index) const { return &links_[index]; }
  CLink* TryGetLink(int index) {
    CLink* link = links_.TryGet(index);
    if (link != nullptr) linkStamps_.Mark(index, changeClock_);
    return link;
  }
  const CLink* TryGetLink(int index) const { return links_.TryGet(index); }
  bool GetLinkCopy(int index, CLink& out) const;
  // Appends a record (from its twelve 32-bit words, or as a record).
  bool AppendLinkRecord(const LinkRecordWords& words) { return AppendLinkRecord(LinkFromWords(words)); }
  bool AppendLinkRecord(const CLink& link) {
    CompactLinks();
    MarkNetworkChanged();
    linkStamps_.Mark(links_.Count(), changeClock_);
    return links_.Append(link);
  }
  // Puts a record at `at` (0 to the count) inside or at the end of owner's
  // block (owner -1: no owning task); the caller has already counted it in
  // owner's block (a block that was empty starts at GetLinkSlotCount()).
  // In a table whose blocks follow one another the record goes in with
  // slack: only owner's block moves (to the table's end, with room, when no
  // free slot follows it). Otherwise the slack is closed and every other
  // task whose non-empty block starts at or after `at` has FirstLink raised
  // by one. Either way observers hear OnRecordInserted at the index the
  // record has once the slack is closed. False for a bad position or owner.
  bool InsertLinkRecord(int owner, int at, const CLink& link);
  // Removes the record at `at` of owner's block (the caller has already
  // taken it from owner's counts). With slack, a block that keeps records
  // closes up and leaves a free slot at its end; otherwise the slack is
  // closed and every other task whose non-empty block starts after it has
  // FirstLink lowered by one. Observers hear OnRecordRemoved at the index
  // the record had once the slack is closed. False for a bad position or
  // owner.
  bool RemoveLinkRecord(int owner, int at);
  // A link removal pass, for taking out many link records (deleting many
  // tasks): while it is open, RemoveLinkRecord moves only the rest of the
  // owner's block and leaves a gap behind it, so a removal costs the block,
  // not the table. Every block reads as after the ordinary removals, an
  // emptied block keeps the start it would have, and observers hear the
  // same OnRecordRemoved indexes; the gaps close and the other block starts
  // follow when the pass ends. Meanwhile nothing else may read the link
  // table by position or change it (inserting a link record ends the pass
  // first). A table whose blocks overlap or reach outside it opens no pass
  // (false); a removal outside its owner's block ends the pass and goes as
  // before. (plan_records_block_removals.cpp)
  bool BeginLinkRemovals();
  void EndLinkRemovals();
  // Puts records[i] at positions[i] of the grown table in one pass, as
  // InsertLinkRecord one after the other at those positions would: every
  // task with a non-empty block has FirstLink moved to where its first
  // record went (a start beyond the table moves up by the number inserted);
  // counts, and the starts of the tasks that own the new records, are the
  // caller's to set afterwards. Observers hear OnRecordInserted for each
  // position in rising order. False (nothing changes) for positions that do
  // not fit. (plan_records_batch_insert.cpp)
  bool InsertLinkRecords(std::span<const int> positions, std::span<const CLink> records);
  static bool IsLinkDriving(const CLink& link) { return quel::IsLinkDriving(link); }
  // True when the task's link block lies inside the link table (an empty
  // block always does).
  bool IsLinkBlockInTable(const CTask& task) const;
  // The writable table stamps every link as changed.
  LinkTable& Links() {
    CompactLinks();
    linkStamps_.MarkAll(changeClock_);
    return links_;
  }
  const LinkTable& Links() const {
    CloseLinkSlack();
    return links_;
  }
  // Rises with every change after which the network may hold an entry it
  // did not hold before: a link record inserted or appended, a task record
  // set, inserted or removed (task indexes move), a task appended with a
  // link block, a bulk renumbering. Removing link records leaves it, since
  // taking entries out never adds one. Code that lays out link blocks by
  // hand calls MarkNetworkChanged. (What is kept about the network's shape,
  // such as the loop check's order of tasks, is trusted only while it has
  // not moved.)
  std::uint64_t GetNetworkRevision() const { return networkRevision_; }
  void MarkNetworkChanged() {
    ++networkRevision_;
    ForgetLinkBlockOrder();
  }

  // ---- Change stamps ---------------------------------------------------------
  // Every write to a task or link record through this store stamps it (a
  // task record alone, a link record with its chunk) with the change clock:
  // the writable accessors and tables, SetTask, and every change of the
  // tables' shape (which stamps every record of both tables). A reader that
  // keeps copies of the records takes the clock when it starts reading and
  // later reads again only the records changed since (change_stamps.h).
  // Several readers each keep their own value.
  //
  // A pointer or reference taken from a writable accessor before a reader
  // took the clock and written through after it writes unseen: take it
  // again (or call MarkTaskWritten) after the reader has read.
  std::uint64_t TakeChangeClock() const { return ++changeClock_; }
  bool IsTaskChangedSince(int index, std::uint64_t reader) const {
    return taskStamps_.ChangedSince(index, reader);
  }
  // Whether every task record was stamped since (a change of the table's
  // shape, or the writable table handed out).
  bool AreAllTasksChangedSince(std::uint64_t reader) const { return taskStamps_.AllChangedSince(reader); }
  // False only when no task and no link was written since `reader` was
  // taken: what a reader asks before walking the stamps one by one.
  bool AnyTaskChangedSince(std::uint64_t reader) const {
    return taskStamps_.AnyChangedSince(GetTaskCount(), reader);
  }
  bool AnyLinkChangedSince(std::uint64_t reader) const {
    return linkStamps_.AnyChangedSince(links_.Count(), reader);
  }
  // For a whole chunk of links (kLinksPerChunk records from its first).
  bool IsLinkChunkChangedSince(int chunk, std::uint64_t reader) const {
    return linkStamps_.SlotChangedSince(static_cast<std::size_t>(chunk), reader);
  }
  std::size_t GetTaskStampSlotsHeld() const { return taskStamps_.HeldSlots(); }
  void MarkTaskWritten(int index) { taskStamps_.Mark(index, changeClock_); }
  // Every task record stamped as MarkTaskWritten on each stamps it, without
  // a slot held for each of them.
  void MarkEachTaskWritten() { taskStamps_.MarkEach(GetTaskCount(), changeClock_); }
  // Every task record stamped as the writable table stamps them, for a
  // writer that writes only the records whose values differ.
  void MarkAllTasksWritten() { taskStamps_.MarkAll(changeClock_); }
  void MarkLinkWritten(int index) { linkStamps_.Mark(index, changeClock_); }
  // Every link record stamped as the writable table stamps them, for a
  // writer that writes only the records whose values differ.
  void MarkAllLinksWritten() {
    CompactLinks();
    linkStamps_.MarkAll(changeClock_);
  }
  // For a reader's own writes of what it keeps copies of, in step with the
  // copies: changed for every other reader, not for `reader` (the value it
  // took). The index must be inside the table.
  CTask& TaskWrittenBy(int index, std::uint64_t reader) {
    taskStamps_.MarkFor(index, changeClock_, reader);
    return tasks_[index];
  }
  CLink& LinkWrittenBy(int index, std::uint64_t reader) {
    linkStamps_.MarkFor(index, changeClock_, reader);
    return links_[index];
  }

  // ---- Resources -----------------------------------------------------------
  int GetResourceCount() const { return resources_.Count(); }
  int GetResourceChunkCount() const { return resources_.ChunkCount(); }
  bool IsResourceIndex(int index) const { return resources_.IsIndex(index); }
  CResource* GetResource(int index) { return &resources_[index]; }
  const CResource* GetResource(int index) const { return &resources_[index]; }
  CResource* TryGetResource(int index) { return resources_.TryGet(index); }
  const CResource* TryGetResource(int index) const { return resources_.TryGet(index); }
  bool GetResourceCopy(int index, CResource& out) const;
  bool SetResource(int index, const CResource& resource);
  // Position of a record of the resource table; -1 for any other pointer.
  int GetResourceIndex(const CResource* resource) const { return resources_.IndexOf(resource); }
  // Appends a copy. Later numbers drawn by MakeResourceNumber stay above the
  // appended resource's Number.
  bool AppendResource(const CResource& resource);
  // Puts a copy at index, moving later resources up; assignments and other
  // resources' sub-resource entries naming moved resources follow.
  // Observers hear OnRecordInserted.
  bool InsertResourceRecord(int index, const CResource& resource);
  // Removes the resource at index; assignments and sub-resource entries
  // naming later resources follow. The caller removes the references to the
  // resource itself first: any left are set to -1. Observers hear
  // OnRecordRemoved.
  bool RemoveResourceRecord(int index);
  // A new resource's unique number: 1, 2, 3, ...
  std::int32_t MakeResourceNumber() { return nextResourceNumber_++; }
  ResourceTable& Resources() { return resources_; }
  const ResourceTable& Resources() const { return resources_; }

  // ---- Assignments -----------------------------------------------------------
  int GetAssignmentCount() const { return assignments_.Count(); }
  int GetAssignmentChunkCount() const { return assignments_.ChunkCount(); }
  bool IsAssignmentIndex(int index) const { return assignments_.IsIndex(index); }
  CAssignment* GetAssignment(int index) { return &assignments_[index]; }
  const CAssignment* GetAssignment(int index) const { return &assignments_[index]; }
  CAssignment* TryGetAssignment(int index) { return assignments_.TryGet(index); }
  const CAssignment* TryGetAssignment(int index) const { return assignments_.TryGet(index); }
  bool GetAssignmentCopy(int index, CAssignment& out) const;
  // Appends a record (from its twenty-four 32-bit words, or as a record).
  bool AppendAssignment(const AssignmentRecordWords& words) {
    return AppendAssignment(AssignmentFromWords(words));
  }
  bool AppendAssignment(const CAssignment& assignment) { return assignments_.Append(assignment); }
  // As InsertLinkRecord and RemoveLinkRecord, for assignment blocks.
  bool InsertAssignmentRecord(int owner, int at, const CAssignment& assignment);
  bool RemoveAssignmentRecord(int owner, int at);
  // An assignment removal pass, as BeginLinkRemovals for the link table
  // (deleting many tasks). Inserting an assignment record ends it first.
  // (plan_records_block_removals.cpp)
  bool BeginAssignmentRemovals();
  void EndAssignmentRemovals();
  // An assignment appends pass, for putting back the assignments of many
  // tasks (undoing a deletion): while it is open, a record inserted at the
  // end of the table moves no block start without looking at every task,
  // since no block can start there: the blocks were checked to lie inside
  // the table and apart when the pass opened, and inserts and removals
  // inside their owners' blocks keep them so. Meanwhile a task's assignment
  // block changes only that way. A table whose blocks overlap or reach
  // outside it opens no pass (false). Passes nest; each Begin that returned
  // true takes one End.
  bool BeginAssignmentAppends();
  void EndAssignmentAppends();
  // Puts the records at `positions` (rising, each inside the grown table)
  // in one pass, as InsertLinkRecords does for links: every non-empty block
  // start follows the record it named; `beforeNotices` (may be empty) then
  // writes the blocks the caller laid out itself, and observers hear
  // OnRecordInserted for each position in rising order. False (nothing
  // changes) for positions that do not fit. (plan_records_batch_insert.cpp)
  bool InsertAssignmentRecords(std::span<const int> positions, std::span<const CAssignment> records,
                               const std::function<void()>& beforeNotices);
  bool IsAssignmentBlockInTable(const CTask& task) const;
  AssignmentTable& Assignments() { return assignments_; }
  const AssignmentTable& Assignments() const { return assignments_; }

  // ---- Calendar references ---------------------------------------------------
  bool IsCalendarUsedByTasks(int calendar) const;
  bool IsCalendarUsedByResources(int calendar) const;
  // After calendar `deleted` was removed: every task's, the default task's
  // and every resource's calendar (and work calendar) go through
  // renumberIndex, every link's lag calendar code through renumberLagCode.
  void RenumberCalendarReferences(int deleted, int (*renumberIndex)(int index, int deleted),
                                  int (*renumberLagCode)(int code, int deleted));

  // ---- Renumbering notification ------------------------------------------------
  // Adding an observer twice keeps one entry; null is ignored.
  void AddRecordObserver(IRecordRenumberingObserver* observer);
  void RemoveRecordObserver(IRecordRenumberingObserver* observer);
  // For code that rebuilds a table in place (removing marked tasks): once
  // the table and the indexes the store keeps are final, every observer
  // hears OnRecordsRenumbered with the map (one entry per record before the
  // change: its new index, or -1). False, and no one is told, when the map
  // is not a renumbering onto the table's present count
  // (IsRecordRenumberingMap); a map that moves nothing tells no one (true).
  // (plan_records_bulk_renumbering.cpp)
  bool NotifyRecordsRenumbered(PlanTable table, std::span<const int> oldToNew);

 private:
  void RebuildTaskIdIndex();
  // How the ID indexes see the task records: their IDs and change stamps.
  struct TaskIdRecords;
  // Records task `index` with its ID in both ID indexes; `checkedAt`, a
  // change clock taken once the task held the ID.
  void IndexTaskId(const std::string& id, int index, std::uint64_t checkedAt);
  // The ID of task `index`, or null: how the ID indexes confirm a match.
  const std::string* TaskIdAt(int index) const;
  // The first task of the ID by the ID indexes, confirmed by its record;
  // null when they hold none, with `stale` set when an entry of the ID no
  // longer names a task of that ID.
  const int* FindFirstIndexedTask(std::string_view id, bool& stale) const;
  // The same; an entry confirmed by reading its record is marked checked.
  const int* ConfirmFirstIndexedTask(std::string_view id, bool& stale);
  // Moves the block starts of every task other than owner whose non-empty
  // block starts at or after `from` (member: FirstLink or FirstAssignment).
  void ShiftLinkBlocks(int owner, int from, int delta);
  // After the record at `at` of owner's block was inserted (delta 1) or
  // removed (-1): the later block starts follow, through the kept order of
  // blocks where it holds, else by looking at every task.
  // (plan_records_link_blocks.cpp)
  void ShiftLinkBlocksOf(int owner, int at, int delta);
  bool ShiftLinkBlocksInOrder(int owner, int at, int delta);
  void RebuildLinkBlockOrder();
  void ForgetLinkBlockOrder();
  void ShiftAssignmentBlocks(int owner, int from, int delta);
  // RemoveLinkRecord and RemoveAssignmentRecord while a pass is open; false
  // when the removal does not fit the pass.
  bool RemoveLinkRecordInPass(int owner, int at);
  // Link slack (plan_records_link_slack.cpp). A const reader that takes the
  // table as a whole closes the slack too: a store is never made const, and
  // a const one could not have slack.
  void CloseLinkSlack() const {
    if (linkSlack_ != nullptr) const_cast<PlanRecords*>(this)->CompactLinks();
  }
  // The record change with slack; false (nothing done) when it does not fit.
  bool InsertLinkRecordWithSlack(int owner, int at, const CLink& link);
  bool RemoveLinkRecordWithSlack(int owner, int at);
  // Opens the slack when the blocks follow one another from slot 0 to the
  // table's end, owner's counted `delta` records short.
  bool OpenLinkSlack(int owner, int delta);
  // Closes the slack, owner's block counted `delta` records short, and
  // returns where every slot's record went (-1: a free slot).
  std::vector<int> CloseLinkSlackFor(int owner, int delta);
  // Closes the slack for a change at `at` the slack did not take, owner
  // counted `delta` records short, and returns where the change goes now.
  int FollowLinkSlackClosing(int owner, int at, int delta);
  bool RemoveAssignmentRecordInPass(int owner, int at);
  bool IsOwner(int owner) const { return owner == -1 || IsTaskIndex(owner); }
  void NotifyInserted(PlanTable table, int index);
  // As NotifyInserted for each position in turn.
  void NotifyInserted(PlanTable table, std::span<const int> positions);
  void NotifyRemoved(PlanTable table, int index);
  void NotifyTaskAppended(int index);

  // Every record of both tables stamped as changed.
  void MarkTablesChanged() {
    taskStamps_.MarkAll(changeClock_);
    linkStamps_.MarkAll(changeClock_);
  }

  TaskTable tasks_;
  LinkTable links_;
  ResourceTable resources_;
  AssignmentTable assignments_;
  CTask defaultTask_;
  CLink defaultLink_;
  CAssignment defaultAssignment_;

  // The last task of each ID; for IDs more than one task holds, the first
  // one too.
  FlatIdIndex idIndex_;
  FlatIdIndex firstOfSharedIds_;
  bool idIndexCurrent_ = true;
  int idIndexRebuilds_ = 0;
  std::int32_t nextResourceNumber_ = 1;

  std::vector<IRecordRenumberingObserver*> observers_;
  // Counts the changes to observers_, so that a run of notices sees
  // whether a notice changed the list without comparing it.
  std::uint64_t observerChanges_ = 0;
  std::unique_ptr<RecordRemovalPass> linkRemovals_;
  std::unique_ptr<LinkSlack> linkSlack_;
  std::unique_ptr<RecordRemovalPass> assignmentRemovals_;
  int assignmentAppends_ = 0;
  std::uint64_t networkRevision_ = 0;
  // The tasks with non-empty link blocks by rising block start; the order
  // is current, or was found not to tile the table (then it is not made
  // again until the blocks are laid out anew).
  std::vector<std::int32_t> linkBlockOrder_;
  bool linkBlockOrderCurrent_ = false;
  bool linkBlockOrderFailed_ = false;
  // Readers take the clock through a const store.
  mutable std::uint64_t changeClock_ = 0;
  ChangeStamps<0> taskStamps_;
  static_assert(kLinksPerChunk == 1 << 11);
  ChangeStamps<11> linkStamps_;
};

}  // namespace quel
