/*
 * Checks the resource sheet's settings: their defaults, their way into an archive and back, and
 * the accumulation switch. StoreSheet and LoadSheet both go through SerializeResSheetSettings, and
 * the kind of archive attached decides whether it writes or reads. Other tests build the archive
 * by hand from sections, to cut one short or to give it values a stored sheet would not have.
 * Sections follow a fixed order, General, Graph, Columns, Sheet, Fonts and TimeScale, so a
 * handmade archive supplies the earlier ones even where only a later one matters.
 */
#include "views/ressheet/res_sheet_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/value_archive.h"

namespace quel {
namespace {

// The settings cannot be const here, because the function that stores them is also the one that
// fills them when loading.
std::string StoreSheet(ResSheetSettings& settings) {
  CArchive archive = CArchive::ForStoring("sheet.plan");
  CValueArchive values;
  values.Attach(archive);
  SerializeResSheetSettings(values, settings);
  return archive.GetBuffer();
}

// The result tells whether a page setup follows the settings, not whether they were read: a false
// result can still come with loaded values.
bool LoadSheet(ResSheetSettings& settings, const std::string& bytes) {
  CArchive archive = CArchive::ForLoading(bytes, "sheet.plan");
  CValueArchive values;
  values.Attach(archive);
  return SerializeResSheetSettings(values, settings);
}

// A section as the value archive writes it: its name and elements.
std::string SheetSection(const std::vector<std::string>& texts) {
  CArchive archive = CArchive::ForStoring();
  archive.WriteStringArray(texts);
  return archive.GetBuffer();
}

// Empty sections before "TimeScale": their values keep their defaults.
std::string SectionsBeforeTimeScale() {
  return SheetSection({"General"}) + SheetSection({"Graph"}) + SheetSection({"Columns"}) + SheetSection({"Sheet"}) +
         SheetSection({"Fonts"});
}

// The "TimeScale" elements up to the major font style, with the width
// factors, the reserved value, three colours, the lines and their styles,
// synchronise, unit, display code, week number kind and two fonts.
std::vector<std::string> TimeScaleUpToFonts() {
  // Five width factors follow the name, and the 1.5 is the third, widthFactors[2]. After them come
  // the reserved 0 and the colours 1, 2 and 3.
  std::vector<std::string> texts = {"TimeScale", "1", "1", "1.5", "1", "1", "0", "1", "2", "3"};
  for (int line = 0; line < 6; ++line) {
    texts.push_back("4");
    texts.push_back("1");
  }
  // The display code is stored as a number, 100 being the letter d. The second font, size 14, is
  // the major font, and its style is the last element.
  for (const char* value : {"0", "3", "100", "0", "9", "Arial", "0", "14", "Arial", "1"}) texts.emplace_back(value);
  return texts;
}

TEST(ResSheetSettings, ANewSheetShowsSupplyRemainingAndOverDemandInDaysAndUnitsWithTwoColumns) {
  const ResSheetSettings settings;
  EXPECT_TRUE(settings.ShowsLine(kSheetSupply));
  EXPECT_TRUE(settings.ShowsLine(kSheetRemaining));
  EXPECT_TRUE(settings.ShowsLine(kSheetOverDemand));
  EXPECT_FALSE(settings.ShowsLine(kSheetActual));
  EXPECT_FALSE(settings.ShowsLine(kSheetUtilisation));
  EXPECT_FALSE(settings.ShowsLine(kSheetLineKinds));
  EXPECT_EQ(settings.zoomLevel, 2);
  EXPECT_FALSE(settings.ShowsCosts());
  EXPECT_FALSE(settings.Accumulating());
  EXPECT_TRUE(settings.displayList.empty());
  ASSERT_EQ(settings.columnCount, 2);
  const ColumnDef& name = settings.columns[0];
  EXPECT_EQ(name.m_field.GetFieldId(), kSheetFieldId);
  EXPECT_EQ(name.m_strHeading1 + "/" + name.m_strHeading2, "Resource/Name");
  EXPECT_EQ(name.m_nWidth, 10);
  const ColumnDef& row = settings.columns[1];
  EXPECT_EQ(row.m_field.GetFieldId(), kSheetFieldRowDescription);
  EXPECT_EQ(row.m_strHeading1 + "/" + row.m_strHeading2, "Row/Description");
  // Widths are in characters. The print tests count on these two, 10 + 13 = 23, for the width of
  // the label block.
  EXPECT_EQ(row.m_nWidth, 13);
  EXPECT_EQ(row.m_chJustify, u'l');
}

// A named change to fresh settings. It should set values that differ from the defaults, because a
// field that was never stored would otherwise still compare equal after loading.
struct SheetChange {
  const char* name;
  std::function<void(ResSheetSettings&)> apply;
};

TEST(ResSheetSettings, EachGroupGoesThroughStoreLoadStoreUnchanged) {
  const std::vector<SheetChange> changes = {
      {"defaults", [](ResSheetSettings&) {}},
      {"general", [](ResSheetSettings& s) { s.firstVisibleDate = 4321; }},
      {"graph",
       [](ResSheetSettings& s) {
         s.showLines = {0, 1, 0, 1, 1, 1};
         s.calculateMode = 1;
         s.accumulateCode = u'W';
         s.valueKind = u'c';
       }},
      {"columns",
       [](ResSheetSettings& s) {
         // Index 2 is the third column, one more than a new sheet has, so the count is raised
         // along with it.
         s.columnCount = 3;
         s.columns[2].m_field.FieldId = kSheetFieldSubResources;
         s.columns[2].m_strHeading1 = "Sub";
         s.columns[2].m_chJustify = u'r';
         s.columns[2].m_nWidth = 22;
         s.fixedAreaWidth = 300;
       }},
      {"sheet",
       [](ResSheetSettings& s) {
         s.timescaleWidth = 7;
         s.decimalPlaces = 4;
         s.hideZeros = 1;
         // IDs separated by a tab, out of alphabetical order on purpose of the check: R3 has to
         // come back before R1.
         s.displayList = "R3\tR1";
       }},
      {"fonts",
       [](ResSheetSettings& s) {
         s.lineFonts[kSheetBudget] = {5, 0x123456};
         s.sheetFontSize = 10;
         s.sheetFontFace = "DejaVu Sans";
         s.headingFontStyle = 3;
       }},
      {"timescale",
       [](ResSheetSettings& s) {
         s.widthFactors[3] = 2.5;
         // The reserved value has to survive as well, so that storing a loaded sheet gives the
         // same bytes.
         s.reserved = 9;
         s.lines[kLineDataDate] = {0x00AA00, 3};
         s.synchronise = 1;
         s.zoomLevel = 4;
         s.displayCode = u'w';
         s.majorFont = {14, "DejaVu Sans", 2, 0x445566};
         s.linesColour = 0x778899;
       }},
  };
  for (const SheetChange& change : changes) {
    ResSheetSettings settings;
    change.apply(settings);
    const std::string first = StoreSheet(settings);
    ResSheetSettings loaded;
    EXPECT_TRUE(LoadSheet(loaded, first)) << change.name;
    EXPECT_EQ(loaded, settings) << change.name;
    // Comparing the bytes also finds a difference that the comparison of the settings might pass
    // over.
    EXPECT_EQ(StoreSheet(loaded), first) << change.name;
  }
}

TEST(ResSheetSettings, TheMarkersDecideOnTheColoursAndThePageSetup) {
  struct MarkerCase {
    const char* name;
    // Elements added after the major font's style. The version marker alone decides the result;
    // Color and its values may follow it or be absent, and then the lines keep their default
    // colour.
    std::vector<std::string> tail;
    bool pageSetupFollows;
    ColourRef linesColour;
  };
  const ColourRef defaultLines = ResSheetSettings().linesColour;
  const std::vector<MarkerCase> cases = {
      {"ends after the major font", {}, false, defaultLines},
      {"version marker without Color", {"8.0.0030+"}, true, defaultLines},
      {"version marker and Color", {"8.0.0030+", "Color", "1193046", "0"}, true, 0x123456},
      {"another text instead of the version", {"7.0"}, false, defaultLines},
  };
  for (const MarkerCase& c : cases) {
    std::vector<std::string> timescale = TimeScaleUpToFonts();
    // The tail joins the same section, as the markers are further elements of TimeScale. Colours
    // are decimal texts there: 1193046 is 0x123456.
    timescale.insert(timescale.end(), c.tail.begin(), c.tail.end());
    ResSheetSettings settings;
    EXPECT_EQ(LoadSheet(settings, SectionsBeforeTimeScale() + SheetSection(timescale)), c.pageSetupFollows)
        << c.name;
    EXPECT_EQ(settings.linesColour, c.linesColour) << c.name;
    // What stands before the markers is read in every case, even when no page setup follows.
    EXPECT_EQ(settings.majorFont.size, 14) << c.name;
    EXPECT_EQ(settings.widthFactors[2], 1.5) << c.name;
  }
}

TEST(ResSheetSettings, AColumnCountOutsideOneToSevenIsClampedAndAShortSectionKeepsTheRest) {
  struct CountCase {
    const char* count;
    int expected;
  };
  for (const CountCase& c : {CountCase{"0", 1}, CountCase{"-4", 1}, CountCase{"12", 7}, CountCase{"3", 3}}) {
    ResSheetSettings settings;
    // Columns holds a count but no column, so 12 becomes 7 and -4 becomes 1 while the definitions
    // keep their defaults.
    const std::string bytes = SheetSection({"General", "5"}) + SheetSection({"Graph"}) +
                              SheetSection({"Columns", c.count}) + SheetSection({"Sheet"}) +
                              SheetSection({"Fonts"}) + SheetSection({"TimeScale"});
    // False because TimeScale ends before any version marker; the sections before it have been
    // taken over all the same.
    EXPECT_FALSE(LoadSheet(settings, bytes)) << c.count;
    EXPECT_EQ(settings.columnCount, c.expected) << c.count;
    EXPECT_EQ(settings.firstVisibleDate, 5);
    EXPECT_EQ(settings.columns[0], ResSheetSettings().columns[0]) << "the section held no column";
    EXPECT_EQ(settings.fixedAreaWidth, 261);
  }
}

TEST(ResSheetSettings, TheAccumulationSwitchKeepsItsStartingPoint) {
  // The letter stands for the starting point and its case for the switch: w turned on becomes W,
  // and turned off again w. The last two cases set the state already in force, which must leave
  // the code as it is.
  struct ToggleCase {
    char16_t from;
    bool on;
    char16_t to;
  };
  for (const ToggleCase& c : {ToggleCase{u'w', true, u'W'}, ToggleCase{u'W', false, u'w'},
                              ToggleCase{u'o', true, u'O'}, ToggleCase{u'O', false, u'o'},
                              ToggleCase{u'O', true, u'O'}, ToggleCase{u'w', false, u'w'}}) {
    ResSheetSettings settings;
    settings.accumulateCode = c.from;
    settings.SetAccumulating(c.on);
    EXPECT_EQ(settings.accumulateCode, c.to) << static_cast<char>(c.from) << c.on;
    EXPECT_EQ(settings.Accumulating(), c.on);
  }
}

}  // namespace
}  // namespace quel
