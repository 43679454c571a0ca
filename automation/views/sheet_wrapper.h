#pragma once
// What a script does with one sheet of a plan window, over its sheet
// handle: its name, its place among the tabs, saving it as a sheet file,
// loading a Gantt chart view file as a new pane, removing a pane and
// removing the sheet. Every change of what the plan file keeps of its
// windows marks the plan modified. A refused operation changes nothing and
// keeps its number and text until the next operation.
#include <string>

namespace quel {

class CGhostSheet;
class CViewBase;

class CSheetWrapper {
 public:
  explicit CSheetWrapper(const CGhostSheet& sheet) : sheet_(sheet) {}

  int GetErrorNumber() const { return errorNumber_; }
  const std::string& GetErrorText() const { return errorText_; }

  std::string GetName() const;
  // Any name, empty or another sheet's too; the window's title and the tab
  // labels follow.
  void SetName(const std::string& name);
  // The tab changes places with its neighbour; the first tab does not move
  // left, the last not right.
  void MoveLeft();
  void MoveRight();
  // A sheet file of exactly that name (6700 empty, 6703 not written).
  bool SaveAs(const std::string& path);
  // A Gantt chart view file as a new pane at the bottom, which becomes the
  // active view (one undo step); null, refused with 6700 or 6702, when
  // nothing was added.
  CViewBase* LoadView(const std::string& path);
  // The pane at `position` (0: the top one) removed; the top pane becomes
  // the window's active view.
  void RemoveView(int position);
  // The sheet's tab removed with its panes; refused with 7001 for the
  // window's only sheet.
  bool Remove();

 private:
  bool Refuse(int number, unsigned int stringId);
  void Clear();

  const CGhostSheet& sheet_;
  int errorNumber_ = 0;
  std::string errorText_;
};

// The error numbers of the sheet and workspace operations.
inline constexpr int kErrorArrangementFileNotFound = 6700;
inline constexpr int kErrorWorkspaceNotSaved = 6701;
inline constexpr int kErrorSheetNotLoaded = 6702;
inline constexpr int kErrorSheetNotSaved = 6703;
inline constexpr int kErrorLastSheet = 7001;

}  // namespace quel
