// The resource sheet's Timescale command and the undo of its layout.
#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "views/resgraph/res_graph_timescale.h"
#include "views/ressheet/view_res_sheet.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Whole copies of the settings for undo.
constexpr int kUndoSettingsSource = 2;

// What the Timescale dialog edits, from the graph's form of the settings.
void TakeTimescale(const ResGraphSettings& graph, ResSheetSettings& settings) {
  settings.zoomLevel = graph.zoomLevel;
  settings.displayCode = graph.displayCode;
  settings.weekNumberKind = graph.weekNumberKind;
  settings.topColour = graph.topColour;
  settings.bottomColour = graph.bottomColour;
  settings.minorFont = graph.minorFont;
  settings.majorFont = graph.majorFont;
  settings.linesColour = graph.linesColour;
  settings.lines = graph.lines;
}

}  // namespace

void CViewResSheet::OnFormatTimescale() {
  if (!timescaleDialog_) return;
  ResGraphSettings graph = ResSheetGraphSettings(settings_);
  TimescaleDialogFields fields = ResGraphTimescaleFields(graph, SubUnitsPerDay());
  if (!timescaleDialog_(fields)) return;
  CBrenmoDoc* document = GetDocument();
  std::unique_ptr<CUndoView> record;
  if (document != nullptr) {
    record = std::make_unique<CUndoView>(*document, *this);
    record->SetDescription(LoadResString(kStrTimescaleUndo));
  }
  const int zoomBefore = settings_.zoomLevel;
  ApplyResGraphTimescaleFields(fields, graph);
  TakeTimescale(graph, settings_);
  // Header rows, fonts and metrics follow the new settings.
  metricsKnown_ = false;
  RecalcLayout();
  RoundFirstDate();
  SetScrollBars();
  Repaint();
  if (settings_.zoomLevel != zoomBefore) BroadcastTimescale();
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(false, true, true, nullptr, 0);
  record->SaveAfterState();
  document->AddUndo(std::move(record));
}

void CViewResSheet::ExchangeLayout(CArchive& archive) {
  SerializeSettings(archive, kUndoSettingsSource);
  if (!archive.IsLoading()) return;
  metricsKnown_ = false;
  UpdateTimeGeometry();
  SetScrollBars();
  Repaint();
}

}  // namespace quel
