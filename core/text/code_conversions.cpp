/*
 * Maps small integer codes to display texts, and letters or typed text back to codes, through
 * switches and constant tables indexed by the code. Texts come from string resources loaded on
 * each call, except the lower-case task names, which are read from the application context, and
 * the date patterns, which are literals. Nothing is kept between calls. Out-of-range codes end in
 * a fallback value rather than an index past a table, so callers may pass codes they have not
 * checked.
 */
#include "core/text/code_conversions.h"

#include <array>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"

namespace quel {

namespace {

// Link types 0-3: ss, sf, fs, ff.
constexpr std::array<unsigned int, 4> kLinkTypeStrings = {8802, 8803, 8804, 8805};

// Measures 0-2: Finish Date, Cost, Duration.
constexpr std::array<unsigned int, 3> kMeasureStrings = {1896, 1861, 1858};
// Statistics of result fields 300-329, three fields (one per measure) each.
constexpr std::array<unsigned int, 10> kStatisticStrings = {1883, 1884, 1885, 1886, 1887,
                                                            1888, 1889, 1890, 1891, 1895};
constexpr int kPercentileFieldCount = 300;
// 100 percentiles and 10 statistics for three measures each, then three baseline probabilities:
// 300 + 30 + 3.
constexpr int kResultFieldCount = 333;

// The resource text itself is the format pattern, so it must hold one integer placeholder for the
// number.
std::string Numbered(unsigned int nameString, int number) { return Format(LoadResString(nameString), number); }

}  // namespace

bool IsMilestoneType(int taskType) { return taskType == 2 || taskType == 5; }

int TaskTypeForDisplay(int taskType) {
  switch (taskType) {
    case 0:
    case 1:
    case 3:
    case 4:
      return taskType;
    case 2:
    case 5:
      return 6;
    default:
      return -1;
  }
}

std::string GetTaskTypeName(int displayType) { return GetHashToken(LoadResString(kStrTaskTypeNames), displayType); }

std::string GetLowerTaskTypeName(const ApplicationContext& context, int taskType) {
  // The negative test has to come before the cast to an unsigned index; the upper bound is the
  // table's actual size, so a table not yet filled gives an empty name.
  if (taskType < 0 || taskType >= static_cast<int>(context.lowerTaskTypeNames.size())) return {};
  return context.lowerTaskTypeNames[static_cast<std::size_t>(taskType)];
}

std::string GetPercentCompleteTypeName(int definition) {
  return GetHashToken(LoadResString(kStrPercentCompleteNames), definition);
}

std::string GetLinkTypeText(int linkType) {
  if (linkType >= 0 && linkType < static_cast<int>(kLinkTypeStrings.size()))
    return LoadResString(kLinkTypeStrings[static_cast<std::size_t>(linkType)]);
  // Codes 4 and 7 lie outside the table and have their own strings; 5 and 6 fall through to the
  // unknown text.
  if (linkType == 4) return LoadResString(kStrSummaryStartStart);
  if (linkType == 7) return LoadResString(kStrSummaryFinishFinish);
  return MakeLower(LoadResString(kStrUnknown));
}

int ParseLinkType(std::string_view text) {
  // " F-S " becomes "f-s" after lowering and trimming, then "fs", which matches entry 2. Blanks
  // inside the text stay, so "f s" gives -1. The key is lower case, so the link type resources
  // must be lower case to match.
  const std::string key = ReplaceAll(Trim(MakeLower(text), " \t\r\n\v\f"), "-", "");
  for (std::size_t type = 0; type < kLinkTypeStrings.size(); ++type)
    if (key == LoadResString(kLinkTypeStrings[type])) return static_cast<int>(type);
  return -1;
}

int TaskTypeFromLetter(char letter, bool finish) {
  switch (letter) {
    case 'H':
    case 'h':
      return 4;
    case 'M':
    case 'm':
      return finish ? 5 : 2;
    case 'R':
    case 'r':
      return 3;
    case 'S':
    case 's':
      return 1;
    default:
      return 0;
  }
}

int PercentCompleteTypeFromLetter(char letter, int taskType) {
  // Only lower-case letters match here, unlike in TaskTypeFromLetter: 'A' gives 0. Because 'r'
  // depends on the task type, that type must be decoded first.
  switch (letter) {
    case 'a':
      return 2;
    case 'r':
      return IsMilestoneType(taskType) ? 4 : 1;
    case 'v':
      return 3;
    default:
      return 0;
  }
}

int SupplyTypeFromLetter(char letter) {
  switch (letter) {
    case 'i':
      return 0;
    case 'c':
      return 1;
    default:
      return 2;
  }
}

int LoadingFromLetter(char letter) {
  switch (letter) {
    case 'f':
      return 0;
    case 'b':
      return 1;
    case 's':
      return 3;
    default:
      return 2;
  }
}

// Does not undo the letter functions above: 0 gives 'a' here, while PercentCompleteTypeFromLetter
// turns 'a' into 2.
char LetterForCode(int code) {
  switch (code) {
    case 0:
      return 'a';
    case 1:
      return 'b';
    case 2:
      return 'r';
    case 3:
      return 'e';
    default:
      return 't';
  }
}

int GetLegacyUserFieldCount(bool extended) { return extended ? 24 : 16; }

std::string GetLegacyUserFieldName(int index, bool extended) {
  if (index == -1) return LoadResString(kStrNothing);
  if (index >= 0 && index <= 7) return Numbered(kStrUserText, index + 1);
  if (index >= 8 && index <= 11) return Numbered(kStrUserInteger, index - 7);
  // The layouts part at index 12: extended continues the integers (12 is integer 5) and starts the
  // numbers at 16, while standard starts the numbers at 12. Numbering in the names begins at 1 for
  // each kind.
  if (extended) {
    if (index >= 12 && index <= 15) return Numbered(kStrUserInteger, index - 7);
    if (index >= 16 && index <= 23) return Numbered(kStrUserNumber, index - 15);
  } else if (index >= 12 && index <= 15) {
    return Numbered(kStrUserNumber, index - 11);
  }
  return LoadResString(kStrUnsupported);
}

int GetResultFieldCount() { return kResultFieldCount; }

// A negative field would give a negative remainder, so GetResultFieldName rejects those before it
// uses the measure as an index.
int GetResultMeasure(int resultField) { return resultField % 3; }

std::string GetResultFieldName(int resultField) {
  if (resultField < 0) return LoadResString(kStrErrorAlert);
  if (resultField >= kResultFieldCount) return LoadResString(kStrUnsupported);
  const std::string plan = LoadResString(kStrPlan);
  const std::string measure = LoadResString(kMeasureStrings[static_cast<std::size_t>(GetResultMeasure(resultField))]);
  // Three neighbouring fields share one percentile: 150 to 152 give 150 / 3 + 1 = 51, shown as
  // "(051%)".
  if (resultField < kPercentileFieldCount) return Format("%s %s (%.3d%%)", plan, measure, resultField / 3 + 1);
  // Field 304 gives (304 - 300) / 3 = 1, the second statistic, with measure 304 % 3 = 1, the cost.
  // Fields 330 to 332 give 10, one past the table, and take the baseline text below.
  const auto statistic = static_cast<std::size_t>((resultField - kPercentileFieldCount) / 3);
  if (statistic < kStatisticStrings.size())
    return Format("%s %s %s", plan, measure, LoadResString(kStatisticStrings[statistic]));
  return Format("%s %s %s %s", plan, measure, LoadResString(kStrBaseline), LoadResString(kStrProbability));
}

std::string GetDateFormatPattern(int dateFormat) {
  // Type 13 is day, month and two-digit year as digits only ("250408").
  static constexpr std::array<const char*, 15> kPatterns = {
      "%d/%m/%y", "%d/%m/%Y", "%d-%m-%y", "%d-%m-%Y", "%d-%b-%y", "%d-%b-%Y", "%d %b %y", "%d %b %Y",
      "%m/%d/%y", "%m/%d/%Y", "%m-%d-%y", "%m-%d-%Y", "%Y-%m-%d", "%d%m%y",   "%Y%m%d"};
  if (dateFormat < 0 || dateFormat >= static_cast<int>(kPatterns.size())) return kPatterns[0];
  return kPatterns[static_cast<std::size_t>(dateFormat)];
}

}  // namespace quel
