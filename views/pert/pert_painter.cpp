/*
 * Draws one pass of the chart from back to front: background, summary frames from outside the
 * visible cells, the boxes in sight, freely placed boxes, labels of links to hidden tasks, and
 * finally the routed links. The steps after the first read the geometry computed at the start,
 * which lives in the result handed back to the caller. Labels and links share the lane grids in
 * the paint buffers, so the grids are emptied once per pass and whoever draws first gets first
 * choice of the lanes. Routed links are found through the predecessor's successor entries, so none
 * is drawn from both ends.
 */
#include "views/pert/pert_painter.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_measurer.h"
#include "views/pert/pert_box_text.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_settings.h"

namespace quel {
namespace {

constexpr ColourRef kWhite = MakeRgb(255, 255, 255);
constexpr ColourRef kFocusedSelection = MakeRgb(20, 20, 180);
constexpr std::uint8_t kFocusedSelectionAlpha = 80;
constexpr ColourRef kUnfocusedSelection = MakeRgb(128, 128, 128);
constexpr std::uint8_t kUnfocusedSelectionAlpha = 120;
constexpr double kLinkFontShare = 0.9;

// A range test, so it relies on the logic kinds having consecutive values with these two at the
// ends.
bool IsLogicLink(const CLink& link) { return link.Kind >= kLinkStartToStart && link.Kind <= kLinkFinishToFinish; }

// Calls `visit` with each logic link of one side of the task's link block.
template <typename Visit>
void ForEachLogicLink(const CBrenmoDoc& document, const CTask& task, bool successors, Visit&& visit) {
  if (task.PredecessorCount <= 0 && task.SuccessorCount <= 0) return;
  // The block holds the predecessors first and the successors after them: with FirstLink 10, two
  // predecessors and three successors the sides are 10 to 11 and 12 to 14.
  const int first = successors ? task.FirstLink + task.PredecessorCount : task.FirstLink;
  const int count = successors ? task.SuccessorCount : task.PredecessorCount;
  const int linkCount = document.GetRecords().GetLinkSlotCount();
  // Both ends are held to the link store, so a block that reaches outside it is cut short instead
  // of indexing past the records.
  for (int i = std::max(first, 0); i < first + count && i < linkCount; ++i) {
    const CLink& link = *document.GetLink(i);
    if (IsLogicLink(link)) visit(link);
  }
}

}  // namespace

// The index is itself the set of style bits, which lets DrawBoxTexts pick a font by masking an
// entry's style; font 5, for example, is bold and underlined.
std::array<LOGFONT, kPertBoxFontCount> MakePertBoxFonts(std::string_view faceName, int height) {
  std::array<LOGFONT, kPertBoxFontCount> fonts;
  for (unsigned i = 0; i < fonts.size(); ++i)
    CreateSimpleFont(fonts[i], height, (i & kPertFontBold) != 0, (i & kPertFontItalic) != 0,
                     (i & kPertFontUnderline) != 0, false, faceName);
  return fonts;
}

// All arguments are kept by reference and must outlive the painter. g_ is bound to the geometry
// inside result_, so whatever ComputeGeometry stores is part of what Paint returns.
PERTPainter::PERTPainter(ChartCanvas& canvas, const CBrenmoDoc& document, const PertLayout& layout,
                         const PertSettings& settings, const PertPaintSetup& setup, PertPaintBuffers& buffers)
    : canvas_(canvas),
      document_(document),
      layout_(layout),
      settings_(settings),
      setup_(setup),
      buffers_(buffers),
      g_(result_.geometry) {}

PertPaintResult PERTPainter::Paint() {
  ComputeGeometry();
  canvas_.PushClip({0, 0, setup_.areaWidth, setup_.clipHeight});
  CreateSimpleFont(linkFont_, static_cast<int>(kLinkFontShare * setup_.lineHeight), false, false, false, false,
                   settings_.faceName);
  textHeight_ = canvas_.Measurer().Metrics(linkFont_).height;
  digitWidth_ = canvas_.Measurer().TextWidth(linkFont_, "0");
  if (!setup_.printing) {
    canvas_.SetPen({PenStyle::solid, 1, kWhite});
    canvas_.SetBrush(CanvasBrush::Solid(kWhite));
    canvas_.FillRect({0, 0, setup_.areaWidth, setup_.clipHeight}, CanvasBrush::Solid(kWhite));
  }
  if (layout_.ColumnCount() > 0 && layout_.RowCount() > 0) {
    PaintFramesReachingIn();
    PaintVisibleCells();
    PaintFreeBoxes();
    canvas_.SetFont(linkFont_);
    canvas_.SetTextColour(0);
    // Forgets the lanes of the previous pass. The labels come before the links and so reserve
    // their lanes first.
    buffers_.grids.Reset(layout_.ColumnCount(), layout_.RowCount());
    PaintHiddenLinkLabels();
    PaintRoutedLinks();
  }
  canvas_.SetPen(CanvasPen{});
  canvas_.SetBrush(CanvasBrush::Solid(0));
  canvas_.PopClip();
  // The flags in the result are only set during a pass and not cleared, which is why a painter
  // serves a single one.
  return result_;
}

void PERTPainter::ComputeGeometry() {
  const PertBoxCharacters box =
      PertBoxSizeInCharacters(settings_.contentsKind, layout_.longestIdLength, settings_.customWidth,
                              settings_.ShowDescription(), settings_.EmptyCellRows());
  const PertArea area{setup_.areaWidth,         setup_.areaHeight,    setup_.horizontalPosition,
                      setup_.verticalPosition, layout_.ColumnCount(), layout_.RowCount()};
  g_ = ComputePertGeometry(box, setup_.charWidth, setup_.lineHeight, settings_.horizontalSpacing,
                           settings_.verticalSpacing, area);
  sideOffset_ = g_.boxWidth / 20;  // 5 % of the box width, truncated
  cornerCut_ = std::min({g_.unitX / 2, g_.unitY / 2, 50});
}

// Summaries left of or above the visible cells whose frames reach into
// sight; frames are the only boxes spanning more than their cell.
void PERTPainter::PaintFramesReachingIn() {
  for (const int task : layout_.FramedTasks()) {
    const PertTaskPlace& place = layout_.PlaceOf(task);
    // Frames that start inside the visible cells are left out here, because PaintVisibleCells
    // draws them with their box.
    const bool left = place.column < g_.firstColumn && place.row <= g_.lastRow;
    const bool above = place.column >= g_.firstColumn && place.column <= g_.lastColumn && place.row < g_.firstRow;
    if (!left && !above) continue;
    // Column 2 with a span of 3 passes for a first visible column of 5 and is skipped for 6; what
    // falls outside is left to the clip.
    if (place.column + place.columnSpan < g_.firstColumn || place.row + place.rowSpan < g_.firstRow) continue;
    const CTask* record = document_.GetRecords().TryGetTask(task);
    if (record == nullptr || record->TaskType != kTaskSummary) continue;
    const CanvasPoint at = g_.BoxPosition(place.column, place.row);
    DrawBox(at.x, at.y, task);
  }
}

void PERTPainter::PaintVisibleCells() {
  const bool logicView = settings_.logicView;
  for (int c = g_.firstColumn; c <= g_.lastColumn; ++c) {
    for (int r = g_.firstRow; r <= g_.lastRow; ++r) {
      const int task = layout_.TaskAt(c, r);
      const CanvasPoint at = g_.BoxPosition(c, r);
      const CanvasRect mark{at.x - 1, at.y - 1, at.x + g_.boxWidth, at.y + g_.boxHeight};
      // The highlighter goes under the box, and DrawBox leaves this task's box unfilled so that
      // the colour stays visible.
      if (logicView && task >= 0 && task == setup_.logicFocusTask)
        canvas_.FillRect(mark, CanvasBrush::Solid(settings_.highlighterColour));
      if (task >= 0) DrawBox(at.x, at.y, task);
      // The selection goes over the box, after its texts, and is left out when printing. The flag
      // tells the caller that the box was in sight.
      if (task >= 0 && task == setup_.currentTask && !setup_.printing) {
        result_.currentTaskDrawn = true;
        canvas_.FillRect(mark, setup_.hasFocus ? CanvasBrush::Solid(kFocusedSelection, kFocusedSelectionAlpha)
                                               : CanvasBrush::Solid(kUnfocusedSelection, kUnfocusedSelectionAlpha));
      }
    }
  }
}

void PERTPainter::PaintFreeBoxes() {
  const auto position = [this](int task) {
    const PertTaskPlace& place = layout_.PlaceOf(task);
    CanvasPoint at = g_.BoxPosition(place.column, place.row);
    if (const PertFreeBox* free = layout_.IsFreePlaced(task) ? layout_.FindFreeBox(task) : nullptr) {
      at.x += free->offsetX;
      at.y += free->offsetY;
    }
    return at;
  };
  // The rubber links are drawn before the first free box, so that the boxes cover the lines and
  // not the reverse.
  for (const PertFreeBox& box : layout_.FreeBoxes()) {
    const CTask* task = document_.GetRecords().TryGetTask(box.task);
    if (task == nullptr) continue;
    const CanvasPoint at = position(box.task);
    // Predecessors that are free themselves are passed over: their own successor pass draws the
    // link, so a link between two free boxes appears once.
    ForEachLogicLink(document_, *task, false, [&](const CLink& link) {
      if (!layout_.IsFreePlaced(link.Task) && layout_.IsShown(link.Task))
        DrawRubberLink(position(link.Task), at, link.Kind);
    });
    ForEachLogicLink(document_, *task, true, [&](const CLink& link) {
      if (layout_.IsShown(link.Task)) DrawRubberLink(at, position(link.Task), link.Kind);
    });
  }
  for (const PertFreeBox& box : layout_.FreeBoxes()) {
    const CanvasPoint at = position(box.task);
    DrawBox(at.x, at.y, box.task);
  }
}

void PERTPainter::FormatLag(const CLink& link) {
  // The text stays empty when there is no lag, which DrawSideLink takes as nothing to show. The
  // buffer is reused to keep its capacity.
  std::string& text = buffers_.lagText;
  text.clear();
  if (link.LagType == kLagAsPercent) {
    if (link.LagPercent != 0.0) {
      text = document_.FormatDecimalTrimmed(link.LagPercent);
      text += '%';
    }
  } else if (link.Lag != 0) {
    text = document_.FormatDuration(link.Lag, false);
  }
}

void PERTPainter::PaintHiddenLinkLabels() {
  if (!settings_.showLinksToHidden || layout_.listTaskCount == document_.GetTaskCount()) return;
  const auto hidden = [this](int task) {
    return layout_.PlaceOf(task).rowSpan == kPertHiddenTask && !layout_.IsFreePlaced(task);
  };
  // Stubs reach beyond their own box, so one more row and column on each side is searched: visible
  // columns 3 to 6 become 2 to 7, or 2 to 6 in a layout of seven columns.
  for (int c = std::max(g_.firstColumn - 1, 0); c <= std::min(g_.lastColumn + 1, layout_.ColumnCount() - 1); ++c) {
    for (int r = std::max(g_.firstRow - 1, 0); r <= std::min(g_.lastRow + 1, layout_.RowCount() - 1); ++r) {
      const int index = layout_.TaskAt(c, r);
      const CTask* task = index >= 0 ? document_.GetRecords().TryGetTask(index) : nullptr;
      if (task == nullptr) continue;
      for (const bool successors : {false, true}) {
        // Links at the same side and end of a box share one label, so a box gets at most four
        // stubs.
        buffers_.startLabel.clear();
        buffers_.finishLabel.clear();
        ForEachLogicLink(document_, *task, successors, [&](const CLink& link) {
          const CTask* other = document_.GetRecords().TryGetTask(link.Task);
          if (other == nullptr || !hidden(link.Task)) return;
          // This task's end: the successor's end is the kind's value-1 bit,
          // the predecessor's the value-2 bit.
          const bool atFinish = successors ? (link.Kind & 2) != 0 : (link.Kind & 1) != 0;
          FormatLag(link);
          AppendHiddenLinkText(atFinish ? buffers_.finishLabel : buffers_.startLabel, other->ID, link.Kind,
                               link.LagType == kLagAsPercent, buffers_.lagText);
        });
        if (!buffers_.startLabel.empty()) DrawHiddenLinkStub(c, r, buffers_.startLabel, successors, true);
        if (!buffers_.finishLabel.empty()) DrawHiddenLinkStub(c, r, buffers_.finishLabel, successors, false);
      }
    }
  }
}

// Pass 0: links within one of the visible columns; pass 1: links within one
// of the visible rows; pass 2: the rest, when they can cross the visible
// area. Each pass reserves lanes before the next.
bool PERTPainter::RoutesInPass(int pass, int column, int row, int toColumn, int toRow) const {
  switch (pass) {
    case 0: return toColumn == column;
    case 1: return toRow == row;
    default:
      if (toColumn == column || toRow == row) return false;
      if (column < g_.firstColumn && toColumn < g_.firstColumn) return false;
      if (column > g_.lastColumn && toColumn > g_.lastColumn) return false;
      // A link from row 2 to row 9 passes for visible rows 4 to 6, although neither end is in
      // sight.
      return std::max(row, toRow) >= g_.firstRow && std::min(row, toRow) <= g_.lastRow;
  }
}

void PERTPainter::PaintRoutedLinks() {
  const int columns = layout_.ColumnCount();
  const int rows = layout_.RowCount();
  for (int pass = 0; pass < 3; ++pass) {
    // Pass 0 scans the visible columns over all rows and pass 1 the visible rows over all columns,
    // since the other end may lie far out of sight; pass 2 scans the whole layout.
    const int firstColumn = pass == 0 ? g_.firstColumn : 0;
    const int lastColumn = pass == 0 ? g_.lastColumn : columns - 1;
    const int firstRow = pass == 1 ? g_.firstRow : 0;
    const int lastRow = pass == 1 ? std::min(g_.lastRow, rows - 1) : rows - 1;
    for (int c = std::max(firstColumn, 0); c <= lastColumn; ++c) {
      for (int r = std::max(firstRow, 0); r <= lastRow; ++r) {
        const int index = layout_.TaskAt(c, r);
        const CTask* task = index >= 0 ? document_.GetRecords().TryGetTask(index) : nullptr;
        if (task == nullptr) continue;
        ForEachLogicLink(document_, *task, true, [&](const CLink& link) {
          // Freely placed successors have their rubber links.
          if (!layout_.IsShown(link.Task) || layout_.IsFreePlaced(link.Task)) return;
          const PertTaskPlace& to = layout_.PlaceOf(link.Task);
          if (RoutesInPass(pass, c, r, to.column, to.row)) DrawLink(c, r, *task, link);
        });
      }
    }
  }
}

int PERTPainter::ClampX(int x) const {
  // In an area 1000 wide with boxes of 120 and gaps of 60, x is held to -240 to 1240. Each axis is
  // clamped on its own, so level lines stay level and a far corner stays out of sight.
  const int margin = 2 * std::max(g_.boxWidth, g_.gapX);
  return std::clamp(x, -margin, setup_.areaWidth + margin);
}

int PERTPainter::ClampY(int y) const {
  const int margin = 2 * std::max(g_.boxHeight, g_.gapY);
  return std::clamp(y, -margin, setup_.areaHeight + margin);
}

int PERTPainter::ChannelLeft(int column) const { return g_.BoxPosition(column, 0).x - g_.gapX; }

int PERTPainter::BandTop(int row) const { return g_.BoxPosition(0, row).y - g_.gapY; }

bool PERTPainter::RowHasTaskBetween(int row, int fromColumn, int toColumn) const {
  // The end columns are not tested and their order doesn't matter: from 5 to 2 looks at 3 and 4,
  // and neighbouring columns give false.
  for (int c = std::min(fromColumn, toColumn) + 1; c < std::max(fromColumn, toColumn); ++c)
    if (layout_.TaskAt(c, row) >= 0) return true;
  return false;
}

bool PERTPainter::ColumnHasTaskBetween(int column, int fromRow, int toRow) const {
  for (int r = std::min(fromRow, toRow) + 1; r < std::max(fromRow, toRow); ++r)
    if (layout_.TaskAt(column, r) >= 0) return true;
  return false;
}

}  // namespace quel
