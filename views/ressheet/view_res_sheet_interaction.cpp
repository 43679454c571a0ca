// The resource sheet's scroll bars, wheel, header, divider and column
// drags, double clicks, zoom and the synchronisation hints 9, 10 and 12.
#include <algorithm>
#include <cmath>

#include "document/brenmo_doc.h"
#include "document/view_notification.h"
#include "views/common/view_host.h"
#include "views/resgraph/res_graph_geometry.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

namespace {

// A step of a bar within 0..last: -1, +1 or to the thumb.
int Stepped(int at, int last, ResSheetScroll code, int page, int thumb) {
  // A negative last, as with no rows, counts as 0, so the steps on and the thumb end at 0 rather
  // than at a negative position. With at 3, page 10 and last 20, PageBack gives 0 and PageOn gives
  // 13. An unhandled code leaves the position alone, which callers recognise as no movement.
  switch (code) {
    case ResSheetScroll::LineBack: return std::max(at - 1, 0);
    case ResSheetScroll::LineOn: return std::min(at + 1, std::max(last, 0));
    case ResSheetScroll::PageBack: return std::clamp(at - page, 0, std::max(last, 0));
    case ResSheetScroll::PageOn: return std::clamp(at + page, 0, std::max(last, 0));
    case ResSheetScroll::ThumbTrack: return std::clamp(thumb, 0, std::max(last, 0));
    case ResSheetScroll::Other: break;
  }
  return at;
}

// The time bar moves by dates whose step depends on the zoom, so its codes go to StepResTimeBar
// instead of through Stepped. Other becomes None.
ResTimeStep TimeStepOf(ResSheetScroll code) {
  switch (code) {
    case ResSheetScroll::LineBack: return ResTimeStep::LineBack;
    case ResSheetScroll::PageBack: return ResTimeStep::PageBack;
    case ResSheetScroll::LineOn: return ResTimeStep::LineOn;
    case ResSheetScroll::PageOn: return ResTimeStep::PageOn;
    case ResSheetScroll::ThumbTrack: return ResTimeStep::Thumb;
    case ResSheetScroll::Other: break;
  }
  return ResTimeStep::None;
}

}  // namespace

// The column bar moves by whole columns, with a page of one column, and returns early when nothing
// changed. The other bar moves the first visible date.
void CViewResSheet::OnHScroll(ResSheetBar bar, ResSheetScroll code, int thumb) {
  if (bar == kSheetBarColumns) {
    // The count is held to at least 1, so the last column index passed on is never negative.
    const int columns = std::clamp(settings_.columnCount, 1, ResSheetSettings::kMaxColumns);
    const int moved = Stepped(firstVisibleColumn_, columns - 1, code, 1, thumb);
    if (moved == firstVisibleColumn_) return;
    firstVisibleColumn_ = moved;
    SetScrollBars();
    Repaint();
    return;
  }
  // The stepped date is rounded before anything reads it. RoundFirstDate also renews lastVisible_,
  // from which SetScrollBars takes the page size, and the broadcast must carry the rounded date,
  // so it comes last.
  const ResGraphScrollSteps steps = ResGraphTimeSteps(settings_.zoomLevel, settings_.displayCode, SubUnitsPerDay());
  settings_.firstVisibleDate = StepResTimeBar(settings_.firstVisibleDate, TimeStepOf(code), steps, CalendarEnd(), thumb);
  RoundFirstDate();
  SetScrollBars();
  Repaint();
  BroadcastTimescale();
}

// The bar counts resources, not text lines. With 30 visible lines and 3 lines to a resource a page
// is 10 resources; the minimum of 1 keeps paging possible when less than one resource fits.
void CViewResSheet::OnVScroll(ResSheetScroll code, int thumb) {
  const int page = std::max(VisibleLines() / ResSheetLinesPerResource(settings_), 1);
  const int moved = Stepped(firstVisibleRow_, RowCount() - 1, code, page, thumb);
  if (moved == firstVisibleRow_) return;
  SetFirstVisibleRow(moved);
  SetScrollBars();
  Repaint();
}

// Just the sign of delta matters, so a large turn in one call still makes a single step. With
// control held, the side of the divider under the pointer picks the column bar or the time bar.
void CViewResSheet::OnMouseWheel(int delta, bool control, int x, int /*y*/) {
  if (delta == 0) return;
  // Towards the user: down, or on.
  const ResSheetScroll code = delta < 0 ? ResSheetScroll::LineOn : ResSheetScroll::LineBack;
  if (!control)
    OnVScroll(code);
  else
    OnHScroll(x < settings_.fixedAreaWidth ? kSheetBarColumns : kSheetBarTime, code);
}

// With the divider at 200, x from 200 to 204 is the divider, and x above 204 within the header's
// height is the timescale header. Elsewhere a column's right edge is caught within 2 pixels, at
// any height left of the divider.
void CViewResSheet::UpdateHover(int x, int y) {
  const int divider = settings_.fixedAreaWidth;
  hover_ = kHoverNone;
  hoveredColumn_ = -1;
  if (x > divider + 4 && y < metrics_.headerHeight) {
    hover_ = y < metrics_.headerHeight / 2 ? kHoverUpperHeader : kHoverLowerHeader;
  } else if (x < divider || x > divider + 4) {
    for (std::size_t i = 0; i < drawnColumns_.size(); ++i) {
      // A negative right marks a column without an edge of its own to grab; OnLButtonDblClk treats
      // such a column as reaching the divider.
      if (drawnColumns_[i].right >= 0 && std::abs(drawnColumns_[i].right - x) <= 2) {
        hover_ = kHoverColumnEdge;
        // This is an index into drawnColumns_, not a column number; OnLButtonUp adds
        // firstVisibleColumn_ to reach the settings.
        hoveredColumn_ = static_cast<int>(i);
        break;
      }
    }
  } else {
    hover_ = kHoverDivider;
  }
  if (GetHost() == nullptr) return;
  switch (hover_) {
    case kHoverUpperHeader: GetHost()->SetCursor(ViewCursor::Hand); break;
    case kHoverNone: GetHost()->SetCursor(ViewCursor::Arrow); break;
    default: GetHost()->SetCursor(ViewCursor::SizeWestEast); break;
  }
}

// The hover state is worked out again for the press itself, since the choice of drag depends on
// it. A press while a drag runs is ignored, so the starting values of that drag survive.
void CViewResSheet::OnLButtonDown(int x, int y) {
  if (drag_ != kDragNone) return;
  if (GetHost() != nullptr) GetHost()->TakeFocus();
  UpdateHover(x, y);
  const int divider = settings_.fixedAreaWidth;
  const int lastRight = drawnColumns_.empty() ? -1 : drawnColumns_.back().right;
  if (hover_ != kHoverColumnEdge && lastRight > 0 && x > lastRight + 2 && x < divider) return;
  if (hover_ == kHoverDivider) {
    drag_ = kDragDivider;
    tracking_ = divider;
  } else if (hover_ == kHoverColumnEdge) {
    drag_ = kDragColumn;
    tracking_ = drawnColumns_[static_cast<std::size_t>(hoveredColumn_)].right;
  } else if (y <= metrics_.headerHeight + 1 && x > divider + 4) {
    // Panning and zooming keep the pointer position and the date or factor at the press. Later
    // moves are computed from these and not from the previous move.
    anchorX_ = x;
    if (y < metrics_.headerHeight / 2) {
      drag_ = kDragPan;
      dragStartDate_ = settings_.firstVisibleDate;
    } else {
      drag_ = kDragZoom;
      dragStartFactor_ = settings_.WidthFactor();
    }
  } else {
    return;
  }
  // Capture keeps the moves and the release coming to this view when the pointer leaves it.
  if (GetHost() != nullptr) GetHost()->SetCapture();
  Repaint();
}

void CViewResSheet::OnMouseMove(int x, int y) {
  switch (drag_) {
    case kDragNone:
      UpdateHover(x, y);
      return;
    // The divider drag moves just the tracking line, here and in the views that take the hint. The
    // width in the settings stays as it was until the button is released.
    case kDragDivider:
      tracking_ = x;
      BroadcastSplitter(x, false);
      Repaint();
      return;
    case kDragColumn:
      // The edge stays in the fixed area.
      tracking_ = x >= settings_.fixedAreaWidth ? settings_.fixedAreaWidth - 1 : x;
      Repaint();
      return;
    case kDragZoom: {
      if (x == anchorX_) return;
      bool atMinimum = false;
      settings_.WidthFactorRef() = ResZoomDragFactor(dragStartFactor_, anchorX_, x, atMinimum);
      if (atMinimum && GetDocument() != nullptr) GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
      // Pixels per sub-unit and the last visible date both derive from the width factor, so they
      // are renewed before the repaint and the broadcast.
      UpdateTimeGeometry();
      Repaint();
      BroadcastTimescale();
      return;
    }
    case kDragPan: {
      if (x == anchorX_) return;
      // The date is counted from the one at the press because RoundFirstDate rounds the result.
      // Adding small moves to an already rounded date would lose them again and again.
      settings_.firstVisibleDate = ResPanDragDate(dragStartDate_, anchorX_, x, pixelsPerSubUnit_, CalendarEnd());
      RoundFirstDate();
      Repaint();
      BroadcastTimescale();
      return;
    }
  }
}

// Ends the drag and applies what was merely tracked so far. Pan and zoom have already changed the
// settings, so for them one last broadcast is enough.
void CViewResSheet::OnLButtonUp(int x, int /*y*/) {
  if (drag_ == kDragNone) return;
  if (drag_ == kDragDivider) {
    SetFixedAreaWidth(x);
    // The width is broadcast as SetFixedAreaWidth limited it, not as the raw pointer position.
    BroadcastSplitter(settings_.fixedAreaWidth, true);
  } else if (drag_ == kDragColumn) {
    const int index = firstVisibleColumn_ + hoveredColumn_;
    if (hoveredColumn_ >= 0 && index < ResSheetSettings::kMaxColumns) {
      const int left = drawnColumns_[static_cast<std::size_t>(hoveredColumn_)].left;
      // Half a character is added so that the division rounds to the nearest width. With left 100,
      // the line at 163 and 8 pixels to a character, (163 + 4 - 100) / 8 gives 8.
      const int characters = (tracking_ + metrics_.charWidth / 2 - left) / std::max(metrics_.charWidth, 1);
      settings_.columns[static_cast<std::size_t>(index)].m_nWidth = std::max(characters, kMinimumColumnWidth);
    }
  } else {
    BroadcastTimescale();
  }
  // The drag is marked as over before capture is released, so a CancelMouseDrag reached through
  // that release would return at once.
  tracking_ = -1;
  drag_ = kDragNone;
  if (GetHost() != nullptr) GetHost()->ReleaseCapture();
  SetScrollBars();
  Repaint();
}

// OnSize took the scroll bar off width_, so it is added back here to measure from the client edge.
// The lower limit is applied last and wins in a very narrow view.
void CViewResSheet::SetFixedAreaWidth(int x) {
  // Neither past the right edge's margin nor below 1.
  settings_.fixedAreaWidth = std::max(std::min(x, width_ + kResSheetScrollBarSize - kDividerRightMargin), 1);
  UpdateTimeGeometry();
}

// A cancelled divider drag broadcasts the unchanged width as final, which ends the tracking in
// other views. A column drag leaves its width alone. Pan and zoom are not rolled back: the date or
// factor reached so far stays and is broadcast.
void CViewResSheet::CancelMouseDrag() {
  const Drag ended = drag_;
  if (ended == kDragNone) return;
  drag_ = kDragNone;
  tracking_ = -1;
  if (GetHost() != nullptr) GetHost()->ReleaseCapture();
  if (ended == kDragDivider)
    BroadcastSplitter(settings_.fixedAreaWidth, true);
  else if (ended != kDragColumn)
    BroadcastTimescale();
  Repaint();
}

void CViewResSheet::OnLButtonDblClk(int x, int y) {
  CancelMouseDrag();
  const int divider = settings_.fixedAreaWidth;
  if (std::abs(x - divider) <= 4) {
    // Best fit: the columns up to the first sum past the divider.
    int sum = kResSheetRowHeaderWidth;
    const int columns = std::clamp(settings_.columnCount, 1, ResSheetSettings::kMaxColumns);
    // The column that passes the divider is still included. With a row header of 30, characters of
    // 8 pixels and columns 10 characters wide the sums are 110, 190 and 270, so a divider at 200
    // moves to 271. If no sum passes it, the divider closes up to the last column.
    for (int column = firstVisibleColumn_; column < columns; ++column) {
      sum += metrics_.charWidth * settings_.columns[static_cast<std::size_t>(column)].m_nWidth;
      if (sum > divider) break;
    }
    settings_.fixedAreaWidth = sum + 1;
    UpdateTimeGeometry();
    SetScrollBars();
    Repaint();
    return;
  }
  const ResSheetColumnExtent* clicked = nullptr;
  // The 4 pixels of tolerance can make neighbours overlap; the first match wins, so a click just
  // past an edge belongs to the column on its left.
  for (const ResSheetColumnExtent& extent : drawnColumns_) {
    const int right = extent.right < 0 ? divider : extent.right + 4;
    if (x >= extent.left && x <= right) {
      clicked = &extent;
      break;
    }
  }
  // The header opens the setup on the column clicked, or the timescale; the
  // period area the setup.
  if (y < metrics_.headerHeight) {
    if (x < divider)
      OnFormatSheet(clicked != nullptr ? clicked->column : -1);
    else if (x > divider + 4)
      OnFormatTimescale();
    return;
  }
  if (x > divider + 4) {
    OnFormatSheet();
    return;
  }
  if (x >= divider) return;
  const int line = (y - metrics_.headerHeight) / std::max(metrics_.lineHeight, 1);
  const int row = line / ResSheetLinesPerResource(settings_) + firstVisibleRow_;
  // A click below the last row, or on a row with a negative resource number, passes resource 0 on.
  const int resource = row < RowCount() ? std::max(RowResource(row), 0) : 0;
  const bool rowDescription =
      clicked != nullptr &&
      settings_.columns[static_cast<std::size_t>(clicked->column)].m_field.GetFieldId() == kSheetFieldRowDescription;
  // On the row description column an unset attributes command means nothing happens; the click
  // does not fall through to the resources command.
  if (rowDescription) {
    if (attributesCommand_) attributesCommand_();
  } else if (resourcesCommand_) {
    resourcesCommand_(resource);
  }
}

bool CViewResSheet::CanZoomIn() const { return ResCanZoomIn(settings_.zoomLevel, SubUnitsPerDay()); }

void CViewResSheet::Zoom(int level) {
  if (!ZoomResView(*this, ResTimeAxis::Of(settings_), level, SubUnitsPerDay())) return;
  RoundFirstDate();
  SetScrollBars();
  Repaint();
  BroadcastTimescale();
}

// Unlike Zoom, this takes the level and date as given, limits the level to the valid range and
// broadcasts without first asking whether anything changed.
void CViewResSheet::RestoreZoom(int level, int firstVisibleTime) {
  settings_.zoomLevel = std::clamp(level, 1, ResSheetSettings::kZoomLevels);
  settings_.firstVisibleDate = firstVisibleTime;
  RoundFirstDate();
  SetScrollBars();
  Repaint();
  BroadcastTimescale();
}

// The menu belongs to the timescale header and is refused during a drag, whose starting values a
// zoom from the menu would make stale.
void CViewResSheet::OnRButtonDown(int x, int y) {
  const bool inHeader = x > settings_.fixedAreaWidth + 4 && y < metrics_.headerHeight;
  if (drag_ != kDragNone || !inHeader || GetHost() == nullptr) return;
  const ResTimescaleMenuChoice choice = ChooseFromResTimescaleMenu(*GetHost(), x, y, ResTimeAxis::Of(settings_),
                                                                   SubUnitsPerDay(), static_cast<bool>(timescaleDialog_));
  switch (choice.kind) {
    case ResTimescaleMenuChoice::kFormatTimescale: OnFormatTimescale(); break;
    case ResTimescaleMenuChoice::kSynchronise: ToggleSynchronise(); break;
    case ResTimescaleMenuChoice::kZoom: Zoom(choice.zoomLevel); break;
    case ResTimescaleMenuChoice::kNone: break;
  }
}

void CViewResSheet::ToggleSynchronise() {
  ToggleResSynchronise(*this, ResTimeAxis::Of(settings_));
  Repaint();
}

void CViewResSheet::BroadcastTimescale() { BroadcastResTimescale(*this, ResTimeAxis::Of(settings_)); }

void CViewResSheet::BroadcastSplitter(int position, bool final) { BroadcastResDivider(*this, position, final); }

// The received timescale is rounded and shown but not broadcast again; otherwise synchronised
// views could keep answering one another.
void CViewResSheet::TakeTimescaleHint(const IDocumentView* sender, const CUpdateHintObject* hintObject) {
  if (!TakeResTimescaleHint(*this, sender, hintObject, ResTimeAxis::Of(settings_))) return;
  RoundFirstDate();
  SetScrollBars();
  Repaint();
}

// While the sender is still dragging, just the tracking line is redrawn. The final hint applies
// the position within this view's own limits and removes the line.
void CViewResSheet::TakeSplitterHint(const IDocumentView* sender, const CUpdateHintObject* hintObject) {
  bool final = false;
  if (!TakeResDividerHint(*this, sender, hintObject, tracking_, final)) return;
  if (final) {
    SetFixedAreaWidth(tracking_);
    tracking_ = -1;
  }
  Repaint();
}

void CViewResSheet::TakeSynchroniseOn(const IDocumentView* sender) {
  AnswerResSynchroniseOn(*this, sender, ResTimeAxis::Of(settings_), settings_.fixedAreaWidth);
}

}  // namespace quel
