#pragma once
// The undo history of a plan: the undo list (oldest record first) and the
// redo list (the record undone most recently last), capped by the memory
// their records report against a limit the user sets for the whole
// application (kilobytes). The history moves records between the lists and
// keeps the running total; the document adds what belongs to it around a
// step (the risk-analysis check, beeps, the view focus, the refresh).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/undo_record.h"

namespace quel {

class IDocumentView;
class Profile;

// Undo limit of the application when the profile holds none: kilobytes.
inline constexpr int kDefaultUndoBufferKilobytes = 5000;

// The profile's undo limit: section "Undo", key "Buffer Size"; without a
// profile or value the default.
int ReadUndoBufferSizeKilobytes(const Profile* profile);

// The text and state of the Undo or Redo menu item.
struct UndoMenuItem {
  // False: leave the item's text as it is (only the state changes).
  bool setText = false;
  std::string text;
  bool enabled = false;
};

class PlanUndoHistory {
 public:
  // Asked for the limit in kilobytes on every addition, so a change of the
  // application's setting takes effect at once; empty: 5000.
  explicit PlanUndoHistory(std::function<int()> limitKilobytes = {});
  ~PlanUndoHistory();
  PlanUndoHistory(const PlanUndoHistory&) = delete;
  PlanUndoHistory& operator=(const PlanUndoHistory&) = delete;

  // Takes the record (a null one is ignored): appends it to the undo list,
  // drops the oldest records while two or more are held and their total
  // exceeds the limit (the newest always stays), and empties the redo list.
  // The view argument is not used. Returns true.
  bool AddUndo(std::unique_ptr<CUndo> record, IDocumentView* view = nullptr);
  // Destroys the undo records newest first, then the redo records; the
  // total becomes 0. Returns true.
  bool ClearUndoList();

  enum class StepResult {
    Empty,       // nothing to undo or redo; nothing changed
    ViewClosed,  // the record's view is gone: it and both lists were discarded
    Done,        // the record replayed and moved to the other list
    Refused,     // the record refused to replay and was discarded
  };
  // Undoes the newest record. A record made in a view (by number) that
  // `isViewOpen` denies is discarded with both lists; otherwise `focusView`
  // (may be empty) is given that view before the record replays.
  StepResult Undo(const std::function<bool(int view)>& isViewOpen,
                  const std::function<void(int view)>& focusView = {});
  // Redoes the most recently undone record (no view check).
  StepResult Redo();

  // Menu items: disabled with the text kept while a risk analysis runs;
  // "Undo <description>\tCtrl+Z" enabled (unless the top edit bar is
  // editing), or "Can't Undo" disabled. Likewise Redo with Ctrl+Y.
  UndoMenuItem GetUndoMenuItem(bool riskRunning, bool editing) const;
  UndoMenuItem GetRedoMenuItem(bool riskRunning, bool editing) const;

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  int GetUndoCount() const { return static_cast<int>(undo_.size()); }
  int GetRedoCount() const { return static_cast<int>(redo_.size()); }
  // The sum of GetSize of the undo list's records.
  std::int64_t GetTotalSize() const { return total_; }
  // Null when the list is empty.
  const CUndo* GetNewestUndo() const;
  // The newest step, for a command that adds to the step it just made.
  CUndo* GetNewestUndo();
  const CUndo* GetNewestRedo() const;
  // Descriptions newest first, as the undo list dialog shows them.
  std::vector<std::string> GetUndoDescriptions() const;
  std::vector<std::string> GetRedoDescriptions() const;

 private:
  using RecordList = std::deque<std::unique_ptr<CUndo>>;

  std::int64_t LimitBytes() const;
  static void DestroyNewestFirst(RecordList& list);
  static std::vector<std::string> DescriptionsNewestFirst(const RecordList& list);

  std::function<int()> limitKilobytes_;
  RecordList undo_;
  RecordList redo_;
  std::int64_t total_ = 0;
};

}  // namespace quel
