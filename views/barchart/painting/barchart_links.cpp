// The painter's link layers: which links each layer draws, the rows their
// ends lie on (hidden children on their summary's row), the route with its
// rounded corners, the arrowhead and the branch probability label.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "platform/drawing/arrows.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/geometry/barchart_link_route.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {

namespace {

// Share of the line height by which a link end moves away from a milestone's date: a line height
// of 20 gives 8 pixels.
constexpr double kMilestoneEnd = 0.4;
// A branch with this percentage gets no label and counts as an ordinary link.
constexpr double kCertain = 100.0;

// A side on the top or bottom edge for a link end on a hidden child's
// summary row, facing the other end.
int HiddenSide(bool facesUp) { return facesUp ? kSideTop : kSideBottom; }

// The angle of a point seen from an ellipse's centre, in degrees
// counter-clockwise from three o'clock.
double EllipseAngle(const CanvasRect& box, double x, double y) {
  // The box's right and bottom edges are exclusive, hence the - 1. Radii are held to at least 1 so
  // that a flat box cannot divide by zero, and y is negated because canvas y grows downwards.
  const double cx = (box.left + box.right - 1) / 2.0;
  const double cy = (box.top + box.bottom - 1) / 2.0;
  const double rx = std::max((box.right - 1 - box.left) / 2.0, 1.0);
  const double ry = std::max((box.bottom - 1 - box.top) / 2.0, 1.0);
  return std::atan2(-(y - cy) / ry, (x - cx) / rx) * 180.0 / std::numbers::pi;
}

}  // namespace

// The summary's own flag wins only while individual styles are in use and it is not negative;
// otherwise the view's setting decides. Tasks of other types never show child links.
bool BarchartPainter::ShowsChildLinks(int summary) const {
  const CTask& task = plan_.Task(summary);
  if (task.TaskType != kTaskSummary) return false;
  const int own = plan_.ShowsChildLinks(task);
  if (settings_.m_useIndividualStyles != 0 && own >= 0) return own != 0;
  return settings_.m_showChildLinksUnderRollup != 0;
}

// Finds the row a link end is drawn on. A task without a row climbs to its nearest ancestor that
// has one, and every summary passed on the way must show child links, or the link end has no place
// and the result is false. Callers must not use row after a false result, as it may be -1.
bool BarchartPainter::LinkRow(int task, int& row, bool& hidden) const {
  if (task < 0 || task >= plan_.TaskCount()) return false;
  row = plan_.RowOfTask(task);
  hidden = false;
  if (row >= 0) return true;
  hidden = true;
  const int limit = plan_.TaskCount();
  // The step limit ends the climb even if the parent indices form a loop.
  for (int step = 0, at = plan_.ParentIndex(task); at >= 0 && step < limit; ++step, at = plan_.ParentIndex(at)) {
    if (!ShowsChildLinks(at)) return false;
    row = plan_.RowOfTask(at);
    if (row >= 0) return true;
  }
  return false;
}

// A width of 0 or less is drawn as 1, and printing doubles the result, so a setting of 0 prints 2
// wide.
CanvasPen BarchartPainter::LinkPen(int kind, ColourRef colour) const {
  int width = settings_.m_linkWidth;
  if (kind == kLinksDriving) width = settings_.m_drivingLinkWidth;
  if (kind == kLinksRisk) width = settings_.m_branchLinkWidth;
  return CanvasPen{PenStyle::solid, std::max(width, 1) * (printing_ ? 2 : 1), colour, false, 255};
}

LOGFONT BarchartPainter::LabelFont(const ChartCanvas& canvas) const {
  // A printed page's sheet font is already at its print size.
  if (printing_) return geometry_.fonts.rowFonts[0];
  LOGFONT font;
  CreateSimpleFont(font, FontHeightForPoints(canvas.DeviceResolution(), settings_.m_sheetFontSize), false, false,
                   false, false, settings_.m_sheetFontFace);
  return font;
}

// Later layers paint over earlier ones, so driving links lie above normal links and risk links
// above both.
void BarchartPainter::DrawLinkLayers(ChartCanvas& canvas) {
  if (settings_.m_drivingLinksOnly == 0) DrawLinkLayer(canvas, kLinksNormal);
  DrawLinkLayer(canvas, kLinksDriving);
  if (settings_.m_highlightRiskLinks != 0) DrawLinkLayer(canvas, kLinksRisk);
}

void BarchartPainter::DrawLinkLayer(ChartCanvas& canvas, int kind) {
  // The row height check also protects the divisions by m_rowHeight in FindLinkRows and
  // DrawTaskLinks.
  if (settings_.m_showLinks == 0 || plan_.RowCount() <= 0 || geometry_.m_rowHeight <= 0) return;
  if (settings_.m_curvedLinks != 0) {
    // The lane sizes are how far a corner reaches along each axis. A character width of 9 and a
    // line height of 20 give 4 and 4. A lane width of 0 is what tells DrawLinkPolyline to draw
    // plain straight segments.
    laneWidth_ = geometry_.m_rowCharWidth / 3 + 1;
    laneHeight_ = geometry_.m_lineHeight / 4 - 1;
  } else {
    laneWidth_ = 0;
    laneHeight_ = 0;
  }
  ColourRef colour = settings_.m_linkColour;
  if (kind == kLinksDriving) colour = settings_.m_drivingLinkColour;
  if (kind == kLinksRisk) colour = settings_.m_branchLinkColour;
  canvas.SaveState();
  canvas.SetPen(LinkPen(kind, colour));
  canvas.SetBrush(CanvasBrush::Solid(colour));
  if (kind == kLinksRisk) canvas.SetFont(LabelFont(canvas));
  // Draws the links leaving one row: the task's own, with -1 because no summary stands in for it,
  // then those of the hidden children that lie on this row.
  const auto drawRow = [&](int k) {
    const int task = plan_.TaskIndexAtRow(k);
    if (task < 0) return;
    DrawTaskLinks(canvas, task, -1, k, kind, false);
    if (ShowsChildLinks(task)) DrawRolledUpLinks(canvas, task, task, k, kind);
  };
  FindLinkRows();
  for (const int k : linkVisits_) drawRow(k);
  canvas.RestoreState();
}

// Collects the rows whose outgoing links can touch the window. The layers share the list, which
// holds only for the scroll position and rows it was built from while linkVisitsFound_ stays set.
void BarchartPainter::FindLinkRows() {
  if (linkVisitsFound_) return;
  linkVisitsFound_ = true;
  linkVisits_.clear();
  const int first = geometry_.m_firstVisibleRow;
  // The division counts from the first row, so a partly visible bottom row is included: first row
  // 10, 210 pixels and a row height of 20 give last row 20.
  const int last = std::min(first + (RowsBottom() - geometry_.m_headerHeight) / geometry_.m_rowHeight,
                            plan_.RowCount() - 1);
  for (int j = first; j <= last; ++j) {
    linkVisits_.push_back(j);
    const int task = plan_.TaskIndexAtRow(j);
    if (task < 0) continue;
    // Links are drawn from the predecessor's row, so a predecessor outside the window has to be
    // visited for its line into a visible row to appear.
    AddPredecessorRows(task, first, last);
    if (ShowsChildLinks(task)) AddHiddenPredecessorRows(task, j, first, last);
  }
  // Off-page links cross the whole window: one pass over the rest of the
  // list finds the rows they leave from.
  if (settings_.m_showOffPageLinks != 0 || printing_) AddCrossingRows(first, last);
  // Still drawn in row order.
  std::sort(linkVisits_.begin(), linkVisits_.end());
  // unique removes only adjacent duplicates, so it depends on the sort. A row left in twice would
  // have its links drawn twice.
  linkVisits_.erase(std::unique(linkVisits_.begin(), linkVisits_.end()), linkVisits_.end());
}

void BarchartPainter::AddCrossingRows(int first, int last) {
  const int rows = plan_.RowCount();
  const auto crossesFrom = [&](int task, int k) {
    const int count = plan_.SuccessorLinkCount(task);
    for (int i = 0; i < count; ++i) {
      int row = -1;
      bool hidden = false;
      if (!LinkRow(plan_.SuccessorLink(task, i).Task, row, hidden)) continue;
      // The link passes right through the window: one end lies above it and the other below.
      if ((k < first && row > last) || (k > last && row < first)) return true;
    }
    return false;
  };
  for (int k = 0; k < rows; ++k) {
    // Jumps over the window's rows, which are already listed: with rows 10 to 20 visible, k goes
    // from 10 to 21. The next check is needed because that jump can pass the end of the list.
    if (k == first) k = last + 1;
    if (k >= rows) break;
    const int task = plan_.TaskIndexAtRow(k);
    if (task < 0) continue;
    // A summary's hidden children leave from its row too: visit it.
    if (crossesFrom(task, k) || ShowsChildLinks(task)) linkVisits_.push_back(k);
  }
}

void BarchartPainter::AddPredecessorRows(int task, int first, int last) {
  const int count = plan_.PredecessorLinkCount(task);
  for (int i = 0; i < count; ++i) {
    int row = -1;
    bool hidden = false;
    // Rows inside the window are left out here, since FindLinkRows adds each of them itself.
    if (LinkRow(plan_.PredecessorLink(task, i).Task, row, hidden) && (row < first || row > last))
      linkVisits_.push_back(row);
  }
}

// Does the same for the children drawn on this summary's row. A child with a row of its own, or
// one that lands on another summary's row, is passed over, but the search still goes down into it
// when it shows its own child links.
void BarchartPainter::AddHiddenPredecessorRows(int summary, int row, int first, int last) {
  const int children = plan_.ChildCount(summary);
  for (int i = 0; i < children; ++i) {
    const int child = plan_.Child(summary, i);
    int at = -1;
    bool hidden = false;
    if (LinkRow(child, at, hidden) && hidden && at == row) AddPredecessorRows(child, first, last);
    if (child >= 0 && ShowsChildLinks(child)) AddHiddenPredecessorRows(child, row, first, last);
  }
}

// root stays the summary whose row is being drawn through the whole recursion, so that
// DrawTaskLinks can recognise links that remain inside it at any depth.
void BarchartPainter::DrawRolledUpLinks(ChartCanvas& canvas, int summary, int root, int row, int kind) {
  const int children = plan_.ChildCount(summary);
  for (int i = 0; i < children; ++i) {
    const int child = plan_.Child(summary, i);
    int at = -1;
    bool hidden = false;
    if (LinkRow(child, at, hidden) && hidden && at == row) DrawTaskLinks(canvas, child, root, row, kind, true);
    if (child >= 0 && ShowsChildLinks(child)) DrawRolledUpLinks(canvas, child, root, row, kind);
  }
}

// The search starts at the parent, so a task is not above itself. The step limit stops it on
// looping parent indices.
bool BarchartPainter::IsAbove(int task, int ancestor) const {
  const int limit = plan_.TaskCount();
  for (int step = 0, at = plan_.ParentIndex(task); at >= 0 && step < limit; ++step, at = plan_.ParentIndex(at))
    if (at == ancestor) return true;
  return false;
}

// Draws the links leaving one task that belong to the given layer. Rows become window-relative,
// links that cannot be seen or belong to another layer are filtered out, and the rest get their
// end positions and go to DrawLinkEnds.
void BarchartPainter::DrawTaskLinks(ChartCanvas& canvas, int taskIndex, int summary, int row, int kind,
                                    bool fromHidden) {
  const CTask& task = plan_.Task(taskIndex);
  const int count = plan_.SuccessorLinkCount(taskIndex);
  if (task.IgnoreTask || count <= 0) return;
  const int last = (RowsBottom() - geometry_.m_headerHeight) / geometry_.m_rowHeight;
  const int first = geometry_.m_firstVisibleRow;
  // Ends outside the window are pulled to just beyond its edge. The source goes to -2 or last + 2
  // and the target to -1 or last + 1, so u equals v only when both ends share a visible row, and
  // such links are skipped below.
  int u = row - first;
  if (u < 0) u = -2;
  if (u > last) u = last + 2;
  const bool fromInside = u >= 0 && u <= last;
  const bool offPage = settings_.m_showOffPageLinks != 0 || printing_;
  const int height = geometry_.m_lineHeight;
  for (int i = 0; i < count; ++i) {
    const CLink& link = plan_.SuccessorLink(taskIndex, i);
    // Entries that are not one of the four dependency kinds, such as hierarchy entries, are
    // skipped before the kind is used to choose the ends.
    if (link.Ignore != 0 || link.EndIgnored != 0 || link.Kind < 0 || link.Kind > kLinkFinishToFinish) continue;
    const int other = link.Task;
    int otherRow = -1;
    bool toHidden = false;
    if (!LinkRow(other, otherRow, toHidden)) continue;
    int v = otherRow - first;
    if (v < 0) v = -1;
    if (v > last) v = last + 1;
    // A hidden child's links inside its own summary would only loop on the
    // summary's row; the rest of its links are left out with them.
    if (summary >= 0 && (IsAbove(taskIndex, other) || IsAbove(other, summary))) return;
    const bool crosses = (u < 0 && v > last) || (u > last && v < 0);
    // A link is drawn when either end is inside the window. One that only crosses it needs
    // off-page links switched on, or printing.
    if (u == v || !(fromInside || (v >= 0 && v <= last) || (offPage && crosses))) continue;
    const bool driving = IsLinkDriving(link);
    // Driving and normal links go to separate layers, while the risk layer takes either sort and
    // selects by probability instead.
    if ((kind == kLinksDriving && !driving) || (kind == kLinksNormal && driving)) continue;
    const double probability = plan_.BranchProbability(taskIndex, other);
    // A negative probability means there is no active branch to this successor. A probability of
    // 30 is labelled 30%, while 100 stays unlabelled.
    const bool labelled = probability >= 0.0 && probability != kCertain;
    char label[16] = "";
    if (kind == kLinksRisk) {
      if (!labelled) continue;
      std::snprintf(label, sizeof label, "%.0f%%", probability);
    } else if (labelled && settings_.m_highlightRiskLinks != 0) {
      // Shown in the risk layer only while risk links are highlighted.
      continue;
    }
    const CTask& successor = plan_.Task(other);
    // A link category's colour replaces the layer's pen and brush for this link only; the matching
    // RestoreState after drawing brings the layer's colours back for the next one.
    const bool ownColour = link.Category != 0;
    if (ownColour) {
      canvas.SaveState();
      const ColourRef colour = plan_.LinkCategoryColour(link.Category);
      canvas.SetPen(LinkPen(kind == kLinksDriving ? kLinksDriving : kLinksNormal, colour));
      canvas.SetBrush(CanvasBrush::Solid(colour));
    }
    // Only a finish milestone at the source and a start milestone at the target move the link end.
    // The shift points away from the date on the side used: with a line height of 20, a finish at
    // x 100 becomes 108.
    const int q = task.TaskType == kTaskFinishMilestone ? static_cast<int>(kMilestoneEnd * height) : 0;
    const int r = successor.TaskType == kTaskStartMilestone ? static_cast<int>(kMilestoneEnd * height) : 0;
    const bool startsHere = link.Kind == kLinkStartToStart || link.Kind == kLinkStartToFinish;
    const bool endsAtStart = link.Kind == kLinkStartToStart || link.Kind == kLinkFinishToStart;
    const int fx = startsHere ? GetTaskStartX(task, true) - q : GetTaskFinishX(task) + q;
    const int tx = endsAtStart ? GetTaskStartX(successor, true) - r : GetTaskFinishX(successor) + r;
    DrawLinkEnds(canvas, link.Kind, fx, tx, u, v, label, fromHidden, toHidden);
    if (ownColour) canvas.RestoreState();
  }
}

// Chooses the sides the link leaves and enters. Hidden ends use the top or bottom of the summary's
// row facing the other end: from row 3 to row 7 it leaves at the bottom and enters at the top.
// Shown ends use the start or finish side given by the link kind.
void BarchartPainter::DrawLinkEnds(ChartCanvas& canvas, int linkKind, int fx, int tx, int u, int v,
                                   std::string_view label, bool fromHidden, bool toHidden) {
  const bool leavesStart = linkKind == kLinkStartToStart || linkKind == kLinkStartToFinish;
  const bool entersStart = linkKind == kLinkStartToStart || linkKind == kLinkFinishToStart;
  const int fs = fromHidden ? HiddenSide(v < u) : leavesStart ? kSideStart : kSideFinish;
  const int ts = toHidden ? HiddenSide(u < v) : entersStart ? kSideStart : kSideFinish;
  if (leavesStart) {
    ++fx;
    ++tx;
  } else if (linkKind == kLinkFinishToStart) {
    if (fs == kSideFinish) --fx;
    if (toHidden) --fx;
  }
  DrawRoutedLink(canvas, fx, u, fs, tx, v, ts, label);
}

void BarchartPainter::DrawRoutedLink(ChartCanvas& canvas, int fx, int u, int fs, int tx, int v, int ts,
                                     std::string_view label) {
  const LinkRowFrame frame{geometry_.m_headerHeight, geometry_.m_rowHeight, geometry_.m_barOffset,
                           geometry_.m_lineHeight, geometry_.m_rowCharWidth};
  const TextMeasurer& measurer = canvas.Measurer();
  // Measured with the canvas's current font, so the label font must be set before this call, as
  // DrawLinkLayer does for the risk layer.
  const int labelWidth = label.empty() ? 0 : measurer.TextWidth(canvas.Font(), label);
  const LinkRoute route = RouteLink(frame, fx, u, fs, tx, v, ts, labelWidth);
  DrawLinkPolyline(canvas, route.points.data(), route.count);

  // The arrowhead uses a one-pixel pen in the brush colour whatever the link's width. The line pen
  // is kept and put back at the end, because the layer's next link draws with it.
  const CanvasPen pen = canvas.Pen();
  const ColourRef colour = canvas.Brush().colour;
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, colour, true, 255});
  // The absolute value is taken because a LOGFONT height may be negative.
  const int zoom = printing_ ? std::abs(geometry_.fonts.rowFonts[0].lfHeight) : 0;
  const CanvasPoint tip = route.tip;
  switch (route.arrow) {
    case LinkArrow::right: DrawArrowRight(canvas, tip.x, tip.y, printing_, zoom); break;
    case LinkArrow::left: DrawArrowLeft(canvas, tip.x, tip.y, printing_, zoom); break;
    case LinkArrow::up: DrawArrowUp(canvas, tip.x, tip.y, printing_, zoom); break;
    case LinkArrow::down: DrawArrowDown(canvas, tip.x, tip.y, printing_, zoom); break;
  }
  if (!label.empty()) {
    const int h = measurer.Metrics(canvas.Font()).height;
    const int top = tip.y - h / 2;
    // The label is centred on the tip's height and set back from it. With a character width of 8
    // the gap is 20, so a label 30 wide at a tip of 200 starts at 150, or at 220 when the arrow
    // points left.
    const int gap = static_cast<int>(2.5 * geometry_.m_rowCharWidth);
    const int x = route.arrow == LinkArrow::left ? tip.x + gap : tip.x - labelWidth - gap;
    DrawLozenge(canvas, {x - 3, top, x + labelWidth + 3, top + h}, label, settings_.m_branchLozengeColour,
                settings_.m_branchTextColour);
  }
  canvas.SetPen(pen);
}

// With lanes in use, each segment but the last stops one lane short of its end and the corner
// piece bridges the bend. With lanes of 6 and points (0,0), (50,0), (50,40), the first line ends
// at (44,0), the corner runs to (50,6) and the last line reaches (50,40).
void BarchartPainter::DrawLinkPolyline(ChartCanvas& canvas, const CanvasPoint* points, int count) const {
  if (count < 2) return;
  canvas.MoveTo(points[0]);
  for (int i = 1; i < count; ++i) {
    const CanvasPoint p = points[i];
    const CanvasPoint before = points[i - 1];
    if (laneWidth_ == 0) {
      canvas.LineTo(p);
      continue;
    }
    const int dx = p.x == before.x ? 0 : p.x < before.x ? -laneWidth_ : laneWidth_;
    const int dy = p.y == before.y ? 0 : p.y < before.y ? -laneHeight_ : laneHeight_;
    const bool horizontal = before.y == p.y;
    if (i >= 2) {
      // The current position is where the previous segment stopped short, so nothing may move the
      // canvas position between segments.
      const CanvasPoint at = canvas.Position();
      DrawCurvedCorner(canvas, at.x, at.y, before.x + dx, before.y + dy, horizontal);
    }
    if (i == count - 1) canvas.LineTo(p);
    else if (horizontal) canvas.LineTo({p.x - dx, p.y});
    else canvas.LineTo({p.x, p.y - dy});
  }
}

void BarchartPainter::DrawCurvedCorner(ChartCanvas& canvas, int a, int b, int c, int d, bool horizontal) const {
  const int f = laneWidth_;
  const int g = laneHeight_;
  // The arc needs both lanes above 5, which takes a character width of at least 15 and a line
  // height of at least 28. Below that the corner is a single slanted line.
  if (f > 5 && g > 5) {
    CanvasRect box;
    if (horizontal) {
      box.left = a - f;
      box.right = a + f;
      box.top = b < d ? b : b - 2 * g;
      box.bottom = b < d ? b + 2 * g : b;
    } else {
      box.left = c < a ? a - 2 * f : a;
      box.right = c < a ? a : a + 2 * f;
      box.top = b - g;
      box.bottom = b + g;
    }
    // Makes the right and bottom edges exclusive, as EllipseAngle expects.
    ++box.right;
    ++box.bottom;
    // A corner is a quarter of the ellipse: the short way from one end to
    // the other.
    const double start = EllipseAngle(box, a, b);
    // Angles lie between -180 and 180, so their difference can go the long way round: from 90 to
    // -180 it is -270, which becomes 90.
    double sweep = EllipseAngle(box, c, d) - start;
    if (sweep > 180.0) sweep -= 360.0;
    if (sweep <= -180.0) sweep += 360.0;
    canvas.Arc(box, start, sweep);
    // Sets the position to the corner's end explicitly, because the next segment starts from
    // there.
    canvas.MoveTo({c, d});
  } else if (f == 0 && g == 0) {
    canvas.LineTo(horizontal ? CanvasPoint{c, b} : CanvasPoint{a, d});
    canvas.LineTo({c, d});
  } else {
    canvas.LineTo({c, d});
  }
}

}  // namespace quel
