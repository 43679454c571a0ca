// A grid's saved properties, the saved defaults new grids start from, and
// its life as a control (first show, resizes, end).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/common/application_settings.h"
#include "companions/quelgrid/persist/grid_property_bag.h"
#include "companions/quelgrid/persist/grid_saved_defaults.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Stands for the container's font, given to reading and writing alike. A grid font equal to it is
// left out of the bag, and a missing one is filled from it.
GridFont AmbientFont() {
  GridFont font;
  font.Name = "Liberation Sans";
  font.Size = 9;
  return font;
}

// Collects the properties into a new bag on every call, so the texts of two grids can be compared
// whole.
GridPropertyBag Written(const QuelGrid& grid) {
  GridPropertyBag bag;
  grid.WriteProperties(bag, AmbientFont());
  return bag;
}

TEST(QuelGridProperties, AWrittenGridReadsBackEqualThroughTheText) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.InitProperties(AmbientFont());
  grid.SetCols(12);
  grid.SetFixedRows(3);
  grid.SetScrollHBar(3);
  grid.SetOpacity(40);
  grid.SetCaptionEnabled(true);
  grid.SetCaption("Risks\nand their owners");
  // The 3 is the length of the header text that follows, which lets "A;B" contain the separator
  // and still be read as one value.
  grid.SetPropColumns("1;3;A;B;0;;3;0;0;;0;0;0;0;0;60;0;0;0;0;0;0;0;0;0;0;0;0;");
  grid.SetDefaultBkColor(0xE0F0FF);
  GridFont bold = AmbientFont();
  bold.Bold = true;
  bold.Size = 10.5;
  grid.SetFontFixed(bold);
  std::int32_t drop = 1;
  grid.SetOLEDropMode(drop);
  const GridPropertyBag written = Written(grid);
  EXPECT_FALSE(written.Contains("Rows"));  // 1, its default
  EXPECT_FALSE(written.Contains("Font"));  // the container's font
  EXPECT_EQ(written.Read("FixedRows"), "3");
  EXPECT_EQ(written.Read("Caption"), "Risks\nand their owners");

  RecordingGridHost otherHost;
  QuelGrid read(otherHost);
  // Goes through the text and not the bag itself. The text holds one key per line, so the line
  // break inside the caption has to survive being written and parsed.
  const std::vector<std::string> problems =
      read.ReadProperties(GridPropertyBag::FromText(written.Text()), AmbientFont());
  EXPECT_TRUE(problems.empty());
  // Comparing the full text also covers written properties that have no expectation of their own
  // below.
  EXPECT_EQ(Written(read).Text(), written.Text());
  EXPECT_EQ(read.Rows(), 1);
  EXPECT_EQ(read.Cols(), 12);
  EXPECT_EQ(read.FixedRows(), 3);
  EXPECT_EQ(read.ScrollHBar(), 3);
  EXPECT_EQ(read.Opacity(), 40);
  EXPECT_EQ(read.OpacityBlend(), grid.OpacityBlend());
  EXPECT_TRUE(read.CaptionEnabled());
  // Three fixed rows have the public numbers -3 to -1, so -3 is the topmost one.
  EXPECT_EQ(read.Text(-3, 0), "Risks\nand their owners");  // the caption row shows it
  EXPECT_EQ(read.FontFixed().Size, 10.5);
  EXPECT_TRUE(read.FontFixed().Bold);
  EXPECT_EQ(read.Font().Name, "Liberation Sans");
  EXPECT_EQ(read.ColumnSettingSlotAt(0).Entries.at(0).HeaderText, "A;B");
}

TEST(QuelGridProperties, BadValuesAreReportedAndLeaveTheirDefaults) {
  RecordingGridHost host;
  QuelGrid grid(host);
  const GridPropertyBag bag =
      GridPropertyBag::FromText("Cols=4\nOpacity=forty\nRows=40000\nNoSuchKey=1\nno line\nCaptionEnabled=True\n");
  const std::vector<std::string> problems = grid.ReadProperties(bag, AmbientFont());
  // Only the two values that cannot be used are reported; the unknown key and the line without "="
  // are passed over. Rows comes first although Opacity stands earlier in the text, so the order is
  // not that of the text.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("Rows"), std::string::npos);
  EXPECT_NE(problems[1].find("Opacity"), std::string::npos);
  EXPECT_EQ(grid.Cols(), 4);
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.Opacity(), 100);
  EXPECT_TRUE(grid.CaptionEnabled());
}

TEST(QuelGridProperties, AReadGridTakesItsDropModesAndBarSize) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.ReadProperties(GridPropertyBag::FromText("OLEDropMode=2\nScrollBarSize=20\nRows=100\n"), AmbientFont());
  EXPECT_EQ(grid.OLEDropMode(), 2);
  // Drop mode 2 on the grid gives the surface mode 1: the two values differ and must not be taken
  // for each other.
  EXPECT_EQ(grid.OLEDropModeOfSurface(), 1);
  EXPECT_EQ(grid.ScrollBarSize(), 20);
  // The layout's bar width is looked at after a resize, which works the layout out with the size
  // that was read.
  grid.Resize();
  EXPECT_EQ(grid.Layout().VBar().Width, 20);
}

TEST(QuelGridProperties, AVirtualGridIsFilledAtItsFirstShowAtRunTime) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.ReadProperties(GridPropertyBag::FromText("VirtualPageSize=50\nRows=50\n"), AmbientFont());
  // Reading alone must not ask for records; the request waits for the first Show.
  EXPECT_TRUE(host.events.empty());
  grid.Show();
  grid.Show();
  // One request although Show ran twice: offset 0, grid rows 0 to 49 for the page of 50.
  EXPECT_EQ(host.events, (std::vector<std::string>{"PopulateGrid 0 0 49"}));
  EXPECT_EQ(grid.VirtualMax(), 1000000);
}

TEST(QuelGridProperties, AtDesignTimeTheFirstResizeMakesItPaint) {
  RecordingGridHost host;
  host.designTime = true;
  QuelGrid grid(host);
  grid.ReadProperties(GridPropertyBag::FromText("VirtualPageSize=50\nRows=50\n"), AmbientFont());
  grid.Show();
  EXPECT_TRUE(host.events.empty());
  // Starts the record afresh, so the counts below come from the two SetText calls and the resize.
  host.Forget();
  grid.SetText(0, 0, "before");
  // Show does not turn painting on at design time, so a change before the first Resize asks for no
  // repaint.
  EXPECT_TRUE(host.cellRepaints.empty());
  grid.Resize();
  grid.SetText(0, 0, "after");
  EXPECT_EQ(host.cellRepaints.size(), 1u);
}

TEST(QuelGridProperties, ANewGridCanResizeWhatItsResizeModeSays) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.InitProperties(AmbientFont(), "3;4;");
  EXPECT_EQ(grid.ResizeMode(), 3);
  // "3;4;" gives three rows and four columns, so row 2 and column 3 are the last ones; the resize
  // mode has to reach them too.
  EXPECT_TRUE(grid.RowResize(2));
  EXPECT_TRUE(grid.ColResize(3));
  EXPECT_EQ(grid.Font().Name, "Liberation Sans");
}

// A saved defaults text and the values a new grid should have after InitProperties has read it.
struct SavedDefaultsCase {
  const char* text;
  std::int16_t rows;
  std::int16_t cols;
  std::int16_t opacity;
  std::int32_t borderStyle;
  bool caption;
};

TEST(QuelGridProperties, SavedDefaultsSetTheirPropertiesOneByOne) {
  // Values go by position: 1 is Rows, 2 Cols, 10 Opacity, 11 BorderStyle and 16 the caption. The
  // "x" keeps Rows at its default of 1, yet Cols still becomes 6, so a bad value does not stop the
  // rest. For the caption "1" means on, while "-1" and "True" leave it off.
  const SavedDefaultsCase cases[] = {
      {"", 1, 1, 100, 0, false},
      {"5;6;1;0;22;70;23;71;2;50;", 5, 6, 50, 0, false},  // ten values: Rows .. Opacity only
      {"x;6;1;0;22;70;23;71;2;50;1;0;3;0;0;1;", 1, 6, 50, 1, true},
      {"5;6;1;0;22;70;23;71;2;50;1;0;3;0;0;-1;", 5, 6, 50, 1, false},
      {"5;6;1;0;22;70;23;71;2;50;1;0;3;0;0;True;", 5, 6, 50, 1, false},
      {"5;6", 5, 1, 100, 0, false},  // what follows the last ";" is not read
  };
  for (const SavedDefaultsCase& c : cases) {
    RecordingGridHost host;
    QuelGrid grid(host);
    grid.InitProperties(AmbientFont(), c.text);
    EXPECT_EQ(grid.Rows(), c.rows) << c.text;
    EXPECT_EQ(grid.Cols(), c.cols) << c.text;
    EXPECT_EQ(grid.Opacity(), c.opacity) << c.text;
    EXPECT_EQ(grid.BorderStyle(), c.borderStyle) << c.text;
    EXPECT_EQ(grid.CaptionEnabled(), c.caption) << c.text;
  }
}

TEST(QuelGridProperties, SavedDefaultsRoundTripThroughTheProfileButTheBrightness) {
  // Declared first, so it is in place before any ApplicationSettings is made and outlasts them
  // all.
  ScopedConfigHome home;
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetRows(8);
  grid.SetFixedRows(1);
  grid.SetCaptionEnabled(true);
  grid.SetShowSplit(true);
  grid.SetPictureBrightness(30);
  ApplicationSettings settings;
  ASSERT_TRUE(SaveGridDefaults(settings, grid));
  // Reads through a new ApplicationSettings, so the text must come from what was stored and not
  // from the object that saved it.
  const std::string saved = ReadSavedGridDefaults(ApplicationSettings());
  // The first value is Rows, the tenth Opacity, the sixteenth the caption and the last the
  // brightness of 30. The closing ";" matters, since a value without one is not read.
  EXPECT_EQ(saved, "8;1;1;0;21;60;21;60;1;100;0;0;3;0;0;1;17;0;1;3;3;1;1;0;1;0;1;0;0;0;30;");
  QuelGrid fresh(host);
  fresh.InitProperties(AmbientFont(), saved);
  EXPECT_EQ(fresh.Rows(), 8);
  EXPECT_TRUE(fresh.CaptionEnabled());
  EXPECT_TRUE(fresh.ShowSplit());
  // The brightness is in the saved text but is not taken over by a new grid.
  EXPECT_EQ(fresh.PictureBrightness(), 0);
}

TEST(QuelGridProperties, TheEndRemovesTheFlagSectionWhetherOrNotThereIsOne) {
  ScopedConfigHome home;
  ApplicationSettings settings;
  ASSERT_TRUE(settings.SaveSetting(kGridSettingsApplication, "flag", "open", "1"));
  ASSERT_TRUE(settings.SaveSetting(kGridSettingsApplication, "properties", "value", "3;"));
  RecordingGridHost host;
  QuelGrid grid(host);
  TerminateGrid(grid, settings);
  // "gone" is the fallback, returned because the entry no longer exists; the saved defaults in the
  // other section stay.
  EXPECT_EQ(settings.GetSetting(kGridSettingsApplication, "flag", "open", "gone"), "gone");
  EXPECT_EQ(settings.GetSetting(kGridSettingsApplication, "properties", "value"), "3;");
  QuelGrid second(host);
  TerminateGrid(second, settings);  // nothing to remove now
}

TEST(QuelGridProperties, TokensAreCutByLengthOrAtTheSeparatorInAnyCase) {
  std::string text = "oneXtwo";
  std::string token;
  // Length 0 means cut at the separator, found here as "X" although "x" was asked for. The token
  // and the separator are both taken off the front of text.
  EXPECT_TRUE(QuelGrid::SplitToken("x", token, text, 0));
  EXPECT_EQ(token, "one");
  EXPECT_EQ(text, "two");
  // Without a separator the call returns false and leaves text whole, which is why an unfinished
  // last value in the saved defaults is ignored.
  EXPECT_FALSE(QuelGrid::SplitToken(";", token, text, 0));
  EXPECT_EQ(text, "two");
  text = "A;B;rest";
  // A length wins over the separator: three characters are taken, inner ";" included, and the ";"
  // after them is dropped.
  EXPECT_TRUE(QuelGrid::SplitToken(";", token, text, 3));
  EXPECT_EQ(token, "A;B");
  EXPECT_EQ(text, "rest");
  // A length beyond the end takes all that is left and still succeeds.
  EXPECT_TRUE(QuelGrid::SplitToken(";", token, text, 10));
  EXPECT_EQ(token, "rest");
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace quel
