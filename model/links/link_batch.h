#pragma once
// Many links recorded at once. Adding link halves one at a time moves every
// later link record and every later block start for each half, which is
// quadratic on a large plan. A batch checks each link as PlanNetwork's own
// calls would at its turn, keeps the accepted halves aside and writes them
// into the link table in one pass on Commit, so the table, the block starts
// and the counts end exactly as the one-by-one calls would leave them.
//
// Between the calls and Commit the link table is not yet changed: ParentOf
// answers the parent a task will have. A table whose blocks overlap or
// reach outside it (a damaged plan) is changed one link at a time, as
// before. Tasks may be appended while a batch is open; nothing else may
// change the link table until Commit. After a Commit others may change the
// table again, and the batch may then be used for more links.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records/link_record.h"

namespace quel {

class PlanNetwork;
class PlanRecords;
struct LinkValues;

// How a batch places its halves: in one pass, or each link as it comes
// (what a damaged table gets; also the reference the one pass must equal).
enum class LinkPlacement { OnePass, OneByOne };

class LinkBatch {
 public:
  LinkBatch(PlanRecords& records, PlanNetwork& network, LinkPlacement placement = LinkPlacement::OnePass);
  LinkBatch(const LinkBatch&) = delete;
  LinkBatch& operator=(const LinkBatch&) = delete;
  // Commits what is still pending.
  ~LinkBatch();

  // As PlanNetwork::AddParentChildLinks at this point of the batch: each
  // half added only when the one before was accepted, a refused half takes
  // its mirror back; true when all four were added.
  bool AddParentChildLinks(int parent, int child);
  // As PlanNetwork::AddLinkHalf at this point of the batch (no loop check:
  // for links the plan held before, such as those undo puts back).
  bool AddLinkHalf(int task, int other, const LinkValues& values, bool successorSide);
  // The task's parent as the table will hold it after Commit; -1 for none
  // or a bad index.
  int ParentOf(int task) const;
  // Makes room for about this many more halves over this many tasks, so a
  // caller that knows the size of what comes (a file read) spares the
  // batch growing its lists and its duplicate check step by step. Changes
  // nothing the batch records.
  void Reserve(std::size_t halves, std::size_t tasks);
  // Writes the pending halves into the link table.
  void Commit();

 private:
  // Where in a task's block new halves go: predecessor entries added at
  // the front of the list or at its end, successor entries likewise.
  enum class ListEnd { PredecessorFront, PredecessorEnd, SuccessorFront, SuccessorEnd };
  static constexpr int kListEnds = 4;
  // A task the batch has looked at.
  struct PendingBlock {
    int task = -1;
    // The newest waiting half of each list (an index into halves_), -1.
    int newest[kListEnds] = {-1, -1, -1, -1};
    int pending = 0;
    // The table count when the block last went from empty to one entry:
    // where a block that is empty again keeps its start.
    std::int32_t createdAt = -1;
    // Order of that moment among blocks created in this batch.
    std::int64_t createdOrder = -1;
    bool hadEntries = false;  // non-empty before the batch
  };
  // A waiting half, in the order added; each list is a chain from its
  // newest half back (the front lists end up in reverse order).
  struct PendingHalf {
    CLink link;
    int block = 0;
    int previous = -1;  // the half added before it to the same list
    ListEnd end = ListEnd::PredecessorFront;
  };
  // The keys of the halves the touched tasks hold: open addressing in one
  // array, so a batch of many links allocates a few large blocks.
  class HalfKeySet {
   public:
    bool Contains(std::uint64_t key) const;
    void Insert(std::uint64_t key);
    // Inserts the key; false (nothing changed) when it was there.
    bool InsertNew(std::uint64_t key);
    void Erase(std::uint64_t key);
    void Clear();
    // Room for this many more keys without growing.
    void Reserve(std::size_t more);

   private:
    static constexpr std::uint64_t kEmpty = 0;
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();
    // Places every key again in a table of `slots` slots (a power of two).
    void Rehash(std::size_t slots);
    std::vector<std::uint64_t> slots_;
    std::size_t used_ = 0;
  };

  // False when the batch must hand this link to the network directly.
  bool KeepsBatching(int task, int other, std::int32_t kind);
  bool AddHalf(int task, int other, const LinkValues& values, bool successorSide);
  void RemoveLastHalf(int task, int other, std::int32_t kind, bool successorSide);
  // The block's position in blocks_, adding it on first touch. Asked for
  // every half: the lookup of a task touched before stays inline.
  int Touch(int task) {
    if (static_cast<std::size_t>(task) < blockOf_.size()) {
      const int position = blockOf_[static_cast<std::size_t>(task)];
      if (position >= 0) return position;
    }
    return TouchFirst(task);
  }
  int TouchFirst(int task);
  static ListEnd EndFor(std::int32_t kind, bool successorSide);
  static std::uint64_t HalfKey(int task, int other, std::int32_t kind, bool successorSide);

  PlanRecords& records_;
  PlanNetwork& network_;
  // False: every link goes straight in (damaged table, or asked for).
  bool batched_ = false;
  int tableCount_ = 0;    // link records before the batch
  int tasksAtStart_ = 0;  // tasks whose blocks were checked
  std::int64_t creations_ = 0;
  // Per task: its position in blocks_, -1 when not touched.
  std::vector<int> blockOf_;
  std::vector<PendingBlock> blocks_;
  std::vector<PendingHalf> halves_;
  // Every half the touched tasks hold, in the table or waiting: task,
  // other task, kind and side.
  HalfKeySet known_;
  // Per task: the parent its table entries name (-1 none), read once while
  // the table stays as it is (until Commit); kUnread before that.
  static constexpr int kUnread = -2;
  mutable std::vector<int> tableParents_;
};

}  // namespace quel
