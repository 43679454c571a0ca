/*
 * Writes a stored width back into one sheet column and lays the view out again, with undo and redo
 * sharing the same path.
 */
#include "views/barchart/editing/column_width_undo.h"

#include <utility>

#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

CUndoColWidth::CUndoColWidth(CBrenmoDoc& document, const IDocumentView* view, int column, int oldWidth, int newWidth,
                             std::string description)
    : CUndoViewBarchart(document, view, std::move(description)),
      column_(column),
      oldWidth_(oldWidth),
      newWidth_(newWidth) {}

bool CUndoColWidth::Apply(int width) {
  auto* view = FindViewAs<CViewBarchart>();
  // The column is kept as a plain index, so it is checked against the present count before
  // m_columns is indexed.
  if (view == nullptr || column_ < 0 || column_ >= view->Settings().ColumnCount()) return false;
  view->Settings().m_columns[static_cast<std::size_t>(column_)].m_nWidth = width;
  view->RecalcLayout();
  if (IViewHost* host = view->GetHost()) host->Invalidate();
  return true;
}

}  // namespace quel
