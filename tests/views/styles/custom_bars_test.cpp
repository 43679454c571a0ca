/*
 * Checks how a bar definition travels between its members and its tab-separated text, in the
 * current layout and in the older one that ReadVersion7Text takes. A newly constructed bar holds
 * the plan definition, so the tests compare against that or change members first. Inside the text
 * a style is one field, with its values split by '|'.
 */
#include "model/fields/task_field_ids.h"
#include "views/styles/custom_bars.h"

#include <gtest/gtest.h>

#include <string>

namespace quel {
namespace {

// ToText must reproduce this character for character, including the closing tab, which leaves the
// last field empty.
const char kPlanText[] =
    "3\t^^  14^^\t^^  15^^\tdescription\t8388736|16777215|16777215|16777215|0|0|3|1|-1|0|0\t"
    "8388736|16777215|16777215|16777215|0|0|-1|1|0|0|0\t8388736|16777215|16777215|16777215|0|0|-1|1|0|0|0\t"
    "59\t59\t59\t59\t0\t1\t0\t0\t-2\t-1\t";

TEST(CustomBars, ThePlanDefinitionsTextAndBack) {
  const CCustomBars plan;
  EXPECT_EQ(plan.ToText(), kPlanText);
  const CCustomBars read(kPlanText);
  EXPECT_EQ(read, plan);
  EXPECT_EQ(read.startField.GetFieldId(), task_field::kStart);
  EXPECT_EQ(read.conditionField, CCustomBars::kNoConditionField);
}

TEST(CustomBars, EveryFieldTravelsThroughTheText) {
  CCustomBars bar;
  bar.row = -7;
  bar.startField.FieldId = task_field::kActualStart;
  bar.endField.FromText("My Finish");
  bar.description = "Actuals";
  bar.topText = 2;
  bar.leftText = 0;
  bar.rightText = 8;
  bar.insideText = 14;
  bar.display = 0;
  bar.taskKind = 3;
  bar.conditionJoin = 1;
  bar.conditionField = 26;
  bar.inFront = 1;
  bar.conditionOperator = 6;
  bar.conditionValue = "abc";
  bar.bar.Value(ShapeStyle::kShadow) = 1;
  bar.finishSymbol.Value(ShapeStyle::kSymbol) = 9;
  const CCustomBars read(bar.ToText());
  EXPECT_EQ(read.ToText(), bar.ToText());
  EXPECT_EQ(read.endField.GetName(), "My Finish");
  EXPECT_EQ(read.row, -7);
}

TEST(CustomBars, AShortTextReadsZerosAndEmptyValues) {
  // The style stops after three values and the text stops after the style. What is absent becomes
  // 0, not the plan definition's value: the bar style reads 0 where the plan has 3.
  const CCustomBars read("2\t^^  14^^\t^^  15^^\tshort\t1|2|3");
  EXPECT_EQ(read.row, 2);
  EXPECT_EQ(read.description, "short");
  EXPECT_EQ(read.bar.Value(ShapeStyle::kColor1), 1);
  EXPECT_EQ(read.bar.Value(ShapeStyle::kBarStyle), 0);
  for (int value : {read.topText, read.leftText, read.rightText, read.insideText, read.display})
    EXPECT_EQ(value, 0);
  EXPECT_EQ(read.conditionValue, "");
  ShapeStyle zeros;
  zeros.Values.fill(0);
  EXPECT_EQ(read.startSymbol, zeros);
  EXPECT_EQ(read.finishSymbol, zeros);
}

TEST(CustomBars, CopiesLeaveTheDrawnMarkAlone) {
  CCustomBars source;
  source.drawn = 1;
  source.row = 9;
  CCustomBars copy(source);
  EXPECT_EQ(copy.drawn, 0);
  EXPECT_EQ(copy.row, 9);
  CCustomBars target;
  target.drawn = 1;
  // CopyFrom keeps the target's own mark, whereas the copy constructor above starts the copy at 0.
  target.CopyFrom(CCustomBars());
  EXPECT_EQ(target.drawn, 1);
  EXPECT_EQ(target.row, 3);
}

TEST(CustomBars, OlderTextsTakePaletteColoursUnlessFullColoursFollow) {
  // row, start, end, colour index, pattern, bar style, description, symbols,
  // texts, display, kind, join, condition field, operator, value, in front.
  const std::string older = "2\t12\t13\t12\t6\t4\told\t3\t9\t5\t2\t1\t2\t8\t59\t1\t2\t1\t26\t-1\tx\t1";
  CCustomBars palette;
  palette.ReadVersion7Text(older);
  EXPECT_EQ(palette.startField.GetFieldId(), task_field::kActualStart);
  // Colour index 12 sets the bar and its border alike, and pattern 6 becomes fill style 30.
  EXPECT_EQ(palette.bar.Value(ShapeStyle::kColor1), 0x0000FF);
  EXPECT_EQ(palette.bar.Value(ShapeStyle::kBorderColor), 0x0000FF);
  EXPECT_EQ(palette.bar.Value(ShapeStyle::kBorderSize), 1);
  EXPECT_EQ(palette.bar.Value(ShapeStyle::kFillStyle), 30);
  EXPECT_EQ(palette.bar.Value(ShapeStyle::kBarStyle), 4);
  EXPECT_EQ(palette.startSymbol.Value(ShapeStyle::kColor1), 0xFF0000);
  EXPECT_EQ(palette.finishSymbol.Value(ShapeStyle::kColor1), 0x008000);
  EXPECT_EQ(palette.description, "old");
  EXPECT_EQ(palette.inFront, 1);
  EXPECT_EQ(palette.conditionValue, "x");
  EXPECT_EQ(palette.bar.Value(ShapeStyle::kShadow), 0);  // kept from the plan definition

  CCustomBars full;
  // The appended numbers belong to the bar, the start symbol and the finish symbol. 1193046 is
  // 0x123456 and replaces the colour of index 12, while the border keeps the palette colour.
  full.ReadVersion7Text(older + "\t1193046\t255\t65280");
  EXPECT_EQ(full.bar.Value(ShapeStyle::kColor1), 0x123456);
  EXPECT_EQ(full.bar.Value(ShapeStyle::kBorderColor), 0x0000FF);
  EXPECT_EQ(full.startSymbol.Value(ShapeStyle::kColor1), 255);
  EXPECT_EQ(full.finishSymbol.Value(ShapeStyle::kColor1), 65280);

  CCustomBars outside;
  // Index 99 reads as black and pattern 42 falls back to fill style 1.
  outside.ReadVersion7Text("0\t14\t15\t99\t42");
  EXPECT_EQ(outside.bar.Value(ShapeStyle::kColor1), 0);
  EXPECT_EQ(outside.bar.Value(ShapeStyle::kFillStyle), 1);
}

}  // namespace
}  // namespace quel
