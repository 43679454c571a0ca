// Durations of MPX files in the file's language: unit letters and their
// long forms read the same as the English ones, and a German plan's
// summary finishes with its last task.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/mpx/mpx_duration_units.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/mpx/mpx_test_support.h"

namespace quel {
namespace {

struct MpxUnitLanguageCase {
  const char* language;
  // A text of the language and the English text it must read as.
  std::vector<std::pair<std::string, std::string>> texts;
};

void PrintTo(const MpxUnitLanguageCase& language, std::ostream* out) { *out << language.language; }

// The texts are UTF-8. The Spanish "d\xC3\xAD" is cut off from "as" because a hex escape takes
// every hex digit that follows, and "a" is one. A "?" after the unit is ignored, and the German
// "ft" and "fw" read as plain days and weeks, whereas the English "edays" stays "ed".
const MpxUnitLanguageCase kMpxUnitLanguages[] = {
    {"English",
     {{"3 days", "3d"}, {"1 week", "1w"}, {"2 wks", "2w"}, {"6 hrs", "6h"}, {"90 mins", "90m"}, {"1 year", "1y"},
      {"3 edays", "3ed"}, {"4d?", "4d"}, {"2.5 Days", "2.5d"}}},
    {"German",
     {{"50t", "50d"}, {"3 Tage", "3d"}, {"1 Tag", "1d"}, {"1 Woche", "1w"}, {"2 Wochen", "2w"}, {"2 Std.", "2h"},
      {"3 Stunden", "3h"}, {"30 Min.", "30m"}, {"45 Minuten", "45m"}, {"2ft", "2d"}, {"1fw", "1w"}, {"1 Jahr", "1y"},
      {"3t?", "3d"}}},
    {"French",
     {{"4j", "4d"}, {"4 jours", "4d"}, {"2 sem", "2w"}, {"1 semaine", "1w"}, {"3 heures", "3h"}, {"20 mn", "20m"},
      {"2 ans", "2y"}}},
    {"Italian",
     {{"5g", "5d"}, {"5 giorni", "5d"}, {"2 settimane", "2w"}, {"4 ore", "4h"}, {"15 minuti", "15m"}}},
    {"Spanish",
     {{"3 d\xC3\xAD" "as", "3d"}, {"2 semanas", "2w"}, {"5 horas", "5h"}, {"10 minutos", "10m"}, {"1 a\xC3\xB1o", "1y"}}},
};

class MpxUnitLanguage : public ::testing::TestWithParam<MpxUnitLanguageCase> {};

TEST_P(MpxUnitLanguage, ReadsAsItsEnglishForm) {
  ImportTestContext test;
  // Both readings come from the same reader and are compared with each other, so no expected
  // figure is needed for either plan unit.
  for (const int unitsPerDay : {1, 24}) {
    MpxReaderHarness harness(test, "MPX,x\r\n11,2,1,0,8,40\r\n", unitsPerDay);
    for (const auto& [text, english] : GetParam().texts)
      EXPECT_EQ(harness.Reader().ParseDuration(text), harness.Reader().ParseDuration(english))
          << text << " in a plan of " << unitsPerDay << " units a day";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MpxUnitLanguage, ::testing::ValuesIn(kMpxUnitLanguages),
                         [](const ::testing::TestParamInfo<MpxUnitLanguageCase>& language) {
                           // GoogleTest allows only letters, digits and underscores in this name,
                           // and each must be unique, so the languages in the table must keep to
                           // that.
                           return std::string(language.param.language);
                         });

// Only the unit is rewritten: the decimal comma of "0,5" stays, while the space before the word
// and the dot of "Std." go. A text without a known unit comes back unchanged, and a word that
// names none gives '\0'.
TEST(MpxUnitWords, WordsThatNameNoUnitAreLeftAlone) {
  EXPECT_EQ(NormaliseMpxDurationUnit("3mo"), "3mo") << "months stay the reader's unknown unit";
  EXPECT_EQ(NormaliseMpxDurationUnit("12"), "12");
  EXPECT_EQ(NormaliseMpxDurationUnit("4 Tage"), "4d");
  EXPECT_EQ(NormaliseMpxDurationUnit("0,5 Std."), "0,5h");
  EXPECT_EQ(MpxDurationUnitLetter("banana"), '\0');
}

// A German plan: a summary carrying its own "50t", tasks of days, a week
// and hours in the file's own words; the summary spans its tasks exactly.
TEST(MpxGermanPlan, TheSummaryFinishesWithItsLastTask) {
  for (const bool hours : {false, true}) {
    SCOPED_TRACE(hours ? "hour plan" : "day plan");
    MpxImportRun run;
    if (hours) run.ScriptHours();
    // Unlike the table above, this text is in a single-byte code page, where \xfc is the u umlaut;
    // "Br\xfc" is split from "cke" because "c" is a hex digit.
    const std::string text =
        "MPX;Microsoft Project f\xfcr Windows;4.0;ANSI\r\n"
        "10;\x80;0;2;.;,\r\n11;2;1;0;8;40\r\n12;1;1;480;.;:;;;1\r\n"
        "30;Br\xfc" "cke;;;;Mo 03.02.03 08:00;;;Mo 03.02.03 08:00\r\n"
        "61;90;1;40;3;70;41\r\n"
        "70;1;Projekt;50t;1;;50t\r\n"
        "70;2;Aushub;3 Tage;2;;3t\r\n"
        "70;3;Fundament;1 Woche;2;2;1w\r\n"
        "70;4;Schalung;2 Std.;2;3;2h\r\n"
        "70;5;Beton;1w;2;4;1 Woche\r\n";
    ASSERT_EQ(run.ImportText(text, "german.mpx"), 1) << run.AllWarnings();
    CBrenmoDoc& plan = run.Plan();
    // Record 11 gives 8 hours a day and 40 a week, so in the hour plan 3 Tage are 24 and 1 Woche
    // is 40; in the day plan they are 3 and 5.
    const int unitsPerDay = hours ? 8 : 1;
    EXPECT_EQ(TaskById(plan, "00002").RemainingDuration, 3 * unitsPerDay);
    EXPECT_EQ(TaskById(plan, "00003").RemainingDuration, 5 * unitsPerDay);
    EXPECT_EQ(TaskById(plan, "00003").OriginalDuration, 5 * unitsPerDay);
    EXPECT_EQ(TaskById(plan, "00005").OriginalDuration, 5 * unitsPerDay);
    // Two hours can be held exactly only in the hour plan.
    if (hours) {
      EXPECT_EQ(TaskById(plan, "00004").RemainingDuration, 2);
    }
    const CTask& summary = TaskById(plan, "00001");
    // The tasks together take about three weeks, so a summary that used its own 50 days would
    // finish far beyond task 00005.
    EXPECT_EQ(summary.EarlyStart, TaskById(plan, "00002").EarlyStart);
    EXPECT_EQ(summary.EarlyFinish, TaskById(plan, "00005").EarlyFinish);
    // Makes sure that 00005 really ends after the task before it, so that the finish compared
    // above is the later one.
    EXPECT_GT(TaskById(plan, "00005").EarlyFinish, TaskById(plan, "00004").EarlyFinish);
  }
}

}  // namespace
}  // namespace quel
