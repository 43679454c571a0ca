#pragma once
// The operations that change the shape of a plan's network: appending,
// inserting and deleting tasks, adding and removing links (each stored as a
// successor half on the preceding task and a predecessor half on the
// succeeding one), recording parent-child relations, checking for logic
// loops and loading a whole link table in bulk.
//
// They keep the store's invariants: every link is present on both of its
// tasks, each task's link entries form one contiguous block (predecessor
// entries, then successor entries), and every task index held elsewhere
// follows the tasks when they move. The store renumbers what it keeps
// itself (link halves) and tells every registered holder (views' task
// lists, the risk list, monitors, automation task objects) through its
// renumbering notification; that is also how the automation task collection
// hears of appended, inserted and deleted tasks.
//
// The plan document owns one and forwards to it; what the network needs of
// subsystems that live above the model (the risk list, the split table, the
// plan's percent-complete defaults) comes through IPlanNetworkServices.
#include <cstdint>
#include <functional>
#include <span>

#include "model/links/imported_links.h"
#include "model/links/logic_loop_check.h"
#include "model/links/plan_network_services.h"
#include "model/records/link_record.h"

namespace quel {

class ApplicationContext;
class CTask;
class PlanRecords;
class PlanResources;

// The values of a new link besides its two tasks.
struct LinkValues {
  std::int32_t lag = 0;
  std::int32_t kind = 0;
  int lagType = 0;          // 0 fixed lag, 1 percentage (stored as 0 to 255)
  double lagPercent = 0.0;
  std::int32_t lagCalendar = 0;
  int category = 0;         // 0 to 255
  int ignore = 0;           // stored as a 16-bit value
};

// The same relation seen from the other task: start-to-finish one way is
// finish-to-start the other way.
inline constexpr std::int32_t MirroredLinkKind(std::int32_t kind) {
  if (kind == kLinkStartToFinish) return kLinkFinishToStart;
  if (kind == kLinkFinishToStart) return kLinkStartToFinish;
  return kind;
}
// Whether the values fit a link record's fields.
bool LinkValuesFitRecord(const LinkValues& values);
// A link half naming `other`: the defaults with the values.
CLink MakeLinkRecord(const CLink& defaults, int other, const LinkValues& values);
// The values a link half carries besides its other task.
LinkValues LinkValuesOf(const CLink& link);

// A link to add from a task: the task at its other end and its values.
struct PlannedLink {
  int other = -1;
  LinkValues values;
};

class PlanNetwork {
 public:
  // All three must outlive the network.
  PlanNetwork(ApplicationContext& context, PlanRecords& records, PlanResources& resources);
  PlanNetwork(const PlanNetwork&) = delete;
  PlanNetwork& operator=(const PlanNetwork&) = delete;

  // Not owned; null (the default): deleted tasks' risks and splits are not
  // passed on and a summary left without children takes method 1.
  void SetServices(IPlanNetworkServices* services) { services_ = services; }

  // ---- Tasks ---------------------------------------------------------------
  // Appends a copy as it is (plan readers append records with their blocks
  // and then the link records). With notify, holders hear OnTaskAppended.
  // Sets the structure-changed flag. False, with nothing changed, when the
  // table already holds the most tasks it may.
  bool AppendTask(const CTask& task, bool notify);
  // The same, the record completed in its slot (PlanRecords::AppendFilledTask).
  bool AppendFilledTask(const CTask& from, const std::function<void(CTask&)>& fill, bool notify);
  // Puts a copy at index (0 to the count), moving the later tasks up; link
  // halves naming moved tasks follow and holders hear OnRecordInserted. The
  // record arrives without link, assignment and split records of its own
  // (those blocks belong to other tasks or to nobody): its counts become 0.
  // False for an index outside 0..count or a full table.
  bool InsertTaskAt(const CTask& task, int index);
  // The same for many tasks in one pass: *tasks[i] goes to positions[i]
  // (rising; indexes in the grown table), as one call after another in
  // that order would put them. False, with nothing changed, when they do
  // not fit.
  bool InsertTasksAt(std::span<const int> positions, std::span<const CTask* const> tasks);
  // Removes a task with everything that refers to it: its links (hierarchy
  // entries included, so it leaves the summary tree), its assignments of
  // both groups, its risks, its splits; a parent left without children
  // becomes a normal task, and a parent that keeps children has its actual
  // dates rolled up again. Later tasks move down; link halves follow and
  // holders hear OnRecordRemoved (a holder of the deleted task's own index,
  // such as its monitor slot, drops it). False for a bad index.
  bool DeleteTask(int index);
  // Deletes the tasks at `indexes` (falling, each a task) as DeleteTask one
  // after the other in that order would, with the same notices, but moves
  // the later task records once: each task's links, assignments, risks and
  // splits go first (`beforeEach` is called before each), its parent's
  // dates are rolled up in the numbering of the moment, and the records
  // are taken out together (`afterEach` is called after each one's
  // OnRecordRemoved). False, with nothing changed, for indexes that are not
  // falling task indexes. (task_batch_delete.cpp)
  bool DeleteTasks(std::span<const int> indexes, const std::function<void(int)>& beforeEach,
                   const std::function<void(int)>& afterEach);
  // Links every logic predecessor of the task to every logic successor with
  // the predecessor entry's kind and lag (no message); the task stays.
  // Returns how many links were added.
  int AddLinksAroundTask(int index);

  // The plan's structure changed (set by every append; cleared by whoever
  // rebuilds what depends on it).
  bool IsStructureChanged() const { return structureChanged_; }
  void SetStructureChanged(bool changed) { structureChanged_ = changed; }

  // ---- Links ---------------------------------------------------------------
  // Adds the successor half on `from` and the predecessor half on `to`;
  // when either is refused nothing is added. Refused: a link from a task to
  // itself, a bad task index, a task whose block lies outside the link
  // table, a link the tasks already have with the same kind or, seen from
  // the other side, with the mirrored kind (start-to-finish one way is
  // finish-to-start the other way), and values that do not fit the record.
  // Then the loop check: a link that closes a loop is removed again and,
  // with showMessage, the loop message names both tasks. True when the link
  // was added and kept.
  bool AddLink(int from, int to, const LinkValues& values, bool showMessage);
  // Removes both halves; true when both were found.
  bool RemoveLink(int from, int to, std::int32_t lag, std::int32_t kind);
  // Records the relation as its two hierarchy links, each half added only
  // when the one before was accepted; a half refused after its mirror was
  // added takes the mirror back, so a link is never left on one task only.
  // No loop check. True when all four halves were added.
  bool AddParentChildLinks(int parent, int child);

  // One half. Successor side: on the task's successor list, naming `other`
  // as the succeeding task; predecessor side: on its predecessor list.
  bool AddLinkHalf(int task, int other, const LinkValues& values, bool successorSide);
  // Removes the first entry of the side's list with that lag, other task
  // and kind; false when there is none.
  bool RemoveLinkHalf(int task, int other, std::int32_t lag, std::int32_t kind, bool successorSide);

  // Whether replacing the logic successor links of `task` (its hierarchy
  // entries stay) by links to each of `links`, added in that order as
  // AddLink adds them after every old one has been removed, would keep every
  // new link. Returns the position in `links` of the first link AddLink
  // would refuse (a link to itself, a bad index, a duplicate, values that do
  // not fit, a loop), or -1 when all would be kept; -1 too for an index
  // that names no task. The trial runs on the network and is taken back
  // step by step, so every list, block and record ends exactly as it was
  // (holders hear the inserts and removals). With showMessage a link that
  // would close a loop is told as AddLink tells it, once the network is
  // back as it was.
  int FindRefusedSuccessorLink(int task, std::span<const PlannedLink> links, bool showMessage);

  // ---- Loop check ------------------------------------------------------------
  // The whole network: kNoLogicLoop, kLogicLoopFound, or in repair mode
  // kLogicLoopRemoved after one link of a loop was removed (callers repeat
  // while it returns that).
  int CheckLogicLoops(bool repair);
  // Whether the link of that kind from `from` to `to`, already added,
  // closes a loop; walks the part of the network the link can reach (the
  // whole network when that part is large; see logic_loop_check.h).
  bool LinkClosesLoop(int from, int to, std::int32_t kind);

  // ---- Bulk link loading ---------------------------------------------------------
  // For importers that have appended all tasks: stage the halves one by one,
  // then place them all at once into the (empty) link table.
  bool AddImportedLinkHalf(int task, int otherTask, std::int32_t lag, std::int32_t kind, bool successorSide,
                           double lagPercent) {
    return staging_.Add(records_, task, otherTask, lag, kind, successorSide, lagPercent);
  }
  bool FinishImportedLinks(bool placeHierarchy) { return staging_.Finish(records_, placeHierarchy); }
  const ImportedLinkStaging& GetImportedLinkStaging() const { return staging_; }

 private:
  void ShowLoopMessage(int from, int to, std::int32_t kind);
  void RemoveTaskAssignments(int index);
  void DeleteTaskRisks(int index);
  // DeleteTask without taking the record out: links, assignments, risks,
  // splits and the parent's type. Returns the parent's index (-1 for none).
  int RemoveTaskRelations(int index);

  ApplicationContext& context_;
  PlanRecords& records_;
  PlanResources& resources_;
  IPlanNetworkServices* services_ = nullptr;
  LogicLoopCheck loopCheck_;
  ImportedLinkStaging staging_;
  bool structureChanged_ = false;
};

}  // namespace quel
