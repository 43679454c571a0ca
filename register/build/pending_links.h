#pragma once
// The links and summary entries a build phase adds, written into the link
// table in one pass. Each link half added on its own walks every task's
// block start once, so a phase of thousands of halves on a large plan would
// be quadratic. Whatever reads or changes the link table directly (a loop
// check, a removal, a parent change) flushes the pending links first.
#include <memory>

namespace quel {

class CBrenmoDoc;
class LinkBatch;

class PendingLinks {
 public:
  explicit PendingLinks(CBrenmoDoc& copy);
  ~PendingLinks();
  PendingLinks(const PendingLinks&) = delete;
  PendingLinks& operator=(const PendingLinks&) = delete;

  // Makes the child a child of the parent (refused as the direct call is).
  bool Attach(int parent, int child);
  // A link that cannot close a loop: its successor is a task without
  // successors, or its predecessor one without predecessors. Links between
  // other tasks go through the document's loop-checked AddLink instead.
  void LinkWithoutLoop(int from, int to, int lag, int kind);
  // The task's parent, pending entries included; -1 for none.
  int ParentOf(int task) const;
  void Flush();

 private:
  LinkBatch& Batch();

  CBrenmoDoc& copy_;
  std::unique_ptr<LinkBatch> batch_;
};

}  // namespace quel
