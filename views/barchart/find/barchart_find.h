#pragma once
// Find in Columns over one Gantt view: the cells searched are the texts its
// sheet shows in its visible rows, and a match found makes its row current
// in the current column. The search starts again whenever the view's rows
// or plan change, and a view that closes is forgotten.
#include <functional>
#include <string>

#include "views/barchart/find/barchart_view_watcher.h"
#include "views/barchart/find/column_find.h"

namespace quel {

// The sheet cells of a view's visible rows, columns of both sheets.
class BarchartFindCells final : public FindCells {
 public:
  explicit BarchartFindCells(CViewBarchart& view) : view_(view) {}
  int RowCount() const override;
  int ColumnCount() const override;
  std::string CellText(int row, int column) const override;

 private:
  CViewBarchart& view_;
};

class BarchartFind final : public BarchartViewWatcher {
 public:
  explicit BarchartFind(FindHistory& history) : history_(history) {}
  ~BarchartFind() override;
  BarchartFind(const BarchartFind&) = delete;
  BarchartFind& operator=(const BarchartFind&) = delete;

  // The view searched from now on (null: none); another view than before
  // starts the search again.
  void SetView(CViewBarchart* view);
  CViewBarchart* View() const { return view_; }
  ColumnFind& Search() { return find_; }
  const ColumnFind& Search() const { return find_; }
  FindHistory& History() { return history_; }
  // Called after the search was started again from outside (the view
  // changed or closed), so the dialog shows the counter afresh.
  void SetResetListener(std::function<void()> listener) { resetListener_ = std::move(listener); }

  // True when the view's current row moved to a match.
  bool FindNext();
  bool FindPrevious();

  void OnViewChanged(CViewBarchart& view) override;
  void OnViewClosing(CViewBarchart& view) override;

 private:
  void MoveTo(const FindMatch& match);
  void ResetFromOutside();

  FindHistory& history_;
  ColumnFind find_;
  CViewBarchart* view_ = nullptr;
  std::function<void()> resetListener_;
};

}  // namespace quel
