// The resource sheet's scroll bars, wheel, header, divider and column
// drags, double clicks, zoom and the synchronisation hints 9, 10 and 12.
#include <algorithm>
#include <cmath>
#include <memory>

#include "document/brenmo_doc.h"
#include "document/editing/undo/view_state_undo.h"
#include "document/view_notification.h"
#include "views/common/view_host.h"
#include "views/common/view_sync_hints.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

namespace {

// A step of a bar within 0..last: -1, +1 or to the thumb.
int Stepped(int at, int last, ResSheetScroll code, int page, int thumb) {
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

}  // namespace

void CViewResSheet::OnHScroll(ResSheetBar bar, ResSheetScroll code, int thumb) {
  if (bar == kSheetBarColumns) {
    const int columns = std::clamp(settings_.columnCount, 1, ResSheetSettings::kMaxColumns);
    const int moved = Stepped(firstVisibleColumn_, columns - 1, code, 1, thumb);
    if (moved == firstVisibleColumn_) return;
    firstVisibleColumn_ = moved;
    SetScrollBars();
    Repaint();
    return;
  }
  const ResGraphScrollSteps steps = ResGraphTimeSteps(settings_.zoomLevel, settings_.displayCode, SubUnitsPerDay());
  int& first = settings_.firstVisibleDate;
  const auto back = [&](int size) {
    const int moved = first + steps.backOff - size;
    if (moved >= 0) first = moved;
  };
  const auto forward = [&](int size) {
    const long long moved = static_cast<long long>(first) + size;
    if (moved <= CalendarEnd()) first = static_cast<int>(moved);
  };
  switch (code) {
    case ResSheetScroll::LineBack: back(steps.line); break;
    case ResSheetScroll::PageBack: back(steps.page); break;
    case ResSheetScroll::LineOn: forward(steps.line); break;
    case ResSheetScroll::PageOn: forward(steps.page); break;
    case ResSheetScroll::ThumbTrack: first = std::clamp(thumb, 0, std::max(CalendarEnd(), 0)); break;
    case ResSheetScroll::Other: break;
  }
  RoundFirstDate();
  SetScrollBars();
  Repaint();
  BroadcastTimescale();
}

void CViewResSheet::OnVScroll(ResSheetScroll code, int thumb) {
  const int page = std::max(VisibleLines() / ResSheetLinesPerResource(settings_), 1);
  const int moved = Stepped(firstVisibleRow_, RowCount() - 1, code, page, thumb);
  if (moved == firstVisibleRow_) return;
  SetFirstVisibleRow(moved);
  SetScrollBars();
  Repaint();
}

void CViewResSheet::OnMouseWheel(int delta, bool control, int x, int /*y*/) {
  if (delta == 0) return;
  // Towards the user: down, or on.
  const ResSheetScroll code = delta < 0 ? ResSheetScroll::LineOn : ResSheetScroll::LineBack;
  if (!control)
    OnVScroll(code);
  else
    OnHScroll(x < settings_.fixedAreaWidth ? kSheetBarColumns : kSheetBarTime, code);
}

void CViewResSheet::UpdateHover(int x, int y) {
  const int divider = settings_.fixedAreaWidth;
  hover_ = kHoverNone;
  hoveredColumn_ = -1;
  if (x > divider + 4 && y < metrics_.headerHeight) {
    hover_ = y < metrics_.headerHeight / 2 ? kHoverUpperHeader : kHoverLowerHeader;
  } else if (x < divider || x > divider + 4) {
    for (std::size_t i = 0; i < drawnColumns_.size(); ++i) {
      if (drawnColumns_[i].right >= 0 && std::abs(drawnColumns_[i].right - x) <= 2) {
        hover_ = kHoverColumnEdge;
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
  if (GetHost() != nullptr) GetHost()->SetCapture();
  Repaint();
}

void CViewResSheet::OnMouseMove(int x, int y) {
  switch (drag_) {
    case kDragNone:
      UpdateHover(x, y);
      return;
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
      double factor = dragStartFactor_ * (x - anchorX_ + 100) / 100.0;
      if (factor <= kMinimumWidthFactor) {
        factor = kMinimumWidthFactor;
        if (GetDocument() != nullptr) GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
      }
      settings_.WidthFactorRef() = factor;
      UpdateTimeGeometry();
      Repaint();
      BroadcastTimescale();
      return;
    }
    case kDragPan: {
      if (x == anchorX_ || !(pixelsPerSubUnit_ > 0.0)) return;
      const double moved = std::trunc((x - anchorX_) / pixelsPerSubUnit_);
      const double date = std::clamp(dragStartDate_ - moved, 1.0, static_cast<double>(std::max(CalendarEnd(), 1)));
      settings_.firstVisibleDate = static_cast<int>(date);
      RoundFirstDate();
      Repaint();
      BroadcastTimescale();
      return;
    }
  }
}

void CViewResSheet::OnLButtonUp(int x, int /*y*/) {
  if (drag_ == kDragNone) return;
  if (drag_ == kDragDivider) {
    SetFixedAreaWidth(x);
    BroadcastSplitter(settings_.fixedAreaWidth, true);
  } else if (drag_ == kDragColumn) {
    const int index = firstVisibleColumn_ + hoveredColumn_;
    if (hoveredColumn_ >= 0 && index < ResSheetSettings::kMaxColumns) {
      const int left = drawnColumns_[static_cast<std::size_t>(hoveredColumn_)].left;
      const int characters = (tracking_ + metrics_.charWidth / 2 - left) / std::max(metrics_.charWidth, 1);
      settings_.columns[static_cast<std::size_t>(index)].m_nWidth = std::max(characters, kMinimumColumnWidth);
    }
  } else {
    BroadcastTimescale();
  }
  tracking_ = -1;
  drag_ = kDragNone;
  if (GetHost() != nullptr) GetHost()->ReleaseCapture();
  SetScrollBars();
  Repaint();
}

void CViewResSheet::SetFixedAreaWidth(int x) {
  // Neither past the right edge's margin nor below 1.
  settings_.fixedAreaWidth = std::max(std::min(x, width_ + kResSheetScrollBarSize - kDividerRightMargin), 1);
  UpdateTimeGeometry();
}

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
  const int resource = row < RowCount() ? std::max(RowResource(row), 0) : 0;
  const bool rowDescription =
      clicked != nullptr &&
      settings_.columns[static_cast<std::size_t>(clicked->column)].m_field.GetFieldId() == kSheetFieldRowDescription;
  if (rowDescription) {
    if (attributesCommand_) attributesCommand_();
  } else if (resourcesCommand_) {
    resourcesCommand_(resource);
  }
}

bool CViewResSheet::CanZoomIn() const { return settings_.zoomLevel >= (SubUnitsPerDay() == 1 ? 3 : 2); }

void CViewResSheet::Zoom(int level) {
  if ((level == 1 && SubUnitsPerDay() == 1) || level < 1 || level > ResSheetSettings::kZoomLevels) return;
  const int before = settings_.zoomLevel;
  settings_.zoomLevel = level;
  if (level != before && GetDocument() != nullptr) {
    GetDocument()->AddUndo(std::make_unique<CUndoZoom>(*GetDocument(), *this, before, level,
                                                       settings_.firstVisibleDate));
    GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  }
  RoundFirstDate();
  SetScrollBars();
  Repaint();
  BroadcastTimescale();
}

void CViewResSheet::RestoreZoom(int level, int firstVisibleTime) {
  settings_.zoomLevel = std::clamp(level, 1, ResSheetSettings::kZoomLevels);
  settings_.firstVisibleDate = firstVisibleTime;
  RoundFirstDate();
  SetScrollBars();
  Repaint();
  BroadcastTimescale();
}

void CViewResSheet::ToggleSynchronise() {
  m_bSynchronise = !m_bSynchronise;
  settings_.synchronise = m_bSynchronise ? 1 : 0;
  if (m_bSynchronise && GetDocument() != nullptr) GetDocument()->UpdateViewBases(this, kHintViewScrolledSync);
  Repaint();
}

void CViewResSheet::BroadcastTimescale() {
  if (!m_bSynchronise || GetDocument() == nullptr) return;
  CViewSynchronizeTimescale hint;
  hint.m_nUnit = settings_.zoomLevel;
  hint.m_dScale = settings_.WidthFactor();
  hint.m_nPosition = settings_.firstVisibleDate;
  GetDocument()->UpdateViewBases(this, kHintTimescaleSync, &hint);
}

void CViewResSheet::BroadcastSplitter(int position, bool final) {
  if (!m_bSynchronise || GetDocument() == nullptr) return;
  CViewSynchronizeSplitters hint;
  hint.m_nPosition = position;
  hint.m_nDivider = CViewSynchronizeSplitters::kFirstDivider;
  hint.m_bFinal = final;
  GetDocument()->UpdateViewBases(this, kHintSplitterSync, &hint);
}

void CViewResSheet::TakeTimescaleHint(const IDocumentView* sender, const CUpdateHintObject* hintObject) {
  const auto* hint = dynamic_cast<const CViewSynchronizeTimescale*>(hintObject);
  if (hint == nullptr || !AcceptsSyncHint(sender, true)) return;
  if (hint->m_nPosition == settings_.firstVisibleDate && hint->m_nUnit == settings_.zoomLevel &&
      hint->m_dScale == settings_.WidthFactor())
    return;
  settings_.firstVisibleDate = hint->m_nPosition;
  if (!hint->m_bPositionOnly && hint->m_nUnit >= 1 && hint->m_nUnit <= ResSheetSettings::kZoomLevels) {
    settings_.zoomLevel = hint->m_nUnit;
    if (hint->m_dScale >= kMinimumWidthFactor) settings_.WidthFactorRef() = hint->m_dScale;
  }
  RoundFirstDate();
  SetScrollBars();
  Repaint();
}

void CViewResSheet::TakeSplitterHint(const IDocumentView* sender, const CUpdateHintObject* hintObject) {
  const auto* hint = dynamic_cast<const CViewSynchronizeSplitters*>(hintObject);
  if (hint == nullptr || !AcceptsSyncHint(sender, false)) return;
  tracking_ = hint->m_nPosition;
  if (hint->m_bFinal) {
    SetFixedAreaWidth(hint->m_nPosition);
    tracking_ = -1;
  }
  Repaint();
}

void CViewResSheet::TakeSynchroniseOn(const IDocumentView* sender) {
  if (!AcceptsSyncHint(sender, false)) return;
  BroadcastTimescale();
  BroadcastSplitter(settings_.fixedAreaWidth, true);
}

}  // namespace quel
