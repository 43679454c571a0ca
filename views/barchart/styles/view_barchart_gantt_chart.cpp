// The Gantt view takes the Gantt Chart dialog's result: one undo step over
// the whole layout, the chart opened or closed by its remembered width.
#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_layout_undo.h"
#include "views/barchart/styles/gantt_chart_fields.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

// Applies the fields even without a document; only the undo step and the modified mark are then
// left out.
void CViewBarchart::TakeGanttChartFields(const GanttChartFields& fields) {
  CBrenmoDoc* document = GetDocument();
  std::unique_ptr<CUndoLoadBarchartView> record;
  if (document != nullptr) {
    record = std::make_unique<CUndoLoadBarchartView>(*document, *this);
    record->SetDescription(LoadResString(kStrFormatGanttChartUndo));
  }
  // Read before ApplyTo overwrites the setting, since the width rule needs both the old and the
  // new state.
  const bool wasShown = settings_.m_showGanttChart != 0;
  // Without a document the name list is empty, so no index is in it and the stored curtain
  // calendar name is kept.
  fields.ApplyTo(settings_, document != nullptr ? document->GetCalendarNames() : std::vector<std::string>());
  const ChartWidthChange width =
      ApplyChartWidthRule(wasShown, settings_.m_showGanttChart != 0, settings_.m_leftSplitterX,
                          settings_.m_rightSplitterX, hiddenChartWidth_, geometry_.m_chartWidth);
  settings_.m_rightSplitterX = width.rightSplitterX;
  // Kept in the view so that a later call can reopen the chart at this width.
  hiddenChartWidth_ = width.rememberedWidth;
  // Must follow the splitter update, so the layout is worked out with the divider's new place.
  RecalcLayout();
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(false, true, true, this, 0);
  record->SaveAfterState();
  document->AddUndo(std::move(record));
}

}  // namespace quel
