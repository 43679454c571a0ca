// The boxes of the PERT chart: summary frames, border by style, bookmark
// ring, texts by box contents kind and strike-out of started tasks.
#include <algorithm>
#include <cstddef>

#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/bar_patterns.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/text_measurer.h"
#include "views/pert/pert_box_text.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_painter.h"
#include "views/pert/pert_settings.h"

namespace quel {
namespace {

constexpr ColourRef kBlack = 0;
constexpr ColourRef kWhite = MakeRgb(255, 255, 255);
constexpr ColourRef kRingStart = MakeRgb(0, 192, 255);
constexpr ColourRef kRingBorder = MakeRgb(128, 128, 128);
constexpr CanvasRect kRingRect{1, 2, 13, 14};  // from the box's top left
constexpr int kCellTextInset = 4;
constexpr int kCellRows = 6;
constexpr int kDescriptionBeforeRow = 3;
constexpr int kDescriptionLines = 2;

// The font entry of a task type; finish milestones share the start
// milestones' entry.
std::size_t FontEntryOf(int taskType) {
  switch (taskType) {
    case kTaskSummary: return 1;
    case kTaskStartMilestone:
    case kTaskFinishMilestone: return 2;
    case kTaskMonitor: return 3;
    case kTaskHammock: return 4;
    default: return 0;
  }
}

}  // namespace

// Paints in layers: frame and header, then the box, bookmark ring, texts and strike-out, each over
// the one before. It serves grid cells, free boxes and frames alike; the caller supplies the
// position, and an unknown or ignored task draws nothing.
void PERTPainter::DrawBox(int x, int y, int taskIndex) {
  const CTask* found = document_.GetRecords().TryGetTask(taskIndex);
  if (found == nullptr || found->IgnoreTask) return;
  const CTask& task = *found;
  const int w = g_.boxWidth;
  const int h = g_.boxHeight;
  CanvasPen pen;

  if (task.TaskType == kTaskSummary) {
    const PertTaskPlace& place = layout_.PlaceOf(taskIndex);
    // The last cell's gap isn't part of the frame: three cells of 180 with a gap of 60 give 480.
    // The lower limit of 1 keeps a summary without a real span at the size of one cell.
    const int frameWidth = g_.CellWidth() * std::max(place.columnSpan, 1) - g_.gapX;
    const int frameHeight = g_.CellHeight() * std::max(place.rowSpan, 1) - g_.gapY;
    if (settings_.frameAroundSubTasks) {
      const PertStyle& frame = settings_.styles[kPertStyleSummaryFrame];
      CreateLineStylePen(pen, frame.lineStyle, frame.colour, false);
      canvas_.SetPen(pen);
      // Only the outline is drawn, so sub-task boxes already painted inside the frame are not
      // covered.
      canvas_.SetBrush(CanvasBrush::Null());
      canvas_.Rectangle({x, y, x + frameWidth, y + frameHeight});
      result_.styleUsed[kPertStyleSummaryFrame] = true;
    }
    // The header runs from the box's right edge to the frame's, so a frame of one column has no
    // room for it.
    if (settings_.frameHeader && frameWidth > w) {
      canvas_.SetPen({PenStyle::solid, 1, settings_.summaryColour});
      canvas_.SetBrush(CreateBarPatternBrush(settings_.summaryFillStyle, settings_.summaryColour, kBlack, kWhite));
      canvas_.Rectangle({x + w, y, x + frameWidth, y + h});
    }
  }

  // The plan keeps no box colour of its own per task yet: boxes are white.
  const bool focus = settings_.logicView && taskIndex == setup_.logicFocusTask;
  // The logic focus task has its highlighter colour beneath it already, and a fill would hide it.
  canvas_.SetBrush(focus ? CanvasBrush::Null() : CanvasBrush::Solid(kWhite));
  const int styleIndex = PertBoxStyleIndex(task.TaskType, task.ActualStart != 0, task.ActualFinish != 0,
                                           settings_.inProgressStyles, task.Critical);
  const PertStyle& style = settings_.styles[static_cast<std::size_t>(styleIndex)];
  CreateLineStylePen(pen, style.lineStyle, style.colour, false);
  canvas_.SetPen(pen);
  canvas_.Rectangle({x, y, x + w, y + h});
  result_.styleUsed[static_cast<std::size_t>(styleIndex)] = true;

  if (task.Bookmark) {
    const CanvasRect ring = kRingRect.Offset(x, y);
    canvas_.SetPen({PenStyle::solid, 1, kRingBorder});
    canvas_.SetBrush(CanvasBrush::Gradient(ring, true, kRingStart, kWhite));
    canvas_.Ellipse(ring);
  }

  DrawBoxTexts(x, y, task);

  if (settings_.strikeOutCompleted && task.ActualStart != 0) {
    // Puts back the border pen, since the ring and the separators have set others. A started task
    // gets one diagonal, a finished one the second as well.
    canvas_.SetPen(pen);
    canvas_.MoveTo({x, y});
    canvas_.LineTo({x + w - 1, y + h - 1});
    if (task.ActualFinish != 0) {
      canvas_.MoveTo({x, y + h});
      canvas_.LineTo({x + w, y});
    }
  }
}

void PERTPainter::DrawSeparator(int x1, int y1, int x2, int y2) {
  // Changes the canvas pen and leaves it so; a caller that goes on drawing lines must set its own
  // again.
  canvas_.SetPen({PenStyle::solid, 1, kBlack});
  canvas_.MoveTo({x1, y1});
  canvas_.LineTo({x2, y2});
}

// The description in a two-line area from y: one line sits half a line
// down, in the middle of the area.
void PERTPainter::DrawDescription(int x, int y, const LOGFONT& font, std::string_view text) {
  const int line = setup_.lineHeight;
  const int w = g_.boxWidth;
  const TwoLineSplit split = SplitTwoLines(canvas_.Measurer(), font, text, w);
  // With lines of 16 from y = 100, a single line sits at 108 to 124, two lines at 100 to 116 and
  // 116 to 132.
  if (split.lineCount == 1) {
    canvas_.DrawText({x, y + line / 2, x + w, y + line / 2 + line}, split.first, kTextCentre | kTextSingleLine);
    return;
  }
  canvas_.DrawText({x, y, x + w, y + line}, split.first, kTextCentre | kTextSingleLine);
  canvas_.DrawText({x, y + line, x + w, y + 2 * line}, split.second, kTextCentre | kTextSingleLine);
}

void PERTPainter::DrawBoxTexts(int x, int y, const CTask& task) {
  const PertFontEntry& entry = settings_.fonts[FontEntryOf(task.TaskType)];
  // The mask keeps the index within the eight fonts; a style of 13, for instance, picks font 5.
  const LOGFONT& font = setup_.boxFonts[entry.style & (kPertBoxFontCount - 1)];
  canvas_.SetFont(font);
  canvas_.SetTextColour(entry.colour);
  const int line = setup_.lineHeight;
  const int w = g_.boxWidth;
  if (line <= 0) return;

  // Fixed contents: the ID on the first line and, unless the kind is ID only, the description in
  // the two lines beneath a separator.
  if (settings_.contentsKind != kPertBoxCustom) {
    canvas_.DrawText({x, y, x + w, y + line}, task.ID, kTextCentre | kTextSingleLine);
    if (settings_.contentsKind == kPertBoxIdOnly) return;
    DrawSeparator(x, y + line, x + w, y + line);
    DrawDescription(x, y + line, font, task.Description);
    return;
  }

  // Counts down as rows are filled and only decides whether a separator follows, so that none is
  // drawn once the box is used up.
  int rowsLeft = g_.boxHeight / line;
  int top = y;
  const auto separateRow = [&] {
    top += line;
    if (rowsLeft > 0) DrawSeparator(x, top, x + w, top);
  };
  for (int row = 0; row < kCellRows; ++row) {
    if (row == kDescriptionBeforeRow && settings_.ShowDescription()) {
      DrawDescription(x, top, font, task.Description);
      // From top 148 with lines of 16 the description fills 148 to 180; top moves to 164 here and
      // separateRow brings it to 180, where the next row starts.
      rowsLeft -= kDescriptionLines;
      top += line;  // the second line; separateRow steps past it
      separateRow();
    }
    // The pairs start at index 1: row 0 uses cells 1 and 2, row 5 cells 11 and 12.
    const int left = settings_.customCells[static_cast<std::size_t>(1 + 2 * row)];
    const int right = settings_.customCells[static_cast<std::size_t>(2 + 2 * row)];
    const bool hasLeft = left != task_field::kNothing;
    const bool hasRight = right != task_field::kNothing;
    // An empty row takes no height; the rows below move up.
    if (!hasLeft && !hasRight) continue;
    const std::string leftText = hasLeft ? document_.GetTaskFieldText(left, task) : std::string();
    const std::string rightText = hasRight ? document_.GetTaskFieldText(right, task) : std::string();
    if (hasLeft && hasRight) {
      const int middle = x + w / 2;
      canvas_.DrawText({x + kCellTextInset, top, middle, top + line}, leftText, kTextLeft | kTextSingleLine);
      canvas_.DrawText({middle, top, x + w - kCellTextInset, top + line}, rightText, kTextRight | kTextSingleLine);
      DrawSeparator(middle, top, middle, top + line);
    } else {
      // A lone field gets the whole width. If it is the right one, leftText is empty and rightText
      // is drawn.
      canvas_.DrawText({x, top, x + w, top + line}, leftText.empty() ? rightText : leftText,
                       kTextCentre | kTextSingleLine);
    }
    --rowsLeft;
    separateRow();
  }
}

}  // namespace quel
