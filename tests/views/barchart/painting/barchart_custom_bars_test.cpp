// Custom bars against the display list (see barchart_painter_fixture.h for
// the geometry: a day is 21 pixels from x 265, rows from y 50 are 20 high,
// bars 16 high with their top 3 below the row's).
#include <gtest/gtest.h>

#include <vector>

#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "tests/views/barchart/painting/barchart_painter_fixture.h"
#include "views/styles/custom_bars.h"

namespace quel {
namespace {

constexpr ColourRef kCustomBarColour = 0x0000CC;
constexpr ColourRef kCustom = 0x00CC00;
constexpr int kCustomBarTop = 50 + 2 + 1;  // bar top of row 0
constexpr int kEmptyDateField = 16;   // a date field the test plan leaves empty

class BarchartCustomBarsTest : public BarchartPainterFixture {
 protected:
  BarchartCustomBarsTest() {
    settings.m_showLinks = 0;
    for (ShapeStyle& style : settings.m_barStyles) style = MarkedStyle(kCustomBarColour);
    for (TaskKindDefaults& kind : settings.m_defaultTaskStyles) {
      for (CFieldName* text : {&kind.leftText, &kind.rightText, &kind.aboveText, &kind.centreText})
        text->FieldId = task_field::kNothing;
    }
    plan.Add(kTaskNormal, 2, 4).ID = "N";
  }
  // Start to Finish at row 3, in a marked style of its own.
  static CCustomBars Bar() {
    CCustomBars bar;
    bar.bar = MarkedStyle(kCustom);
    return bar;
  }
  std::vector<int> FillIndexes(ColourRef colour) const {
    std::vector<int> found;
    const auto& commands = canvas.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i)
      if (commands[i].kind == CanvasCommandKind::fillRect && canvas.BrushOf(commands[i]).colour == colour)
        found.push_back(static_cast<int>(i));
    return found;
  }
  std::vector<const CanvasCommand*> Texts() const {
    std::vector<const CanvasCommand*> found;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::text) found.push_back(&command);
    return found;
  }
};

TEST_F(BarchartCustomBarsTest, ABarRunsFromItsStartFieldToAfterItsFinishFieldBehindTheTasksBars) {
  settings.m_customBars = {Bar()};
  Paint();
  // Days 2 to 4 (the finish field stands at the end of day 4), ends pulled
  // in like the actual style's; row 3: 3 x 16 / 4 below the bar top, then
  // 10 % and 90 % of 16.
  const int y = kCustomBarTop + 12;
  const std::vector<CanvasRect> expected{{307, y + 1, 369, y + 14}};
  EXPECT_EQ(Fills(kCustom), expected);
  ASSERT_FALSE(FillIndexes(kCustomBarColour).empty());
  EXPECT_LT(FillIndexes(kCustom).front(), FillIndexes(kCustomBarColour).front());
  ASSERT_EQ(used.customBars.size(), 1u);
  EXPECT_TRUE(used.customBars[0]);
}

TEST_F(BarchartCustomBarsTest, AnInFrontBarIsDrawnAgainOverTheTasksBars) {
  CCustomBars bar = Bar();
  bar.inFront = 1;
  bar.row = 0;
  settings.m_customBars = {bar};
  Paint();
  const std::vector<int> custom = FillIndexes(kCustom);
  ASSERT_EQ(custom.size(), 2u);
  EXPECT_LT(custom[0], FillIndexes(kCustomBarColour).front());
  EXPECT_GT(custom[1], FillIndexes(kCustomBarColour).back());
  EXPECT_EQ(Fills(kCustom)[0], Fills(kCustom)[1]);
}

TEST_F(BarchartCustomBarsTest, DefinitionsThatDoNotSelectTheTaskDrawNothing) {
  CCustomBars summaries = Bar();
  summaries.taskKind = 3;
  CCustomBars hidden = Bar();
  hidden.display = 0;
  CCustomBars otherId = Bar();
  otherId.conditionField = task_field::kStart;  // the test plan reads every field as the ID
  otherId.conditionOperator = 0;
  otherId.conditionValue = "x";
  CCustomBars orKind = otherId;  // Or: the kind test (all tasks) is enough
  orKind.conditionJoin = 1;
  orKind.row = 0;
  settings.m_customBars = {summaries, hidden, otherId, orKind};
  Paint();
  const std::vector<CanvasRect> expected{{307, kCustomBarTop + 1, 369, kCustomBarTop + 14}};
  EXPECT_EQ(Fills(kCustom), expected);
  used.customBars.resize(4);
  EXPECT_EQ(used.customBars, (std::vector<bool>{false, false, false, true}));
}

TEST_F(BarchartCustomBarsTest, AMissingDateDrawsNoBarButMarksTheDefinitionUsed) {
  CCustomBars bar = Bar();
  bar.inFront = 1;
  bar.endField.FieldId = kEmptyDateField;
  bar.finishSymbol.Value(ShapeStyle::kSymbol) = 1;
  bar.rightText = task_field::kStart;
  settings.m_customBars = {bar};
  Paint();
  EXPECT_TRUE(Fills(kCustom).empty());
  ASSERT_EQ(used.customBars.size(), 1u);
  EXPECT_TRUE(used.customBars[0]);
  // The text stands at the date there is: the start, x 265 + 42.
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->rect.left, 307 + 14);
}

TEST_F(BarchartCustomBarsTest, TheTextsStandAroundTheBarsEndsWhicheverComesFirst) {
  CCustomBars bar = Bar();
  // Finish to start: the ends are swapped for the texts.
  bar.startField.FieldId = task_field::kFinish;
  bar.endField.FieldId = task_field::kStart;
  bar.leftText = task_field::kStart;
  bar.rightText = task_field::kStart;
  bar.topText = task_field::kStart;
  bar.insideText = task_field::kStart;
  bar.row = 2;
  settings.m_customBars = {bar};
  Paint();
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 4u);
  const int y = kCustomBarTop + 8;
  const int x1 = 265 + 42;   // the start, rounded
  const int x2 = 265 + 105;  // the end of the finish day
  const int unit = 7;
  // Left: right-aligned, ending two width units before the earlier end.
  EXPECT_EQ(texts[0]->rect.right, x1 - 2 * unit);
  EXPECT_EQ(texts[0]->rect.top, y + 1);
  EXPECT_TRUE(texts[0]->format & kTextRight);
  // Right: from two width units after the later end.
  EXPECT_EQ(texts[1]->rect.left, x2 + 2 * unit);
  EXPECT_EQ(texts[1]->rect.top, y + 2);
  // Above: from the earlier end, a bar height up.
  EXPECT_EQ(texts[2]->rect.left, x1);
  EXPECT_EQ(texts[2]->rect.top, y - 16 + 2);
  // Inside: centred on the middle.
  EXPECT_EQ((texts[3]->rect.left + texts[3]->rect.right) / 2, (x1 + x2) / 2);
  EXPECT_EQ(texts[3]->rect.top, y);
  for (const CanvasCommand* text : texts) EXPECT_EQ(text->text, "N");
}

TEST_F(BarchartCustomBarsTest, WithOnlyCustomBarsShownTheyStayWholeAndTheTasksOwnBarsGo) {
  CCustomBars bar = Bar();
  bar.inFront = 1;
  bar.leftText = task_field::kStart;
  settings.m_customBars = {bar};
  settings.m_customBarsOnly = 1;
  Paint();
  EXPECT_TRUE(Fills(kCustomBarColour).empty());
  EXPECT_EQ(Fills(kCustom).size(), 2u);
  EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(BarchartCustomBarsTest, AnIgnoredTaskHasNoCustomBars) {
  plan.tasks[0].IgnoreTask = 1;
  settings.m_customBars = {Bar()};
  Paint();
  EXPECT_TRUE(Fills(kCustom).empty());
}

}  // namespace
}  // namespace quel
