// The Gantt view takes the Bars dialog's result: one undo step over the
// whole layout, the task fonts made again only for a new face or size.
#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_layout_undo.h"
#include "views/barchart/geometry/row_geometry.h"
#include "views/barchart/styles/default_task_styles.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

bool CViewBarchart::TakeDefaultTaskStyles(const DefaultTaskStyles& styles) {
  CBrenmoDoc* document = GetDocument();
  std::unique_ptr<CUndoLoadBarchartView> record;
  if (document != nullptr) {
    record = std::make_unique<CUndoLoadBarchartView>(*document, *this);
    record->SetDescription(LoadResString(kStrDefaultGanttChartStylesUndo));
  }
  const bool fontChanged = styles.ApplyTo(settings_);
  if (fontChanged && measurer_ != nullptr) geometry_.RecalcFonts(settings_, *measurer_, true);
  const RowGeometry row = UpdateRowGeometry(settings_, geometry_.m_lineHeight);
  geometry_.m_rowHeight = row.rowHeight;
  geometry_.m_barOffset = row.barOffset;
  SyncGeometry();
  ResetScrollBars();
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  if (document == nullptr) return fontChanged;
  document->SetModifiedAndUpdate(false, true, true, this, 0);
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  return fontChanged;
}

}  // namespace quel
