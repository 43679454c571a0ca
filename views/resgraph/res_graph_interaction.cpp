// The resource graph's scroll bars, mouse wheel, header and divider drags,
// header menu and the synchronisation hints 9, 10 and 12.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/view_notification.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/records/resource_record.h"
#include "views/common/view_host.h"
#include "views/common/view_sync_hints.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

namespace {

constexpr int kTimescaleMenu = 5012;
constexpr int kTimescaleSubMenu = 4;
constexpr int kFormatTimescaleCommand = 33063;
constexpr int kSynchroniseCommand = 33085;
// Hours .. Years: zoom levels 1 .. 5.
constexpr int kZoomCommandBase = 33297;

}  // namespace

void CViewResGraph::StepResource(int step, bool toPosition, int position) {
  CBrenmoDoc* document = GetDocument();
  const int count = document != nullptr ? document->GetRecords().GetResourceCount() : 0;
  if (count <= 0) return;
  ResolveCurrentResource();
  if (document->GetPlanResources().GetResourceSortOrder().size() != static_cast<std::size_t>(count))
    document->BuildResourceSortOrder();
  const std::vector<int>& order = document->GetPlanResources().GetResourceSortOrder();
  const auto found = std::find(order.begin(), order.end(), currentResource_);
  int at = found != order.end() ? static_cast<int>(found - order.begin()) : 0;
  at = std::clamp(toPosition ? position : at + step, 0, count - 1);
  currentResource_ = order[static_cast<std::size_t>(at)];
  settings_.currentResourceId = document->GetResource(currentResource_)->ID;
  if (GetHost() != nullptr) GetHost()->SetScrollPosition(ViewScrollBar::Horizontal, kBarResources, at);
  Repaint();
}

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
    case ResGraphScroll::LineLeft: back(steps.line); break;
    case ResGraphScroll::PageLeft: back(steps.page); break;
    case ResGraphScroll::LineRight: forward(steps.line); break;
    case ResGraphScroll::PageRight: forward(steps.page); break;
    case ResGraphScroll::ThumbTrack: first = thumb; break;
    case ResGraphScroll::Other: break;
  }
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
  UpdateHover(x, y);
  if (hover_ == kHoverSplitter) {
    drag_ = kDragSplitter;
    tracking_ = settings_.leftPaneWidth;
  } else if (y <= metrics_.headerHeight && x > settings_.leftPaneWidth + kResGraphSplitterWidth) {
    anchorX_ = x;
    if (y < metrics_.headerHeight / 2) {
      drag_ = kDragDates;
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
      tracking_ = x;
      BroadcastSplitter(x, false);
      Repaint();
      return;
    case kDragStretch: {
      double factor = dragStartFactor_ * (x - anchorX_ + 100) / 100.0;
      if (factor < kMinimumWidthFactor) {
        factor = kMinimumWidthFactor;
        if (GetDocument() != nullptr) GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
      }
      settings_.WidthFactorRef() = factor;
      UpdateTimeGeometry();
      Repaint();
      BroadcastTimescale();
      return;
    }
    case kDragDates: {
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

void CViewResGraph::OnLButtonUp(int x, int /*y*/) {
  if (drag_ == kDragNone) return;
  if (drag_ == kDragSplitter) {
    SetLeftPaneWidth(x);
    BroadcastSplitter(settings_.leftPaneWidth, true);
    tracking_ = -1;
  } else {
    BroadcastTimescale();
  }
  drag_ = kDragNone;
  if (GetHost() != nullptr) GetHost()->ReleaseCapture();
  Repaint();
}

void CViewResGraph::SetLeftPaneWidth(int x) {
  settings_.leftPaneWidth = std::max(std::min(x, clientWidth_ - kResGraphSplitterWidth), 1);
  UpdateTimeGeometry();
}

void CViewResGraph::OnRButtonDown(int x, int y) {
  if (drag_ != kDragNone || !InHeader(x, y) || GetHost() == nullptr) return;
  std::vector<int> hidden;
  const std::vector<int> offered = HeaderMenuZoomLevels();
  for (int level = 1; level <= ResGraphSettings::kZoomLevels; ++level)
    if (std::find(offered.begin(), offered.end(), level) == offered.end()) hidden.push_back(kZoomCommandBase + level);
  std::vector<int> disabled;
  if (!CanFormatTimescale()) disabled.push_back(kFormatTimescaleCommand);
  const int checked[] = {kZoomCommandBase + settings_.zoomLevel, settings_.synchronise != 0 ? kSynchroniseCommand : 0};
  const int command = GetHost()->ChoosePopupCommand(kTimescaleMenu, kTimescaleSubMenu, x, y,
                                                    PopupItemStates{hidden, disabled, checked});
  if (command == kFormatTimescaleCommand) {
    OnFormatTimescale();
  } else if (command == kSynchroniseCommand) {
    ToggleSynchronise();
  } else if (command > kZoomCommandBase && command <= kZoomCommandBase + ResGraphSettings::kZoomLevels) {
    Zoom(command - kZoomCommandBase);
  }
}

void CViewResGraph::CancelUnmovedDrag() {
  // The second press of a double click has started a drag that never moved.
  if (drag_ == kDragNone) return;
  drag_ = kDragNone;
  tracking_ = -1;
  if (GetHost() != nullptr) GetHost()->ReleaseCapture();
}

void CViewResGraph::CancelMouseDrag() {
  const Drag ended = drag_;
  CancelUnmovedDrag();
  if (ended == kDragNone) return;
  if (ended == kDragSplitter)
    BroadcastSplitter(settings_.leftPaneWidth, true);
  else
    BroadcastTimescale();
  Repaint();
}

void CViewResGraph::BroadcastTimescale() {
  if (!m_bSynchronise || GetDocument() == nullptr) return;
  CViewSynchronizeTimescale hint;
  hint.m_nUnit = settings_.zoomLevel;
  hint.m_dScale = settings_.WidthFactor();
  hint.m_nPosition = settings_.firstVisibleDate;
  GetDocument()->UpdateViewBases(this, kHintTimescaleSync, &hint);
}

void CViewResGraph::BroadcastSplitter(int position, bool final) {
  if (!m_bSynchronise || GetDocument() == nullptr) return;
  CViewSynchronizeSplitters hint;
  hint.m_nPosition = position;
  hint.m_nDivider = CViewSynchronizeSplitters::kFirstDivider;
  hint.m_bFinal = final;
  GetDocument()->UpdateViewBases(this, kHintSplitterSync, &hint);
}

void CViewResGraph::TakeTimescaleHint(const IDocumentView* sender, const CUpdateHintObject* hintObject) {
  const auto* hint = dynamic_cast<const CViewSynchronizeTimescale*>(hintObject);
  if (hint == nullptr || !AcceptsSyncHint(sender, true)) return;
  if (hint->m_nPosition == settings_.firstVisibleDate && hint->m_nUnit == settings_.zoomLevel &&
      hint->m_dScale == settings_.WidthFactor())
    return;
  settings_.firstVisibleDate = hint->m_nPosition;
  if (!hint->m_bPositionOnly && hint->m_nUnit >= 1 && hint->m_nUnit <= ResGraphSettings::kZoomLevels) {
    settings_.zoomLevel = hint->m_nUnit;
    if (hint->m_dScale >= kMinimumWidthFactor) settings_.WidthFactorRef() = hint->m_dScale;
  }
  RoundFirstDate();
  SetTimeScrollBar();
  Repaint();
}

void CViewResGraph::TakeSplitterHint(const IDocumentView* sender, const CUpdateHintObject* hintObject) {
  const auto* hint = dynamic_cast<const CViewSynchronizeSplitters*>(hintObject);
  if (hint == nullptr || !AcceptsSyncHint(sender, false)) return;
  tracking_ = hint->m_nPosition;
  if (hint->m_bFinal) {
    SetLeftPaneWidth(hint->m_nPosition);
    tracking_ = -1;
  }
  Repaint();
}

void CViewResGraph::TakeSynchroniseOn(const IDocumentView* sender) {
  if (!AcceptsSyncHint(sender, false)) return;
  BroadcastTimescale();
  BroadcastSplitter(settings_.leftPaneWidth, true);
}

}  // namespace quel
