// The Gantt view's timescale and zoom as undo steps, and what undo needs of
// the view: its zoom, its whole layout through the settings stream and its
// sheet scroll positions, text boxes and row spacing.
#include <algorithm>
#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_layout_undo.h"
#include "document/editing/undo/view_state_undo.h"
#include "platform/archive.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/timescale/timescale_dialog_fields.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Whole copies of the settings for undo.
constexpr int kUndoSettingsSource = static_cast<int>(SettingsSource::Snapshot);

// Joins a stored font and its separately stored colour into the one value the dialog edits.
// TakeFont is the way back.
TimescaleDialogFont DialogFont(const StoredFont& font, ColourRef colour) {
  TimescaleDialogFont shown;
  shown.face = font.face;
  shown.size = font.size;
  shown.colour = colour;
  SetTimescaleFontStyle(shown, font.style);
  return shown;
}

// An empty face or a size outside the limits leaves the stored value as it was, while the colour
// is always taken. The low three style bits come from the dialog and the higher ones stay: a
// stored 12 with dialog bits 1 becomes 8 + 1 = 9.
void TakeFont(const TimescaleDialogFont& shown, StoredFont& font, ColourRef& colour) {
  if (!shown.face.empty()) font.face = shown.face;
  if (shown.size >= kTimescaleFontSizeMinimum && shown.size <= kTimescaleFontSizeMaximum) font.size = shown.size;
  colour = shown.colour;
  // Bits the dialog does not show are kept.
  font.style = static_cast<std::uint8_t>((font.style & ~7U) | TimescaleFontStyleBits(shown));
}

}  // namespace

// Collects the dialog's starting values from the settings. ApplyTimescale writes the same set
// back, so a field added here needs its counterpart there.
TimescaleDialogFields CViewBarchart::GetTimescaleFields() const {
  TimescaleDialogFields fields;
  const CBrenmoDoc* document = GetDocument();
  fields.zoomLevel = settings_.m_zoomLevel;
  // Hours make sense just when a day is divided into more than one unit. Without a plan nothing
  // speaks against them.
  fields.hoursAllowed = document == nullptr || document->GetSubUnitsPerDay() > 1;
  fields.displayCode = settings_.m_timescaleStyle;
  fields.weekNumberKind = settings_.m_calendarWeekNumbers != 0 ? 1 : 0;
  fields.topColour = settings_.m_timescaleColour1;
  fields.bottomColour = settings_.m_timescaleColour2;
  fields.linesColour = settings_.m_timescaleLineColour;
  fields.majorFont = DialogFont(settings_.m_timescaleTopFont, settings_.m_timescaleTopTextColour);
  fields.minorFont = DialogFont(settings_.m_timescaleLowerFont, settings_.m_timescaleLowerTextColour);
  for (std::size_t line = 0; line < fields.lines.size(); ++line)
    fields.lines[line] = {settings_.m_timescaleLines[line].colour, settings_.m_timescaleLines[line].style};
  fields.dataDateLineKind = settings_.m_timescaleOption1;
  fields.ignoreSummaryTasks = settings_.m_timescaleOption2 != 0;
  return fields;
}

// Takes over the dialog's values as one undo step. A zoom, display code, line style or data date
// line out of range is passed over and the stored value kept, while the other fields are still
// applied.
void CViewBarchart::ApplyTimescale(const TimescaleDialogFields& fields) {
  CBrenmoDoc* document = GetDocument();
  std::unique_ptr<CUndoLoadBarchartView> record;
  if (document != nullptr) {
    // The record must exist before the first setting changes, as it holds the layout to go back
    // to.
    record = std::make_unique<CUndoLoadBarchartView>(*document, *this);
    record->SetDescription(LoadResString(kStrTimescaleUndo));
  }
  if (fields.zoomLevel >= 1 && fields.zoomLevel <= BarchartSettings::kZoomLevels)
    settings_.m_zoomLevel = fields.zoomLevel;
  if (fields.displayCode == u'a' || fields.displayCode == u'd' || fields.displayCode == u'w')
    settings_.m_timescaleStyle = fields.displayCode;
  settings_.m_calendarWeekNumbers = fields.weekNumberKind != 0 ? 1 : 0;
  settings_.m_timescaleColour1 = fields.topColour;
  settings_.m_timescaleColour2 = fields.bottomColour;
  settings_.m_timescaleLineColour = fields.linesColour;
  TakeFont(fields.majorFont, settings_.m_timescaleTopFont, settings_.m_timescaleTopTextColour);
  TakeFont(fields.minorFont, settings_.m_timescaleLowerFont, settings_.m_timescaleLowerTextColour);
  // The colour of a line is taken in any case, its style just when it is a known one, so the two
  // can come from different states.
  for (std::size_t line = 0; line < fields.lines.size(); ++line) {
    settings_.m_timescaleLines[line].colour = fields.lines[line].colour;
    if (fields.lines[line].style >= 0 && fields.lines[line].style < kTimescaleLineStyles)
      settings_.m_timescaleLines[line].style = fields.lines[line].style;
  }
  if (fields.dataDateLineKind >= 0 && fields.dataDateLineKind <= 4) settings_.m_timescaleOption1 = fields.dataDateLineKind;
  settings_.m_timescaleOption2 = fields.ignoreSummaryTasks ? 1 : 0;
  // Header rows, fonts and the snapped first time follow the new scale.
  RecalcLayout();
  // Sent after the layout is recalculated, so that the receivers get the final scale.
  SendTimescale();
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(false, true, true, this, 0);
  // Saved after the layout has settled, so redo brings back the recalculated values and not the
  // ones typed in.
  record->SaveAfterState();
  document->AddUndo(std::move(record));
}

// Levels out of range are ignored here, whereas RestoreZoom clamps them.
void CViewBarchart::SetZoomLevel(int level) {
  const CBrenmoDoc* document = GetDocument();
  if (level < 1 || level > BarchartSettings::kZoomLevels) return;
  // The finest level is refused when a day has no smaller units, the same condition that
  // GetTimescaleFields reports as hoursAllowed.
  if (level == 1 && document != nullptr && document->GetSubUnitsPerDay() <= 1) return;
  // Choosing the current level again adds no undo step and does not mark the plan as changed, but
  // the layout and the display are still refreshed.
  if (level != settings_.m_zoomLevel) {
    const int before = settings_.m_zoomLevel;
    settings_.m_zoomLevel = level;
    if (CBrenmoDoc* plan = GetDocument()) {
      // Made before RecalcLayout, which may move the first visible time; the record needs the time
      // as it was at the old level.
      plan->AddUndo(std::make_unique<CUndoZoom>(*plan, *this, before, level, settings_.m_firstVisibleTime));
      plan->SetModifiedAndUpdate(false, true, true, this, 0);
    }
  }
  RecalcLayout();
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  SendTimescale();
}

// Sets the level and scroll position without adding an undo step, so it can be used while undoing.
// A level of 0 becomes 1.
void CViewBarchart::RestoreZoom(int level, int firstVisibleTime) {
  settings_.m_zoomLevel = std::clamp(level, 1, BarchartSettings::kZoomLevels);
  // Set before the layout is recalculated, because the layout depends on it.
  settings_.m_firstVisibleTime = firstVisibleTime;
  RecalcLayout();
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  SendTimescale();
}

// Works in both directions, depending on the archive: storing leaves the view untouched, loading
// replaces its settings and redraws it.
void CViewBarchart::ExchangeLayout(CArchive& archive) {
  SerializeSettings(archive, kUndoSettingsSource);
  if (!archive.IsLoading()) return;
  // The loaded settings bring their own list of boxes, so the old index could point at a different
  // box or past the end.
  m_selectedFreeText = -1;
  Refresh();
}

void CViewBarchart::SetFirstSheetColumns(int left, int right) {
  // The inner maximum keeps the upper limit at 0 or more, as std::clamp needs limits in order.
  // With 3 left columns, a request for 5 gives 2; with none it gives 0.
  firstLeftColumn_ = std::clamp(left, 0, std::max(settings_.m_leftColumnCount - 1, 0));
  firstRightColumn_ = std::clamp(right, 0, std::max(settings_.m_rightColumnCount - 1, 0));
  if (IViewHost* host = GetHost()) host->Invalidate();
}

// The selected index is reset with the list, since it would otherwise point into an empty one. The
// caller has to redraw.
void CViewBarchart::DeleteAllFreeTextItems() {
  settings_.m_freeTextItems.clear();
  m_selectedFreeText = -1;
}

// Negative spacing is raised to 0. The layout is recalculated before the redraw because the row
// positions depend on the spacing.
void CViewBarchart::SetRowSpacing(int spacing) {
  settings_.m_rowSpacing = std::max(spacing, 0);
  RecalcLayout();
  if (IViewHost* host = GetHost()) host->Invalidate(true);
}

}  // namespace quel
