/*
 * Turns percentile entries into text and back in two forms, one a full entry whose ten fields are
 * split by '#', the other a compact list whose items are split by '|' and then by '#'. Both depend
 * on token positions, so a writer and its reader must change together. Measure names come from the
 * string table, and the user field names and the name lookup are built on the same function.
 */
#include "risk/inputs/risk_percentile_entry.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/colour_ref.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "model/dates/plan_number_format.h"

namespace quel {

namespace {

// String numbers of the measure names, by measure 1 to 5.
constexpr std::array<unsigned int, 5> kMeasureNames = {1858, 1854, 1855, 1904, 1861};

// The cycle of colours the compact list gives its entries.
constexpr std::array<ColourRef, 10> kListColours = {
    MakeRgb(0, 0, 0),     MakeRgb(0, 0, 128),     MakeRgb(0, 128, 0),     MakeRgb(0, 128, 128),
    MakeRgb(128, 0, 0),   MakeRgb(128, 0, 128),   MakeRgb(128, 128, 0),   MakeRgb(192, 192, 192),
    MakeRgb(128, 128, 128), MakeRgb(0, 0, 255)};

}  // namespace

std::string GetPercentileMeasureName(int measure, bool lowerCase) {
  // The range check also guards the array index: measure 3 reads slot 2, string 1855.
  if (measure < kPercentileDuration || measure > kPercentileCost) return {};
  const std::string name = LoadResString(kMeasureNames[static_cast<std::size_t>(measure - 1)]);
  return lowerCase ? MakeLower(name) : name;
}

int ParsePercentileMeasureName(std::string_view name) {
  for (int measure = kPercentileDuration; measure <= kPercentileCost; ++measure) {
    if (EqualsNoCase(name, GetPercentileMeasureName(measure))) return measure;
  }
  return 0;
}

std::string CRiskPercentileEntry::GetFieldName() const {
  // The percentile is rounded to a whole number here, so 79.6 and 80 both give a name starting
  // with "P80".
  return quel::Format("P%.0f %s", percentile, GetPercentileMeasureName(kind));
}

std::string CRiskPercentileEntry::Format() const {
  // The constant 0 and the two empty texts hold positions 2 to 4, which keeps the distribution
  // highlighter at token 5 where Parse looks for it.
  return quel::Format("%d#%s#%d#%s#%s#%d#%d#%d#%d#%d", kind, FormatDouble(percentile), 0, "", "",
                  distributionHighlighter, pcfHighlighter, column, customBar, colour);
}

void CRiskPercentileEntry::Parse(std::string_view text, const PlanNumberFormat& numbers) {
  kind = ParseIntPrefix(GetToken(text, 0, U'#'));
  percentile = numbers.TextToDouble(GetToken(text, 1, U'#'));
  distributionHighlighter = ParseIntPrefix(GetToken(text, 5, U'#'));
  pcfHighlighter = ParseIntPrefix(GetToken(text, 6, U'#'));
  column = ParseIntPrefix(GetToken(text, 7, U'#'));
  customBar = ParseIntPrefix(GetToken(text, 8, U'#'));
  colour = ParseIntPrefix(GetToken(text, 9, U'#'));
}

std::string FormatPercentileList(std::span<const CRiskPercentileEntry> entries) {
  std::string text = Format("%d", static_cast<int>(entries.size()));
  for (const CRiskPercentileEntry& entry : entries)
    text += Format("|%d#%s#%s", entry.kind, entry.GetFieldName(), FormatDouble(entry.percentile));
  return text;
}

std::vector<CRiskPercentileEntry> ParsePercentileList(std::string_view text, int capacity) {
  // The inner max keeps the upper bound at 0 or more, since std::clamp needs bounds in order. A
  // text claiming 50 entries with capacity 20 gives 20.
  const int count = std::clamp(ParseIntPrefix(GetToken(text, 0, U'|')), 0, std::max(capacity, 0));
  std::vector<CRiskPercentileEntry> entries(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Token 0 is the count, so entry i sits at token i + 1.
    const std::string item = GetToken(text, i + 1, U'|');
    CRiskPercentileEntry& entry = entries[static_cast<std::size_t>(i)];
    entry.kind = ParseIntPrefix(GetToken(item, 0, U'#'));
    // Token 1, the field name, is skipped because it follows from the other two.
    entry.percentile = ParseDoublePrefix(GetToken(item, 2, U'#'));
    entry.colour = static_cast<int>(kListColours[static_cast<std::size_t>(i) % kListColours.size()]);
  }
  return entries;
}

}  // namespace quel
