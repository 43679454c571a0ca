/*
 * Holds a plan's undo and redo records as two stacks with the newest at the back, and passes
 * ownership between them as steps are undone and redone. The running total covers the undo stack
 * alone: it grows in AddUndo and Redo and shrinks in Undo and when old records are dropped. The
 * size limit is applied in AddUndo, not in Redo.
 */
#include "document/editing/undo/undo_list.h"

#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// The checks run in order of precedence. A running risk analysis returns the default item,
// disabled and without a text; an empty list gives the "nothing" string, disabled. Otherwise the
// word and the description fill the format, so "Undo" and "rename task(s)" give "Undo rename
// task(s)", a tab and the key.
UndoMenuItem MenuItem(const CUndo* newest, bool riskRunning, bool editing, unsigned int word,
                      std::string_view format, unsigned int nothing) {
  UndoMenuItem item;
  if (riskRunning) return item;
  item.setText = true;
  if (newest == nullptr) {
    item.text = LoadResString(nothing);
    return item;
  }
  item.text = Format(format, LoadResString(word), newest->GetDescription());
  item.enabled = !editing;
  return item;
}

}  // namespace

int ReadUndoBufferSizeKilobytes(const Profile* profile) {
  if (profile == nullptr) return kDefaultUndoBufferKilobytes;
  return profile->GetProfileInt("Undo", "Buffer Size", kDefaultUndoBufferKilobytes);
}

PlanUndoHistory::PlanUndoHistory(std::function<int()> limitKilobytes) : limitKilobytes_(std::move(limitKilobytes)) {}

// Goes through ClearUndoList to keep its order of destruction, which the deques' own destructors
// would not promise.
PlanUndoHistory::~PlanUndoHistory() { ClearUndoList(); }

std::int64_t PlanUndoHistory::LimitBytes() const {
  const int kilobytes = limitKilobytes_ ? limitKilobytes_() : kDefaultUndoBufferKilobytes;
  // Widened before the multiplication: 3000000 kilobytes are 3072000000 bytes, more than a 32-bit
  // int holds.
  return std::int64_t{kilobytes} * 1024;
}

bool PlanUndoHistory::AddUndo(std::unique_ptr<CUndo> record, IDocumentView* /*view*/) {
  if (record == nullptr) return true;
  // The size is read before the move, which leaves `record` null.
  total_ += record->GetSize();
  undo_.push_back(std::move(record));
  const std::int64_t limit = LimitBytes();
  // With the default limit of 5120000 bytes, three records of 2000000 total 6000000, so the oldest
  // goes and 4000000 remain. A single record of 6000000 stays, because the loop needs two.
  while (undo_.size() >= 2 && total_ > limit) {
    total_ -= undo_.front()->GetSize();
    undo_.pop_front();
  }
  // What was undone can no longer be redone once the plan changed again.
  DestroyNewestFirst(redo_);
  return true;
}

void PlanUndoHistory::DestroyNewestFirst(RecordList& list) {
  while (!list.empty()) list.pop_back();
}

bool PlanUndoHistory::ClearUndoList() {
  DestroyNewestFirst(undo_);
  total_ = 0;
  DestroyNewestFirst(redo_);
  return true;
}

PlanUndoHistory::StepResult PlanUndoHistory::Undo(const std::function<bool(int view)>& isViewOpen,
                                                  const std::function<void(int view)>& focusView) {
  if (undo_.empty()) return StepResult::Empty;
  // The record leaves the list and the total before anything can fail, so a refused one is simply
  // destroyed on return.
  std::unique_ptr<CUndo> record = std::move(undo_.back());
  undo_.pop_back();
  total_ -= record->GetSize();
  if (const int view = record->GetViewNumber(); view != 0) {
    // An empty `isViewOpen` counts as a closed view, so callers must pass one for records made in
    // a view.
    if (!isViewOpen || !isViewOpen(view)) {
      // Destroyed ahead of the older records, which keeps the newest-first order.
      record.reset();
      ClearUndoList();
      return StepResult::ViewClosed;
    }
    if (focusView) focusView(view);
  }
  if (!record->Undo()) return StepResult::Refused;
  redo_.push_back(std::move(record));
  return StepResult::Done;
}

PlanUndoHistory::StepResult PlanUndoHistory::Redo() {
  if (redo_.empty()) return StepResult::Empty;
  std::unique_ptr<CUndo> record = std::move(redo_.back());
  redo_.pop_back();
  // Records in the redo list are not part of the total, so a refused one needs no subtraction.
  if (!record->Redo()) return StepResult::Refused;
  total_ += record->GetSize();
  undo_.push_back(std::move(record));
  return StepResult::Done;
}

UndoMenuItem PlanUndoHistory::GetUndoMenuItem(bool riskRunning, bool editing) const {
  return MenuItem(GetNewestUndo(), riskRunning, editing, kStrUndo, "%s %s\tCtrl+Z", kStrCantUndo);
}

UndoMenuItem PlanUndoHistory::GetRedoMenuItem(bool riskRunning, bool editing) const {
  return MenuItem(GetNewestRedo(), riskRunning, editing, kStrRedo, "%s %s\tCtrl+Y", kStrCantRedo);
}

const CUndo* PlanUndoHistory::GetNewestUndo() const { return undo_.empty() ? nullptr : undo_.back().get(); }
CUndo* PlanUndoHistory::GetNewestUndo() { return undo_.empty() ? nullptr : undo_.back().get(); }
const CUndo* PlanUndoHistory::GetNewestRedo() const { return redo_.empty() ? nullptr : redo_.back().get(); }

std::vector<std::string> PlanUndoHistory::DescriptionsNewestFirst(const RecordList& list) {
  std::vector<std::string> descriptions;
  descriptions.reserve(list.size());
  for (auto it = list.rbegin(); it != list.rend(); ++it) descriptions.push_back((*it)->GetDescription());
  return descriptions;
}

std::vector<std::string> PlanUndoHistory::GetUndoDescriptions() const { return DescriptionsNewestFirst(undo_); }
std::vector<std::string> PlanUndoHistory::GetRedoDescriptions() const { return DescriptionsNewestFirst(redo_); }

}  // namespace quel
