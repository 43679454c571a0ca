/*
 * Checks how a document takes its settings from a profile and what it falls back on when keys are
 * absent, of the wrong type or out of range. Most tests store values first and make the document
 * afterwards, because the settings are read while it is being made; LoadPlanDefaults reads them
 * again into a document that already exists. A table of cases covers the integer encodings, and
 * one shared function holds the built-in values expected both from an empty profile and from none
 * at all. The last test watches the settings files through inotify to limit how often making a
 * plan opens them.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_fields.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

using Getter = std::function<double(const CBrenmoDoc&)>;

// One integer to be put in the profile before the document is made. The pointers refer to string
// literals, so nothing here owns text.
struct StoredInt {
  const char* section;
  const char* key;
  int value;
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores. The reader returns a double whatever the setting's own
// type, which lets integers, flags and fractions share one comparison.
struct EncodingCase {
  const char* name;
  std::vector<StoredInt> stored;
  Getter read;
  double expected;
};

const PlanDateSettings& Dates(const CBrenmoDoc& d) { return d.GetDates().Settings(); }
const PlanSettings& S(const CBrenmoDoc& d) { return d.Settings(); }

// Fractions are stored as scaled whole numbers: hours 75 / 10 gives 7.5, the discount rate 85 /
// 1000 gives 0.085 and the decimal percentile 87500 / 1000 gives 87.5. Where two keys feed one
// setting, both are stored with different values, so the result shows which one wins. A refused
// value leaves the default: 241 tenths of an hour gives 8.0, while 240 is still accepted as 24.0.
// A seed of -1 is read as its low 32 bits without sign, 4294967295.
std::vector<EncodingCase> EncodingCases() {
  return {
      {"HoursPerDayTimesTen", {{"Options\\Time", "m_dHoursPerDay", 75}},
       [](const CBrenmoDoc& d) { return Dates(d).m_dHoursPerDay; }, 7.5},
      {"DaysPerWeekTimesTen", {{"Options\\Time", "m_dDaysPerWeek", 65}},
       [](const CBrenmoDoc& d) { return S(d).display.m_dDaysPerWeek; }, 6.5},
      {"DiscountRateTimesThousand", {{"NPVSettings", "DiscountRate", 85}},
       [](const CBrenmoDoc& d) { return S(d).npv.DiscountRate; }, 0.085},
      {"FinishToleranceTimesThousand", {{"Risk", "m_dRiskConvergenceTol[0]", 250}},
       [](const CBrenmoDoc& d) { return S(d).risk.m_dRiskConvergenceTol[0]; }, 0.25},
      {"CostToleranceTimesThousand", {{"Risk", "m_dRiskConvergenceTol[1]", 5}},
       [](const CBrenmoDoc& d) { return S(d).risk.m_dRiskConvergenceTol[1]; }, 0.005},
      {"WholePercentile", {{"Risk View Settings", "m_nPercentileHilight", 90}},
       [](const CBrenmoDoc& d) { return S(d).riskView.m_dPercentileHilight; }, 90.0},
      {"DecimalPercentileWins",
       {{"Risk View Settings", "m_nPercentileHilight", 90}, {"Risk View Settings", "m_dPercentileHilight", 87500}},
       [](const CBrenmoDoc& d) { return S(d).riskView.m_dPercentileHilight; }, 87.5},
      {"SeedKeepsLowHalfOnly", {{"Risk", "userseed", -1}},
       [](const CBrenmoDoc& d) { return static_cast<double>(S(d).risk.m_nUserSeed); }, 4294967295.0},
      {"SeedFromLowerCaseSection", {{"risk", "userseed", 77}},
       [](const CBrenmoDoc& d) { return static_cast<double>(S(d).risk.m_nUserSeed); }, 77.0},
      {"FinishToStartChoicePredecessor", {{"Options", "m_nFSLinkCalType", 1}},
       [](const CBrenmoDoc& d) { return S(d).options.FSLinkCalType; }, -3.0},
      {"FinishToStartKeyWins", {{"Options", "m_nFSLinkCalType", 1}, {"Options", "FSLinkCalType", -1}},
       [](const CBrenmoDoc& d) { return S(d).options.FSLinkCalType; }, -1.0},
      {"DateFormatOptions", {{"Options", "DateFormat", 5}},
       [](const CBrenmoDoc& d) { return d.GetDateFormat(); }, 5.0},
      {"DateFormatDatesWins", {{"Options", "DateFormat", 5}, {"Options\\Dates", "m_eDateFormat", 12}},
       [](const CBrenmoDoc& d) { return d.GetDateFormat(); }, 12.0},
      {"DayStartOptions", {{"Options", "DefaultStartTimeMins", 600}},
       [](const CBrenmoDoc& d) { return Dates(d).DefaultStartTimeMins; }, 600.0},
      {"DayStartTimeWins", {{"Options", "DefaultStartTimeMins", 600}, {"Options\\Time", "m_nDefaultStartTimeMins", 480}},
       [](const CBrenmoDoc& d) { return Dates(d).DefaultStartTimeMins; }, 480.0},
      {"TornadoKeyEndingInBackslashT", {{"Tornado View Settings", "m_nTornadoNumTasksToDisplay\\t", 7}},
       [](const CBrenmoDoc& d) { return S(d).tornado.m_nTornadoNumTasksToDisplay; }, 7.0},
      {"TornadoKeyWithoutTheSuffixIsAnotherKey", {{"Tornado View Settings", "m_nTornadoNumTasksToDisplay", 7}},
       [](const CBrenmoDoc& d) { return S(d).tornado.m_nTornadoNumTasksToDisplay; }, 20.0},
      {"Colour", {{"Risk View Settings", "m_rgbBarFillColour", 0x123456}},
       [](const CBrenmoDoc& d) { return S(d).riskView.m_rgbBarFillColour; }, double{0x123456}},
      {"RiskWarningCleared", {{"RiskWarnings", "TaskComplete", 0}},
       [](const CBrenmoDoc& d) { return S(d).risk.m_nRiskWarnings; }, 11.0},
      {"AllRiskWarningsCleared",
       {{"RiskWarnings", "MLNotSame", 0}, {"RiskWarnings", "OutOfRange", 0}, {"RiskWarnings", "TaskComplete", 0},
        {"RiskWarnings", "PertShape", 0}},
       [](const CBrenmoDoc& d) { return S(d).risk.m_nRiskWarnings; }, 0.0},
      {"JustInTimeLink", {{"KVOLT", "LinkForJustInTime", 1}},
       [](const CBrenmoDoc& d) { return S(d).options.LinkForJustInTime; }, 1.0},
      {"CurrencyPrecision", {{"Options", "CurrencyPrecision", 2}},
       [](const CBrenmoDoc& d) { return d.GetNumberFormat().Settings().costDecimals; }, 2.0},
      {"Iterations", {{"Risk", "m_nRiskIterations", 5000}},
       [](const CBrenmoDoc& d) { return S(d).risk.m_nRiskIterations; }, 5000.0},
      {"BoolIsNonZero", {{"Risk", "m_bUseLHS", 0}, {"Risk", "m_bResLevel", 7}},
       [](const CBrenmoDoc& d) { return (S(d).risk.m_bUseLHS ? 10 : 0) + (S(d).risk.m_bResLevel ? 1 : 0); }, 1.0},
      // Values a plan cannot work with leave the built-in value.
      {"ZeroHoursIgnored", {{"Options\\Time", "m_dHoursPerDay", 0}},
       [](const CBrenmoDoc& d) { return Dates(d).m_dHoursPerDay; }, 8.0},
      {"TooManyHoursIgnored", {{"Options\\Time", "m_dHoursPerDay", 241}},
       [](const CBrenmoDoc& d) { return Dates(d).m_dHoursPerDay; }, 8.0},
      {"TwentyFourHoursAccepted", {{"Options\\Time", "m_dHoursPerDay", 240}},
       [](const CBrenmoDoc& d) { return Dates(d).m_dHoursPerDay; }, 24.0},
      {"ZeroDaysPerWeekIgnored", {{"Options\\Time", "m_dDaysPerWeek", 0}},
       [](const CBrenmoDoc& d) { return S(d).display.m_dDaysPerWeek; }, 5.0},
      {"UnknownDateFormatIgnored", {{"Options\\Dates", "m_eDateFormat", 99}},
       [](const CBrenmoDoc& d) { return d.GetDateFormat(); }, 1.0},
      {"DayStartOutsideTheDayIgnored", {{"Options\\Time", "m_nDefaultStartTimeMins", 1440}},
       [](const CBrenmoDoc& d) { return Dates(d).DefaultStartTimeMins; }, 540.0},
  };
}

class ProfileEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Each case makes its own context, so keys stored by one case are not carried into the next.
TEST_P(ProfileEncoding, DocumentReadsTheStoredValue) {
  const EncodingCase& c = GetParam();
  DocumentTestContext test;
  for (const StoredInt& value : c.stored) {
    // Stops the case if a write fails; otherwise a row that expects a default could pass without
    // its value ever having been stored.
    ASSERT_TRUE(test.GetProfile().WriteProfileInt(value.section, value.key, value.value));
  }
  const auto document = test.MakeDocument();
  // The comparison tolerates the last bits of rounding, which matters for scaled values such as
  // 0.085. Whole numbers as large as 4294967295 are exact in a double.
  EXPECT_DOUBLE_EQ(c.read(*document), c.expected);
}

// Names each test after its row instead of its index, so a failure points straight to the encoding
// concerned.
INSTANTIATE_TEST_SUITE_P(Table, ProfileEncoding, ::testing::ValuesIn(EncodingCases()),
                         [](const ::testing::TestParamInfo<EncodingCase>& param) { return param.param.name; });

TEST(PlanSettings, TextKeys) {
  DocumentTestContext test;
  Profile& profile = test.GetProfile();
  profile.WriteProfileString("Options", "Currency", "EUR");
  profile.WriteProfileString("Options", "ThousandsSeperator", ".");
  profile.WriteProfileString("Options", "DecimalPoint", ",");
  profile.WriteProfileString("Options\\TimescaleText", "WeekText", "Wk");
  profile.WriteProfileString("Risk View Settings", "m_strHAText", "Finish");
  profile.WriteProfileString("Options\\ShortMonthNames", "Month1", "January");
  profile.WriteProfileString("Options\\ShortMonthNames", "Month2", "");

  const auto document = test.MakeDocument();
  const PlanNumberSettings& numbers = document->GetNumberFormat().Settings();
  EXPECT_EQ(numbers.currencySymbol, "EUR");
  EXPECT_EQ(numbers.thousandsSeparator, ".");
  EXPECT_EQ(numbers.decimalSymbol, ",");
  EXPECT_TRUE(numbers.regional);
  // Point and comma swap their English roles here, so the result shows that both stored symbols
  // reach the formatter, each in its own place.
  EXPECT_EQ(document->FormatNumber(1234.5, PlanNumberFormat::kStyleGrouped, 1), "1.234,5");
  EXPECT_EQ(document->Settings().display.m_strWeekText, "Wk");
  EXPECT_EQ(document->Settings().riskView.m_strHAText, "Finish");
  // Month names are kept to three characters; an empty one is the default.
  EXPECT_EQ(document->GetDates().Settings().monthNames[0], "Jan");
  EXPECT_EQ(document->GetDates().Settings().monthNames[1], "Feb");
}

// Each key holds a type other than the integer that is expected. The document must neither fail
// nor convert the value, but keep 1000 iterations, 8 hours and a zero rate.
TEST(PlanSettings, ValuesOfAnotherTypeLeaveTheSetting) {
  DocumentTestContext test;
  Profile& profile = test.GetProfile();
  profile.WriteProfileString("Risk", "m_nRiskIterations", "lots");
  profile.WriteProfileString("Options\\Time", "m_dHoursPerDay", "seven");
  // Four bytes are as many as an integer takes, so it is the stored type and not the length that
  // has to rule the value out.
  profile.WriteProfileBinary("NPVSettings", "DiscountRate", {1, 2, 3, 4});
  const auto document = test.MakeDocument();
  EXPECT_EQ(document->Settings().risk.m_nRiskIterations, 1000);
  EXPECT_DOUBLE_EQ(document->GetDates().Settings().m_dHoursPerDay, 8.0);
  EXPECT_DOUBLE_EQ(document->Settings().npv.DiscountRate, 0.0);
}

// Shared by the tests with an empty profile and with no profile, which must agree on each value
// here. Several rows of the encoding table rest on the same defaults, such as 8.0 hours and 20
// tornado tasks, so a changed default has to be changed there too.
void ExpectBuiltInSettings(const CBrenmoDoc& document) {
  const PlanSettings& s = document.Settings();
  EXPECT_FALSE(s.options.EnteredPComUpdatesRDUR);
  EXPECT_FALSE(s.options.RetainedLogic);
  EXPECT_EQ(s.options.MinimiseStretch, 1);
  EXPECT_EQ(s.options.CriticalityMethod, 0);
  EXPECT_EQ(s.options.SSLinkCalType, -3);
  EXPECT_EQ(s.options.SFLinkCalType, -3);
  EXPECT_EQ(s.options.FSLinkCalType, -2);
  EXPECT_EQ(s.options.FFLinkCalType, -2);
  EXPECT_EQ(s.options.LinkForJustInTime, 2);

  const PlanDateSettings& dates = document.GetDates().Settings();
  EXPECT_EQ(dates.m_eDateFormat, 1);
  EXPECT_EQ(dates.m_eDateTimeFormat, 0);
  EXPECT_EQ(dates.DefaultStartTimeMins, 540);
  EXPECT_DOUBLE_EQ(dates.m_dHoursPerDay, 8.0);
  EXPECT_EQ(dates.monthNames[0], "Jan");
  EXPECT_EQ(dates.monthNames[11], "Dec");
  EXPECT_EQ(dates.upperMonthNames[11], "DEC");

  EXPECT_TRUE(s.display.m_bAddAsterisksToDates);
  EXPECT_TRUE(s.display.m_bAddAToDates);
  EXPECT_EQ(s.display.m_nStartWeek, 1);
  EXPECT_EQ(s.display.m_nWeekDay, 0);
  EXPECT_DOUBLE_EQ(s.display.m_dDaysPerWeek, 5.0);
  EXPECT_EQ(s.display.m_eDurFormat, 2);
  EXPECT_EQ(s.display.m_strWeekText, "Week");

  const PlanNumberSettings& numbers = document.GetNumberFormat().Settings();
  EXPECT_EQ(numbers.costDecimals, 0);
  EXPECT_EQ(numbers.currencyPosition, 0);
  // Compared with the context's locale rather than a fixed symbol, so the expectation follows
  // whatever locale the context carries.
  EXPECT_EQ(numbers.currencySymbol, document.Context().locale.currencySymbol);
  EXPECT_EQ(numbers.decimalSymbol, document.Context().locale.decimalSymbol);

  EXPECT_DOUBLE_EQ(s.npv.DiscountRate, 0.0);
  EXPECT_EQ(s.npv.DiscountPeriod, 6);
  EXPECT_EQ(s.npv.Direction, 0);

  EXPECT_EQ(s.risk.m_nUserSeed, 1u);
  EXPECT_TRUE(s.risk.m_bRiskUserSeed);
  EXPECT_EQ(s.risk.m_nRiskIterations, 1000);
  EXPECT_EQ(s.risk.m_nConvergeMethod, 3);
  EXPECT_DOUBLE_EQ(s.risk.m_dRiskConvergenceTol[0], 0.1);
  EXPECT_EQ(s.risk.m_nRiskConvergenceIncs[1], 100);
  EXPECT_EQ(s.risk.m_nPercentileTSLower, 10);
  EXPECT_EQ(s.risk.m_nPercentileTFUpper, 90);
  EXPECT_EQ(s.risk.m_eSensCalcRefValue, 1);
  // All four warnings are on: 15 is 8 + 4 + 2 + 1. The encoding table clears TaskComplete alone
  // and gets 11, so that warning is the 4; clearing all four gives 0.
  EXPECT_EQ(s.risk.m_nRiskWarnings, 15);

  EXPECT_EQ(s.riskView.m_nRiskViewHANumBars, 20);
  EXPECT_EQ(s.riskView.m_strVARText, "Cumulative Frequency");
  EXPECT_EQ(s.riskView.m_strVALText, "Hits");
  EXPECT_EQ(s.riskView.m_strHAText, "Distribution (start of interval)");
  EXPECT_EQ(s.riskView.m_rgbBarFillColour, 0x0080FFu);  // red 255, green 128
  // Red is in the lowest byte and blue in the third, so 0x000080 is a red of 128 and 0x800000 a
  // blue of 128.
  EXPECT_EQ(s.riskView.m_rgbHiliterPref, 0x000080u);
  EXPECT_EQ(s.riskView.m_rgbHiliterTarget, 0x800000u);
  EXPECT_DOUBLE_EQ(s.riskView.m_dPercentileHilight, 85.0);

  EXPECT_EQ(s.tornado.m_nTornadoNumTasksToDisplay, 20);
  EXPECT_EQ(s.tornado.m_rgbTornadoBars, 0xFF0000u);
  EXPECT_EQ(s.tornado.m_nTornadoBarVal, 143);
  EXPECT_EQ(s.tornado.m_nTornadoLayout, 15);

  EXPECT_EQ(s.levelling.LevelPriorityName, "Resource Leveling");
  // Order counts in this comparison, and the entry with 30 comes first.
  // RestoreDefaultLevelPriority gives the same list without that entry.
  EXPECT_EQ(s.levelling.LevelPriority,
            (std::vector<LevelPriorityKey>{{30, 0, 0, 0}, {22, 0, 0, 0}, {24, 0, 0, 0}}));
  EXPECT_TRUE(s.levelling.LevelResetFirst);
  EXPECT_FALSE(s.levelling.LevelStepThrough);
  EXPECT_TRUE(s.levelling.LevelSmoothing);
  EXPECT_FALSE(s.levelling.SplitDefaultAllowed);
  EXPECT_EQ(s.levelling.SplitDefaultMaxSplits, 0);
}

TEST(PlanSettings, EmptyProfileGivesTheBuiltInValues) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  ExpectBuiltInSettings(*document);
  // An empty profile is a normal state, so making the document must not show the user a message.
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

TEST(PlanSettings, NoProfileGivesTheBuiltInValues) {
  DocumentTestContext test;
  // Must come before the document is made, since that is when the profile would be read.
  test.DropProfile();
  const auto document = test.MakeDocument();
  ExpectBuiltInSettings(*document);
}

TEST(PlanSettings, OtherOwnedTablesStartWithTheirDefaults) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  const std::vector<ColourRef>& colours = document->LinkColours();
  // Fatal because the lines below index the table up to 255.
  ASSERT_EQ(colours.size(), 256u);
  EXPECT_EQ(colours[0], 0u);
  EXPECT_EQ(colours[1], MakeRgb(0, 255, 0));
  EXPECT_EQ(colours[2], MakeRgb(0, 0, 255));
  EXPECT_EQ(colours[3], MakeRgb(255, 255, 0));
  EXPECT_EQ(colours[4], MakeRgb(255, 0, 255));
  EXPECT_EQ(colours[5], 0u);
  EXPECT_EQ(colours[255], 0u);

  const RiskPercentileTable& table = document->RiskPercentiles();
  // The table's entries keep their colour as a signed integer, hence the casts before the
  // comparison.
  const int blue = static_cast<int>(MakeRgb(0, 0, 255));
  const int green = static_cast<int>(MakeRgb(0, 255, 0));
  EXPECT_EQ(table.entries, (std::vector<RiskPercentileEntry>{{2, 50.0, blue},
                                                             {3, 50.0, blue},
                                                             {2, 80.0, green},
                                                             {3, 80.0, green},
                                                             {5, 50.0, -1},
                                                             {5, 80.0, -1}}));
  EXPECT_EQ(table.groupName, "Risk Outputs");
  EXPECT_EQ(document->GetTaskFields().GetCount(), kBuiltInFieldCount);
}

TEST(PlanSettings, LoadPlanDefaultsOverlaysOnlyTheKeysPresent) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  // Values a template plan brought with it.
  document->Settings().risk.m_nRiskIterations = 250;
  // Differs from the built-in 6, so a load that reset absent keys to their defaults would be
  // noticed.
  document->Settings().npv.DiscountPeriod = 3;
  document->Settings().tornado.m_nTornadoBarHeight = 70;
  // A quarter hour cannot survive the stored form: 7.25 * 10 is 72.5, and a whole number of tenths
  // would bring back 7.2 or 7.3. The value stays exact only if a missing key leaves the setting
  // untouched.
  document->GetDates().Settings().m_dHoursPerDay = 7.25;

  Profile& profile = test.GetProfile();
  profile.WriteProfileInt("Risk", "m_nRiskIterations", 2000);
  profile.WriteProfileInt("NPVSettings", "DiscountRate", 100);
  // The document was made before these keys were written, so this call is what brings them in.
  // Only the iterations and the discount rate have keys, and 100 / 1000 gives a rate of 0.1.
  document->LoadPlanDefaults();

  EXPECT_EQ(document->Settings().risk.m_nRiskIterations, 2000);
  EXPECT_DOUBLE_EQ(document->Settings().npv.DiscountRate, 0.1);
  EXPECT_EQ(document->Settings().npv.DiscountPeriod, 3);
  EXPECT_EQ(document->Settings().tornado.m_nTornadoBarHeight, 70);
  // A missing scaled key leaves the value exactly, not rounded to tenths.
  EXPECT_DOUBLE_EQ(document->GetDates().Settings().m_dHoursPerDay, 7.25);
}

TEST(PlanSettings, NewPlanStartsWithWeekOneOnMondayWhateverTheProfileSays) {
  DocumentTestContext test;
  test.GetProfile().WriteProfileInt("Options\\Dates", "m_nStartWeek", 14);
  test.GetProfile().WriteProfileInt("Options\\Dates", "m_nWeekDay", 6);
  const auto document = test.MakeDocument();
  // Proves that the profile's 14 did reach the document, so the 1 expected below comes from
  // OnNewDocument and not from a key that was never read.
  EXPECT_EQ(document->Settings().display.m_nStartWeek, 14);
  document->OnNewDocument();
  EXPECT_EQ(document->Settings().display.m_nStartWeek, 1);
  EXPECT_EQ(document->Settings().display.m_nWeekDay, 0);
}

TEST(PlanSettings, RestoreDefaultLevelPriorityDropsThePriorityKey) {
  PlanLevellingSettings levelling;
  // Starts from a bare settings object with no document or profile, so the name and both entries
  // checked below do not depend on stored keys.
  RestoreDefaultLevelPriority(levelling);
  EXPECT_EQ(levelling.LevelPriorityName, "Resource Leveling");
  EXPECT_EQ(levelling.LevelPriority, (std::vector<LevelPriorityKey>{{22, 0, 0, 0}, {24, 0, 0, 0}}));
}

}  // namespace

// Counts the opens of a file (the profile or its lock file) while it lives.
class SettingsFileOpenCounter {
 public:
  // Non-blocking mode lets TakeOpens empty the queue and return; a blocking read would hang the
  // test once no events were left.
  explicit SettingsFileOpenCounter(const std::filesystem::path& file)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // inotify watches the file that is at the path now, so the file must already exist. If another
    // file later takes over the name, the watch does not move to it.
    if (fd_ >= 0) ::inotify_add_watch(fd_, file.c_str(), IN_OPEN);
  }
  ~SettingsFileOpenCounter() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The object owns its descriptor, and a copy would close the same one a second time.
  SettingsFileOpenCounter(const SettingsFileOpenCounter&) = delete;
  SettingsFileOpenCounter& operator=(const SettingsFileOpenCounter&) = delete;
  bool Watching() const { return fd_ >= 0; }
  // The opens since the last call.
  int TakeOpens() {
    int opens = 0;
    // Aligned for inotify_event because the records are read in place through a cast pointer.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      // With the queue empty, the non-blocking read returns -1, which is the normal way out of the
      // loop.
      if (got <= 0) return opens;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // The kernel can queue events that were not asked for, such as the notice that a watch has
        // been removed, so the mask is tested before counting.
        if ((event->mask & IN_OPEN) != 0) ++opens;
        // Records vary in length: a fixed header followed by len bytes of name. Stepping by the
        // header alone would land inside the name whenever there is one.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
};

// A plan reads a few hundred settings: it looks at the settings file once
// for them, not once each, and still sees what another instance changed
// before it was made.
TEST(PlanSettings, ANewPlanLooksAtTheSettingsFileOnceAndSeesAnotherInstancesChange) {
  DocumentTestContext test;
  Profile& profile = test.GetProfile();
  ASSERT_TRUE(profile.WriteProfileInt("Risk", "m_nRiskIterations", 2000));
  // Made after the first write, so the opens caused by that write are not counted against the new
  // plan.
  SettingsFileOpenCounter lockOpens(profile.File().string() + ".lock");
  ASSERT_TRUE(lockOpens.Watching());

  const auto first = test.MakeNewPlan();
  EXPECT_EQ(first->Settings().risk.m_nRiskIterations, 2000);
  EXPECT_LE(lockOpens.TakeOpens(), 3);

  // Another instance (its own profile object on the same file) changes it.
  Profile otherInstance(profile.File());
  ASSERT_TRUE(otherInstance.WriteProfileInt("Risk", "m_nRiskIterations", 3500));
  // The result is dropped on purpose: this clears the opens made by the other instance's write, so
  // the next count covers only the making of the second plan.
  lockOpens.TakeOpens();
  // Created only after the other instance has written, so that it watches the file as that write
  // left it and does not see the write's own opens.
  SettingsFileOpenCounter fileOpens(profile.File());
  const auto second = test.MakeNewPlan();
  EXPECT_EQ(second->Settings().risk.m_nRiskIterations, 3500);
  // The first plan keeps the 2000 it read when it was made; a later change in the file does not
  // reach a plan that already exists.
  EXPECT_EQ(first->Settings().risk.m_nRiskIterations, 2000);
  EXPECT_LE(lockOpens.TakeOpens(), 3);
  // The changed file is read again once.
  EXPECT_EQ(fileOpens.TakeOpens(), 1);
}

}  // namespace quel
