/*
 * Checks that the graph's settings survive storing and loading, and that sparse or out-of-range
 * input still leaves usable values. Store and Load make the same serialising call on a byte
 * string, and the direction of the archive decides whether the settings are written or read.
 * Sections put together by hand stand for input that storing would not produce. The last test
 * takes the whole view, whose block also carries the filter and the page setup.
 */
#include "views/resgraph/res_graph_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/value_archive.h"
#include "tests/support/archive_test_support.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {
namespace {

std::string Store(ResGraphSettings& settings) {
  CArchive archive = CArchive::ForStoring("graph.plan");
  CValueArchive values;
  values.Attach(archive);
  SerializeResGraphSettings(values, settings);
  return archive.GetBuffer();
}

// Returns what the serialising call reports: true when the marker for a following page setup was
// found. The settings passed in are changed in place, so what they held before matters when a
// section is short.
bool Load(ResGraphSettings& settings, const std::string& bytes) {
  CArchive archive = CArchive::ForLoading(bytes, "graph.plan");
  CValueArchive values;
  values.Attach(archive);
  return SerializeResGraphSettings(values, settings);
}

// A section as the value archive writes it: its name and elements.
std::string Section(const std::vector<std::string>& texts) {
  CArchive archive = CArchive::ForStoring();
  archive.WriteStringArray(texts);
  return archive.GetBuffer();
}

struct Change {
  const char* name;
  std::function<void(ResGraphSettings&)> apply;
};

TEST(ResGraphSettings, EachGroupGoesThroughStoreLoadStoreUnchanged) {
  const std::vector<Change> changes = {
      {"defaults", [](ResGraphSettings&) {}},
      {"general", [](ResGraphSettings& s) { s.firstVisibleDate = 4321; }},
      {"graph/sheet",
       [](ResGraphSettings& s) {
         s.showActual = 1;
         s.showSupply = 0;
         s.calculateMode = 2;
         s.accumulateCode = u'W';
         s.valueKind = u'c';
         s.currentResourceId = "CRANE 2";
       }},
      {"graph",
       [](ResGraphSettings& s) {
         s.downtimeCode = u'F';
         s.scaleMode = u'v';
         s.scaleMinimum = -2.5;
         s.scaleMaximum = 40.25;
         s.ruleLines = 0;
         s.ruleLinesEvery = 3;
         s.useMinimumScaleUnit = 1;
         s.minimumScaleUnit = 0.5;
         s.leftPaneWidth = 140;
       }},
      {"fonts", [](ResGraphSettings& s) { s.styles[kSeriesBudget] = {2, 3, 7, 0x123456}; }},
      {"timescale",
       [](ResGraphSettings& s) {
         s.widthFactors[2] = 1.75;
         s.topColour = 0x010203;
         s.lines[kLineWeek] = {0x00AA00, 2};
         s.synchronise = 1;
         // Has to lie within 1-5. Loading mends a level outside that range, and the comparison
         // with the original would then fail.
         s.zoomLevel = 4;
         s.displayCode = u'd';
         s.weekNumberKind = 1;
         s.minorFont = {9, "Liberation Sans", 3, 0x112233};
         s.majorFont = {14, "DejaVu Sans", 2, 0x445566};
         s.linesColour = 0x778899;
       }},
  };
  // Each group is changed alone, starting from the defaults, so a failure names the group whose
  // order or type went wrong.
  for (const Change& change : changes) {
    ResGraphSettings settings;
    change.apply(settings);
    const std::string first = Store(settings);
    ResGraphSettings loaded;
    EXPECT_TRUE(Load(loaded, first)) << change.name;
    // The loaded object began with defaults, so a changed value that was not stored shows up here.
    // The byte comparison after it finds values that load but are written differently the second
    // time.
    EXPECT_EQ(loaded, settings) << change.name;
    EXPECT_EQ(Store(loaded), first) << change.name;
  }
}

TEST(ResGraphSettings, AnEmptyFontsSectionKeepsTheDefaultStyles) {
  ResGraphSettings settings;
  settings.styles[kSeriesSupply].colour = 0x111111;
  // Only the first section has a value after its name. The others hold the name alone, so there is
  // nothing in them to read.
  const std::string bytes = Section({"General", "5"}) + Section({"Graph/sheet"}) + Section({"Graph"}) +
                            Section({"Fonts"}) + Section({"TimeScale"});
  EXPECT_FALSE(Load(settings, bytes));  // no marker: no page setup follows
  EXPECT_EQ(settings.firstVisibleDate, 5);
  // This colour was set before loading. An empty section must leave the styles already present
  // alone and not put the defaults back.
  EXPECT_EQ(settings.styles[kSeriesSupply].colour, 0x111111U);
  EXPECT_EQ(settings.styles[kSeriesRemaining], ResGraphSettings().styles[kSeriesRemaining]);
}

TEST(ResGraphSettings, ValuesThatWouldStopTheGraphAreMendedOnLoad) {
  // A minimum scale unit of 0 or below would never let the label step grow;
  // a zoom level outside 1-5 has no width factor.
  ResGraphSettings damaged;
  damaged.minimumScaleUnit = -3.0;
  damaged.zoomLevel = 9;
  damaged.widthFactors[0] = 0.0;
  ResGraphSettings settings;
  Load(settings, Store(damaged));
  EXPECT_EQ(settings.minimumScaleUnit, 1.0);
  // The level goes to the nearer end of its range, 9 to 5, while the unit of -3 above becomes 1.
  EXPECT_EQ(settings.zoomLevel, 5);
  EXPECT_EQ(settings.widthFactors[0], 0.1);
}

TEST(ResGraphSettings, TheViewsBlockWithFilterAndPageSetupRoundTripsByteForByte) {
  CViewResGraph view(nullptr);
  view.Settings().zoomLevel = 3;
  view.GetPageSetup()->leftMargin = 17;
  // The cast relies on this view creating a page setup of this type; the kind is checked after
  // loading.
  static_cast<CPageSetupResGraph*>(view.GetPageSetup())->timeRange = CPageSetupTimeRange::kDateRange;
  CArchive stored = CArchive::ForStoring("graph.plan");
  view.SerializeSettings(stored, 0);

  CViewResGraph loaded(nullptr);
  CArchive reading = CArchive::ForLoading(stored.GetBuffer(), "graph.plan");
  loaded.SerializeSettings(reading, 0);
  // The block must be read to its last byte. Anything left over would be taken for the start of
  // whatever follows it in an archive.
  EXPECT_TRUE(reading.AtEnd());
  EXPECT_EQ(loaded.Settings(), view.Settings());
  EXPECT_EQ(loaded.GetPageSetup()->leftMargin, 17);
  EXPECT_EQ(loaded.GetPageSetup()->pageSetupKind, kPageSetupResGraph);
  CArchive again = CArchive::ForStoring("graph.plan");
  loaded.SerializeSettings(again, 0);
  // Comparing bytes also covers stored parts that have no check of their own here, such as the
  // filter.
  EXPECT_EQ(again.GetBuffer(), stored.GetBuffer());
}

}  // namespace
}  // namespace quel
