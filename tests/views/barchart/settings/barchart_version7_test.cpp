// What a Gantt chart takes of a stored version-7 view block, read through
// the block reader into a real view of a plan window.
#include "views/barchart/settings/barchart_version7.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/version7/view_block7_loading.h"
#include "tests/views/common/version7/view_block7_writer.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/version7/view_load7.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// A settings text of `count` tokens (token 0, the custom bar count, is 0),
// the given ones set.
std::string TokenText(int count, const std::vector<std::pair<int, std::string>>& set) {
  // Unset tokens stay empty but keep their separators, so positions hold: a count of 3 with token
  // 1 set to "5" gives "0#5#". The count must be at least 1 for token 0, and at() throws on an
  // index beyond it.
  std::vector<std::string> tokens(static_cast<std::size_t>(count));
  tokens[0] = "0";
  for (const auto& [index, text] : set) tokens.at(static_cast<std::size_t>(index)) = text;
  std::string joined;
  for (std::size_t n = 0; n < tokens.size(); ++n) joined += (n == 0 ? "" : "#") + tokens[n];
  return joined;
}

// Each test gets its own plan with a view factory that knows the barchart. Load writes a sample
// block to a file, reads it back through the block loader and returns the view made from it.
class BarchartVersion7Test : public ::testing::Test {
 protected:
  // The barchart is registered before the factory goes to PlanWorkspaces, so that the loader can
  // make that kind of view for the sheet.
  void SetUp() override {
    ViewFactory factory;
    RegisterBarchartView(factory);
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
  }
  // The block read into a new sheet with the options text beside it; the
  // barchart made.
  CViewBarchart& Load(const View7BlockSample& sample, const std::string& options = {}) {
    // The counter gives each load its own file, since several tests load more than one block into
    // the same plan.
    const fs::path file = folder_.path() / ("block" + std::to_string(++files_) + ".pln");
    // A cast to a reference throws std::bad_cast if the sheet made is not a barchart, which ends
    // the test at once.
    return dynamic_cast<CViewBarchart&>(*LoadView7BlockFile(*plan_, file, WriteView7Block(sample), options));
  }
  // Returns a reference into the newly loaded view and not a copy, so it must not be used after
  // the plan is gone.
  const BarchartSettings& Settings(const View7BlockSample& sample, const std::string& options = {}) {
    return Load(sample, options).Settings();
  }

  TempDir folder_;
  DocumentTestContext context_;
  // Declared after the folder and the context and therefore destroyed before them.
  std::unique_ptr<CBrenmoDoc> plan_;
  int files_ = 0;
};

// With no settings text there are no tokens to override the block's own bytes, so the tier colours
// come from its timescale part and the sixth default style gets fixed fields.
TEST_F(BarchartVersion7Test, AnEmptySettingsTextLeavesTheRecordPartToGiveTierColoursAndStyleSix) {
  View7BlockSample sample;
  sample.timescale[11] = 13;  // tier 1: shifted code 13, fuchsia's neighbour red (code 12)
  sample.timescale[16] = 9;   // tier 6: plain code 9, blue
  const BarchartSettings& settings = Settings(sample);
  // Colours are held with red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue. Tier 1
  // stores its code one too high, 13 for 12, while tier 6 stores 9 as it is.
  EXPECT_EQ(settings.m_timescaleLines[0].colour, 0x0000FFu);
  EXPECT_EQ(settings.m_timescaleLines[5].colour, 0xFF0000u);
  const TaskKindDefaults& sixth = settings.m_defaultTaskStyles[5];
  EXPECT_EQ(sixth.symbol1Date.GetFieldId(), 14);
  EXPECT_EQ(sixth.symbol2Date.GetFieldId(), 15);
  EXPECT_EQ(sixth.aboveText.GetFieldId(), 59);
  EXPECT_EQ(sixth.symbol1Style.Value(ShapeStyle::kSymbol), 0);
  EXPECT_TRUE(settings.m_customBars.empty());
}

TEST_F(BarchartVersion7Test, TheTierColourGroupReplacesTheRecordsColours) {
  View7BlockSample sample;
  sample.timescale[11] = 13;
  // Tokens 53 to 58 hold the colours of tiers 1 to 6 as plain numbers. Tier 1 must end as 4660 and
  // not as the red that code 13 in the record stands for.
  sample.settings = TokenText(158, {{53, "4660"}, {54, "1"}, {55, "2"}, {56, "3"}, {57, "4"}, {58, "5"}});
  EXPECT_EQ(Settings(sample).m_timescaleLines[0].colour, 4660u);
  EXPECT_EQ(Settings(sample).m_timescaleLines[5].colour, 5u);
}

// With a string of exactly 157 tokens the bar font group is one shorter
// and every later token sits one place earlier, whatever the switch.
TEST_F(BarchartVersion7Test, AStringOf157TokensMovesTheLaterTokensOnePlaceUp) {
  // The ten outline text colours fill tokens 141 to 150 of a 158-token text and 140 to 149 of a
  // 157-token one. The last case repeats the short text with bar styles switched off, where the
  // shift must still happen although the font group is not taken.
  const struct {
    int count;
    int outlineFirst;
    const char* options;
  } cases[] = {{158, 141, ""}, {157, 140, ""}, {157, 140, "BARSTYLES=0"}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.count);
    View7BlockSample sample;
    // Setting the first and the last of the ten colours shows that the whole group has moved, not
    // just its start.
    sample.settings = TokenText(entry.count, {{entry.outlineFirst, "255"}, {entry.outlineFirst + 9, "7"}});
    const BarchartSettings& settings = Settings(sample, entry.options);
    EXPECT_EQ(settings.m_outlineTextColour[0], 255u);
    EXPECT_EQ(settings.m_outlineTextColour[9], 7u);
  }
}

// K+84 to K+89: the font variant of each task kind's texts.
TEST_F(BarchartVersion7Test, TheBarFontNumbersGiveEachTaskKindsFontVariant) {
  // With no custom bars K is 1, so K+84 to K+89 are tokens 85 to 90, and task kinds 0 to 5 get the
  // variants 1 to 6.
  View7BlockSample sample;
  sample.settings = TokenText(158, {{85, "1"}, {86, "2"}, {87, "3"}, {88, "4"}, {89, "5"}, {90, "6"}});
  const BarchartSettings& taken = Settings(sample);
  for (std::size_t kind = 0; kind < 6; ++kind) EXPECT_EQ(taken.m_taskKindText[kind].style, kind + 1) << kind;
  // With the switch at 0 the tokens are passed over and each kind keeps the variant of a new
  // settings object.
  const BarchartSettings& switchedOff = Settings(sample, "BARSTYLES=0");
  for (std::size_t kind = 0; kind < 6; ++kind)
    EXPECT_EQ(switchedOff.m_taskKindText[kind].style, BarchartSettings().m_taskKindText[kind].style) << kind;
}

// The first token of a group decides for all of it. If it is empty the whole group keeps its
// defaults; if it is given, an empty token later in the group counts as 0 and not as its default.
TEST_F(BarchartVersion7Test, AGroupWithAnEmptyFirstTokenIsSkippedWhole) {
  View7BlockSample sample;
  sample.settings = TokenText(158, {{33, "2.5"}, {34, "3.5"}});  // K+32, K+33; K+31 empty
  const BarchartSettings& skipped = Settings(sample);
  // Token 33 says 2.5, but token 32 in front of it is empty, so the scale stays at 1.0.
  EXPECT_EQ(skipped.m_zoomScale[1], 1.0);
  sample.settings = TokenText(158, {{32, "0.5"}, {34, "3.5"}});  // K+31 given: K+32 empty reads 0
  const BarchartSettings& read = Settings(sample);
  EXPECT_EQ(read.m_zoomScale[0], 0.5);
  EXPECT_EQ(read.m_zoomScale[1], 0.0);
  EXPECT_EQ(read.m_zoomScale[2], 3.5);
}

// The rule colour can come from two places. Token 14 holds a code one too high, so 10 means code
// 9, blue; token 59 holds the colour itself and wins when both are given.
TEST_F(BarchartVersion7Test, ThePlainRuleColourWinsOverTheShiftedCode) {
  View7BlockSample sample;
  sample.settings = TokenText(158, {{14, "10"}});  // K+13: shifted 10, blue (code 9)
  EXPECT_EQ(Settings(sample).m_ruleLineColour, 0xFF0000u);
  sample.settings = TokenText(158, {{14, "10"}, {59, "12345"}});  // K+58 as well
  EXPECT_EQ(Settings(sample).m_ruleLineColour, 12345u);
  // Switched off, neither applies.
  EXPECT_EQ(Settings(sample, "TIMESCALE=0").m_ruleLineColour, BarchartSettings().m_ruleLineColour);
}

// A slot with a zero letter is left out and the ones behind it close up, so four criteria slots
// give three criteria and three sort slots give two keys.
TEST_F(BarchartVersion7Test, FilterCriteriaAndSortKeysTakeTheirLettersAndSkipEmptySlots) {
  View7BlockSample sample;
  sample.filterDescription = "Late work";
  // The second slot is filled apart from its letter, which shows that the letter alone decides
  // whether a slot counts. The letter 'a' gives Logic 0 and 'o' gives 1.
  sample.criteria = {{'a', 2, 1, 3, "Pour"}, {'\0', 5, 0, 0, "never"}, {'o', 3, 0, 1, "x"}, {'x', 4, 0, 2, "y"}};
  sample.sortName = "By start";
  sample.sortKeys = {{14, 'n'}, {0, '\0'}, {15, 'd'}};
  CViewBarchart& barchart = Load(sample);
  CFilter& filter = barchart.GetTaskList()->GetFilter();
  EXPECT_EQ(filter.GetDescription(), "Late work");
  ASSERT_EQ(filter.GetCriteriaCount(), 3);
  EXPECT_EQ(filter.GetCriterion(0).Logic, 0);
  EXPECT_EQ(filter.GetCriterion(0).Selection, "Pour");
  EXPECT_EQ(filter.GetCriterion(0).Test, 3);
  EXPECT_EQ(filter.GetCriterion(1).Logic, 1);
  EXPECT_EQ(filter.GetCriterion(2).Logic, 0) << "any other letter is And";
  const CSortSpec& sort = barchart.GetTaskList()->GetSortSpec();
  EXPECT_EQ(sort.GetName(), "By start");
  EXPECT_FALSE(sort.GetKey(0).Descending);
  EXPECT_EQ(sort.GetKeyField(0).GetFieldId(), 14);
  // The third slot, with the letter 'd', has become key 1 because the empty one before it was
  // skipped.
  EXPECT_TRUE(sort.GetKey(1).Descending);
  EXPECT_EQ(sort.GetKeyField(1).GetFieldId(), 15);
}

// The first two bytes of an entry are its two symbols, and 19 is the highest one kept. Each is
// judged by itself: 20 becomes 0 beside a kept 19, and 255 becomes 0 beside a kept 3.
TEST_F(BarchartVersion7Test, DefaultStyleBytesOfTwentyOrMoreBecomeNoStyle) {
  View7BlockSample sample;
  sample.defaultStyles[0] = {19, 20, 12, 9, 14, 15, 2, 59, 0};
  sample.defaultStyles[1] = {255, 3, 0, 0, 14, 15, 59, 59, 59};
  const BarchartSettings& settings = Settings(sample);
  EXPECT_EQ(settings.m_defaultTaskStyles[0].symbol1Style.Value(ShapeStyle::kSymbol), 19);
  EXPECT_EQ(settings.m_defaultTaskStyles[0].symbol2Style.Value(ShapeStyle::kSymbol), 0);
  // The third byte, 12, colours the first symbol; code 12 is red.
  EXPECT_EQ(settings.m_defaultTaskStyles[0].symbol1Style.Value(ShapeStyle::kColor1), 0x0000FF);
  EXPECT_EQ(settings.m_defaultTaskStyles[0].leftText.GetFieldId(), 2);
  EXPECT_EQ(settings.m_defaultTaskStyles[1].symbol1Style.Value(ShapeStyle::kSymbol), 0);
  EXPECT_EQ(settings.m_defaultTaskStyles[1].symbol2Style.Value(ShapeStyle::kSymbol), 3);
}

// The column of field 152 keeps its place, so the counts stay 2 + 1 = 3, but it turns into a
// spacer. Its second heading names the field from the plan's own headings, and the stored "a" and
// "b" are dropped.
TEST_F(BarchartVersion7Test, AMustStartOnColumnBecomesAnUnsupportedSpacerColumn) {
  View7BlockSample sample;
  sample.leftColumns = 2;
  sample.rightColumns = 1;
  sample.columns = {{0, "ID", "stored", "heading"}, {2, "Description", "Task", "Name"}, {152, "MSO", "a", "b"}};
  const BarchartSettings& settings = Settings(sample);
  const CTaskField& mustStartOn = plan_->GetTaskFields().GetField(152);
  ASSERT_EQ(settings.ColumnCount(), 3);
  const ColumnDef& unsupported = settings.m_columns[2];
  EXPECT_EQ(unsupported.m_strHeading1, "*UNSUPPORTED*");
  EXPECT_EQ(unsupported.m_strHeading2, mustStartOn.Heading1 + " " + mustStartOn.Heading2);
  EXPECT_EQ(unsupported.m_field.GetFieldId(), ColumnDef::kSpacerField);
  // The ID column shows its field's own headings; others keep the stored.
  EXPECT_EQ(settings.m_columns[0].m_strHeading1, plan_->GetTaskFields().GetField(0).Heading1);
  EXPECT_EQ(settings.m_columns[1].m_strHeading1, "Task");
  // No outline indents stored: left-aligned ID and Description get 4.
  EXPECT_EQ(settings.m_columns[0].m_nIndent, 4);
  EXPECT_EQ(settings.m_columns[1].m_nIndent, 4);
  EXPECT_EQ(settings.m_columns[2].m_nIndent, 0);
}

// Without switches both boxes arrive in the reverse of their stored order. TEXTPICS=0 leaves the
// list empty, alone or after DELETETEXTPICS=1; the options text holds one switch per line.
TEST_F(BarchartVersion7Test, StoredTextBoxesAreAddedOrDroppedAsTheSwitchesSay) {
  View7BlockSample sample;
  sample.freeTexts = {"first", "second"};
  const struct {
    const char* options;
    std::vector<std::string> texts;
  } cases[] = {{"", {"second", "first"}}, {"TEXTPICS=0", {}}, {"DELETETEXTPICS=1\r\nTEXTPICS=0", {}}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.options);
    std::vector<std::string> texts;
    for (const CFreeTextItem& item : Settings(sample, entry.options).m_freeTextItems) texts.push_back(item.text);
    EXPECT_EQ(texts, entry.texts);
  }
}

}  // namespace
}  // namespace quel
