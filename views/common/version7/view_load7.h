#pragma once
// The reader of stored version-7 view blocks: one block becomes one new
// view in a new sheet of a plan window. The block is read whole first; a
// scratch view of its kind, with no window, takes what the options file
// beside the archive's file lets through, and its settings go through the
// view's own settings stream into the real view, made by the window's view
// factory.
#include <string>

namespace quel {

class CArchive;
class CBrenmoDoc;
class CQuelTabView;
class CViewBase;

class CViewLoad7 {
 public:
  explicit CViewLoad7(CBrenmoDoc& document);
  virtual ~CViewLoad7();
  CViewLoad7(const CViewLoad7&) = delete;
  CViewLoad7& operator=(const CViewLoad7&) = delete;

  // Reads one block at the archive's position into a new last sheet of the
  // window; the plan is marked modified. `rowsFollow`: the view's stored
  // task rows come after the block (`flagLength` bytes of row flags among
  // them), read over here. A block that ends early throws
  // CArchiveException; one that breaks a check gives false with
  // nothing added (Refusal() says why). Before the view is made the user
  // may narrow what it takes; cancelling gives false too, with nothing
  // added and Cancelled() set, the block read over.
  bool Load(CArchive& archive, CQuelTabView& window, int flagLength, bool rowsFollow);

  // The view the last read made; null before and after a refusal.
  CViewBase* NewView() const { return view_; }
  const std::string& Refusal() const { return refusal_; }
  bool Cancelled() const { return cancelled_; }

 private:
  CBrenmoDoc& document_;
  CViewBase* view_ = nullptr;
  std::string refusal_;
  bool cancelled_ = false;
};

}  // namespace quel
