// The resource graph's Timescale command and the undo of its layout.
#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "views/resgraph/res_graph_timescale.h"
#include "views/resgraph/view_res_graph.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Whole copies of the settings for undo.
constexpr int kUndoSettingsSource = 2;

}  // namespace

void CViewResGraph::OnFormatTimescale() {
  if (!timescaleDialog_) return;
  TimescaleDialogFields fields = ResGraphTimescaleFields(settings_, SubUnitsPerDay());
  if (!timescaleDialog_(fields)) return;
  CBrenmoDoc* document = GetDocument();
  std::unique_ptr<CUndoView> record;
  if (document != nullptr) {
    record = std::make_unique<CUndoView>(*document, *this);
    record->SetDescription(LoadResString(kStrTimescaleUndo));
  }
  const int zoomBefore = settings_.zoomLevel;
  ApplyResGraphTimescaleFields(fields, settings_);
  // Header rows, fonts and metrics follow the new settings at the next paint.
  RecalcLayout();
  SetTimeScrollBar();
  Repaint();
  if (settings_.zoomLevel != zoomBefore) BroadcastTimescale();
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(false, true, true, nullptr, 0);
  record->SaveAfterState();
  document->AddUndo(std::move(record));
}

void CViewResGraph::ExchangeLayout(CArchive& archive) {
  SerializeSettings(archive, kUndoSettingsSource);
  if (!archive.IsLoading()) return;
  UpdateTimeGeometry();
  SetTimeScrollBar();
  Repaint();
}

}  // namespace quel
