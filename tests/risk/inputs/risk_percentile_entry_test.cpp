// The percentile entry: its field name, measure names, the entry text and
// the compact list of entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/dates/plan_number_format.h"
#include "risk/inputs/risk_percentile_entry.h"

namespace quel {

namespace {

// Red takes the lowest byte, so 255 is pure red and 65280 is pure green. The parts are not masked,
// so each must lie between 0 and 255.
constexpr int Rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// The attributes not passed in keep the defaults of a new entry. The measure is not checked, which
// lets a test use an unknown code such as 9.
CRiskPercentileEntry Entry(int measure, double percentile) {
  CRiskPercentileEntry entry;
  entry.kind = measure;
  entry.percentile = percentile;
  return entry;
}

TEST(RiskPercentileEntry, DefaultsAreThoseOfANewEntry) {
  const CRiskPercentileEntry entry;
  EXPECT_EQ(entry.kind, kPercentileStart);
  EXPECT_EQ(entry.percentile, 0.0);
  EXPECT_EQ(entry.distributionHighlighter, 1);
  EXPECT_EQ(entry.column, 1);
  EXPECT_EQ(entry.customBar, kPercentileNoBar);
  EXPECT_EQ(entry.colour, Rgb(128, 0, 0));
  EXPECT_EQ(entry.pcfHighlighter, 0);
}

TEST(RiskPercentileEntry, MeasureNamesBothWays) {
  struct Case {
    int measure;
    const char* name;
    const char* lower;
  };
  // Codes outside 1 to 5 give an empty name rather than an error.
  const Case cases[] = {{1, "Duration", "duration"}, {2, "Start", "start"}, {3, "Finish", "finish"},
                        {4, "Float", "float"},       {5, "Cost", "cost"},   {0, "", ""},
                        {6, "", ""},                 {-1, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetPercentileMeasureName(c.measure), c.name) << c.measure;
    EXPECT_EQ(GetPercentileMeasureName(c.measure, true), c.lower) << c.measure;
    // Several codes share the empty name, so it cannot be turned back into one of them. Parsing it
    // gives 0, as checked after the loop.
    if (*c.name != '\0') {
      EXPECT_EQ(ParsePercentileMeasureName(c.name), c.measure);
      EXPECT_EQ(ParsePercentileMeasureName(c.lower), c.measure);
    }
  }
  EXPECT_EQ(ParsePercentileMeasureName("FLOAT"), kPercentileFloat);
  EXPECT_EQ(ParsePercentileMeasureName(""), 0);
  // Case is ignored, but the whole text must match: a trailing blank or a word in front gives 0.
  EXPECT_EQ(ParsePercentileMeasureName("Finish "), 0);
  EXPECT_EQ(ParsePercentileMeasureName("Plan Finish"), 0);
}

TEST(RiskPercentileEntry, FieldNameIsTheRoundedPercentileAndTheMeasure) {
  EXPECT_EQ(Entry(kPercentileFinish, 80.0).GetFieldName(), "P80 Finish");
  EXPECT_EQ(Entry(kPercentileFloat, 50.0).GetFieldName(), "P50 Float");
  // The number is rounded to the nearest whole one, so 12.4 becomes 12 and 99.6 becomes 100.
  EXPECT_EQ(Entry(kPercentileCost, 12.4).GetFieldName(), "P12 Cost");
  EXPECT_EQ(Entry(kPercentileDuration, 99.6).GetFieldName(), "P100 Duration");
  EXPECT_EQ(Entry(kPercentileStart, 0.0).GetFieldName(), "P0 Start");
  // An unknown measure has an empty name, which leaves the blank after the number at the end of
  // the text.
  EXPECT_EQ(Entry(9, 80.0).GetFieldName(), "P80 ");
}

TEST(RiskPercentileEntry, EntryTextWritesEveryAttribute) {
  CRiskPercentileEntry entry = Entry(kPercentileFinish, 75.0);
  entry.distributionHighlighter = 1;
  entry.pcfHighlighter = 0;
  entry.column = 1;
  entry.customBar = kPercentileMilestone;
  entry.colour = 255;
  // Counting tokens from 0, the measure and percentile come first, tokens 2 to 4 are fixed filler,
  // and 5 to 9 hold the distribution highlighter, the other highlighter, the column, the bar and
  // the colour. The percentile has six decimals.
  EXPECT_EQ(entry.Format(), "3#75.000000#0###1#0#1#2#255");

  entry = Entry(kPercentileCost, 12.5);
  entry.distributionHighlighter = 0;
  entry.pcfHighlighter = 1;
  entry.column = 0;
  entry.customBar = kPercentileBar;
  entry.colour = -1;
  EXPECT_EQ(entry.Format(), "5#12.500000#0###0#1#0#1#-1");
}

TEST(RiskPercentileEntry, EntryTextIsReadBackWhole) {
  const PlanNumberFormat numbers;
  // The entry starts with another measure and percentile, so a value that Parse failed to
  // overwrite would show up in the comparison.
  CRiskPercentileEntry read = Entry(kPercentileCost, 1.0);
  read.Parse("3#75.000000#0###1#0#1#2#255", numbers);
  CRiskPercentileEntry expected = Entry(kPercentileFinish, 75.0);
  expected.distributionHighlighter = 1;
  expected.pcfHighlighter = 0;
  expected.column = 1;
  expected.customBar = kPercentileMilestone;
  expected.colour = 255;
  EXPECT_EQ(read, expected);

  // Every combination of attributes survives a round trip.
  for (int bits = 0; bits < 8; ++bits) {
    CRiskPercentileEntry entry = Entry(1 + bits % 5, 10.25 * bits);
    entry.distributionHighlighter = bits & 1;
    entry.pcfHighlighter = (bits >> 1) & 1;
    entry.column = (bits >> 2) & 1;
    entry.customBar = bits % 3;
    entry.colour = Rgb(bits, 2 * bits, 3 * bits);
    CRiskPercentileEntry back;
    back.Parse(entry.Format(), numbers);
    EXPECT_EQ(back, entry) << entry.Format();
  }
}

TEST(RiskPercentileEntry, EntryTextSkipsTokensTwoToFourAndReadsMissingOnesAsZero) {
  const PlanNumberFormat numbers;
  CRiskPercentileEntry entry;
  // Tokens 2 to 4 hold text that is no number, and the tokens after them must still land in their
  // own fields.
  entry.Parse("4#33.5#9#junk#more junk#0#1#0#1#65280", numbers);
  EXPECT_EQ(entry.kind, kPercentileFloat);
  EXPECT_EQ(entry.percentile, 33.5);
  EXPECT_EQ(entry.distributionHighlighter, 0);
  EXPECT_EQ(entry.pcfHighlighter, 1);
  EXPECT_EQ(entry.column, 0);
  EXPECT_EQ(entry.customBar, 1);
  EXPECT_EQ(entry.colour, 65280);

  // A new entry has 1 for the highlighter and the column and a dark red colour. Expecting 0 for
  // them afterwards shows that missing tokens overwrite the defaults instead of leaving them
  // alone.
  entry = CRiskPercentileEntry();
  entry.Parse("3#60", numbers);
  EXPECT_EQ(entry.kind, kPercentileFinish);
  EXPECT_EQ(entry.percentile, 60.0);
  EXPECT_EQ(entry.distributionHighlighter, 0);
  EXPECT_EQ(entry.column, 0);
  EXPECT_EQ(entry.colour, 0);
}

TEST(RiskPercentileList, FormatsCountAndEntries) {
  const std::vector<CRiskPercentileEntry> two = {Entry(kPercentileFinish, 80.0), Entry(kPercentileCost, 50.0)};
  // The count comes first, then for each entry the measure, the field name and the percentile. The
  // name is rounded, but the percentile beside it keeps its decimals.
  EXPECT_EQ(FormatPercentileList(two), "2|3#P80 Finish#80.000000|5#P50 Cost#50.000000");
  EXPECT_EQ(FormatPercentileList({}), "0");
}

TEST(RiskPercentileList, ReadsMeasureAndPercentileWithDefaultsAndCycledColours) {
  EXPECT_TRUE(ParsePercentileList("0", 50).empty());

  const std::vector<CRiskPercentileEntry> one = ParsePercentileList("1|5#anything#90.500000", 50);
  ASSERT_EQ(one.size(), 1u);
  // The middle token is ignored on reading. Only the measure, the percentile and the colour differ
  // from a new entry, and the colour comes from the position in the list.
  CRiskPercentileEntry expected = Entry(kPercentileCost, 90.5);
  expected.colour = Rgb(0, 0, 0);
  EXPECT_EQ(one[0], expected);

  std::string text = "12";
  for (int i = 0; i < 12; ++i) text += "|3#x#" + std::to_string(i) + ".5";
  const std::vector<CRiskPercentileEntry> twelve = ParsePercentileList(text, 50);
  ASSERT_EQ(twelve.size(), 12u);
  // There are ten colours, so entries 10 and 11 repeat those of entries 0 and 1.
  const int cycle[] = {Rgb(0, 0, 0),     Rgb(0, 0, 128),   Rgb(0, 128, 0),     Rgb(0, 128, 128),
                       Rgb(128, 0, 0),   Rgb(128, 0, 128), Rgb(128, 128, 0),   Rgb(192, 192, 192),
                       Rgb(128, 128, 128), Rgb(0, 0, 255), Rgb(0, 0, 0),       Rgb(0, 0, 128)};
  for (std::size_t i = 0; i < twelve.size(); ++i) {
    EXPECT_EQ(twelve[i].colour, cycle[i]) << i;
    EXPECT_EQ(twelve[i].percentile, static_cast<double>(i) + 0.5) << i;
    EXPECT_EQ(twelve[i].kind, kPercentileFinish);
  }
}

TEST(RiskPercentileList, WrittenListsReadBack) {
  const std::vector<CRiskPercentileEntry> entries = {Entry(1, 10.0), Entry(2, 20.25), Entry(3, 99.0),
                                                     Entry(4, 0.0), Entry(5, 100.0)};
  const std::vector<CRiskPercentileEntry> read = ParsePercentileList(FormatPercentileList(entries), 50);
  ASSERT_EQ(read.size(), entries.size());
  // Only these two values are compared because the compact text carries no other attribute.
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].kind, entries[i].kind);
    EXPECT_EQ(read[i].percentile, entries[i].percentile);
  }
}

TEST(RiskPercentileList, BadCountsAndShortTextsGiveAClearResult) {
  struct Case {
    const char* text;
    std::size_t count;
  };
  // The leading count decides the size, not the number of entries that follow: "4|2#x#10" gives
  // four. A count that is negative or no number gives an empty list.
  const Case cases[] = {{"", 0}, {"abc", 0}, {"-3|3#x#50", 0}, {"4|2#x#10", 4}, {"1", 1}};
  for (const Case& c : cases) EXPECT_EQ(ParsePercentileList(c.text, 50).size(), c.count) << c.text;

  // Entries the text lacks read as measure 0 at percentile 0.
  const std::vector<CRiskPercentileEntry> short4 = ParsePercentileList("4|2#x#10", 50);
  EXPECT_EQ(short4[0].kind, kPercentileStart);
  EXPECT_EQ(short4[0].percentile, 10.0);
  EXPECT_EQ(short4[3].kind, 0);
  EXPECT_EQ(short4[3].percentile, 0.0);

  // The count is held to the capacity.
  std::string many = "60";
  for (int i = 0; i < 60; ++i) many += "|5#x#" + std::to_string(i);
  const std::vector<CRiskPercentileEntry> held = ParsePercentileList(many, 50);
  // Of the 60 entries the first 50 are kept, so the last one held has percentile 49.
  ASSERT_EQ(held.size(), 50u);
  EXPECT_EQ(held[49].percentile, 49.0);
}

TEST(RiskPercentileList, PercentilesAreReadWithThePointOnly) {
  const std::vector<CRiskPercentileEntry> read = ParsePercentileList("2|3#x#62,5|3#x# 7.25", 50);
  ASSERT_EQ(read.size(), 2u);
  // Reading stops at the comma, so "62,5" gives 62, while the leading blank of the second entry is
  // skipped.
  EXPECT_EQ(read[0].percentile, 62.0);
  EXPECT_EQ(read[1].percentile, 7.25);
}

}  // namespace

}  // namespace quel
