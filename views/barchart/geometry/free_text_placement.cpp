/*
 * Converts chart items between stored positions, counted in fifths of a time unit and of a row,
 * and pixels. Resolving anchors comes first, since it refreshes the position that placement reads.
 * Moving an item is the inverse: it turns a pixel rectangle back into a position and rewrites the
 * anchor offsets, so that the next resolve lands on the same spot. The drawing functions take a
 * finished rectangle and do not change the item.
 */
#include "views/barchart/geometry/free_text_placement.h"

#include <algorithm>
#include <string>

#include "core/text/tokens.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

// The task an anchor names: by its stored index when that still holds the
// task, else by its ID; -1 when the task is gone.
int FindAnchorTask(const FreeTextTasks& tasks, int index, const std::string& id) {
  // The range test must come before Task(index). Index 0 is never accepted directly and goes to
  // the ID search.
  if (index >= 1 && index < tasks.TaskCount() && tasks.Task(index).ID == id) return index;
  int found = -1;
  return tasks.FindTaskIndexById(id, found) ? found : -1;
}

// Actual dates when set, else the current ones.
int AnchorTime(const CTask& task, int point) {
  const int start = task.ActualStart >= 1 ? task.ActualStart : task.Start;
  const int finish = task.ActualFinish >= 1 ? task.ActualFinish : task.Finish;
  if (point == CFreeTextItem::kAlignStart) return 5 * start;
  // Multiplying before halving keeps the fraction: start 10 and finish 13 give 57, where halving
  // first would give 55.
  if (point == CFreeTextItem::kAlignCentre) return 5 * (start + finish) / 2;
  return 5 * finish;
}

std::string ExpandTabs(std::string_view line) {
  std::string text;
  for (const char c : line) {
    if (c == '\r') continue;
    if (c == '\t') {
      // Pads to the next multiple of eight characters, so "ab" gets six spaces and a tab already
      // on a stop gets eight.
      text.append(8 - text.size() % 8, ' ');
    } else {
      text.push_back(c);
    }
  }
  return text;
}

}  // namespace

bool ResolveFreeTextAnchors(CFreeTextItem& item, const FreeTextTasks& tasks, const BarchartRows& rows) {
  // An anchor whose task is gone is kept: an Undo may bring the task back.
  // Meanwhile the item stays where it was, as if free.
  if (item.horizFromPage == 0) {
    const int task = FindAnchorTask(tasks, item.horizTaskIndex, item.horizTaskId);
    if (task >= 0) {
      // The refreshed index is stored even when the task has no row, so later lookups can take the
      // short path.
      item.horizTaskIndex = task;
      if (rows.FindRowOfTaskIndex(task) >= 0)
        item.timePos = AnchorTime(tasks.Task(task), item.horizAlign) + item.timeOffset;
    }
  }
  if (item.vertFromPage != 0) return true;
  const int task = FindAnchorTask(tasks, item.vertTaskIndex, item.vertTaskId);
  if (task < 0) return true;
  item.vertTaskIndex = task;
  const int row = rows.FindRowOfTaskIndex(task);
  // The horizontal position may already have been updated by now; only rowPos keeps its old value.
  if (row < 0) return false;
  item.rowPos = row * 5 + item.rowOffset;
  return true;
}

CanvasPoint FreeTextAnchorPoint(const CFreeTextItem& item, const BarchartGeometry& geometry, int chartLeft) {
  // With timePos 57, first visible time 10, 3 pixels per unit and chartLeft 104 this is (11.4 -
  // 10) * 3 + 104 = 108.2, so x is 108.
  return {static_cast<int>((item.timePos / 5.0 - geometry.m_firstVisibleTime) * geometry.m_pixelsPerUnit + chartLeft),
          static_cast<int>(geometry.m_rowHeight * (item.rowPos / 5.0 - geometry.m_firstVisibleRow) +
                           geometry.m_headerHeight)};
}

CanvasRect PlaceFreeTextItem(const CFreeTextItem& item, const BarchartGeometry& geometry) {
  // The 4 pixel inset is subtracted again in MoveFreeTextItemTo; the two must stay equal or an
  // item drifts with each move.
  const CanvasPoint at = FreeTextAnchorPoint(item, geometry, geometry.m_leftSplitterX + 4);
  return {at.x - item.extentLeft, at.y - item.extentTop, at.x + item.extentRight, at.y + item.extentBottom};
}

void MoveFreeTextItemTo(CFreeTextItem& item, const CanvasRect& rect, const BarchartGeometry& geometry,
                        const FreeTextTasks& tasks, const BarchartRows& rows) {
  // Both values are divisors below. Without a usable scale the item is left unchanged.
  if (geometry.m_pixelsPerUnit <= 0.0 || geometry.m_rowHeight <= 0) return;
  // Adding 0.5 before the cast undoes the pixel truncation of placement: x 108 with the splitter
  // at 100, 3 pixels per unit and first time 10 gives 57.17, which is stored as 57 again.
  item.timePos = static_cast<int>(
      ((rect.left - geometry.m_leftSplitterX - 4) / geometry.m_pixelsPerUnit + geometry.m_firstVisibleTime) * 5.0 +
      0.5);
  if (item.horizFromPage == 0) {
    const int task = FindAnchorTask(tasks, item.horizTaskIndex, item.horizTaskId);
    // If the task is gone the old offset stays, ready for when the task returns.
    if (task >= 0) item.timeOffset = item.timePos - AnchorTime(tasks.Task(task), item.horizAlign);
  }
  item.rowPos = static_cast<int>(
      (static_cast<double>(rect.top - geometry.m_headerHeight) / geometry.m_rowHeight + geometry.m_firstVisibleRow) *
          5.0 +
      0.5);
  if (item.vertFromPage == 0) {
    const int task = FindAnchorTask(tasks, item.vertTaskIndex, item.vertTaskId);
    const int row = task >= 0 ? rows.FindRowOfTaskIndex(task) : -1;
    // The offset needs a row to be measured from, so a hidden task keeps its previous one.
    if (row >= 0) item.rowOffset = item.rowPos - 5 * row;
  }
  int width = std::max(rect.Width(), 1);
  int height = std::max(rect.Height(), 1);
  const int oldWidth = item.extentLeft + item.extentRight;
  const int oldHeight = item.extentTop + item.extentBottom;
  // Needs the old extents, so it must run before they are overwritten below. Text boxes are sized
  // freely.
  if (item.isText == 0 && item.lockAspectRatio != 0 && oldWidth > 0 && oldHeight > 0) {
    const double widthFactor = static_cast<double>(width) / oldWidth;
    const double heightFactor = static_cast<double>(height) / oldHeight;
    // From 100 x 50 to a dragged 150 x 60 the factors are 1.5 and 1.2, so the height becomes 75.
    if (widthFactor > heightFactor)
      height = static_cast<int>(oldHeight * widthFactor);
    else
      width = static_cast<int>(oldWidth * heightFactor);
  }
  // The position now names the rectangle's top left, so nothing may extend to the left of it or
  // above it.
  item.extentLeft = 0;
  item.extentTop = 0;
  item.extentRight = width;
  item.extentBottom = height;
}

void DrawFreeTextText(ChartCanvas& canvas, const CanvasRect& rect, const CFreeTextItem& item,
                      const BarchartGeometry& geometry, const FreeTextPrintScale& print) {
  LOGFONT font = item.logFont;
  // The screen sizes are divisors here; if any size is missing the font keeps its screen
  // dimensions.
  if (print.printing && geometry.m_lineHeight > 0 && geometry.m_timescaleCharWidth > 0 && print.pageLineHeight > 0 &&
      print.pageCharWidth > 0) {
    font.lfHeight = font.lfHeight * print.pageLineHeight / geometry.m_lineHeight;
    font.lfWidth = font.lfWidth * print.pageCharWidth / geometry.m_timescaleCharWidth;
  }
  canvas.SaveState();
  canvas.SetFont(font);
  canvas.SetTextColour(item.textColor);
  const int lineHeight = canvas.Measurer().Metrics(font).height + (print.printing ? 0 : 2);
  const double horizontal = geometry.m_pixelsPerUnit / 5.0;
  const double vertical = geometry.m_rowHeight / 5.0;
  CanvasRect inner{rect.left + static_cast<int>(item.marginLeft * horizontal),
                   rect.top + static_cast<int>(item.marginTop * vertical),
                   rect.right - static_cast<int>(item.marginRight * horizontal),
                   rect.bottom - static_cast<int>(item.marginBottom * vertical)};
  // Rounds up so that a partly fitting last line is drawn too: a height of 50 with 16 pixel lines
  // gives 4. The clip cuts off what does not fit.
  const int fitting = lineHeight > 0 ? static_cast<int>(inner.Height() / static_cast<double>(lineHeight) + 0.9999) : 0;
  unsigned format = kTextSingleLine | kTextNoClip;
  if (item.justification == 1) format |= kTextRight;
  if (item.justification == 2) format |= kTextCentre;
  // The text calls do not clip themselves, so this is what keeps long lines in the box. It uses
  // the full rectangle, so text may run into the margins.
  canvas.PushClip(rect);
  StringArray lines;
  SplitAtText(lines, item.text, "\n");
  for (int i = 0; i < fitting && i < static_cast<int>(lines.size()); ++i) {
    const int top = inner.top + i * lineHeight;
    canvas.DrawText({inner.left, top, inner.right, top + lineHeight}, ExpandTabs(lines[static_cast<std::size_t>(i)]),
                    format);
  }
  canvas.PopClip();
  canvas.RestoreState();
}

void DrawFreeTextPicture(ChartCanvas& canvas, const CDIB& picture, const CanvasRect& rect) {
  if (picture.IsNull()) return;
  picture.Paint(canvas, rect.Inflated(-1, -1), {0, 0, picture.GetWidth(), picture.GetHeight()});
}

std::array<CanvasRect, 8> FreeTextTrackerHandles(const CanvasRect& box, int size) {
  const int midX = box.left + (box.Width() - size) / 2;
  const int midY = box.top + (box.Height() - size) / 2;
  const int right = box.right - size;
  const int bottom = box.bottom - size;
  const auto at = [size](int x, int y) { return CanvasRect{x, y, x + size, y + size}; };
  return {at(box.left, box.top), at(right, box.top),  at(right, bottom), at(box.left, bottom),
          at(midX, box.top),     at(right, midY),     at(midX, bottom),  at(box.left, midY)};
}

}  // namespace quel
