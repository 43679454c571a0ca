/*
 * Checks how saved window positions and grid column widths pass through a Profile and how a stored
 * rectangle becomes a placement on a monitor. Writing and reading use the profile, while
 * PlaceRestoredWindow works only on the values given to it.
 */
#include "platform/widgets/window_placement.h"

#include <gtest/gtest.h>

#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

const WindowRect kMonitor{0, 0, 1920, 1080};

class WindowPlacementTest : public ::testing::Test {
 protected:
  ScopedConfigHome home_;
  // The profile path is built from home_, so home_ must stay declared first: members are
  // initialised in declaration order and destroyed in reverse.
  Profile profile_{home_.path() / "p.ini"};
};

TEST_F(WindowPlacementTest, AWindowSavedMaximisedComesBackMaximisedWhateverItsEdges) {
  // The rectangle lies wholly outside the monitor and would otherwise be rejected, which proves
  // that the maximised flag is considered before the edges.
  ASSERT_TRUE(WriteWindowPosition(profile_, "Graph", WindowRect{5000, 5000, 6000, 6000}, true));
  const WindowPlacement placement = PlaceRestoredWindow(ReadWindowPosition(profile_, "Graph"), kMonitor, true);
  EXPECT_EQ(placement.kind, WindowPlacement::Kind::maximise);
  EXPECT_EQ(profile_.GetProfileInt("WindowPositions\\Graph", "WndMaximised", 0), 1);
}

struct PlaceCase {
  const char* name;
  WindowRect stored;
  bool resize;
  WindowPlacement::Kind kind;
  int width;  // -1: left as it is
  int height;
};

class PlaceRestoredWindowTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRestoredWindowTest, UsesTheStoredPlaceOnlyWhenItFitsTheMonitor) {
  const PlaceCase& c = GetParam();
  // The maximised flag keeps its default here, so these cases depend on the edges alone.
  StoredWindowPosition stored;
  stored.rect = c.stored;
  const WindowPlacement placement = PlaceRestoredWindow(stored, kMonitor, c.resize);
  EXPECT_EQ(placement.kind, c.kind);
  // The rectangle counts only for useStored; a centred placement carries at most a size.
  if (c.kind == WindowPlacement::Kind::useStored) {
    EXPECT_EQ(placement.rect, c.stored);
  }
  // Width and height are optional, and -1 in the table stands for an empty one.
  EXPECT_EQ(placement.width.value_or(-1), c.width);
  EXPECT_EQ(placement.height.value_or(-1), c.height);
}

// Edges may touch the monitor's edge, and a left edge of -8 is accepted, but a right edge of 2700
// or a bottom of 1200 is not. Centred windows that may be resized get 90 percent of the monitor:
// 1920 gives 1728 and 1080 gives 972. Without resizing no size is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceRestoredWindowTest,
    ::testing::Values(PlaceCase{"Inside", {100, 100, 900, 700}, true, WindowPlacement::Kind::useStored, -1, -1},
                      PlaceCase{"NegativeLeftInside", {-8, 10, 900, 700}, true, WindowPlacement::Kind::useStored, -1, -1},
                      PlaceCase{"EdgesOnTheMonitorEdge", {0, 0, 1920, 1080}, false, WindowPlacement::Kind::useStored, -1, -1},
                      PlaceCase{"RightBeyondResized", {1900, 100, 2700, 700}, true, WindowPlacement::Kind::centre, 1728, 972},
                      PlaceCase{"RightBeyondNotResized", {1900, 100, 2700, 700}, false, WindowPlacement::Kind::centre, -1, -1},
                      PlaceCase{"BottomBeyond", {100, 900, 500, 1200}, true, WindowPlacement::Kind::centre, 1728, 972},
                      PlaceCase{"Missing", {-1, -1, -1, -1}, true, WindowPlacement::Kind::centre, 1728, 972}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(WindowPlacementTest, NinetyPercentOfAnOddMonitorIsTruncated) {
  // The default position counts as missing, so the size comes from the monitor: 1366 gives 1229.4
  // and 767 gives 690.3, both cut to whole numbers.
  const WindowPlacement placement = PlaceRestoredWindow({}, WindowRect{0, 0, 1366, 767}, true);
  EXPECT_EQ(placement.width, 1229);
  EXPECT_EQ(placement.height, 690);
}

TEST_F(WindowPlacementTest, MissingValuesReadAsMinusOneAndNotMaximised) {
  const StoredWindowPosition stored = ReadWindowPosition(profile_, "Never");
  EXPECT_EQ(stored.rect, (WindowRect{-1, -1, -1, -1}));
  EXPECT_FALSE(stored.maximised);
}

TEST_F(WindowPlacementTest, ColumnWidthsOfZeroAreAppliedAndNegativeOrMissingOnesAreNot) {
  ASSERT_TRUE(WriteGridColumnWidths(profile_, "UserFields", {120, 0, -1}));
  // Column numbers start at 0, so ColWidth1 is the second width. The default of 7 shows that the 0
  // was really stored.
  EXPECT_EQ(profile_.GetProfileInt("GridSettings\\UserFields", "ColWidth1", 7), 0);
  // One more column is asked for than was written. The result has an entry for each requested
  // column, with an empty one where the width was negative or never stored.
  const auto widths = ReadGridColumnWidths(profile_, "UserFields", 4);
  ASSERT_EQ(widths.size(), 4u);
  EXPECT_EQ(widths[0], 120);
  EXPECT_EQ(widths[1], 0);
  EXPECT_FALSE(widths[2].has_value());
  EXPECT_FALSE(widths[3].has_value());
}

TEST_F(WindowPlacementTest, SectionValueCountAndTheDebugOption) {
  // The preset of -5 shows that a section without values still sets the output, to 0.
  int longest = -5;
  EXPECT_EQ(GetProfileSectionValueCount(profile_, "Nothing", longest), 0);
  EXPECT_EQ(longest, 0);
  profile_.WriteProfileInt("Options", "Debug", 3);
  profile_.WriteProfileString("Options", "Name", "abc");
  EXPECT_EQ(GetProfileSectionValueCount(profile_, "Options", longest), 2);
  // The length covers the whole entry with name and equals sign: "Name=abc" has 8 characters,
  // "Debug=3" only 7.
  EXPECT_EQ(longest, 8);
  EXPECT_EQ(GetDebugOption(profile_), 3);
}

}  // namespace
}  // namespace quel
