#pragma once
// The pane register of a sheet's splitter: a grid of panes, each occupied
// by a view window, by its placeholder or by nothing, and a register of the
// view windows with the pane each belongs to. A registered view keeps its
// entry while it is hidden or out of its pane, so that it can be moved,
// swapped, taken out without being destroyed, or replaced, and the grid can
// be made again with another size while the views survive. The views are
// owned by the caller.
#include <vector>

namespace quel {

class CViewBase;

struct SplitterPane {
  int column = 0;
  int row = 0;
  friend bool operator==(const SplitterPane&, const SplitterPane&) = default;
};

// The sizes of one row or column of the grid.
struct SplitterRowCol {
  int ideal = 0;
  int minimum = 0;
  int current = 0;
};

// Shares `size` out over the first `count` entries: every entry but the
// last gets its ideal size (0 when that is below its minimum), the last the
// rest; an entry that does not fit is cut to the room left, one below its
// minimum after the first gets 0 and its room (plus 2) goes to the one
// before, and each bar between two entries takes `gap`.
void LayoutRowCol(std::vector<SplitterRowCol>& entries, int count, int size, int gap);

class CMultipleSplitter {
 public:
  static constexpr int kBarSize = 7;
  static constexpr int kGap = 7;
  static constexpr int kBorderX = 0;
  static constexpr int kBorderY = 1;

  CMultipleSplitter(int rows, int columns);
  CMultipleSplitter(const CMultipleSplitter&) = delete;
  CMultipleSplitter& operator=(const CMultipleSplitter&) = delete;

  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }

  // Takes the pane's window out and puts the view `made` there, registered
  // at the pane. A null view (its creation failed) shows the previous view
  // of the pane again when it is registered, its placeholder otherwise, and
  // gives null.
  CViewBase* ReplaceView(int row, int column, CViewBase* made);
  // Shows a registered view in the pane (-1, -1: its registered pane); the
  // pane becomes its registered one. The pane's window is taken out, and a
  // pane the view left gets its placeholder. False for an unregistered view.
  bool ShowView(CViewBase* view, int row = -1, int column = -1);
  bool FindView(const CViewBase* view, int& column, int& row) const;
  // Forgets the view: its pane gets the placeholder and the view is hidden.
  // False, and nothing changes, for an unregistered view.
  bool RemoveView(CViewBase* view);
  // The view occupying the pane; null for a placeholder or an empty pane.
  CViewBase* GetViewAt(int row, int column) const;
  // The pane's view is taken out (hidden, still registered) and the
  // placeholder shown.
  void HideViewAt(int row, int column);
  // The two panes' views change places, with their register entries.
  void SwapViews(int row1, int column1, int row2, int column2);
  // A new grid: a registered pane outside it moves to row 0 or column 0,
  // the views of panes still inside keep them, every other pane shows its
  // placeholder, and the sizes start again from 0.
  void ChangeRowsCols(int rows, int columns);
  void ShowPlaceholder(int row, int column);
  bool IsPlaceholder(int row, int column) const;
  // True while the view occupies a pane (it is shown).
  bool IsShown(const CViewBase* view) const;

  // Sets the ideal height, keeping the minimum, lays the grid out and gives
  // the previous ideal height.
  int SetRowHeight(int row, int height);
  int GetRowHeight(int row) const;
  int GetColumnWidth(int column) const;
  void SetRowMinimum(int row, int minimum);
  // The rows that take part in the layout; fewer than 2 count as 1.
  void SetLayoutRowCount(int count);
  // The client area the grid is laid out in; until it is known (0 by 0)
  // the current sizes follow the ideal ones.
  void SetClientSize(int width, int height);
  void RecalcLayout();

 private:
  // What occupies a pane: a view, the pane's placeholder, or nothing.
  struct Occupant {
    CViewBase* view = nullptr;
    bool placeholder = false;
  };
  // A registered view and its pane, in the order of registration.
  struct Entry {
    const CViewBase* view;
    SplitterPane pane;
  };
  Entry* Find(const CViewBase* view);
  const Entry* Find(const CViewBase* view) const;
  bool Inside(int row, int column) const;
  Occupant& At(int row, int column);
  const Occupant& At(int row, int column) const;
  // Empties the pane, hiding what was there.
  void TakeOut(int row, int column);
  // The pane the view occupies; false when none.
  bool Occupied(const CViewBase* view, SplitterPane& pane) const;

  std::vector<SplitterRowCol> rows_;
  std::vector<SplitterRowCol> columns_;
  std::vector<Occupant> panes_;
  std::vector<Entry> register_;
  int layoutRows_ = 1;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
};

}  // namespace quel
