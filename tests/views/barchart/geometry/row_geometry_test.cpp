/*
 * Checks how the barchart settings turn into row heights, and two related rules: the spacing won
 * from a dragged row border and the curtain calendar found again by name. Heights are counted in
 * eighths of the bar height: GetRowExtent gives the eighths needed without spacing, and
 * UpdateRowGeometry adds the spacing and converts to pixels.
 */
#include "model/fields/task_field_ids.h"
#include "views/barchart/geometry/row_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

CCustomBars CustomBar(int row, bool withText, bool shown = true) {
  CCustomBars bar;
  bar.row = row;
  bar.topText = withText ? 2 : CCustomBars::kNoTextField;
  bar.display = shown ? 1 : 0;
  return bar;
}

TEST(RowGeometry, ExtentsAndHeights) {
  struct Case {
    const char* name;
    bool baseline;
    char16_t mode;
    int textKind;  // task type showing a text above its bar, -1 none
    std::vector<CCustomBars> bars;
    int spacing;
    int barHeight;
    int extent;
    int rowHeight;
    int offset;
  };
  // Spacing counts above and below. In the last case that makes 12 + 2 = 14 eighths of 13 pixels,
  // 22.75 cut to 22; the bar starts after 4 eighths of text and 1 of spacing, 8.125 cut to 8.
  const Case cases[] = {
      {"plain", false, u's', -1, {}, 0, 16, 8, 16, 0},
      {"plain spaced", false, u's', -1, {}, 1, 16, 8, 20, 2},
      {"text above a milestone", false, u's', 5, {}, 0, 16, 12, 24, 8},
      {"text above a summary", false, u's', 1, {}, 0, 20, 12, 30, 10},
      {"shadow baseline", true, u's', -1, {}, 0, 16, 12, 24, 0},
      {"baseline underneath spaced", true, u'u', -1, {}, 2, 16, 16, 40, 4},
      {"baseline only", true, u'o', -1, {}, 0, 16, 8, 16, 0},
      {"baseline hidden", false, u'u', -1, {}, 0, 16, 8, 16, 0},
      {"custom bar at row 3", false, u's', -1, {CustomBar(3, false)}, 0, 16, 12, 24, 0},
      {"custom bar above with text", false, u's', -1, {CustomBar(-1, true)}, 0, 16, 16, 32, 16},
      {"hidden custom bar", false, u's', -1, {CustomBar(5, true, false)}, 0, 16, 8, 16, 0},
      {"odd height truncates", false, u's', 0, {}, 1, 13, 12, 22, 8},
  };
  for (const Case& c : cases) {
    BarchartSettings settings;
    settings.m_showBaseline = c.baseline ? 1 : 0;
    settings.m_baselineMode = c.mode;
    if (c.textKind >= 0) {
      // The field itself does not matter, only that a text above the bar is set for this task
      // type.
      settings.m_defaultTaskStyles[static_cast<std::size_t>(c.textKind)].aboveText.FieldId = task_field::kDescription;
    }
    settings.m_customBars = c.bars;
    settings.m_rowSpacing = c.spacing;
    EXPECT_EQ(GetRowExtent(settings).Size(), c.extent) << c.name;
    const RowGeometry geometry = UpdateRowGeometry(settings, c.barHeight);
    EXPECT_EQ(geometry.rowHeight, c.rowHeight) << c.name;
    EXPECT_EQ(geometry.barOffset, c.offset) << c.name;
  }
}

TEST(RowGeometry, SpacingFromADraggedBorderAndTotals) {
  BarchartSettings settings;
  // Extent 8 at B 16: eighths of 2 px; 20 px = 2 eighths of spacing in all.
  EXPECT_EQ(RowSpacingFromHeight(settings, 16, 20), 1);
  // 24 pixels are 12 eighths; less the extent of 8 that leaves 4, half of it on each side.
  EXPECT_EQ(RowSpacingFromHeight(settings, 16, 24), 2);
  // A border dragged above the bars' own height gives 0, not a negative spacing.
  EXPECT_EQ(RowSpacingFromHeight(settings, 16, 4), 0);
  // Bars below 8 px count whole pixels.
  EXPECT_EQ(RowSpacingFromHeight(settings, 5, 12), 2);
  // 600 less the 20 of the totals and 2 more.
  EXPECT_EQ(RowsBottomWithTotals(600, 20), 578);
}

TEST(RowGeometry, DeletedCurtainCalendarFallsBackToTheFirst) {
  BarchartSettings settings;
  settings.m_curtainMode = 2;
  settings.m_curtainCalendarName = "Night shift";
  // The index is out of date on purpose: the name decides, and the index is corrected to 2.
  settings.m_curtainCalendarIndex = 0;
  const std::vector<std::string> names{"Standard", "Seven day", "Night shift"};
  EXPECT_TRUE(RefindCurtainCalendar(settings, names));
  EXPECT_EQ(settings.m_curtainCalendarIndex, 2);
  EXPECT_EQ(settings.m_curtainMode, 2);
  const std::vector<std::string> after{"Standard", "Seven day"};
  // With the name gone, index, name and mode are all reset, so the settings no longer refer to the
  // deleted calendar.
  EXPECT_FALSE(RefindCurtainCalendar(settings, after));
  EXPECT_EQ(settings.m_curtainCalendarIndex, 0);
  EXPECT_EQ(settings.m_curtainCalendarName, "Standard");
  EXPECT_EQ(settings.m_curtainMode, 0);
}

}  // namespace
}  // namespace quel
