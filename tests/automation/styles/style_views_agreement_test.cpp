// What a script sets through Task.Style, as the rest of the program shows
// it: the Gantt chart redrawn by each put and drawing the red-to-yellow bar,
// the star at the early start, the thick line above, the description right
// of the bar and the bold row text on the recording canvas, and the
// Individual Task Style dialog loading the same choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "automation/binding/ghost_task.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/styles/ccom_individual_task_style.h"
#include "platform/automation/dispatch.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "tests/views/barchart/quiet_view_host.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/individual_style_fields.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {
namespace {

// A ColourRef holds red in its lowest byte, then green, then blue. So red is 255 and yellow, red
// plus green, is 65535: the decimal numbers the script puts.
constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kYellow = 0x00FFFF;
constexpr int kBoldWeight = 700;

class InvalidateCountingHost final : public QuietViewHost {
 public:
  void Invalidate(bool) override { ++invalidated; }
  int invalidated = 0;
};

// Ties a style object to a real chart view over the same plan. Tests put through style_, then look
// at the recorded drawing commands or at the fields the dialog loads.
class StyleViewsAgreementTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    ViewUndoPlanTest::SetUp();
    host_.EventHub().SetStartupComplete(true);
    // The text that bar text 2 must bring to the right of the bar.
    Task("A").Description = "Excavate";
    View().SetHost(&viewHost_);
    style_ = StyleOf("A");
  }
  void TearDown() override {
    style_ = Ref<Dispatch>();
    // The view is the base's, while viewHost_ is a member here and is destroyed earlier, so the
    // view must let go of it now.
    View().SetHost(nullptr);
  }
  Ref<Dispatch> StyleOf(const std::string& id) {
    CGhostTask ghost;
    // The style object is built straight on the task's row and the document, without going through
    // a task object.
    ghost.Init(Index(id), PlanAutomationLink::Of(host_, Plan()).DocumentRef());
    return CCOMIndividualTaskStyle::Create(host_, ghost);
  }
  HRESULT Put(const Ref<Dispatch>& style, const char* part, const char* member, int value) {
    Ref<Dispatch> object = style;
    // An empty part name puts on the style itself; otherwise the part is fetched first and the put
    // goes to it.
    if (*part != '\0') object = Ref<Dispatch>(CallMember(*style, part, InvokeKind::PropertyGet, {}).value.ObjectValue());
    return CallMember(*object, member, InvokeKind::PropertyPut, {Variant::I4(value)}).hr;
  }
  // The planner's marks of the script.
  void PutTheScriptsStyles() {
    ASSERT_EQ(Put(style_, "BarStyle", "Color", 255), S_OK);
    ASSERT_EQ(Put(style_, "BarStyle", "FillStyle", 2), S_OK);
    ASSERT_EQ(Put(style_, "BarStyle", "Color2", 65535), S_OK);
    ASSERT_EQ(Put(style_, "", "Symbol1Field", 16), S_OK);
    ASSERT_EQ(Put(style_, "Symbol1", "Shape", 19), S_OK);
    ASSERT_EQ(Put(style_, "BarText", "Right", 2), S_OK);
    ASSERT_EQ(Put(style_, "AboveLine", "Style", 8), S_OK);
    ASSERT_EQ(Put(style_, "TextAttributes", "Bold", 1), S_OK);
    // The bars go on S1 because MultipleBars is taken on a summary task and refused on a normal
    // one such as A.
    ASSERT_EQ(Put(StyleOf("S1"), "", "MultipleBars", 2), S_OK);
  }
  void DrawView() {
    // Cleared so that a second call in one test sees none of the first drawing's commands.
    canvas_.Clear();
    View().SetTextMeasurer(&measurer_);
    View().OnSize(1200, 500);
    View().Draw(canvas_, false);
    // The measurer is lent to the view for this drawing alone.
    View().SetTextMeasurer(nullptr);
  }
  int RowTop(const std::string& id) {
    const BarchartGeometry& g = View().Geometry();
    // With a header of 40, rows of 20 and row 2 the first visible, row 4 starts at 40 + (4 - 2) *
    // 20 = 80.
    return g.m_headerHeight + (RowOf(id) - g.m_firstVisibleRow) * g.m_rowHeight;
  }
  bool InRowOf(const std::string& id, int y) {
    // The bottom edge belongs to the next row: in that example 80 to 99 are inside and 100 isn't.
    return y >= RowTop(id) && y < RowTop(id) + View().Geometry().m_rowHeight;
  }

  HeadlessHost host_{context_.Context()};
  InvalidateCountingHost viewHost_;
  FixedTextMeasurer measurer_;
  // Declared after measurer_, which its constructor uses; members are built in the order they are
  // declared.
  RecordingCanvas canvas_{measurer_};
  Ref<Dispatch> style_;
};

TEST_F(StyleViewsAgreementTest, EveryPutRedrawsTheChartTakenOrRefused) {
  // One put that is taken and one that is refused, as bar styles end at 11. The result isn't
  // checked, just that the chart was invalidated both times.
  for (const auto& [member, value] : {std::pair{"Color", 255}, std::pair{"BarStyle", 12}}) {
    const int before = viewHost_.invalidated;
    Put(style_, "BarStyle", member, value);
    EXPECT_GT(viewHost_.invalidated, before) << member << " " << value;
  }
}

TEST_F(StyleViewsAgreementTest, TheChartDrawsTheScriptsMarks) {
  PutTheScriptsStyles();
  DrawView();
  const BarchartGeometry& g = View().Geometry();
  // The bar: a horizontal gradient from red to yellow in A's row.
  const CanvasCommand* bar = nullptr;
  for (const CanvasCommand& c : canvas_.Commands()) {
    if (c.kind != CanvasCommandKind::fillRect || !InRowOf("A", c.rect.top)) continue;
    const CanvasBrush& brush = canvas_.BrushOf(c);
    if (brush.kind == BrushKind::linearGradient && !brush.vertical && brush.stopCount == 2 && brush.stops[0] == kRed &&
        brush.stops[1] == kYellow)
      bar = &c;
  }
  // ASSERT, because the checks below read the bar's rectangle. The pointer leads into the canvas's
  // commands and holds until the next DrawView clears them.
  ASSERT_NE(bar, nullptr) << "no red-to-yellow bar in A's row";
  // The six-pointed star at the early start, where the bar begins.
  const bool star = std::any_of(canvas_.Commands().begin(), canvas_.Commands().end(), [&](const CanvasCommand& c) {
    // Six tips and the six inner corners between them make 12 points.
    if (c.kind != CanvasCommandKind::polygon || c.points.size() != 12) return false;
    const auto [left, right] = std::minmax_element(c.points.begin(), c.points.end(),
                                                   [](CanvasPoint a, CanvasPoint b) { return a.x < b.x; });
    // The star's middle may lie up to a row height from the bar's left end, so its exact size
    // doesn't matter.
    const int middle = (left->x + right->x) / 2;
    return InRowOf("A", c.points.front().y) && std::abs(middle - bar->rect.left) <= g.m_rowHeight;
  });
  EXPECT_TRUE(star) << "no star at A's early start";
  // The line over the top of A's row across the chart (drawn thin on the
  // screen), which the chart draws only for the task's own line.
  const int top = RowTop("A");
  // A lambda because it is asked twice: it reads the canvas at each call and so sees the second
  // drawing too.
  const auto lineAbove = [&] {
    return std::any_of(canvas_.Commands().begin(), canvas_.Commands().end(), [&](const CanvasCommand& c) {
      return c.kind == CanvasCommandKind::line && c.points.size() == 2 && c.points[0].y == top &&
             c.points[1].y == top && c.points[0].x >= g.m_leftSplitterX && canvas_.PenOf(c).colour == 0;
    });
  };
  const bool thick = lineAbove();
  EXPECT_TRUE(thick) << "no thick line above A";
  bool rightText = false;
  bool boldRow = false;
  for (const CanvasCommand& c : canvas_.Commands()) {
    if (c.kind != CanvasCommandKind::text || !InRowOf("A", (c.rect.top + c.rect.bottom) / 2)) continue;
    // One pixel of overlap with the bar's right end is allowed.
    if (c.text == "Excavate" && c.rect.left >= bar->rect.right - 1) rightText = true;
    // Left of the splitter is the table, so this is A's ID in its row and not a text in the chart.
    if (c.rect.right <= g.m_leftSplitterX && c.text == "A" && canvas_.FontOf(c).lfWeight >= kBoldWeight)
      boldRow = true;
  }
  EXPECT_TRUE(rightText) << "no description right of the bar";
  EXPECT_TRUE(boldRow) << "A's row text is not bold";
  // Drawing again without the line shows that the one found before came from the style and not
  // from the grid.
  ASSERT_EQ(Put(style_, "AboveLine", "Style", 0), S_OK);
  DrawView();
  EXPECT_FALSE(lineAbove()) << "the line was the task's own";
}

// The script's bar styles count from solid (0); the chart's shapes from
// "no bar" (0), so a script's solid bar must reach the chart as its solid.
TEST_F(StyleViewsAgreementTest, AScriptsSolidBarIsTheChartsSolidBar) {
  ASSERT_EQ(Put(style_, "BarStyle", "Color", 255), S_OK);
  ASSERT_EQ(Put(style_, "BarStyle", "FillStyle", 1), S_OK);
  ASSERT_EQ(Put(style_, "BarStyle", "BarStyle", 0), S_OK);
  // Loads the selection anew at each call, so it gives what the task holds after the latest put.
  const auto stored = [&] {
    return IndividualStyleFields::LoadSelection({&Task("A")}, Plan().GetTaskFields()).barStyle.Value(
        ShapeStyle::kBarStyle);
  };
  EXPECT_EQ(stored(), 1) << "the dialog's solid bar";
  DrawView();
  const bool solidRed = std::any_of(canvas_.Commands().begin(), canvas_.Commands().end(), [&](const CanvasCommand& c) {
    if (c.kind != CanvasCommandKind::fillRect || !InRowOf("A", c.rect.top)) return false;
    const CanvasBrush& brush = canvas_.BrushOf(c);
    // An empty rectangle would show nothing on the screen, so the bar needs some width.
    return brush.kind == BrushKind::solid && brush.colour == kRed && c.rect.right > c.rect.left;
  });
  EXPECT_TRUE(solidRed) << "no solid red bar in A's row";
  // The other end of the range: the script's last style, 11, is the chart's 12, one more just as 0
  // became 1.
  ASSERT_EQ(Put(style_, "BarStyle", "BarStyle", 11), S_OK);
  EXPECT_EQ(stored(), 12) << "the dialog's bottom line";
}

TEST_F(StyleViewsAgreementTest, TheDialogLoadsTheSameChoices) {
  PutTheScriptsStyles();
  const IndividualStyleFields fields = IndividualStyleFields::LoadSelection({&Task("A")}, Plan().GetTaskFields());
  EXPECT_EQ(fields.barStyle.Value(ShapeStyle::kColor1), 255);
  EXPECT_EQ(fields.barStyle.Value(ShapeStyle::kFillStyle), 2);
  EXPECT_EQ(fields.barStyle.Value(ShapeStyle::kColor2), 65535);
  // Index 0 is the script's first symbol, here and in the shapes below.
  EXPECT_EQ(fields.symbolFields[0], 16);
  EXPECT_EQ(fields.symbols[0].Value(ShapeStyle::kSymbol), 19);
  EXPECT_EQ(fields.barTexts[static_cast<std::size_t>(BarTextPlace::right)], 2);
  EXPECT_EQ(fields.lineStyles[kLineAbove], 8);
  // The line below wasn't put, so 0 shows that the 8 above didn't spill into it.
  EXPECT_EQ(fields.lineStyles[kLineBelow], 0);
  EXPECT_EQ(fields.fontAttributes[0], 1);
  // S1 is loaded by itself, as A was given no multiple bars.
  const IndividualStyleFields summary = IndividualStyleFields::LoadSelection({&Task("S1")}, Plan().GetTaskFields());
  EXPECT_EQ(summary.multipleBars, 2);
}

}  // namespace
}  // namespace quel
