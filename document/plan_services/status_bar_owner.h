#pragma once
// Which plan writes the status bar's panes (finish, costs, filter and sort).
// The program's plan list answers for the plans it holds: only the plan of
// the current window writes them, so that a plan read or recalculated
// behind it (a merge's source, a risk run in another window, a plan still
// being opened) does not overwrite what the user looks at.

namespace quel {

class CBrenmoDoc;

class IStatusBarOwner {
 public:
  virtual ~IStatusBarOwner() = default;
  virtual bool OwnsStatusBar(const CBrenmoDoc& plan) const = 0;
};

}  // namespace quel
