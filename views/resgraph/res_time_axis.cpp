/*
 * Moves a resource view's time axis and keeps it in step with the other views of the document. The
 * step and drag functions only compute: they take the old value and return the new one for the
 * caller to store. The rest work through ResTimeAxis, whose members are references, so even a
 * const axis writes straight into the view's settings. Timescale and divider hints go out only
 * while m_bSynchronise is set; an incoming hint must have the expected type and pass
 * AcceptsSyncHint before anything is written.
 */
#include "views/resgraph/res_time_axis.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/brenmo_doc.h"
#include "document/editing/undo/view_state_undo.h"
#include "document/view_notification.h"
#include "views/common/view_base.h"
#include "views/common/view_host.h"
#include "views/common/view_sync_hints.h"
#include "views/resgraph/res_graph_geometry.h"

namespace quel {

namespace {

constexpr int kTimescaleMenu = 5012;
constexpr int kTimescaleSubMenu = 4;
constexpr int kFormatTimescaleCommand = 33063;
constexpr int kSynchroniseCommand = 33085;
// Hours .. Years: zoom levels 1 .. 5.
constexpr int kZoomCommandBase = 33297;

}  // namespace

double ResTimeAxis::WidthFactor() const {
  // Levels count from 1 and the array from 0, so level 3 reads widthFactors[2]; the check keeps
  // any other level from indexing outside the array.
  if (zoomLevel < 1 || zoomLevel > kResZoomLevels) return 1.0;
  return widthFactors[static_cast<std::size_t>(zoomLevel - 1)];
}

// A step that would leave the range is dropped, not shortened: with first 95, a line of 10 and a
// calendar end of 100, LineOn stays at 95. Only the thumb is clamped.
int StepResTimeBar(int first, ResTimeStep step, const ResGraphScrollSteps& steps, int calendarEnd, int thumb) {
  const auto back = [&](int size) {
    // The sum is widened so that it can't overflow before the test. With first 20, back-off 2 and
    // size 7 the result is 15; from first 3 it would be -2, so 3 stays.
    const long long moved = static_cast<long long>(first) + steps.backOff - size;
    return moved >= 0 ? static_cast<int>(moved) : first;
  };
  const auto on = [&](int size) {
    const long long moved = static_cast<long long>(first) + size;
    return moved <= calendarEnd ? static_cast<int>(moved) : first;
  };
  switch (step) {
    case ResTimeStep::LineBack: return back(steps.line);
    case ResTimeStep::PageBack: return back(steps.page);
    case ResTimeStep::LineOn: return on(steps.line);
    case ResTimeStep::PageOn: return on(steps.page);
    // std::clamp needs its upper bound not below the lower one, hence the max for a negative
    // calendar end.
    case ResTimeStep::Thumb: return std::clamp(thumb, 0, std::max(calendarEnd, 0));
    case ResTimeStep::None: break;
  }
  return first;
}

double ResZoomDragFactor(double startFactor, int anchorX, int x, bool& atMinimum) {
  // From factor 2.0, 50 pixels to the right give 3.0 and 50 to the left give 1.0; at 100 or more
  // to the left the product is zero or negative and the minimum takes over.
  const double factor = startFactor * (x - anchorX + 100) / 100.0;
  // The negated comparison also catches NaN, and a factor exactly at the minimum counts as
  // stopped.
  atMinimum = !(factor > kResMinimumWidthFactor);
  return atMinimum ? kResMinimumWidthFactor : factor;
}

int ResPanDragDate(int startDate, int anchorX, int x, double pixelsPerSubUnit, int calendarEnd) {
  // Catches zero, negative and NaN scales before the division.
  if (!(pixelsPerSubUnit > 0.0)) return startDate;
  // Truncation ignores a drag shorter than one sub-unit in either direction. At 4 pixels each, 7
  // pixels to the right turn date 50 into 49, and 7 to the left turn it into 51.
  const double moved = std::trunc((x - anchorX) / pixelsPerSubUnit);
  // Clamping while still in double keeps a huge quotient from overflowing the conversion to int.
  return static_cast<int>(std::clamp(startDate - moved, 1.0, static_cast<double>(std::max(calendarEnd, 1))));
}

// The finest level is 2 in a plan of whole days and 1 otherwise, so zooming in needs at least one
// level above that.
bool ResCanZoomIn(int zoomLevel, int subUnitsPerDay) { return zoomLevel >= (subUnitsPerDay == 1 ? 3 : 2); }

std::vector<int> ResTimescaleMenuLevels(int subUnitsPerDay) {
  std::vector<int> levels;
  for (int level = subUnitsPerDay > 1 ? 1 : 2; level <= kResZoomLevels; ++level) levels.push_back(level);
  return levels;
}

bool ZoomResView(CViewBase& view, const ResTimeAxis& axis, int level, int subUnitsPerDay) {
  if ((level == 1 && subUnitsPerDay == 1) || level < 1 || level > kResZoomLevels) return false;
  // axis.zoomLevel refers to the live setting, so the old level must be copied before the
  // assignment for the undo step to hold both.
  const int before = axis.zoomLevel;
  axis.zoomLevel = level;
  // Choosing the current level still returns true but adds no undo step and leaves the document
  // unmodified. Without a document the level is set all the same.
  if (CBrenmoDoc* document = view.GetDocument(); level != before && document != nullptr) {
    document->AddUndo(std::make_unique<CUndoZoom>(*document, view, before, level, axis.firstVisibleDate));
    document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  }
  return true;
}

ResTimescaleMenuChoice ChooseFromResTimescaleMenu(IViewHost& host, int x, int y, const ResTimeAxis& axis,
                                                  int subUnitsPerDay, bool canFormatTimescale) {
  std::vector<int> hidden;
  const std::vector<int> offered = ResTimescaleMenuLevels(subUnitsPerDay);
  // The menu resource holds all five levels, so those not offered are hidden by command: one
  // sub-unit a day hides 33298, which is level 1.
  for (int level = 1; level <= kResZoomLevels; ++level)
    if (std::find(offered.begin(), offered.end(), level) == offered.end()) hidden.push_back(kZoomCommandBase + level);
  std::vector<int> disabled;
  if (!canFormatTimescale) disabled.push_back(kFormatTimescaleCommand);
  const int checked[] = {kZoomCommandBase + axis.zoomLevel, axis.synchronise != 0 ? kSynchroniseCommand : 0};
  host.SetCursor(ViewCursor::Arrow);
  const int command =
      host.ChoosePopupCommand(kTimescaleMenu, kTimescaleSubMenu, x, y, PopupItemStates{hidden, disabled, checked});
  ResTimescaleMenuChoice choice;
  if (command == kFormatTimescaleCommand) {
    choice.kind = ResTimescaleMenuChoice::kFormatTimescale;
  } else if (command == kSynchroniseCommand) {
    // The base itself is excluded: 33298 to 33302 give levels 1 to 5. Any other result leaves
    // kNone, and nothing is applied here; the caller acts on the choice.
    choice.kind = ResTimescaleMenuChoice::kSynchronise;
  } else if (command > kZoomCommandBase && command <= kZoomCommandBase + kResZoomLevels) {
    choice.kind = ResTimescaleMenuChoice::kZoom;
    choice.zoomLevel = command - kZoomCommandBase;
  }
  return choice;
}

void ToggleResSynchronise(CViewBase& view, const ResTimeAxis& axis) {
  axis.synchronise = axis.synchronise != 0 ? 0 : 1;
  // The broadcast functions test the view's flag and not the setting, so both must change
  // together, and before the hint goes out. Switching off sends nothing.
  view.m_bSynchronise = axis.synchronise != 0;
  if (view.m_bSynchronise && view.GetDocument() != nullptr)
    view.GetDocument()->UpdateViewBases(&view, kHintViewScrolledSync);
}

void BroadcastResTimescale(CViewBase& view, const ResTimeAxis& axis) {
  if (!view.m_bSynchronise || view.GetDocument() == nullptr) return;
  CViewSynchronizeTimescale hint;
  hint.m_nUnit = axis.zoomLevel;
  hint.m_dScale = axis.WidthFactor();
  hint.m_nPosition = axis.firstVisibleDate;
  view.GetDocument()->UpdateViewBases(&view, kHintTimescaleSync, &hint);
}

void BroadcastResDivider(CViewBase& view, int position, bool final) {
  if (!view.m_bSynchronise || view.GetDocument() == nullptr) return;
  CViewSynchronizeSplitters hint;
  hint.m_nPosition = position;
  hint.m_nDivider = CViewSynchronizeSplitters::kFirstDivider;
  hint.m_bFinal = final;
  view.GetDocument()->UpdateViewBases(&view, kHintSplitterSync, &hint);
}

bool TakeResTimescaleHint(const CViewBase& view, const IDocumentView* sender, const CUpdateHintObject* hintObject,
                          const ResTimeAxis& axis) {
  // The cast gives null both for a null hint and for one of another type, so either is refused.
  const auto* hint = dynamic_cast<const CViewSynchronizeTimescale*>(hintObject);
  if (hint == nullptr || !view.AcceptsSyncHint(sender, true)) return false;
  if (hint->m_nPosition == axis.firstVisibleDate && hint->m_nUnit == axis.zoomLevel &&
      hint->m_dScale == axis.WidthFactor())
    return false;
  // The date is taken even when the unit below is out of range; in that case level and factor stay
  // as they were.
  axis.firstVisibleDate = hint->m_nPosition;
  if (!hint->m_bPositionOnly && hint->m_nUnit >= 1 && hint->m_nUnit <= kResZoomLevels) {
    // The level comes first because the factor belongs in the new level's slot. A factor under the
    // minimum is ignored while the level is kept.
    axis.zoomLevel = hint->m_nUnit;
    if (hint->m_dScale >= kResMinimumWidthFactor)
      axis.widthFactors[static_cast<std::size_t>(axis.zoomLevel - 1)] = hint->m_dScale;
  }
  return true;
}

bool TakeResDividerHint(const CViewBase& view, const IDocumentView* sender, const CUpdateHintObject* hintObject,
                        int& tracking, bool& final) {
  const auto* hint = dynamic_cast<const CViewSynchronizeSplitters*>(hintObject);
  // The output arguments are written only for an accepted hint, so a caller's tracking state
  // survives a refusal.
  if (hint == nullptr || !view.AcceptsSyncHint(sender, false)) return false;
  tracking = hint->m_nPosition;
  final = hint->m_bFinal;
  return true;
}

void AnswerResSynchroniseOn(CViewBase& view, const IDocumentView* sender, const ResTimeAxis& axis, int divider) {
  if (!view.AcceptsSyncHint(sender, false)) return;
  // The answer is an ordinary broadcast and so still depends on this view's own m_bSynchronise.
  // The divider is sent as final because no drag is under way.
  BroadcastResTimescale(view, axis);
  BroadcastResDivider(view, divider, true);
}

}  // namespace quel
