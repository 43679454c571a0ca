#pragma once
// Undo records of a plan's arrangement: all its windows (a workspace opened
// or replaced), the sheets of a window (inserted, removed or moved sheets)
// and the panes of one sheet (inserted, replaced, removed or moved views). Each keeps the whole arrangement before and after the change in
// the stored form a plan file uses, so a record replays any number of
// times. A record whose window or sheet has since gone changes nothing.
#include <string>

#include "document/editing/undo/undo_bases.h"

namespace quel {

class CQuelSplitterView;
class CQuelTabView;

// Every window of the plan. The description is set by the loader ("Open
// Workspace", "Replace Workspace").
class CUndoWorkspaces final : public CUndoPlan {
 public:
  explicit CUndoWorkspaces(CBrenmoDoc& document);

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;
  void SaveAfterState() override;

 private:
  bool Restore(const std::string& bytes);

  std::string before_;
  std::string after_;
};

// The sheets of one plan window.
class CUndoWorkspace final : public CUndoPlan {
 public:
  CUndoWorkspace(CQuelTabView& window, std::string description);

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;
  void SaveAfterState() override;

 private:
  bool Restore(const std::string& bytes);

  CQuelTabView& window_;
  std::string before_;
  std::string after_;
};

// The panes of one sheet, named by its window and tab: undo steps replay in
// order, so the tab holds the sheet again whenever the record replays.
class CUndoSheet final : public CUndoPlan {
 public:
  // The sheet must be one of a plan window's tabs.
  CUndoSheet(CQuelSplitterView& sheet, std::string description);

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;
  void SaveAfterState() override;

 private:
  bool Restore(const std::string& bytes);

  CQuelTabView& window_;
  int tab_;
  std::string before_;
  std::string after_;
};

// Whether the window is still one of the plan's.
bool IsPlanWindow(const CBrenmoDoc& document, const CQuelTabView* window);

}  // namespace quel
