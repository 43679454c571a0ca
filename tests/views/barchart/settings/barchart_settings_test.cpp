/*
 * Tests how a barchart's settings are written to and read from an archive, then the values of a
 * new settings object, the fitting of its splitters to a screen and the taking of a timescale. The
 * stream tests share a fixture whose Store and Load both end in the same Serialize call; the
 * archive handed over decides the direction. Several of them compare stored bytes rather than
 * members, so a value lost in loading shows up when the loaded object is stored again. Tests of
 * damaged input change one section or marker in good bytes and load the result.
 */
#include "model/fields/task_field_ids.h"
#include "views/barchart/settings/barchart_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "tests/model/filters/filter_test_plan.h"
#include "tests/support/archive_test_support.h"
#include "document/print/print_options.h"

namespace quel {
namespace {

// What the view object holds besides its settings.
struct ViewParts {
  // Both parts belong to the view and not to BarchartSettings, so Serialize reaches them through
  // pointers in BarchartStreamParts.
  PrintOptions printOptions;
  std::uint32_t synchronise = 1;
};

// Sections the stream begins with, after its first check marker.
enum LeadingSection { kCustomBars, kColumns, kTimeScale, kDefaultStyles, kFonts, kBarStyles, kOutlineColumns };

// Gives each test one plan with the tasks A, B and C and one task list, shared by its Store and
// Load calls, so that a comparison of bytes is about the settings and the view parts.
class BarchartSettingsStream : public ::testing::Test {
 protected:
  BarchartSettingsStream() {
    for (const char* id : {"A", "B", "C"}) plan.AddTask(id);
    // Applied after the tasks are added, so that the list is worked out over a plan that already
    // has them.
    list.ApplyFilter(true);
  }

  // The result points into the given view and the fixture, so both must outlive the Serialize
  // call. A separate file gets a null task list, the other sources get the fixture's.
  BarchartStreamParts Parts(ViewParts& view, SettingsSource source) {
    BarchartStreamParts parts;
    parts.fields = &plan.fields;
    parts.taskList = source == SettingsSource::SeparateFile ? nullptr : &list;
    parts.printOptions = &view.printOptions;
    parts.synchronise = &view.synchronise;
    return parts;
  }
  // Returns the whole stream as a string, so that two stores can be compared byte for byte.
  std::string Store(BarchartSettings& settings, ViewParts& view, SettingsSource source = SettingsSource::PlanFile) {
    CArchive archive = CArchive::ForStoring("plan.plan");
    CValueArchive values;
    values.Attach(archive);
    settings.Serialize(values, source, Parts(view, source));
    return archive.GetBuffer();
  }
  // Writes default view parts. Bytes of a view with changed parts must be compared through the
  // overload that takes the view.
  std::string Store(BarchartSettings& settings, SettingsSource source = SettingsSource::PlanFile) {
    ViewParts view;
    return Store(settings, view, source);
  }
  // Also checks that each load reads the archive to its last byte: a reader that takes too few
  // elements fails here even when the members it did read are right. Messages shown during the
  // load gather in prompted.
  BarchartLoadOutcome Load(BarchartSettings& settings, ViewParts& view, const std::string& bytes,
                           SettingsSource source = SettingsSource::PlanFile) {
    CArchive archive = CArchive::ForLoading(bytes, "plan.plan");
    archive.SetContext(&prompted.Context());
    CValueArchive values;
    values.Attach(archive);
    const BarchartLoadOutcome outcome = settings.Serialize(values, source, Parts(view, source));
    EXPECT_TRUE(archive.AtEnd());
    return outcome;
  }
  BarchartLoadOutcome Load(BarchartSettings& settings, const std::string& bytes,
                           SettingsSource source = SettingsSource::PlanFile) {
    ViewParts view;
    return Load(settings, view, bytes, source);
  }

  // Reads and drops the first check marker, then reads seven string arrays, so a LeadingSection
  // value is an index into the result. kOutlineColumns bounds the loop and has to stay the last
  // enumerator.
  static std::vector<std::vector<std::string>> LeadingSections(const std::string& bytes) {
    CArchive archive = CArchive::ForLoading(bytes);
    archive.ReadString();
    std::vector<std::vector<std::string>> sections;
    for (int i = 0; i <= kOutlineColumns; ++i) sections.push_back(archive.ReadStringArray());
    return sections;
  }
  // Encodes the chosen section again to get the exact bytes to look for, then puts the new list in
  // their place; its length may differ. The first match is taken, so no earlier part of the stream
  // may hold the same bytes.
  static std::string ReplaceSection(std::string bytes, LeadingSection which, const std::vector<std::string>& texts) {
    const std::string original = ArchiveList(LeadingSections(bytes)[static_cast<std::size_t>(which)]);
    const std::size_t at = bytes.find(original);
    EXPECT_NE(at, std::string::npos);
    bytes.replace(at, original.size(), ArchiveList(texts));
    return bytes;
  }

  // Declared before list, which is built from the plan's access, fields and store and needs them
  // constructed first.
  FilterTestPlan plan;
  CTaskList list{plan.Access(), &plan.fields, plan.store};
  PromptedContext prompted;
};

// One row of the round trip test: change alters settings members or a view part, and name labels
// the row's failures.
struct MemberChange {
  const char* name;
  std::function<void(BarchartSettings&, ViewParts&)> change;
};

CFreeTextItem TextBox(const std::string& text) {
  CFreeTextItem item;
  item.text = text;
  return item;
}

// Stores a changed object, loads the bytes into a fresh one and stores that again. The comparison
// with the default bytes proves that the change reaches the stream at all; without it, a member
// that is not written would pass unnoticed. Equal bytes after the reload show that loading took
// the change back.
TEST_F(BarchartSettingsStream, EachMemberComesBackAndStoresTheSameBytes) {
  const std::vector<MemberChange> changes = {
      {"custom bar", [](BarchartSettings& s, ViewParts&) { s.m_customBars.emplace_back().row = 5; }},
      {"column texts",
       [](BarchartSettings& s, ViewParts&) {
         s.m_columns[1].m_strHeading1 = "Task";
         s.m_columns[1].m_strFormula = "COL1*2";
         s.m_columns[1].m_nDecimals = 3;
       }},
      {"column flags",
       [](BarchartSettings& s, ViewParts&) {
         // Index 6 is the last of the seven default columns.
         s.m_columns[6].m_bNoPrint = 1;
         s.m_columns[6].m_bWeighting = 1;
         s.m_columns[6].m_chSummary = 'w';
         s.m_columns[6].m_chJustify = u'c';
       }},
      {"column field", [](BarchartSettings& s, ViewParts&) { s.m_columns[0].m_field.FieldId = task_field::kWbs; }},
      {"column counts",
       [](BarchartSettings& s, ViewParts&) {
         // Two left and six right columns make eight, so index 7 is the last column in use; under
         // the default counts it would lie outside them.
         s.m_leftColumnCount = 2;
         s.m_rightColumnCount = 6;
         s.m_columns[7].m_nWidth = 11;
       }},
      {"splitters and rows",
       [](BarchartSettings& s, ViewParts&) {
         s.m_leftSplitterX = 300;
         s.m_alternateRows = 0;
         s.m_showTotals = 1;
       }},
      {"zoom scale", [](BarchartSettings& s, ViewParts&) { s.ZoomScale(3) = 1.5; }},
      {"timescale colours", [](BarchartSettings& s, ViewParts&) { s.m_timescaleLineColour = 0x010203; }},
      {"timescale fonts", [](BarchartSettings& s, ViewParts&) { s.m_timescaleTopFont.face = "Tahoma"; }},
      {"timescale style", [](BarchartSettings& s, ViewParts&) { s.m_timescaleStyle = u'd'; }},
      {"timescale lines", [](BarchartSettings& s, ViewParts&) { s.m_timescaleLines[5].style = 2; }},
      {"synchronise", [](BarchartSettings&, ViewParts& v) { v.synchronise = 0; }},
      {"zoom level", [](BarchartSettings& s, ViewParts&) { s.m_zoomLevel = 4; }},
      {"default task styles",
       [](BarchartSettings& s, ViewParts&) {
         s.m_defaultTaskStyles[2].leftText.FieldId = task_field::kDescription;
         s.m_defaultTaskStyles[5].m_hideCells = 3;
         s.m_defaultTaskStyles[0].symbol2Style.Value(ShapeStyle::kSymbol) = 4;
       }},
      {"bar styles", [](BarchartSettings& s, ViewParts&) { s.m_barStyles[35].Value(ShapeStyle::kShadow) = 0; }},
      {"fonts",
       [](BarchartSettings& s, ViewParts&) {
         s.m_taskKindText[5].style = 2;
         s.m_totalsFontFace = "Courier New";
       }},
      {"chart options",
       [](BarchartSettings& s, ViewParts&) {
         s.m_curtainCalendarName = "Night";
         s.m_baselineMode = u'u';
         s.m_distributionTransparency = 60;
         s.m_percentCompleteDisplay = 1;
       }},
      {"downtime styles", [](BarchartSettings& s, ViewParts&) { s.m_downtimeStyleA.Value(ShapeStyle::kColor1) = 7; }},
      {"after downtime", [](BarchartSettings& s, ViewParts&) { s.m_showChildLinksUnderRollup = 1; }},
      {"outline colours",
       [](BarchartSettings& s, ViewParts&) {
         s.m_outlineRowColour[9] = 0x010203;
         s.m_outlineColourOn = 0;
       }},
      {"text boxes",
       [](BarchartSettings& s, ViewParts&) {
         s.m_freeTextItems = {TextBox("one"), TextBox("two")};
       }},
      {"page setup",
       [](BarchartSettings& s, ViewParts&) {
         s.m_pageSetup.fixedColumns = 7;
         // One row by one column goes with one width, one height and one cell, so the texts and
         // cells are set to match the counts.
         s.m_pageSetup.header.rowCount = 1;
         s.m_pageSetup.header.columnCount = 1;
         s.m_pageSetup.header.columnWidths = "1";
         s.m_pageSetup.header.rowHeights = "1";
         s.m_pageSetup.header.cells.resize(1);
       }},
      {"print options", [](BarchartSettings&, ViewParts& v) { v.printOptions.copies = 4; }},
      {"logic view",
       [](BarchartSettings& s, ViewParts&) {
         s.m_logicView = 1;
         s.m_logicPredThenSucc = 0;
       }},
      {"first visible time", [](BarchartSettings& s, ViewParts&) { s.m_firstVisibleTime = 1234; }},
  };
  BarchartSettings defaults;
  const std::string defaultBytes = Store(defaults);
  {
    // The unchanged object has to survive the round trip too; its bytes are the baseline for the
    // loop below.
    BarchartSettings loaded;
    Load(loaded, defaultBytes);
    EXPECT_EQ(Store(loaded), defaultBytes) << "default view";
  }
  for (const MemberChange& c : changes) {
    BarchartSettings changed;
    ViewParts view;
    c.change(changed, view);
    const std::string bytes = Store(changed, view);
    EXPECT_NE(bytes, defaultBytes) << c.name;
    BarchartSettings loaded;
    // Starts from default values, so a changed synchronise or copies can only have come from the
    // bytes.
    ViewParts loadedView;
    Load(loaded, loadedView, bytes);
    EXPECT_EQ(Store(loaded, loadedView), bytes) << c.name;
  }
  // prompted gathers the messages of all the loads above, so one failed check marker in any of
  // them would show here.
  EXPECT_TRUE(prompted.ShownTexts().empty());
}

TEST_F(BarchartSettingsStream, ThreeAndFourColumnsWriteOneHundredTwentySevenElements) {
  BarchartSettings settings;
  // The sum is 128: one leading element, then 127 more, which are the two column counts, 17
  // elements for each of the seven columns and six behind them.
  EXPECT_EQ(LeadingSections(Store(settings))[kColumns].size(), 1u + 2 + 7 * 17 + 6);
}

// A section may stop early: what was read before the end is kept, here the font, and the colours
// that would follow stay as a new object has them.
TEST_F(BarchartSettingsStream, ATimeScaleSectionEndingBeforeColorKeepsTheDefaultColours) {
  BarchartSettings stored;
  stored.m_timescaleLineColour = 0x111111;
  stored.m_timescaleTopTextColour = 0x222222;
  stored.m_timescaleTopFont.face = "Tahoma";
  const std::string bytes = Store(stored);
  std::vector<std::string> section = LeadingSections(bytes)[kTimeScale];
  // The tag stands third from the end with the two colours behind it, so dropping three elements
  // removes the tag and both colours and leaves the rest.
  ASSERT_EQ(section[section.size() - 3], "Color");
  section.resize(section.size() - 3);

  BarchartSettings loaded;
  Load(loaded, ReplaceSection(bytes, kTimeScale, section));
  EXPECT_EQ(loaded.m_timescaleLineColour, MakeRgb(255, 110, 110));
  EXPECT_EQ(loaded.m_timescaleTopTextColour, MakeRgb(191, 191, 255));
  EXPECT_EQ(loaded.m_timescaleTopFont.face, "Tahoma");
}

// With a different tag the two downtime styles are not taken, but their elements are not skipped
// either, so the members that follow are read from them.
TEST_F(BarchartSettingsStream, AnotherTextWhereDowntimeIsExpectedKeepsBothStylesAndReadingGoesOn) {
  BarchartSettings stored;
  // 4242 and 0 become the leading numbers of the two style texts, which shows below which text a
  // later member was read from.
  stored.m_downtimeStyleA.Value(ShapeStyle::kColor1) = 4242;
  stored.m_downtimeStyleB.Value(ShapeStyle::kColor1) = 0;
  const std::string bytes = Store(stored);
  std::vector<std::string> section = LeadingSections(bytes)[kBarStyles];
  const auto tag = std::find(section.begin(), section.end(), "Downtime");
  ASSERT_NE(tag, section.end());
  *tag = "Uptime";

  BarchartSettings loaded;
  Load(loaded, ReplaceSection(bytes, kBarStyles, section));
  const BarchartSettings defaults;
  EXPECT_EQ(loaded.m_downtimeStyleA, defaults.m_downtimeStyleA);
  EXPECT_EQ(loaded.m_downtimeStyleB, defaults.m_downtimeStyleB);
  // The value after the tag is read from the next element, style B's text
  // (colour 0), then the summary rule colour from style A's text.
  EXPECT_EQ(loaded.m_bookmarkedOnly, 0u);
  EXPECT_EQ(loaded.m_summaryRuleColour, 4242u);
}

// The restriction does not survive a load: 1 goes in, 0 comes back, and the outcome reports the
// drop. A view stored without it reports nothing.
TEST_F(BarchartSettingsStream, ShowBookmarkedTasksOnlyComesBackOff) {
  BarchartSettings stored;
  stored.m_bookmarkedOnly = 1;
  BarchartSettings loaded;
  const BarchartLoadOutcome outcome = Load(loaded, Store(stored));
  EXPECT_EQ(loaded.m_bookmarkedOnly, 0u);
  EXPECT_TRUE(outcome.bookmarkRestrictionDropped);

  BarchartSettings plain;
  EXPECT_FALSE(Load(plain, Store(plain)).bookmarkRestrictionDropped);
}

// The zoom level travels in a separate file but the first visible time does not, so the loaded
// object keeps its own time and the outcome says that the view starts at the data date.
TEST_F(BarchartSettingsStream, ASeparateFileCarriesNeitherTaskListNorFirstTime) {
  BarchartSettings stored;
  stored.m_firstVisibleTime = 500;
  stored.m_zoomLevel = 3;
  const std::string bytes = Store(stored, SettingsSource::SeparateFile);
  // The stream must end with this one-element list; a first visible time or task list written
  // behind it would break the comparison.
  const std::string general = ArchiveList({"PlanSerializeOnly-General"});
  EXPECT_EQ(bytes.substr(bytes.size() - general.size()), general);

  BarchartSettings loaded;
  // Differs from the stored 500, so finding 7 after the load proves that the member was left
  // alone.
  loaded.m_firstVisibleTime = 7;
  const BarchartLoadOutcome outcome = Load(loaded, bytes, SettingsSource::SeparateFile);
  EXPECT_EQ(loaded.m_firstVisibleTime, 7);
  EXPECT_EQ(loaded.m_zoomLevel, 3);
  EXPECT_TRUE(outcome.startsAtDataDate);
  // A plan file does carry the time, so the same object loaded from one does not report a start at
  // the data date.
  EXPECT_FALSE(Load(loaded, Store(stored)).startsAtDataDate);
}

// Empty stream parts have no task list to offer, and Serialize answers a snapshot request with
// std::logic_error.
TEST_F(BarchartSettingsStream, PlanFilesAndSnapshotsNeedTheTaskList) {
  BarchartSettings settings;
  CArchive archive = CArchive::ForStoring();
  CValueArchive values;
  values.Attach(archive);
  EXPECT_THROW(settings.Serialize(values, SettingsSource::Snapshot, BarchartStreamParts{}), std::logic_error);
}

// Damages one check marker at a time. Each must produce exactly one message naming its own line
// number, and loading must still restore everything, which the final store compares with the
// undamaged bytes.
TEST_F(BarchartSettingsStream, AWrongCheckMarkerShowsItsPlaceAndLoadingGoesOn) {
  BarchartSettings stored;
  // Without text boxes just four bytes lie between the second and third marker checked here; the
  // offsets below count on that.
  stored.m_freeTextItems = {};
  stored.m_logicView = 1;
  stored.m_pageSetup.fixedColumns = 9;
  const std::string bytes = Store(stored);
  const std::string marker = ArchiveText("abcdef");
  // The two bytes in front of the text belong to the list it opens, so stepping back over them
  // gives the start of the list, directly behind a marker.
  const std::size_t pageSetup = bytes.find(ArchiveText("PageSetupMain")) - 2;
  const std::size_t spider = bytes.find(ArchiveText("PlanSerializeOnly-Spider")) - 2;
  struct Case {
    int line;
    std::size_t at;
  };
  // Pairs the number the message must name with the offset of its marker. The first marker opens
  // the stream at 0; the others are counted back from the start of a known list.
  const Case cases[] = {{143, 0},
                        {489, pageSetup - marker.size() - 4 - marker.size()},
                        {539, pageSetup - marker.size()},
                        {549, spider - marker.size()}};
  for (const Case& c : cases) {
    // Makes sure that the offset really hits a marker before the bytes there are overwritten.
    ASSERT_EQ(bytes.substr(c.at, marker.size()), marker) << c.line;
    std::string damaged = bytes;
    // As long as the real marker, so nothing behind it moves and only the check itself is
    // disturbed.
    damaged.replace(c.at, marker.size(), ArchiveText("abcxyz"));
    // A new context for each case, because a shared one would still hold the messages of the cases
    // before it.
    PromptedContext context;
    BarchartSettings loaded;
    {
      CArchive archive = CArchive::ForLoading(damaged, "plan.plan");
      archive.SetContext(&context.Context());
      CValueArchive values;
      values.Attach(archive);
      ViewParts view;
      loaded.Serialize(values, SettingsSource::PlanFile, Parts(view, SettingsSource::PlanFile));
    }
    EXPECT_EQ(context.ShownTexts(), std::vector<std::string>{"Check failed whilst loading in file "
                                                             "viewbarchartserialize, line " +
                                                             std::to_string(c.line)});
    EXPECT_EQ(Store(loaded), bytes) << c.line;
  }
}

// Loaded text boxes go behind those the object already holds, so one held and two stored give
// three. Loading twice into the same object would therefore double them.
TEST_F(BarchartSettingsStream, TextBoxesAndPicturesKeepTheirOrderAndAreAppended) {
  BarchartSettings stored;
  stored.m_freeTextItems = {TextBox("first"), TextBox("second")};
  const std::string bytes = Store(stored);

  BarchartSettings loaded;
  loaded.m_freeTextItems = {TextBox("held")};
  Load(loaded, bytes);
  ASSERT_EQ(loaded.m_freeTextItems.size(), 3u);
  EXPECT_EQ(loaded.m_freeTextItems[0].text, "held");
  EXPECT_EQ(loaded.m_freeTextItems[1].text, "first");
  EXPECT_EQ(loaded.m_freeTextItems[2].text, "second");

  // Saved and read again, the list keeps its order.
  loaded.m_freeTextItems.erase(loaded.m_freeTextItems.begin());
  BarchartSettings again;
  Load(again, Store(loaded));
  EXPECT_EQ(again.m_freeTextItems, stored.m_freeTextItems);
}

// Custom bars are not appended as text boxes are: three held and one stored leave one.
TEST_F(BarchartSettingsStream, LoadingReplacesTheCustomBars) {
  BarchartSettings stored;
  stored.m_customBars.emplace_back().description = "only";
  BarchartSettings loaded;
  loaded.m_customBars.resize(3);
  Load(loaded, Store(stored));
  ASSERT_EQ(loaded.m_customBars.size(), 1u);
  EXPECT_EQ(loaded.m_customBars[0].description, "only");
}

// The stream announces 60 + 60 = 120 columns for an array of 100. The left count keeps its 60 and
// the right is cut to the remaining 40. The elements of the other 20 are still consumed, which is
// why the splitter and row colour behind them arrive unchanged.
TEST_F(BarchartSettingsStream, ColumnsBeyondTheArrayAreReadOverAndTheCountsKeptInside) {
  BarchartSettings stored;
  stored.m_leftColumnCount = 60;
  stored.m_rightColumnCount = 60;
  stored.m_leftSplitterX = 333;
  stored.m_alternateRowColour2 = 0x0A0B0C;
  stored.m_columns[99].m_strHeading1 = "last";
  BarchartSettings loaded;
  Load(loaded, Store(stored));
  EXPECT_EQ(loaded.m_leftColumnCount, 60);
  EXPECT_EQ(loaded.m_rightColumnCount, 40);
  EXPECT_EQ(loaded.m_columns[99].m_strHeading1, "last");
  EXPECT_EQ(loaded.m_leftSplitterX, 333);
  EXPECT_EQ(loaded.m_alternateRowColour2, 0x0A0B0Cu);

  // Counts that promise more columns than the section holds.
  std::vector<std::string> section = LeadingSections(Store(stored))[kColumns];
  // Added as 32-bit ints these two counts would overflow. The left one is cut to the capacity,
  // which leaves 0 for the right, and loading has to finish although the section holds far fewer
  // elements.
  section[1] = "2000000000";
  section[2] = "2000000000";
  BarchartSettings damaged;
  Load(damaged, ReplaceSection(Store(stored), kColumns, section));
  EXPECT_EQ(damaged.m_leftColumnCount, BarchartSettings::kColumnCapacity);
  EXPECT_EQ(damaged.m_rightColumnCount, 0);
}

// Pins the values a new object starts with. Changing a default breaks this test, and it also
// changes what a load leaves behind when a section ends early.
TEST(BarchartSettings, ANewViewsColumnsSplittersAndStyles) {
  const BarchartSettings settings;
  struct Column {
    int field;
    const char* heading1;
    const char* heading2;
    char16_t justify;
    int width;
  };
  const Column expected[] = {{0, "", "ID", u'l', 8},          {2, "", "Description", u'l', 25},
                             {8, "Rem", "Duration", u'r', 8}, {14, "", "Start", u'c', 12},
                             {103, "Minimum", "Duration", u'r', 9}, {147, "Most", "Likely", u'r', 9},
                             {104, "Maximum", "Duration", u'r', 9}};
  // Seven columns in all with three on the left leaves four on the right.
  ASSERT_EQ(settings.ColumnCount(), 7);
  EXPECT_EQ(settings.m_leftColumnCount, 3);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ColumnDef& column = settings.m_columns[i];
    EXPECT_EQ(column.m_field.GetFieldId(), expected[i].field) << i;
    EXPECT_EQ(column.m_strHeading1, expected[i].heading1) << i;
    EXPECT_EQ(column.m_strHeading2, expected[i].heading2) << i;
    EXPECT_EQ(column.m_chJustify, expected[i].justify) << i;
    EXPECT_EQ(column.m_nWidth, expected[i].width) << i;
  }
  EXPECT_EQ(settings.m_columns[1].m_nIndent, 1);
  EXPECT_EQ(settings.m_columns[0].m_nFormat, 2);
  EXPECT_EQ(settings.m_leftSplitterX, 261);
  EXPECT_EQ(settings.m_rightSplitterX, 674);
  EXPECT_EQ(settings.m_zoomLevel, 2);
  // The text form joins a style's eleven numbers with '|', so one comparison covers the whole
  // style.
  EXPECT_EQ(settings.m_barStyles[3].ToString(), "16734039|16752800|16777215|16777215|0|1|1|2|-1|1|0");
  EXPECT_EQ(settings.m_defaultTaskStyles[1].symbol1Style.ToString(), "0|16777215|16777215|16777215|16777215|0|0|1|11|0|0");
  EXPECT_EQ(settings.m_defaultTaskStyles[0].symbol2Date.GetFieldId(), task_field::kFinish);
  EXPECT_EQ(settings.m_pageSetup.pageSetupKind, kPageSetupBarchart);
  EXPECT_EQ(settings.m_outlineTextColour[9], 0xFFFFFFu);
}

TEST(BarchartSettings, ScreenCheckAfterAWorkspaceIsRead) {
  struct Case {
    const char* name;
    int width;
    int left;
    int right;
    std::uint32_t chart;
    int expectedLeft;
    int expectedRight;
  };
  // The right splitter is held 10 inside the screen: 600 gives 590. At 270 it lands on 260, left
  // of the other splitter's 261, which then moves to 20 before it, 240. With the chart off both
  // take the right position. The last case shows that a gap below 20 alone moves nothing.
  const Case cases[] = {
      {"fits", 1920, 261, 674, 1, 261, 674},
      {"narrow screen", 600, 261, 674, 1, 261, 590},
      {"chart squeezed", 270, 261, 674, 1, 240, 260},
      {"chart off", 1920, 100, 674, 0, 674, 674},
      {"chart off, narrow screen", 500, 100, 674, 0, 490, 490},
      {"nineteen apart", 1920, 300, 319, 1, 300, 319},
  };
  for (const Case& c : cases) {
    BarchartSettings settings;
    settings.m_leftSplitterX = c.left;
    settings.m_rightSplitterX = c.right;
    settings.m_showGanttChart = c.chart;
    settings.FitSplittersToScreen(c.width);
    EXPECT_EQ(settings.m_leftSplitterX, c.expectedLeft) << c.name;
    EXPECT_EQ(settings.m_rightSplitterX, c.expectedRight) << c.name;
  }
}

// The values passed are a zoom level, its scale, the first visible time and a flag. The result
// tells whether a repaint is needed, and each step builds on the state the previous one left.
TEST(BarchartSettings, TakingATimescale) {
  BarchartSettings settings;
  settings.m_firstVisibleTime = 100;
  EXPECT_FALSE(settings.TakeTimescale({2, 1.0, 100, false})) << "equal: no repaint";

  EXPECT_TRUE(settings.TakeTimescale({4, 2.5, 300, false}));
  EXPECT_EQ(settings.m_firstVisibleTime, 300);
  EXPECT_EQ(settings.m_zoomLevel, 4);
  EXPECT_EQ(settings.ZoomScale(4), 2.5);

  // With the flag set just the time is taken: level 4 stays current and level 2 keeps its scale of
  // 1.0 instead of 9.0.
  EXPECT_TRUE(settings.TakeTimescale({2, 9.0, 50, true}));
  EXPECT_EQ(settings.m_firstVisibleTime, 50);
  EXPECT_EQ(settings.m_zoomLevel, 4);
  EXPECT_EQ(settings.ZoomScale(2), 1.0);

  // Level 9 is not accepted, so the zoom level stays 4, yet the time is still taken and a repaint
  // is asked for.
  EXPECT_TRUE(settings.TakeTimescale({9, 3.0, 60, false}));
  EXPECT_EQ(settings.m_firstVisibleTime, 60);
  EXPECT_EQ(settings.m_zoomLevel, 4);
}

}  // namespace
}  // namespace quel
