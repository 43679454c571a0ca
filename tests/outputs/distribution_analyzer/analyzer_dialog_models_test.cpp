// What the analyzer's Format Graph and Table Columns dialogs work on: the
// bar width rows and their choices, and the chosen columns with a working
// copy of the highlighters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outputs/distribution_analyzer/analyzer_columns_editor.h"
#include "outputs/distribution_analyzer/analyzer_format_graph.h"
#include "outputs/distribution_analyzer/distr_analyzer_settings.h"

namespace quel {
namespace {

// The series runs in steps of 1, 2.5 and 5 times a power of ten. A width that is already a step,
// such as 25 or 100, stands fourth of seven. 30 is no step, so it is put after six of them. Zero
// and text that is no number leave the single choice 0.0.
TEST(AnalyzerWidthChoices, SeriesAroundTheWidth) {
  struct Case {
    const char* current;
    std::vector<std::string> choices;
  };
  const Case cases[] = {
      {"30", {"10.0", "25.0", "50.0", "100.0", "250.0", "500.0", "30.0"}},
      {"25", {"2.5", "5.0", "10.0", "25.0", "50.0", "100.0", "250.0"}},
      {"100", {"10.0", "25.0", "50.0", "100.0", "250.0", "500.0", "1000.0"}},
      {"0", {"0.0"}},
      {"lots", {"0.0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildWidthChoices(2, c.current), c.choices) << c.current;
  // Kinds 0 and 1 offer fixed period names, here with no current width at all.
  EXPECT_EQ(BuildWidthChoices(0, ""), (std::vector<std::string>{"day", "week", "4 weeks", "month", "quarter", "year"}));
  EXPECT_EQ(BuildWidthChoices(1, "").front(), "hour");
  EXPECT_EQ(BuildWidthChoices(1, "").size(), 6u);
}

// A period's width is a code with a name, such as 8 for a quarter hour and 7 for an hour, while an
// amount's width is the number itself. A type without a known kind, such as Weather, keeps its
// stored width but shows no text.
TEST(AnalyzerWidthRows, PeriodsByNameAndAmountsByNumber) {
  CDistrAnalyzerSettings settings;
  settings.SetBarWidth("Duration", 8);
  settings.SetBarWidth("Finish Date", 3);
  settings.SetBarWidth("Cost", 30);
  settings.SetBarWidth("Weather", 4);
  std::vector<AnalyzerBarWidthRow> rows = AnalyzerBarWidthRows(settings);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, "quarter hour");
  EXPECT_EQ(rows[1].text, "month");
  EXPECT_EQ(rows[2].text, "30.0");
  EXPECT_EQ(rows[3].text, "");

  rows[0].text = "hour";
  rows[1].text = "";      // emptied by Delete: kept
  rows[2].text = "";      // no number: 0
  rows[3].text = "12.0";  // no kind: kept
  ApplyBarWidthRows(rows, settings);
  struct Expected {
    const char* type;
    double width;
  };
  for (const Expected& e : {Expected{"Duration", 7}, Expected{"Finish Date", 3}, Expected{"Cost", 0}, Expected{"Weather", 4}}) {
    // No expected width is -9, so a lookup that left the variable alone would be noticed.
    double width = -9;
    ASSERT_TRUE(settings.FindBarWidth(e.type, width));
    EXPECT_DOUBLE_EQ(width, e.width) << e.type;
  }
  EXPECT_EQ(AnalyzerBarWidthRows(settings)[0].text, "hour");
}

// Starts each test with two statistics and one highlighter column. The highlighter column holds
// only an id, so it depends on the collection still having that highlighter.
class AnalyzerColumnsEditorTest : public ::testing::Test {
 protected:
  AnalyzerColumnsEditorTest() {
    highlighters.ResetToDefaults();
    columns = {DistrAnalyzerColumn::Statistic(0), DistrAnalyzerColumn::Statistic(1),
               DistrAnalyzerColumn::Highlighter(highlighters.GetAt(3).GetId())};
  }
  static std::vector<std::string> Texts(const AnalyzerColumnsEditor& editor) {
    std::vector<std::string> texts;
    for (const AnalyzerColumnRow& row : editor.Selected()) texts.push_back(row.text);
    return texts;
  }
  CHighlighterCollection highlighters;
  std::vector<DistrAnalyzerColumn> columns;
};

TEST_F(AnalyzerColumnsEditorTest, AddTwiceRemoveAndMove) {
  AnalyzerColumnsEditor editor(columns, highlighters);
  EXPECT_EQ(Texts(editor), (std::vector<std::string>{"Minimum", "Maximum", "80%"}));
  EXPECT_EQ(editor.AvailableStatistics().size(), 13u);
  EXPECT_EQ(editor.AvailableHighlighters().size(), 4u);
  // This is a copy, so it stays usable while the editor's lists change. Its index 3 is the
  // statistic number that Apply writes at the end.
  const AnalyzerColumnRow median = editor.AvailableStatistics()[3];
  // The new row goes after the given one and its index is returned. With -1 it goes to the end,
  // here index 4, and the same statistic may be chosen twice.
  EXPECT_EQ(editor.Add({median}, 0), 1);
  EXPECT_EQ(editor.Add({median}, -1), 4);
  EXPECT_EQ(Texts(editor), (std::vector<std::string>{"Minimum", "Median", "Maximum", "80%", "Median"}));
  // Up on the first row, down on the last, or two rows: nothing.
  EXPECT_EQ(editor.MoveUp({0}), -1);
  EXPECT_EQ(editor.MoveDown({4}), -1);
  EXPECT_EQ(editor.MoveUp({1, 2}), -1);
  EXPECT_EQ(editor.MoveDown({1, 2}), -1);
  EXPECT_EQ(editor.MoveDown({0}), 1);
  // No row stands where the last removed one stood; then one does.
  EXPECT_EQ(editor.Remove({2, 4}), -1);
  EXPECT_EQ(Texts(editor), (std::vector<std::string>{"Median", "Minimum", "80%"}));
  EXPECT_EQ(editor.Add({median}, 2), 3);
  EXPECT_EQ(editor.Remove({3}), -1);
  EXPECT_EQ(editor.Add({median}, 0), 1);
  // The list is Median, Median, Minimum, 80% here. Removing row 1 moves Minimum up into its place,
  // so 1 comes back.
  EXPECT_EQ(editor.Remove({1}), 1);
  editor.Apply(columns, highlighters);
  EXPECT_EQ(columns[0], DistrAnalyzerColumn::Statistic(3));
  EXPECT_EQ(columns[1], DistrAnalyzerColumn::Statistic(0));
  EXPECT_TRUE(columns[2].IsHighlighter());
}

TEST_F(AnalyzerColumnsEditorTest, DeletingAnUsedHighlighterDropsItsRowAndCancelKeepsBoth) {
  // Copied out, because the last Apply rewrites the columns and the entry that held this id goes.
  const std::string used = columns[2].highlighterId;
  {
    AnalyzerColumnsEditor editor(columns, highlighters);
    editor.WorkingHighlighters().RemoveById(used);
    // Has to follow a change to the working highlighters: it drops the selected rows whose
    // highlighter no longer exists.
    editor.HighlightersEdited();
    EXPECT_EQ(Texts(editor), (std::vector<std::string>{"Minimum", "Maximum"}));
    // Cancel: the editor goes without Apply.
  }
  EXPECT_NE(highlighters.FindById(used), nullptr);
  EXPECT_EQ(columns.size(), 3u);

  AnalyzerColumnsEditor editor(columns, highlighters);
  editor.WorkingHighlighters().RemoveById(used);
  editor.HighlightersEdited();
  editor.Apply(columns, highlighters);
  EXPECT_EQ(highlighters.FindById(used), nullptr);
  EXPECT_EQ(columns.size(), 2u);
}

}  // namespace
}  // namespace quel
