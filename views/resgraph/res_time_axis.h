#pragma once
// What the resource graph and the resource sheet do alike with their time
// axis: the time bar's steps, the header's pan and zoom drags, zooming as an
// undo step, the header's timescale menu, and the synchronisation hints 9,
// 10 and 12 with the other panes of their sheet.
#include <array>
#include <cstdint>
#include <vector>

namespace quel {

class CUpdateHintObject;
class CViewBase;
class IDocumentView;
class IViewHost;
struct ResGraphScrollSteps;

inline constexpr int kResZoomLevels = 5;
// The smallest width factor a zoom drag leaves.
inline constexpr double kResMinimumWidthFactor = 0.1;

// The time axis fields of a resource view's settings.
struct ResTimeAxis {
  int& zoomLevel;
  int& firstVisibleDate;
  std::array<double, kResZoomLevels>& widthFactors;
  std::uint32_t& synchronise;

  template <typename Settings>
  static ResTimeAxis Of(Settings& settings) {
    return {settings.zoomLevel, settings.firstVisibleDate, settings.widthFactors, settings.synchronise};
  }
  // The zoom level's width factor (1 outside 1-5).
  double WidthFactor() const;
};

// A step of the time bar.
enum class ResTimeStep { LineBack, LineOn, PageBack, PageOn, Thumb, None };

// The first visible date after the step: back by the step less the unit's
// back-off unless that falls below 0, on unless that passes the calendar's
// end, to the thumb within the calendar.
int StepResTimeBar(int first, ResTimeStep step, const ResGraphScrollSteps& steps, int calendarEnd, int thumb);

// A zoom drag from `anchorX` to `x` stretches the factor it started from by
// one hundredth per pixel, never below the minimum; `atMinimum` says when it
// stopped there.
double ResZoomDragFactor(double startFactor, int anchorX, int x, bool& atMinimum);
// A pan drag moves the first date by whole sub-units against the mouse,
// between plan time 1 and the calendar's end.
int ResPanDragDate(int startDate, int anchorX, int x, double pixelsPerSubUnit, int calendarEnd);

// Hours need more than one sub-unit a day.
bool ResCanZoomIn(int zoomLevel, int subUnitsPerDay);
// The levels the timescale menu offers.
std::vector<int> ResTimescaleMenuLevels(int subUnitsPerDay);
// Sets the level as one undo step of the view; false (nothing changed) for
// a level out of 1-5 or Hours in a plan of whole days.
bool ZoomResView(CViewBase& view, const ResTimeAxis& axis, int level, int subUnitsPerDay);

// What was chosen in the header's timescale menu.
struct ResTimescaleMenuChoice {
  enum Kind { kNone, kFormatTimescale, kSynchronise, kZoom } kind = kNone;
  int zoomLevel = 0;
};
// Shows the timescale menu (menu 5012, popup 4) at the point: the levels the
// plan offers, the current one and the synchronise switch checked.
ResTimescaleMenuChoice ChooseFromResTimescaleMenu(IViewHost& host, int x, int y, const ResTimeAxis& axis,
                                                  int subUnitsPerDay, bool canFormatTimescale);

// Synchronise on or off; on, the other panes are asked for their timescale
// (hint 12).
void ToggleResSynchronise(CViewBase& view, const ResTimeAxis& axis);
// Hint 9 and hint 10 to the other panes while the view synchronises.
void BroadcastResTimescale(CViewBase& view, const ResTimeAxis& axis);
void BroadcastResDivider(CViewBase& view, int position, bool final);
// Hint 9 from a pane this view follows: the first date, and unless the hint
// carries the position only, the level and its factor. False when the hint
// is not for the view or changes nothing.
bool TakeResTimescaleHint(const CViewBase& view, const IDocumentView* sender, const CUpdateHintObject* hintObject,
                          const ResTimeAxis& axis);
// Hint 10: `tracking` becomes the divider's position in the other pane and
// `final` tells whether its drag has ended (the view then moves its own
// divider there and drops the tracking line). False when the hint is not
// for the view.
bool TakeResDividerHint(const CViewBase& view, const IDocumentView* sender, const CUpdateHintObject* hintObject,
                        int& tracking, bool& final);
// Hint 12: a pane that began to synchronise is told this view's timescale
// and divider.
void AnswerResSynchroniseOn(CViewBase& view, const IDocumentView* sender, const ResTimeAxis& axis, int divider);

}  // namespace quel
