// Text boxes and pictures on the chart against the display list (see
// barchart_painter_fixture.h for the geometry: a day is 21 pixels from
// x 265, rows from y 50 are 20 high, the chart ends at x 674).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records/task_record.h"
#include "platform/drawing/dib.h"
#include "tests/views/barchart/painting/barchart_painter_fixture.h"
#include "views/barchart/painting/barchart_free_texts.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

constexpr ColourRef kBoxFill = 0x00AA11;
constexpr ColourRef kBoxLine = 0x0011AA;

// The test plan's tasks looked up by their IDs.
class PlanTasks final : public FreeTextTasks {
 public:
  explicit PlanTasks(const TestPaintPlan& plan) : plan_(plan) {}
  int TaskCount() const override { return plan_.TaskCount(); }
  const CTask& Task(int index) const override { return plan_.Task(index); }
  bool FindTaskIndexById(std::string_view id, int& index) const override {
    for (int i = 0; i < plan_.TaskCount(); ++i) {
      if (plan_.Task(i).ID == id) {
        index = i;
        return true;
      }
    }
    return false;
  }

 private:
  const TestPaintPlan& plan_;
};

// A box on the page at day `day` and row `row`, 100 by 30 pixels.
CFreeTextItem PageBox(int day, int row, std::string text = "note") {
  CFreeTextItem item;
  item.timePos = 5 * day;
  item.rowPos = 5 * row;
  item.extentRight = 100;
  item.extentBottom = 30;
  item.text = std::move(text);
  item.boxBackColor = kBoxFill;
  item.lineColor = kBoxLine;
  item.lineStyle = 2;
  item.lineWeight = 3;
  return item;
}

class BarchartTextBoxesTest : public BarchartPainterFixture {
 protected:
  BarchartTextBoxesTest() {
    settings.m_showLinks = 0;
    // Task 0 ("A") shows in row 0, task 1 ("B") is filtered out.
    plan.Add(kTaskNormal, 2, 4).ID = "A";
    plan.Add(kTaskNormal, 3, 6).ID = "B";
    plan.rows = {0};
  }

  void PaintBoxes(bool printing = false) {
    const std::vector<int> visible(plan.rows.begin(), plan.rows.end());
    rows.Rebuild(visible, plan.TaskCount());
    texts.Resolve(settings.m_freeTextItems, PlanTasks(plan), rows);
    BarchartPainter painter(settings, geometry, plan, used, printing);
    painter.SetFreeTexts(&texts);
    painter.DrawChart(canvas);
  }

  // The box rectangles drawn (rectangles in the box's fill or hollow), in
  // list order: the list is drawn from its back.
  std::vector<const CanvasCommand*> Boxes() const {
    std::vector<const CanvasCommand*> boxes;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::rectangle && canvas.PenOf(command).colour == kBoxLine) boxes.push_back(&command);
    std::reverse(boxes.begin(), boxes.end());
    return boxes;
  }
  int IndexOf(const CanvasCommand* command) const { return static_cast<int>(command - canvas.Commands().data()); }

  BarchartRows rows;
  BarchartFreeTexts texts;
};

TEST_F(BarchartTextBoxesTest, APageBoxSitsAtItsDateAndRowInItsBorderAndFill) {
  settings.m_freeTextItems = {PageBox(10, 2)};
  PaintBoxes();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // x 265 + 10 days x 21, y 50 + 2 rows x 20, grown right 100 and down 30.
  EXPECT_EQ(boxes[0]->rect, (CanvasRect{475, 90, 575, 120}));
  const CanvasPen& pen = canvas.PenOf(*boxes[0]);
  EXPECT_EQ(pen.style, PenStyle::dash);
  EXPECT_EQ(pen.width, 3);
  EXPECT_FALSE(pen.cosmetic);
  EXPECT_EQ(canvas.BrushOf(*boxes[0]).kind, BrushKind::solid);
  EXPECT_EQ(canvas.BrushOf(*boxes[0]).colour, kBoxFill);
  // The text follows the box, inside it.
  const auto& commands = canvas.Commands();
  const auto text = std::find_if(commands.begin() + IndexOf(boxes[0]), commands.end(),
                                 [](const CanvasCommand& c) { return c.kind == CanvasCommandKind::text; });
  ASSERT_NE(text, commands.end());
  EXPECT_EQ(text->text, "note");
  EXPECT_GE(text->rect.left, 475);
  EXPECT_GE(text->rect.top, 90);
}

TEST_F(BarchartTextBoxesTest, TheFrontBoxOfTheListIsDrawnLastOverTheOthers) {
  // Front to back: the newest box first.
  settings.m_freeTextItems = {PageBox(11, 2, "front"), PageBox(10, 2, "middle"), PageBox(9, 2, "back")};
  PaintBoxes();
  std::vector<std::string> order;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text && !command.text.empty() &&
        (command.text == "front" || command.text == "middle" || command.text == "back"))
      order.push_back(command.text);
  EXPECT_EQ(order, (std::vector<std::string>{"back", "middle", "front"}));
}

TEST_F(BarchartTextBoxesTest, BoxesAreClippedToTheChartAndTheTotalsRowAndCulledOutsideIt) {
  settings.m_freeTextItems = {PageBox(10, 2, "in"), PageBox(40, 2, "right of the chart"),
                              PageBox(10, -5, "above the rows"), PageBox(-3, 0, "across the left edge")};
  PaintBoxes();
  const auto boxes = Boxes();
  // Day 40 starts at x 1105, past the chart's right edge 674; row -5 ends
  // at y -20, above the headings; day -3 (x 202 to 302) reaches in.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->rect, (CanvasRect{475, 90, 575, 120}));
  EXPECT_EQ(boxes[1]->rect, (CanvasRect{202, 50, 302, 80}));
  // The clip in force: the chart from the headings down to the full height.
  const auto& commands = canvas.Commands();
  const CanvasCommand* clip = nullptr;
  for (int i = IndexOf(boxes.back()); i >= 0; --i) {  // before the first drawn
    if (commands[static_cast<std::size_t>(i)].kind == CanvasCommandKind::pushClip) {
      clip = &commands[static_cast<std::size_t>(i)];
      break;
    }
  }
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->rect, (CanvasRect{265, 50, 674, 386}));
}

TEST_F(BarchartTextBoxesTest, BoxesComeAfterTheDataDateLineAndBeforeTheTotalsLine) {
  settings.m_showTotals = 1;
  geometry.m_totalsHeight = 20;
  geometry.m_chartHeight = 366;
  plan.dataDate = 5;
  settings.m_timescaleLines[5] = {0x0000FE, 1};
  settings.m_freeTextItems = {PageBox(1, 0)};
  PaintBoxes();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  int dataDateLine = -1;
  int totalsLine = -1;
  const auto& commands = canvas.Commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == CanvasCommandKind::line && canvas.PenOf(commands[i]).colour == 0x0000FE)
      dataDateLine = static_cast<int>(i);
    if (commands[i].kind == CanvasCommandKind::line && canvas.PenOf(commands[i]).width == 2) totalsLine = static_cast<int>(i);
  }
  ASSERT_GE(dataDateLine, 0);
  ASSERT_GE(totalsLine, 0);
  EXPECT_LT(dataDateLine, IndexOf(boxes[0]));
  EXPECT_LT(IndexOf(boxes[0]), totalsLine);
}

TEST_F(BarchartTextBoxesTest, ATransparentBoxIsHollowAndBorderStylesNoneAndSixDrawNoBorder) {
  CFreeTextItem hollow = PageBox(1, 0, "hollow");
  hollow.transparent = 1;
  CFreeTextItem none = PageBox(1, 3, "no border");
  none.lineStyle = 0;
  CFreeTextItem six = PageBox(1, 6, "style six");
  six.lineStyle = 6;
  settings.m_freeTextItems = {hollow, none, six};
  PaintBoxes();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(canvas.BrushOf(*boxes[0]).kind, BrushKind::null);
  int nullPenBoxes = 0;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::rectangle && canvas.PenOf(command).style == PenStyle::null &&
        canvas.BrushOf(command).colour == kBoxFill)
      ++nullPenBoxes;
  EXPECT_EQ(nullPenBoxes, 2);
}

TEST_F(BarchartTextBoxesTest, ABoxOnATaskFollowsItsRowIsLeftOutWhileTheTaskIsNotShownAndStaysWhenItIsGone) {
  CFreeTextItem onA = PageBox(0, 0, "on A");
  onA.vertFromPage = 0;
  onA.vertTaskId = "A";
  onA.rowOffset = 5;  // one row below the task
  onA.horizFromPage = 0;
  onA.horizTaskId = "A";
  onA.horizAlign = CFreeTextItem::kAlignStart;
  CFreeTextItem onB = onA;
  onB.text = "on B";
  onB.vertTaskId = "B";
  onB.horizTaskId = "B";
  CFreeTextItem onGone = PageBox(10, 2, "on gone");
  onGone.vertFromPage = 0;
  onGone.vertTaskId = "gone";
  onGone.horizFromPage = 0;
  onGone.horizTaskId = "gone";
  settings.m_freeTextItems = {onA, onB, onGone};
  PaintBoxes();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  // A starts on day 2: x 265 + 42; its row 0 and one row down: y 70.
  EXPECT_EQ(boxes[0]->rect, (CanvasRect{307, 70, 407, 100}));
  // The box of a task that is gone stays where it was (day 10, row 2) and
  // keeps its anchors for the task's return.
  EXPECT_EQ(boxes[1]->rect, (CanvasRect{265 + 210, 90, 265 + 310, 120}));
  EXPECT_EQ(settings.m_freeTextItems[2].vertFromPage, 0);
  EXPECT_EQ(settings.m_freeTextItems[2].vertTaskId, "gone");
  EXPECT_EQ(settings.m_freeTextItems[2].horizTaskId, "gone");
}

// A box reaching past the chart's left edge or above its rows is drawn on
// the pixels its tracker and hit test take (fractions of a pixel included).
TEST_F(BarchartTextBoxesTest, ABoxPartlyOffTheChartIsDrawnWhereItsTrackerIs) {
  geometry.m_rowHeight = 18;
  struct Case {
    int timePos;
    int rowPos;
  };
  const std::vector<Case> cases{{-1, 5}, {-13, 5}, {10, -1}, {-3, -3}, {11, 7}};
  settings.m_freeTextItems.clear();
  for (const Case& c : cases) {
    CFreeTextItem item = PageBox(0, 0);
    item.timePos = c.timePos;
    item.rowPos = c.rowPos;
    settings.m_freeTextItems.push_back(item);
  }
  PaintBoxes();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(boxes[i]->rect, PlaceFreeTextItem(settings.m_freeTextItems[i], geometry))
        << cases[i].timePos << ", " << cases[i].rowPos;
}

TEST_F(BarchartTextBoxesTest, ThePageScalesGrowAPrintedBoxRightAndDown) {
  settings.m_freeTextItems = {PageBox(10, 2)};
  settings.m_freeTextItems[0].extentLeft = 10;
  BarchartPainter painter(settings, geometry, plan, used, true);
  painter.SetPageTextScale(2.0, 3.0, 16, 7);
  rows.Rebuild(std::vector<int>{0}, plan.TaskCount());
  texts.Resolve(settings.m_freeTextItems, PlanTasks(plan), rows);
  painter.SetFreeTexts(&texts);
  painter.DrawChart(canvas);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The divider is one pixel on paper: the chart starts at x 262.
  EXPECT_EQ(boxes[0]->rect, (CanvasRect{262 + 210 - 10, 90, 262 + 210 + 200, 90 + 90}));
}

TEST_F(BarchartTextBoxesTest, APrintedBoxWithoutPageScalesKeepsItsFont) {
  settings.m_freeTextItems = {PageBox(10, 2)};
  settings.m_freeTextItems[0].logFont.lfHeight = -13;
  PaintBoxes(true);
  int notes = 0;
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind != CanvasCommandKind::text || command.text != "note") continue;
    ++notes;
    EXPECT_EQ(canvas.FontOf(command).lfHeight, -13);
  }
  EXPECT_EQ(notes, 1);
}

TEST_F(BarchartTextBoxesTest, APictureIsDrawnInsideItsBorderAndAnUnreadableOneDrawsOnlyTheBox) {
  // A 1 x 1 bitmap of 24 bits per pixel.
  std::string packed(40, '\0');
  for (const auto& [offset, value] : {std::pair{0, 40}, std::pair{4, 1}, std::pair{8, 1}, std::pair{12, 1},
                                      std::pair{14, 24}, std::pair{20, 4}})
    packed[static_cast<std::size_t>(offset)] = static_cast<char>(value);
  packed += std::string("\x11\x22\x33\0", 4);
  CFreeTextItem picture = PageBox(10, 2);
  picture.isText = 0;
  ASSERT_TRUE(WriteDibFile(packed, picture.image));
  CFreeTextItem broken = PageBox(1, 8);
  broken.isText = 0;
  broken.image = "BM not a bitmap";
  settings.m_freeTextItems = {picture, broken};
  PaintBoxes();
  EXPECT_EQ(Boxes().size(), 2u);
  std::vector<CanvasRect> images;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::image) images.push_back(command.rect);
  const std::vector<CanvasRect> expected{{476, 91, 574, 119}};
  EXPECT_EQ(images, expected);
  EXPECT_EQ(Count(CanvasCommandKind::text), 0);
}

}  // namespace
}  // namespace quel
