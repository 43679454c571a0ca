// The resource graph's scroll bars, mouse wheel, header and divider drags,
// header menu and the synchronisation hints 9, 10 and 12.
#include <algorithm>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/view_notification.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/records/resource_record.h"
#include "views/common/view_host.h"
#include "views/resgraph/res_time_axis.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

namespace {

ResTimeStep TimeStepOf(ResGraphScroll code) {
  switch (code) {
    case ResGraphScroll::LineLeft: return ResTimeStep::LineBack;
    case ResGraphScroll::PageLeft: return ResTimeStep::PageBack;
    case ResGraphScroll::LineRight: return ResTimeStep::LineOn;
    case ResGraphScroll::PageRight: return ResTimeStep::PageOn;
    case ResGraphScroll::ThumbTrack: return ResTimeStep::Thumb;
    case ResGraphScroll::Other: break;
  }
  return ResTimeStep::None;
}

}  // namespace

// Steps through the resources in sort order, not in record order: with order {2, 0, 1} and
// resource 0 current, a step of 1 goes from place 1 to place 2 and selects resource 1. With
// toPosition set, the position is used and the step ignored. Both are clamped, so stepping past
// either end stays on the last resource there.
void CViewResGraph::StepResource(int step, bool toPosition, int position) {
  CBrenmoDoc* document = GetDocument();
  const int count = document != nullptr ? document->GetRecords().GetResourceCount() : 0;
  if (count <= 0) return;
  ResolveCurrentResource();
  // The order is rebuilt when its size does not match the number of resources, because the clamped
  // place below is used as an index into it.
  if (document->GetPlanResources().GetResourceSortOrder().size() != static_cast<std::size_t>(count))
    document->BuildResourceSortOrder();
  const std::vector<int>& order = document->GetPlanResources().GetResourceSortOrder();
  const auto found = std::find(order.begin(), order.end(), currentResource_);
  // A current resource that is missing from the order counts as standing at the first place.
  int at = found != order.end() ? static_cast<int>(found - order.begin()) : 0;
  at = std::clamp(toPosition ? position : at + step, 0, count - 1);
  currentResource_ = order[static_cast<std::size_t>(at)];
  // The ID is stored beside the index, so the settings name the resource itself and not its place
  // in the records.
  settings_.currentResourceId = document->GetResource(currentResource_)->ID;
  if (GetHost() != nullptr) GetHost()->SetScrollPosition(ViewScrollBar::Horizontal, kBarResources, at);
  Repaint();
}

// On the resource bar a page moves by one resource, just like a line. Any other bar is treated as
// the time bar.
void CViewResGraph::OnHScroll(ResGraphBar bar, ResGraphScroll code, int thumb) {
  if (bar == kBarResources) {
    switch (code) {
      case ResGraphScroll::LineLeft:
      case ResGraphScroll::PageLeft: StepResource(-1, false, 0); break;
      case ResGraphScroll::LineRight:
      case ResGraphScroll::PageRight: StepResource(1, false, 0); break;
      case ResGraphScroll::ThumbTrack: StepResource(0, true, thumb); break;
      case ResGraphScroll::Other: break;
    }
    return;
  }
  const ResGraphScrollSteps steps = ResGraphTimeSteps(settings_.zoomLevel, settings_.displayCode, SubUnitsPerDay());
  // The date is stepped first and then rounded, so the scroll bar and the synchronised views
  // receive the rounded date.
  settings_.firstVisibleDate = StepResTimeBar(settings_.firstVisibleDate, TimeStepOf(code), steps, CalendarEnd(), thumb);
  RoundFirstDate();
  SetTimeScrollBar();
  Repaint();
  BroadcastTimescale();
}

void CViewResGraph::OnMouseWheel(int delta, bool control, int x, int /*y*/) {
  if (delta == 0) return;
  // Towards the user: later dates or the next resource.
  const ResGraphScroll code = delta < 0 ? ResGraphScroll::LineRight : ResGraphScroll::LineLeft;
  const bool time = control && x > settings_.leftPaneWidth + kResGraphSplitterWidth;
  OnHScroll(time ? kBarTime : kBarResources, code);
}

bool CViewResGraph::InHeader(int x, int y) const {
  return x > settings_.leftPaneWidth + kResGraphSplitterWidth && y < metrics_.headerHeight;
}

// The upper half of the header pans the dates and the lower half stretches the scale, so each
// shows its own cursor. The hover state is set even without a host, because OnLButtonDown decides
// by it.
void CViewResGraph::UpdateHover(int x, int y) {
  if (InHeader(x, y))
    hover_ = y < metrics_.headerHeight / 2 ? kHoverUpperHeader : kHoverLowerHeader;
  else if (x >= settings_.leftPaneWidth && x <= settings_.leftPaneWidth + kResGraphSplitterWidth)
    hover_ = kHoverSplitter;
  else
    hover_ = kHoverNone;
  if (GetHost() == nullptr) return;
  switch (hover_) {
    case kHoverUpperHeader: GetHost()->SetCursor(ViewCursor::Hand); break;
    case kHoverLowerHeader:
    case kHoverSplitter: GetHost()->SetCursor(ViewCursor::SizeWestEast); break;
    case kHoverNone: GetHost()->SetCursor(ViewCursor::Arrow); break;
  }
}

void CViewResGraph::OnLButtonDown(int x, int y) {
  if (drag_ != kDragNone) return;
  // Recomputed from the press itself, since the last hover state may belong to another position.
  UpdateHover(x, y);
  if (hover_ == kHoverSplitter) {
    drag_ = kDragSplitter;
    // While the divider is dragged, tracking_ holds its provisional position; it is set back to -1
    // when the drag ends.
    tracking_ = settings_.leftPaneWidth;
  } else if (y <= metrics_.headerHeight && x > settings_.leftPaneWidth + kResGraphSplitterWidth) {
    anchorX_ = x;
    if (y < metrics_.headerHeight / 2) {
      drag_ = kDragDates;
      // The date or width factor at the press is kept, and each move is computed from it and the
      // anchor. Rounding therefore does not add up over a long drag.
      dragStartDate_ = settings_.firstVisibleDate;
    } else {
      drag_ = kDragStretch;
      dragStartFactor_ = settings_.WidthFactor();
    }
  } else {
    return;
  }
  if (GetHost() != nullptr) GetHost()->SetCapture();
  Repaint();
}

void CViewResGraph::OnMouseMove(int x, int y) {
  switch (drag_) {
    case kDragNone:
      UpdateHover(x, y);
      return;
    case kDragSplitter:
      // The pane width itself stays unchanged until the button is released; moves only carry the
      // provisional position to this view and the others.
      tracking_ = x;
      BroadcastSplitter(x, false);
      Repaint();
      return;
    case kDragStretch: {
      bool atMinimum = false;
      settings_.WidthFactorRef() = ResZoomDragFactor(dragStartFactor_, anchorX_, x, atMinimum);
      if (atMinimum && GetDocument() != nullptr) GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
      UpdateTimeGeometry();
      Repaint();
      BroadcastTimescale();
      return;
    }
    case kDragDates: {
      settings_.firstVisibleDate = ResPanDragDate(dragStartDate_, anchorX_, x, pixelsPerSubUnit_, CalendarEnd());
      RoundFirstDate();
      Repaint();
      BroadcastTimescale();
      return;
    }
  }
}

void CViewResGraph::OnLButtonUp(int x, int /*y*/) {
  if (drag_ == kDragNone) return;
  if (drag_ == kDragSplitter) {
    // The width is limited first, so the final broadcast carries the width actually taken and not
    // the raw mouse position.
    SetLeftPaneWidth(x);
    BroadcastSplitter(settings_.leftPaneWidth, true);
    tracking_ = -1;
  } else {
    BroadcastTimescale();
  }
  // Cleared before the capture is released, so that if the release leads to CancelMouseDrag, it
  // finds no drag and does nothing.
  drag_ = kDragNone;
  if (GetHost() != nullptr) GetHost()->ReleaseCapture();
  Repaint();
}

// Leaves room for the divider: in a client area 800 wide, x = 900 becomes 796. The lower bound is
// applied last, so the width is at least 1 even when the window is narrower than the divider.
void CViewResGraph::SetLeftPaneWidth(int x) {
  settings_.leftPaneWidth = std::max(std::min(x, clientWidth_ - kResGraphSplitterWidth), 1);
  UpdateTimeGeometry();
}

void CViewResGraph::OnRButtonDown(int x, int y) {
  if (drag_ != kDragNone || !InHeader(x, y) || GetHost() == nullptr) return;
  const ResTimescaleMenuChoice choice = ChooseFromResTimescaleMenu(*GetHost(), x, y, ResTimeAxis::Of(settings_),
                                                                   SubUnitsPerDay(), CanFormatTimescale());
  switch (choice.kind) {
    case ResTimescaleMenuChoice::kFormatTimescale: OnFormatTimescale(); break;
    case ResTimescaleMenuChoice::kSynchronise: ToggleSynchronise(); break;
    case ResTimescaleMenuChoice::kZoom: Zoom(choice.zoomLevel); break;
    case ResTimescaleMenuChoice::kNone: break;
  }
}

// Ends the drag without telling the other views, which is enough when nothing has moved;
// CancelMouseDrag is the form for a drag that may have moved.
void CViewResGraph::CancelUnmovedDrag() {
  // The second press of a double click has started a drag that never moved.
  if (drag_ == kDragNone) return;
  drag_ = kDragNone;
  tracking_ = -1;
  if (GetHost() != nullptr) GetHost()->ReleaseCapture();
}

void CViewResGraph::CancelMouseDrag() {
  // The kind of drag is saved first because the next call clears it.
  const Drag ended = drag_;
  CancelUnmovedDrag();
  if (ended == kDragNone) return;
  // The pane width was not touched during the drag, so sending it as final withdraws the
  // provisional position sent before. A pan or stretch has already changed the settings; these are
  // kept and broadcast as they stand.
  if (ended == kDragSplitter)
    BroadcastSplitter(settings_.leftPaneWidth, true);
  else
    BroadcastTimescale();
  Repaint();
}

void CViewResGraph::BroadcastTimescale() { BroadcastResTimescale(*this, ResTimeAxis::Of(settings_)); }

void CViewResGraph::BroadcastSplitter(int position, bool final) { BroadcastResDivider(*this, position, final); }

// Nothing is broadcast from here, so views that follow each other do not send the same hint back
// and forth.
void CViewResGraph::TakeTimescaleHint(const IDocumentView* sender, const CUpdateHintObject* hintObject) {
  if (!TakeResTimescaleHint(*this, sender, hintObject, ResTimeAxis::Of(settings_))) return;
  RoundFirstDate();
  SetTimeScrollBar();
  Repaint();
}

void CViewResGraph::TakeSplitterHint(const IDocumentView* sender, const CUpdateHintObject* hintObject) {
  bool final = false;
  if (!TakeResDividerHint(*this, sender, hintObject, tracking_, final)) return;
  // A provisional position is only tracked. The final one goes through SetLeftPaneWidth, so it is
  // limited by this view's own client width, which may differ from the sender's.
  if (final) {
    SetLeftPaneWidth(tracking_);
    tracking_ = -1;
  }
  Repaint();
}

void CViewResGraph::TakeSynchroniseOn(const IDocumentView* sender) {
  AnswerResSynchroniseOn(*this, sender, ResTimeAxis::Of(settings_), settings_.leftPaneWidth);
}

}  // namespace quel
