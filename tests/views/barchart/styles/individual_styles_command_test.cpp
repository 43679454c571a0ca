// Format > Individual Task Styles on a real Gantt view: the tasks of the
// selected rows, OK and Reset as one undo step each (undo puts back every
// value), the view using individual styles again afterwards, and what the
// chart then draws for a task's own lines, colours and cell setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/individual_style_parts.h"
#include "views/barchart/styles/individual_styles_command.h"

namespace quel {
namespace {

using Parts = IndividualStyleParts;

class IndividualStylesCommandTest : public ViewUndoPlanTest {
 protected:
  void SelectRows(const std::vector<std::string>& ids) {
    View().Selection().Select(0, RowOf(ids.front()));
    for (std::size_t i = 1; i < ids.size(); ++i) View().Selection().AddCell(0, RowOf(ids[i]));
  }
  // A dialog that sets the text colour on OK.
  IndividualStylesDialog RedTextOnOk() {
    return [](CViewBarchart& view, const std::vector<int>& tasks) {
      IndividualStyleFields fields = LoadIndividualStyles(view, tasks);
      fields.textColour = 0x0000FF;
      IndividualStyleFields::ChangeMasks masks;
      masks.bar = ShapeStyleMerge(fields.barStyle);
      masks.symbols = {ShapeStyleMerge(fields.symbols[0]), ShapeStyleMerge(fields.symbols[1])};
      TakeIndividualStyles(view, tasks, fields, masks);
      return IndividualStylesEnd::ok;
    };
  }
  std::string UndoName() { return UndoText().substr(0, UndoText().find('\t')); }

  FixedTextMeasurer measurer_;
  RecordingCanvas canvas_{measurer_};

  // The view drawn afresh on the recording canvas.
  void DrawView() {
    canvas_.Clear();
    View().SetTextMeasurer(&measurer_);
    View().OnSize(1200, 500);
    View().Draw(canvas_, false);
    View().SetTextMeasurer(nullptr);
  }
  // Horizontal lines across the chart at the top of the task's row.
  int LinesAboveRowOf(const std::string& id) {
    DrawView();
    const RecordingCanvas& canvas = canvas_;
    const BarchartGeometry& g = View().Geometry();
    const int y = g.m_headerHeight + (RowOf(id) - g.m_firstVisibleRow) * g.m_rowHeight;
    return static_cast<int>(std::count_if(canvas.Commands().begin(), canvas.Commands().end(), [&](const CanvasCommand& c) {
      return c.kind == CanvasCommandKind::line && c.points.size() == 2 && c.points[0].y == y && c.points[1].y == y &&
             c.points[0].x >= g.m_leftSplitterX;
    }));
  }
};

TEST_F(IndividualStylesCommandTest, OkChangesTheSelectedTasksAsOneStepAndStopsIgnoringStyles) {
  SelectRows({"A", "B", "D"});
  View().Settings().m_useIndividualStyles = 0;
  Plan().SetModifiedFlag(false);
  std::vector<int> seen;
  const IndividualStylesDialog ok = RedTextOnOk();
  ASSERT_TRUE(FormatIndividualTaskStyles(View(), [&](CViewBarchart& view, const std::vector<int>& tasks) {
    seen = tasks;
    return ok(view, tasks);
  }));
  EXPECT_EQ(seen, (std::vector{Index("A"), Index("B"), Index("D")}));
  for (const char* id : {"A", "B", "D"}) EXPECT_EQ(Parts::TextColour(Task(id)), 0x0000FF) << id;
  EXPECT_EQ(Parts::TextColour(Task("C")), -1);
  EXPECT_EQ(View().Settings().m_useIndividualStyles, 1U);
  EXPECT_TRUE(Plan().IsModified());
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(UndoName(), "Undo individual task styles");
  Plan().OnUndo();
  for (const char* id : {"A", "B", "D"}) EXPECT_EQ(Parts::TextColour(Task(id)), -1) << id;
  Plan().OnRedo();
  EXPECT_EQ(Parts::TextColour(Task("B")), 0x0000FF);
}

TEST_F(IndividualStylesCommandTest, CancelChangesNothingAndNoCurrentTaskRunsNothing) {
  SelectRows({"A"});
  View().Settings().m_useIndividualStyles = 0;
  Plan().SetModifiedFlag(false);
  EXPECT_FALSE(FormatIndividualTaskStyles(View(), [](CViewBarchart&, const std::vector<int>&) {
    return IndividualStylesEnd::cancelled;
  }));
  EXPECT_EQ(View().Settings().m_useIndividualStyles, 0U);
  EXPECT_FALSE(Plan().IsModified());
  EXPECT_EQ(UndoCount(), 0);
  // The current row past the last task: the dialog never shows.
  View().Selection().Select(0, View().Rows().RowCount());
  bool ran = false;
  EXPECT_FALSE(FormatIndividualTaskStyles(View(), [&](CViewBarchart&, const std::vector<int>&) {
    ran = true;
    return IndividualStylesEnd::ok;
  }));
  EXPECT_FALSE(ran);
}

TEST_F(IndividualStylesCommandTest, ResetThenUndoPutsBackEveryValue) {
  CTask& s1 = Task("S1");
  Parts::Style(s1, 0).Value(ShapeStyle::kColor1) = 0xFF;
  Parts::BackColour(s1) = 0x00FF00;
  Parts::Show(s1) = 3;
  Parts::LineStyles(s1) = 0x0201;
  Parts::MultipleBars(s1) = 2;
  Parts::IgnoreOutlineColours(s1) = 1;
  Parts::ShowChildLinks(s1) = 0;
  s1.FontStyle = kFontBoldOff;
  const TaskIndividualStyle before = s1.GetIndividualStyle();
  SelectRows({"S1", "S3"});
  ASSERT_TRUE(FormatIndividualTaskStyles(View(), [](CViewBarchart& view, const std::vector<int>& tasks) {
    ResetIndividualStyles(view, tasks);
    return IndividualStylesEnd::reset;
  }));
  EXPECT_EQ(Parts::BackColour(Task("S1")), -1);
  EXPECT_EQ(Parts::IgnoreOutlineColours(Task("S1")), 0);
  EXPECT_EQ(Parts::ShowChildLinks(Task("S1")), -1);
  EXPECT_EQ(UndoCount(), 1);
  Plan().OnUndo();
  const TaskIndividualStyle after = Task("S1").GetIndividualStyle();
  EXPECT_EQ(after.ShapeStyles, before.ShapeStyles);
  EXPECT_EQ(after.RowStyle, before.RowStyle);
  EXPECT_EQ(after.RowStyleValue, before.RowStyleValue);
  EXPECT_EQ(after.FontStyle, before.FontStyle);
  EXPECT_EQ(after.IndividualStyleValue, 0x00FF00);
  EXPECT_EQ(after.IndividualStyleValue2, 1);
  EXPECT_EQ(after.IndividualStyleValue3, 0);
}

TEST_F(IndividualStylesCommandTest, AnOwnLineReplacesTheRuledLineAndNoLineDrawsNone) {
  View().Settings().m_ruleLineOn = 1;
  View().Settings().m_ruleLineEvery = 1;
  ASSERT_GT(LinesAboveRowOf("B"), 0);
  // "<no line>" above B: nothing where the chart would rule one.
  Parts::SetLineStyle(Task("B"), kLineAbove, 1);
  EXPECT_EQ(LinesAboveRowOf("B"), 0);
  // A view that ignores individual styles rules it again.
  View().Settings().m_useIndividualStyles = 0;
  EXPECT_GT(LinesAboveRowOf("B"), 0);
}

TEST_F(IndividualStylesCommandTest, AnOwnBackgroundFillsTheTasksRow) {
  constexpr int kOwnBack = 0x123456;
  Parts::BackColour(Task("C")) = kOwnBack;
  DrawView();
  const RecordingCanvas& canvas = canvas_;
  const BarchartGeometry& g = View().Geometry();
  const int top = g.m_headerHeight + (RowOf("C") - g.m_firstVisibleRow) * g.m_rowHeight;
  int fills = 0;
  for (const CanvasCommand& c : canvas.Commands()) {
    if (c.kind != CanvasCommandKind::fillRect || canvas.BrushOf(c).colour != static_cast<ColourRef>(kOwnBack)) continue;
    ++fills;
    // It starts in the task's row.
    EXPECT_GE(c.rect.top, top);
    EXPECT_LT(c.rect.top, top + g.m_rowHeight);
  }
  EXPECT_GT(fills, 0);
}

}  // namespace
}  // namespace quel
