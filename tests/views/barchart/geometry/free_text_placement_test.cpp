#include "views/barchart/geometry/free_text_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/records/task_record.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

class Tasks final : public FreeTextTasks {
 public:
  Tasks() {
    for (const char* id : {"", "A", "B", "C"}) {
      CTask task;
      task.ID = id;
      task.Start = 10 * static_cast<int>(tasks.size());
      task.Finish = task.Start + 5;
      tasks.push_back(task);
    }
    tasks[2].ActualStart = 18;
  }
  int TaskCount() const override { return static_cast<int>(tasks.size()); }
  const CTask& Task(int index) const override { return tasks.at(static_cast<std::size_t>(index)); }
  bool FindTaskIndexById(std::string_view id, int& index) const override {
    for (std::size_t i = 1; i < tasks.size(); ++i) {
      if (tasks[i].ID == id) {
        index = static_cast<int>(i);
        return true;
      }
    }
    return false;
  }
  std::vector<CTask> tasks;
};

CFreeTextItem Anchored(const std::string& id, int index, int align) {
  CFreeTextItem item;
  item.horizFromPage = 0;
  item.horizTaskId = id;
  item.horizTaskIndex = index;
  item.horizAlign = align;
  item.timeOffset = 2;
  item.vertFromPage = 0;
  item.vertTaskId = id;
  item.vertTaskIndex = index;
  item.rowOffset = 1;
  return item;
}

TEST(FreeTextAnchors, FollowTheirTasks) {
  Tasks tasks;
  BarchartRows rows;
  const std::vector<int> visible{3, 2};
  rows.Rebuild(visible, 4);
  // By its index; the finish of B (25) and its row 1.
  CFreeTextItem item = Anchored("B", 2, CFreeTextItem::kAlignFinish);
  EXPECT_TRUE(ResolveFreeTextAnchors(item, tasks, rows));
  EXPECT_EQ(item.timePos, 5 * 25 + 2);
  EXPECT_EQ(item.rowPos, 5 * 1 + 1);
  // A stale index is found again by ID; the start is the actual start.
  item = Anchored("B", 3, CFreeTextItem::kAlignStart);
  EXPECT_TRUE(ResolveFreeTextAnchors(item, tasks, rows));
  EXPECT_EQ(item.horizTaskIndex, 2);
  EXPECT_EQ(item.vertTaskIndex, 2);
  EXPECT_EQ(item.timePos, 5 * 18 + 2);
  item = Anchored("C", 3, CFreeTextItem::kAlignCentre);
  EXPECT_TRUE(ResolveFreeTextAnchors(item, tasks, rows));
  EXPECT_EQ(item.timePos, 5 * (30 + 35) / 2 + 2);
  EXPECT_EQ(item.rowPos, 1);
  // A task not shown keeps the item where it was.
  item = Anchored("A", 1, CFreeTextItem::kAlignStart);
  item.timePos = 77;
  item.rowPos = 9;
  EXPECT_FALSE(ResolveFreeTextAnchors(item, tasks, rows));
  EXPECT_EQ(item.timePos, 77);
  EXPECT_EQ(item.rowPos, 9);
  EXPECT_EQ(item.vertFromPage, 0);
  // A deleted task leaves the item shown where it was, both anchors kept
  // for the task to come back to.
  item = Anchored("Z", 2, CFreeTextItem::kAlignStart);
  item.timePos = 77;
  item.rowPos = 9;
  EXPECT_TRUE(ResolveFreeTextAnchors(item, tasks, rows));
  EXPECT_EQ(item.timePos, 77);
  EXPECT_EQ(item.rowPos, 9);
  EXPECT_EQ(item.horizFromPage, 0);
  EXPECT_EQ(item.vertFromPage, 0);
  EXPECT_EQ(item.horizTaskId, "Z");
  EXPECT_EQ(item.vertTaskId, "Z");
  // Back (an Undo), the task takes the item with it again.
  tasks.tasks[2].ID = "Z";
  EXPECT_TRUE(ResolveFreeTextAnchors(item, tasks, rows));
  EXPECT_EQ(item.timePos, 5 * 18 + 2);
  EXPECT_EQ(item.rowPos, 5 * 1 + 1);
}

TEST(FreeTextPlacement, RectangleFromFifths) {
  BarchartGeometry geometry;
  geometry.m_leftSplitterX = 200;
  geometry.m_firstVisibleTime = 10;
  geometry.m_pixelsPerUnit = 3.0;
  geometry.m_rowHeight = 20;
  geometry.m_firstVisibleRow = 2;
  geometry.m_headerHeight = 48;
  CFreeTextItem item;
  item.timePos = 5 * 20 + 1;  // 20.2
  item.rowPos = 5 * 4 + 2;    // 4.4
  item.extentLeft = 10;
  item.extentTop = 5;
  item.extentRight = 60;
  item.extentBottom = 25;
  // x = 10.2 x 3 + 204 = 234.6; y = 20 x 2.4 + 48 = 96.
  EXPECT_EQ(PlaceFreeTextItem(item, geometry), (CanvasRect{224, 91, 294, 121}));
}

TEST(FreeTextPlacement, ALockedPictureKeepsItsShapeAndAnEmptyOneTakesTheNewSize) {
  BarchartGeometry geometry;
  geometry.m_leftSplitterX = 200;
  geometry.m_pixelsPerUnit = 5.0;
  geometry.m_rowHeight = 20;
  geometry.m_headerHeight = 40;
  Tasks tasks;
  BarchartRows rows;
  struct Case {
    int isText;
    int lock;
    int oldWidth;
    int oldHeight;
    int width;  // of the new rectangle
    int height;
    int widthAfter;
    int heightAfter;
  };
  const Case cases[] = {
      // fw 2 > fh 1.5: the height follows the width.
      {0, 1, 100, 50, 200, 75, 200, 100},
      // fh 3 > fw 1.2: the width follows the height.
      {0, 1, 100, 50, 120, 150, 300, 150},
      // Not locked, or a text box: the new rectangle as it is.
      {0, 0, 100, 50, 200, 75, 200, 75},
      {1, 1, 100, 50, 200, 75, 200, 75},
      // A picture that could not be read is 0 x 0: no ratio to keep.
      {0, 1, 0, 0, 40, 30, 40, 30},
      {0, 1, 100, 0, 40, 30, 40, 30},
  };
  for (const Case& c : cases) {
    CFreeTextItem item;
    item.isText = c.isText;
    item.lockAspectRatio = c.lock;
    item.extentRight = c.oldWidth;
    item.extentBottom = c.oldHeight;
    MoveFreeTextItemTo(item, {300, 100, 300 + c.width, 100 + c.height}, geometry, tasks, rows);
    EXPECT_EQ(item.extentRight, c.widthAfter) << c.oldWidth << "x" << c.oldHeight << " to " << c.width;
    EXPECT_EQ(item.extentBottom, c.heightAfter) << c.oldWidth << "x" << c.oldHeight << " to " << c.width;
    // timePos = trunc(t x 5 + 0.5) of the new left edge, t = (300 - 204) / 5.
    EXPECT_EQ(item.timePos, static_cast<int>((300 - 204) / 5.0 * 5 + 0.5));
  }
}

TEST(FreeTextText, LinesThatFitWithMarginsAndTabs) {
  BarchartGeometry geometry;
  geometry.m_pixelsPerUnit = 10.0;
  geometry.m_rowHeight = 20;
  FixedTextMeasurer measurer(7, 14);
  RecordingCanvas canvas(measurer);
  CFreeTextItem item;
  item.text = "one\r\ntwo\tthree\nfour\nfive\nsix";
  item.justification = 2;
  item.textColor = 0x0000FF;
  // Margins of 2 fifths: 4 px across, 8 px down; 54 px inside hold 3.x lines.
  DrawFreeTextText(canvas, {0, 0, 100, 70}, item, geometry);
  std::vector<std::string> texts;
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind != CanvasCommandKind::text) continue;
    texts.push_back(command.text);
    EXPECT_EQ(command.textColour, 0x0000FFU);
    EXPECT_NE(command.format & kTextCentre, 0U);
    EXPECT_EQ(command.rect.left, 4);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"one", "two     three", "four", "five"}));
  EXPECT_EQ(canvas.ClipDepth(), 0U);
}

}  // namespace
}  // namespace quel
