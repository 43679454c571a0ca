// The Gantt view takes the Columns dialog's result: one undo step over the
// whole layout, the formulas compiled again and the sheets laid out anew.
#include <algorithm>
#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_layout_undo.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/format/column_setup.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

// Without a document the new columns are still applied and drawn, but there is no undo record and
// nothing is marked as modified.
void CViewBarchart::TakeColumnSetup(const ColumnSetup& setup) {
  CBrenmoDoc* document = GetDocument();
  std::unique_ptr<CUndoLoadBarchartView> record;
  if (document != nullptr) {
    // Created before the settings change, with SaveAfterState called after it, so that the record
    // spans the old and the new layout.
    record = std::make_unique<CUndoLoadBarchartView>(*document, *this);
    record->SetDescription(LoadResString(kStrGanttChartColumnsUndo));
  }
  setup.ApplyTo(settings_);
  CompileColumnFormulas();
  // A sheet that shrank must not stay scrolled past its last column: a first column of 6 with 4
  // columns left becomes 3, and an empty sheet gives 0.
  firstLeftColumn_ = std::min(firstLeftColumn_, std::max(settings_.m_leftColumnCount - 1, 0));
  firstRightColumn_ = std::min(firstRightColumn_, std::max(settings_.m_rightColumnCount - 1, 0));
  // The selection moves to the last remaining column and keeps its row.
  if (selection_.GetAnchorColumn() >= settings_.ColumnCount())
    selection_.Select(settings_.ColumnCount() - 1, selection_.GetAnchorRow());
  // Totals come after the compile step, since they may depend on the new formulas.
  if (cells_ != nullptr && settings_.m_showTotals != 0) cells_->RecalcTotals();
  RecalcLayout();
  ResetScrollBars();
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(false, true, true, this, 0);
  record->SaveAfterState();
  document->AddUndo(std::move(record));
}

}  // namespace quel
