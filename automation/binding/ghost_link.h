#pragma once
// The handle of one Link object: the task that owns the link entry (the
// task part, followed by its ID), the side of that task's link block the
// entry lies in, the task at the other end (a task handle of its own,
// followed by its ID too) and a copy of the link record whose kind and
// other end are the link's key. A link re-created by a change of one of
// its values lands elsewhere in the block; before each use the handle
// tries the remembered position, then searches the side. The link wrapper
// is made at first use and handed the current record every time.
#include <memory>

#include "automation/binding/ghost_task.h"
#include "model/records/link_record.h"

namespace quel {

class CLinkWrapper;

// The two sides of a task's link block.
inline constexpr int kLinkSidePreceding = 0;
inline constexpr int kLinkSideSucceeding = 1;

class CGhostLink : public CGhostTask {
 public:
  CGhostLink();
  // The task part a copy of the owning task's handle.
  explicit CGhostLink(const CGhostTask& task);
  ~CGhostLink() override;
  CGhostLink(const CGhostLink&) = delete;
  CGhostLink& operator=(const CGhostLink&) = delete;

  // The task part is bound first (CGhostTask::Init on the owning task).
  // Copies the record; the other end is the record's task.
  void Init(const CLink& link, int side, int position);
  // After the link was re-created with another kind.
  void SetLinkKind(int kind) { link_.Kind = kind; }
  // The owning task and the other end found again by their IDs, then the
  // link of the key on the side.
  bool IsValid();
  // First and last link-table index of the side; false for an empty side.
  bool GetSideRange(int& first, int& last) const;
  // The record at the found position; only after IsValid.
  const CLink* GetLink() const;
  int GetOtherEndIndex() const { return otherEnd_ ? otherEnd_->GetIndex() : -1; }
  const CGhostTask* GetOtherEnd() const { return otherEnd_.get(); }
  int GetSide() const { return side_; }
  int GetLinkKind() const { return link_.Kind; }
  // Null when the link is not found; otherwise aimed at the current record.
  CLinkWrapper* GetLinkWrapper();

 private:
  bool FindLink();
  bool Matches(int tableIndex) const;
  const CLink* LinkAt(int tableIndex) const;

  std::unique_ptr<CGhostTask> otherEnd_;
  CLink link_;
  int position_ = -1;
  int side_ = kLinkSidePreceding;
  std::unique_ptr<CLinkWrapper> wrapper_;
};

}  // namespace quel
