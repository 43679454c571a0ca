/*
 * Connects a column search to one Gantt view. The search reads cell texts through an adapter over
 * the view's rows and columns, and each match it returns moves the view's current row. The object
 * registers itself as the view's watcher, so a change or closing of the view discards the matches
 * and tells the reset listener.
 */
#include "views/barchart/find/barchart_find.h"

#include "document/brenmo_doc.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/view_barchart.h"

namespace quel {

int BarchartFindCells::RowCount() const { return view_.Rows().RowCount(); }

int BarchartFindCells::ColumnCount() const { return view_.Settings().ColumnCount(); }

std::string BarchartFindCells::CellText(int row, int column) const {
  const CBrenmoDoc* document = view_.GetDocument();
  BarchartCells* cells = view_.Cells();
  const int task = view_.Rows().GetTaskAtRow(row);
  // Anything missing reads as empty text, which cannot match.
  if (document == nullptr || cells == nullptr || task < 0) return {};
  const CTask* record = document->GetTask(task);
  if (record == nullptr) return {};
  const ColumnDef& def = view_.Settings().m_columns[static_cast<std::size_t>(column)];
  return cells->GetCellText(def.m_field.GetFieldId(), *record, column, false, 0);
}

BarchartFind::~BarchartFind() {
  // The watcher is cleared only if it is still this object, so one set by someone else stays.
  if (view_ != nullptr && view_->Watcher() == this) view_->SetWatcher(nullptr);
}

void BarchartFind::SetView(CViewBarchart* view) {
  if (view == view_) return;
  if (view_ != nullptr && view_->Watcher() == this) view_->SetWatcher(nullptr);
  view_ = view;
  if (view_ != nullptr) view_->SetWatcher(this);
  find_.Reset();
}

bool BarchartFind::FindNext() {
  if (view_ == nullptr) return false;
  const BarchartFindCells cells(*view_);
  FindMatch match;
  if (!find_.FindNext(cells, history_, &match)) return false;
  MoveTo(match);
  return true;
}

bool BarchartFind::FindPrevious() {
  if (view_ == nullptr) return false;
  FindMatch match;
  if (!find_.FindPrevious(&match)) return false;
  MoveTo(match);
  return true;
}

void BarchartFind::MoveTo(const FindMatch& match) {
  // Only the row changes; the column found is not used.
  view_->MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, match.row, false,
                    CellMove::New);
}

void BarchartFind::ResetFromOutside() {
  find_.Reset();
  if (resetListener_) resetListener_();
}

void BarchartFind::OnViewChanged(CViewBarchart& view) {
  if (&view == view_) ResetFromOutside();
}

void BarchartFind::OnViewClosing(CViewBarchart& view) {
  if (&view != view_) return;
  // Forgotten before the reset, so the listener already sees no view.
  view_ = nullptr;
  ResetFromOutside();
}

}  // namespace quel
