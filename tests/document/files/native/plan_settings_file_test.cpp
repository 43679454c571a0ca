/*
 * Stores a plan's settings sections, reads them into another plan and checks both the values and
 * the bytes. SerializeSettingsSections serves both directions; the harness of the writing or the
 * reading plan runs it. To imitate other files, helpers find a section in the stored bytes by its
 * name and splice in changed elements, or swap one stored text for another. Settings given to a
 * reader must be in place before its load, since some tests check what a load leaves alone. The
 * last two tests need no plan and work on the text forms of splits and percentiles.
 */
#include "document/files/native/plan_settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_fields.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/support/archive_test_support.h"
#include "tests/document/files/plan_file_test_support.h"

namespace quel {

namespace {

using TextList = std::vector<std::string>;

// A tagged section inside stored bytes: where it lies and its elements.
struct StoredSection {
  // begin is the first byte of the section and end the one behind it. Both stay 0, with no
  // elements, when the name isn't found.
  std::size_t begin = 0;
  std::size_t end = 0;
  TextList elements;
};

// Looks for the name in its stored form and takes the first match. The name is element 0 of a
// string list whose count takes the two bytes before it, so the section begins at the match minus
// 2.
StoredSection FindSection(const std::string& bytes, std::string_view name) {
  StoredSection section;
  const std::size_t at = bytes.find(ArchiveText(std::string(name)));
  // A match in the first two bytes leaves no room for the count, and at - 2 would wrap round as an
  // unsigned number.
  if (at == std::string::npos || at < 2) {
    ADD_FAILURE() << "no section " << name;
    return section;
  }
  CArchive archive = CArchive::ForLoading(bytes);
  section.begin = at - 2;
  archive.Seek(section.begin);
  // Reading the list also finds its end: the position afterwards is the first byte behind the
  // section.
  section.elements = archive.ReadStringArray();
  section.end = archive.GetPosition();
  return section;
}

// A list of another length can be spliced in with no offset to correct. If the name isn't found,
// the new list lands in front of all the bytes, but FindSection has then already failed the test.
std::string ReplaceSection(const std::string& bytes, std::string_view name, const TextList& elements) {
  const StoredSection section = FindSection(bytes, name);
  return bytes.substr(0, section.begin) + ArchiveList(elements) + bytes.substr(section.end);
}

// Changes only the first match, and a whole stored text rather than part of one. A missing text is
// reported and the bytes come back unchanged.
std::string ReplaceText(std::string bytes, const std::string& from, const std::string& to) {
  const std::size_t at = bytes.find(ArchiveText(from));
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, ArchiveText(from).size(), ArchiveText(to));
  return bytes;
}

class PlanSettingsFile : public ::testing::Test {
 protected:
  std::string Store() { return source.Store(SerializeSettingsSections); }
  // Expects the harness to return 0. Tests that call Load on a harness of their own don't make
  // this check.
  void Load(const std::string& bytes) { EXPECT_EQ(target.Load(bytes, SerializeSettingsSections), 0u); }

  DocumentTestContext context;
  PlanFileHarness source{context};
  // A plan apart from source, so a value found here came from the bytes or was the reader's own.
  PlanFileHarness target{context, false};
};

// Gives the settings values that can be recognised after the round trip, among them first and last
// slots, negative numbers and an empty list. A field added to the sections should be set here too,
// or the round trip covers only its default.
void FillSettings(PlanFileHarness& plan) {
  CBrenmoDoc& doc = plan.Doc();
  PlanSettings& s = doc.Settings();
  PlanDateSettings& dates = doc.GetDates().Settings();
  PlanInformation& info = doc.PlanInfo();
  PlanFileValues& file = plan.Values();

  file.readOnlyPermission = 1;
  info.StartDate = 9000;
  info.TimeNow = 9100;
  info.DCFStartDate = 9050;
  info.Title = "Bridge";
  info.SubTitle1 = "North span";
  info.SubTitle2 = "Phase 2";
  info.Planner = "Ann";
  info.Company = "Acme";
  info.Manager = "Bob";
  info.Notes = "Read me";
  info.ShowNotesOnOpen = true;
  file.carried.summaryDate = 9200;
  file.carried.summaryText = "carried text";
  file.carried.summaryValue = 77;
  s.display.m_nWeekDay = 6;
  s.display.m_nStartWeek = 2;
  s.options.CriticalFloat = 3;
  s.options.VeryCriticalFloat = 1;
  dates.m_eDateTimeFormat = edtf24h;
  s.display.m_nFiscalStartMonth = 4;
  s.options.CriticalityMethod = 2;
  // Only the parts are set. The reader joins them into ID: prefix AB, number 5 padded to 3 digits,
  // then a plus sign and the increment 5, which gives AB005+5.
  s.defaultTask.IdPrefix = "AB";
  s.defaultTask.IdNumber = 5;
  s.defaultTask.IdDigits = 3;
  s.defaultTask.IdIncrement = 5;
  s.defaultTask.TaskPCNorm = 2;
  s.defaultTask.TaskPCRoll = 4;
  dates.SetMonthNames({"Jan", "Feb", "Mar", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"});
  s.display.m_strWeekText = "Woche";
  // The number format is copied, changed and handed back through SetSettings, whereas the date
  // settings are changed in place through a reference. Without the call below the changes would be
  // lost.
  PlanNumberSettings numbers = doc.GetNumberFormat().Settings();
  numbers.currencySymbol = "EUR";
  numbers.costDecimals = 3;
  numbers.currencyPosition = 1;
  numbers.thousandsSeparator = ".";
  numbers.decimalSymbol = ",";
  doc.GetNumberFormat().SetSettings(numbers);
  dates.m_eDateFormat = edfYYYY_MM_DD_Dash;
  s.options.MinimiseStretch = 2;
  s.options.RetainedLogic = true;
  // Three of these four values are negative, so a sign lost in reading would show when the bytes
  // are written again.
  s.options.SSLinkCalType = -1;
  s.options.SFLinkCalType = 2;
  s.options.FSLinkCalType = -3;
  s.options.FFLinkCalType = -2;
  s.options.UseActualStartForSS = true;
  s.risk.m_bTornadoNormalizePercentage = false;
  s.risk.m_nPCFCollPeriod = 3;
  s.options.MinimiseHammocks = true;
  s.risk.m_bNPVDiscountFirstPeriod = true;
  file.carried.optionsFlag = 0;
  s.display.m_bAddAsterisksToDates = false;
  s.display.m_bAddAToDates = false;
  dates.m_dHoursPerDay = 7.5;
  s.display.m_dDaysPerWeek = 6.0;
  dates.DefaultStartTimeMins = 480;
  s.display.m_eDurFormat = 3;
  s.display.m_bDurShowLabel = true;
  s.display.m_bDurShowSubUnit = true;
  s.display.m_nDurDecimals = 2;
  s.display.m_bUseCalendarTimePeriods = true;
  // Needs 33 bits, so it would be cut short if it passed through a 32-bit integer on its way.
  s.risk.m_nUserSeed = 0x123456789ULL;
  s.risk.m_nRiskIterations = 2500;
  s.risk.m_bRiskUseConvergence = true;
  s.risk.m_dRiskConvergenceTol[0] = 0.25;
  s.risk.m_dRiskConvergenceTol[1] = 0.5;
  s.risk.m_nRiskConvergenceIncs[0] = 50;
  s.risk.m_nRiskConvergenceIncs[1] = 75;
  file.carried.riskOptions8To9 = {8, 9};
  s.risk.m_nConvergeMethod = 1;
  s.riskView.m_rgbBarFillColour = MakeRgb(1, 2, 3);
  s.riskView.m_strVARText = "Cum";
  s.riskView.m_nBarGapPercent = 12;
  s.riskView.m_bVARShow = false;
  s.riskView.m_rgbAllAxisLineColour = 0x00FFFFFF;
  s.riskView.m_dPercentileHilight = 92.5;
  file.carried.riskOptions37 = 65535;
  s.riskView.m_nPSUserUnitsPerBar = 9;
  s.riskView.m_bPSUserUnitsPerBarOverride = true;
  s.risk.m_nTargetPlan = 3;
  file.riskReport.m_nRiskViewStatOps = 31;
  file.riskReport.m_bRiskViewGraph = 1;
  s.risk.m_bRiskUserSeed = false;
  s.options.EnteredPComUpdatesRDUR = true;
  s.riskView.m_rgbHiliterTarget = MakeRgb(9, 8, 7);
  s.risk.m_nCrucCostMethod = 1;
  file.durationMeasure = "Finish";
  file.costMeasure = "Total";
  s.risk.m_bLinkMLtoSubRes = true;
  file.carried.riskOptions81To82 = {81, 82};
  s.risk.m_eRiskViewType = 2;
  doc.RiskPercentiles().entries = {{2, 10.0, -1}, {5, 90.0, -1}};
  file.carried.riskView1To5 = {1, 2, 3, 4, 5};
  file.carried.riskView6 = "view text";
  s.risk.m_nRiskWarnings = kRiskWarnOutOfRange;
  s.risk.m_bRestoreIgnoredTasks = true;
  file.carried.levelling2 = "lev";
  s.levelling.LevelResetFirst = false;
  s.levelling.LevelStepThrough = true;
  s.levelling.LevelSmoothing = false;
  file.carried.levelling6To13 = {6, 7, 8, 9, 10, 11, 12, 13};
  s.riskView.m_nRiskViewHANumBars = 33;
  file.carried.levelling15To17 = {15, 16, 17};
  file.carried.levelling18 = "eighteen";
  s.levelling.LevelPriorityName = "My priority";
  s.levelling.LevelPriority = {{kFieldPriority, 1, 0, 0}, {7, 0, 2, 3}};
  file.levelKeepSummaryStructure = 0;
  file.levelCaseSensitive = 1;
  s.npv.DiscountRate = 0.075;
  s.npv.DiscountPeriod = 3;
  s.risk.m_bGenerateNPVRiskInfo = true;
  s.risk.m_bNPVRiskCashFlow = true;
  s.npv.Direction = 1;
  file.textListA = {"a1", "a2"};
  // An empty list right behind a filled one: the bytes must still show where the first ends.
  file.textListB = {};
  file.vantryProjectId = 12;
  file.olderPlannerSource = "older";
  file.olderPlannerUpdateFields = "F1|F2";
  file.carried.vantry5 = 5;
  doc.GetSplitTable().AppendSplit(100, 120);
  doc.GetSplitTable().AppendSplit(300, 310);
  s.levelling.SplitDefaultAllowed = true;
  s.levelling.SplitDefaultMaxSplits = 4;
  s.levelling.SplitDefaultMinWork = 2;
  s.levelling.SplitDefaultMaxNonWork = 6;
  file.msProjectId = 3;
  file.msProjectSource = "http://server/pwa";
  file.carried.msProject3To5 = {"x", "y", "z"};
  // The first and last of thirty texts, followed by the last of fifteen integers, so a loop that
  // stops one short is noticed.
  file.userValues.texts[0] = "first text";
  file.userValues.texts[29] = "last text";
  file.userValues.integers[14] = -15;
  file.userValues.decimals[1] = 2.25;
  file.userValues.flags[2] = 1;
  file.userValues.comments = {"comment 1", "comment 2"};
  doc.PlanUserDate(3) = CAnyDate(2024, 5, 17, false, doc.GetDates());
  file.carried.settingsValue = 22;
  file.reportTexts = {"r1", "r2"};
  file.footerTexts = {"f1"};
  plan.Texts().SetPlanData("RR2-XML", "<RiskRegister/>");
  file.mergedPlans = {"plan1.plan", "plan2.plan"};
  file.profileTableText = "profile table";
}

// Values and bytes are both checked because each catches what the other misses. A setting read
// into the wrong field and written back from there gives equal bytes, while a field with no check
// of its own shows only in the bytes.
TEST_F(PlanSettingsFile, EverySettingReadsBackAndWritesTheSameBytesAgain) {
  FillSettings(source);
  const std::string bytes = Store();
  Load(bytes);

  const CBrenmoDoc& doc = target.Doc();
  const PlanSettings& s = doc.Settings();
  const PlanDateSettings& dates = doc.GetDates().Settings();
  const PlanFileValues& file = target.Values();
  EXPECT_EQ(file.readOnlyPermission, 1);
  EXPECT_EQ(doc.PlanInfo().StartDate, 9000);
  EXPECT_EQ(doc.PlanInfo().TimeNow, 9100);
  // FillSettings sets TimeNow but not this date; reading has to bring the two into line.
  EXPECT_EQ(dates.dataDate, 9100);
  EXPECT_EQ(doc.PlanInfo().DCFStartDate, 9050);
  EXPECT_EQ(doc.PlanInfo().SubTitle2, "Phase 2");
  EXPECT_EQ(doc.PlanInfo().Notes, "Read me");
  EXPECT_TRUE(doc.PlanInfo().ShowNotesOnOpen);
  EXPECT_EQ(file.carried, source.Values().carried);
  EXPECT_EQ(s.display.m_nWeekDay, 6);
  EXPECT_EQ(dates.m_eDateTimeFormat, edtf24h);
  EXPECT_EQ(s.defaultTask.ID, "AB005+5");
  EXPECT_EQ(dates.monthNames[4], "Mai");
  // Derived from the month name Okt at index 9, not set by FillSettings.
  EXPECT_EQ(dates.upperMonthNames[9], "OKT");
  EXPECT_EQ(s.display.m_strWeekText, "Woche");
  EXPECT_EQ(doc.GetNumberFormat().Settings().currencySymbol, "EUR");
  EXPECT_EQ(doc.GetNumberFormat().Settings().costDecimals, 3);
  EXPECT_EQ(doc.GetNumberFormat().Settings().decimalSymbol, ",");
  EXPECT_EQ(dates.m_eDateFormat, edfYYYY_MM_DD_Dash);
  EXPECT_EQ(s.options.SFLinkCalType, 2);
  EXPECT_FALSE(s.display.m_bAddAsterisksToDates);
  EXPECT_EQ(dates.m_dHoursPerDay, 7.5);
  EXPECT_EQ(s.display.m_dDaysPerWeek, 6.0);
  EXPECT_TRUE(s.display.m_bUseCalendarTimePeriods);
  EXPECT_EQ(s.risk.m_nUserSeed, 0x123456789ULL);
  EXPECT_EQ(s.risk.m_dRiskConvergenceTol[1], 0.5);
  EXPECT_EQ(s.riskView.m_rgbAllAxisLineColour, 0x00FFFFFFu);
  EXPECT_EQ(s.riskView.m_dPercentileHilight, 92.5);
  EXPECT_EQ(file.riskReport, source.Values().riskReport);
  EXPECT_EQ(file.durationMeasure, "Finish");
  EXPECT_EQ(s.risk.m_eRiskViewType, 2);
  ASSERT_EQ(doc.RiskPercentiles().entries.size(), 2u);
  EXPECT_EQ(doc.RiskPercentiles().entries[1].kind, 5);
  EXPECT_EQ(doc.RiskPercentiles().entries[1].percentile, 90.0);
  EXPECT_EQ(s.risk.m_nRiskWarnings, kRiskWarnOutOfRange);
  EXPECT_EQ(s.riskView.m_nRiskViewHANumBars, 33);
  EXPECT_EQ(s.levelling.LevelPriorityName, "My priority");
  // The extra parentheses keep the macro from taking the commas inside the braces as breaks
  // between its own arguments.
  EXPECT_EQ(s.levelling.LevelPriority, (std::vector<LevelPriorityKey>{{kFieldPriority, 1, 0, 0}, {7, 0, 2, 3}}));
  EXPECT_EQ(file.levelKeepSummaryStructure, 0);
  EXPECT_EQ(file.levelCaseSensitive, 1);
  EXPECT_EQ(s.npv.DiscountRate, 0.075);
  EXPECT_EQ(s.npv.Direction, 1);
  EXPECT_EQ(file.textListA, (TextList{"a1", "a2"}));
  EXPECT_EQ(file.olderPlannerUpdateFields, "F1|F2");
  EXPECT_EQ(doc.GetSplitTable().Pairs(), source.Doc().GetSplitTable().Pairs());
  EXPECT_EQ(s.levelling.SplitDefaultMaxNonWork, 6);
  EXPECT_EQ(file.msProjectSource, "http://server/pwa");
  EXPECT_EQ(file.userValues, source.Values().userValues);
  // Year, month and day make eight digits and a 0 follows: 17 May 2024 gives 20240517 and then 0.
  // Slot 4 was never set and reads as empty text.
  EXPECT_EQ(target.Doc().PlanUserDate(3).GetCompactText(), "202405170");
  EXPECT_EQ(target.Doc().PlanUserDate(4).GetCompactText(), "");
  // FillSettings gives the plan no version, so this text was supplied by the store. The next line
  // pins the constant to its literal, which has to be changed with it.
  EXPECT_EQ(file.savedVersionText, kProgramVersionText);
  EXPECT_EQ(file.savedVersionText, "8.7.0012") << "the version -Version, the About box and automation report";
  EXPECT_EQ(file.reportTexts, (TextList{"r1", "r2"}));
  EXPECT_EQ(target.Texts().GetPlanData("RR2-XML"), "<RiskRegister/>");
  EXPECT_EQ(file.mergedPlans, (TextList{"plan1.plan", "plan2.plan"}));
  EXPECT_EQ(file.profileTableText, "profile table");

  EXPECT_EQ(target.Store(SerializeSettingsSections), bytes);
}

TEST_F(PlanSettingsFile, SectionsComeInTheirOrderWithTheirNames) {
  const std::string bytes = Store();
  const char* names[] = {"Summary Info", "Default Task", "Options", "Risk Options", "Risk View", "Res Levelling",
                         "NPV", "Vantry", "Splits", "MSProject", "User Text", "User Int", "User Dbl",
                         "User Flags", "User Dates"};
  // Each size counts the name as element 0, so 31 means thirty user texts and 16 fifteen integers.
  // An element added to a section changes its number here.
  const std::size_t sizes[] = {28, 8, 46, 85, 8, 20, 9, 6, 6, 6, 31, 16, 16, 31, 31};
  std::size_t previous = 0;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const StoredSection section = FindSection(bytes, names[i]);
    // Left out for the first section, which may begin at 0 and then isn't greater than the
    // starting value.
    if (i > 0) {
      EXPECT_GT(section.begin, previous) << names[i];
    }
    previous = section.begin;
    EXPECT_EQ(section.elements.size(), sizes[i]) << names[i];
  }
  EXPECT_EQ(FindSection(bytes, "Options").elements[34], "8.0.0037+");
  // An empty split table is stored as its count alone.
  EXPECT_EQ(FindSection(bytes, "Splits").elements[1], "0");
  // The store also puts the version into the plan it writes from, not just into the file.
  EXPECT_EQ(source.Values().savedVersionText, kProgramVersionText);
}

TEST_F(PlanSettingsFile, FilesBeforeTheBuildMarkMarkTheirDates) {
  source.Doc().Settings().display.m_bAddAsterisksToDates = false;
  source.Doc().Settings().display.m_bAddAToDates = false;
  const std::string bytes = Store();

  // With 7.9 in place of the mark the flags come out on, although the file was stored with both
  // off.
  Load(ReplaceText(bytes, "8.0.0037+", "7.9"));
  EXPECT_TRUE(target.Doc().Settings().display.m_bAddAsterisksToDates);
  EXPECT_TRUE(target.Doc().Settings().display.m_bAddAToDates);

  // A new reader, because target has both flags on from the load before.
  PlanFileHarness current(context, false);
  current.Load(bytes, SerializeSettingsSections);
  EXPECT_FALSE(current.Doc().Settings().display.m_bAddAsterisksToDates);
  EXPECT_FALSE(current.Doc().Settings().display.m_bAddAToDates);

  // A section that ends before the mark leaves both flags as they were.
  TextList options = FindSection(bytes, "Options").elements;
  // Keeps elements 0 to 33 and so drops the mark at 34 and all behind it. One flag is then
  // switched off in the reader and the other keeps the true of a new plan, so the two expected
  // results differ.
  options.resize(34);
  PlanFileHarness shortSection(context, false);
  shortSection.Doc().Settings().display.m_bAddAToDates = false;
  shortSection.Load(ReplaceSection(bytes, "Options", options), SerializeSettingsSections);
  EXPECT_TRUE(shortSection.Doc().Settings().display.m_bAddAsterisksToDates);
  EXPECT_FALSE(shortSection.Doc().Settings().display.m_bAddAToDates);
}

TEST_F(PlanSettingsFile, HoursAndDaysOutOfRangeAreReplaced) {
  struct Case {
    double hours, days, wantHours, wantDays;
  };
  // Hours are kept from 1 to 24 and days from 1 to 7, both ends included; otherwise hours become 8
  // and days 5. Each is judged by itself: 6 hours with 0 days gives 6 and 5.
  for (const Case& c : {Case{0.5, 5.0, 8.0, 5.0}, Case{25.0, 8.0, 8.0, 5.0}, Case{1.0, 1.0, 1.0, 1.0},
                        Case{24.0, 7.0, 24.0, 7.0}, Case{6.0, 0.0, 6.0, 5.0}}) {
    // New plans for every case, since storing corrects the writing plan and loading changes the
    // reading one.
    PlanFileHarness plan(context);
    PlanFileHarness read(context, false);
    plan.Doc().GetDates().Settings().m_dHoursPerDay = c.hours;
    plan.Doc().Settings().display.m_dDaysPerWeek = c.days;
    const std::string bytes = plan.Store(SerializeSettingsSections);
    read.Load(bytes, SerializeSettingsSections);
    EXPECT_EQ(read.Doc().GetDates().Settings().m_dHoursPerDay, c.wantHours) << c.hours;
    EXPECT_EQ(read.Doc().Settings().display.m_dDaysPerWeek, c.wantDays) << c.days;
    // The writer stores what the plan held and then corrects it.
    EXPECT_EQ(plan.Doc().GetDates().Settings().m_dHoursPerDay, c.wantHours);
  }
}

TEST_F(PlanSettingsFile, SettingsOfOlderVersionsAreConverted) {
  struct Case {
    const char* version;
    double wantHours;
    int wantStartMinutes;
    bool wantCalendarPeriods;
  };
  // Two separate limits show here. 7.1 and 8.4.0100 get 24 hours and a start at minute 0, while
  // 8.5.0010 keeps 7.5 and 600. Calendar periods are switched off as late as 8.5.0040 and kept
  // from 8.6.0001.
  const Case cases[] = {
      {"8.4.0100", 24.0, 0, false},
      {"8.5.0010", 7.5, 600, false},
      {"8.5.0040", 7.5, 600, false},
      {"8.6.0001", 7.5, 600, true},
      {"8.7.0012", 7.5, 600, true},
      {"7.1", 24.0, 0, false},
  };
  PlanDateSettings& dates = source.Doc().GetDates().Settings();
  // The file holds the length of a part and not their number: 1440 minutes / 96 = 15, checked in
  // element 23 below. The stored 7.5 hours and minute 600 differ from the converted 24 and 0, so a
  // conversion can be seen.
  dates.numOfSubUnits = 96;
  dates.nStartTimeMinutes = 0;
  dates.m_dHoursPerDay = 7.5;
  dates.DefaultStartTimeMins = 600;
  source.Doc().Settings().display.m_bUseCalendarTimePeriods = true;
  const std::string bytes = Store();
  ASSERT_EQ(FindSection(bytes, "Summary Info").elements[23], "15");
  for (const Case& c : cases) {
    PlanFileHarness read(context, false);
    // The version is changed in the stored bytes because a store would put in the program's own.
    read.Load(ReplaceText(bytes, std::string(kProgramVersionText), c.version), SerializeSettingsSections);
    const PlanDateSettings& got = read.Doc().GetDates().Settings();
    EXPECT_EQ(got.m_dHoursPerDay, c.wantHours) << c.version;
    EXPECT_EQ(got.DefaultStartTimeMins, c.wantStartMinutes) << c.version;
    EXPECT_EQ(read.Doc().Settings().display.m_bUseCalendarTimePeriods, c.wantCalendarPeriods) << c.version;
    EXPECT_EQ(read.Values().savedVersionText, c.version);
    // The calendars follow the plan's periods.
    EXPECT_EQ(read.Doc().GetCalendars().GetAxis().subUnitsPerDay, 96) << c.version;
  }

  // A later program reads a file of this version as it is, and still
  // converts an older one.
  PlanFileHarness later(context, false);
  // Set before the load, which compares versions. Conversion has to depend on fixed limits and not
  // on the file being older than the program: 8.7.0012 is older than 8.8.0001 and still keeps its
  // calendar periods.
  later.Parts().programVersion = "8.8.0001";
  later.Load(bytes, SerializeSettingsSections);
  EXPECT_TRUE(later.Doc().Settings().display.m_bUseCalendarTimePeriods);
  PlanFileHarness laterOnOlder(context, false);
  laterOnOlder.Parts().programVersion = "8.8.0001";
  laterOnOlder.Load(ReplaceText(bytes, std::string(kProgramVersionText), "8.5.0040"), SerializeSettingsSections);
  EXPECT_FALSE(laterOnOlder.Doc().Settings().display.m_bUseCalendarTimePeriods);
}

TEST_F(PlanSettingsFile, DateFormatIsStoredInBothNumberings) {
  source.Doc().GetDates().Settings().m_eDateFormat = edfDD_Mmm_YYYY_dash;
  const std::string bytes = Store();
  const TextList options = FindSection(bytes, "Options").elements;
  // Format 5 shares the older number 1 with its neighbours from 4 to 7, and 1 alone would read
  // back as 6. Element 44 therefore holds the exact format.
  EXPECT_EQ(options[18], "1");
  EXPECT_EQ(options[44], "5");
  Load(bytes);
  EXPECT_EQ(target.Doc().GetDates().Settings().m_eDateFormat, edfDD_Mmm_YYYY_dash);

  TextList older = options;
  // Differs from the stored 1, and the next line drops element 44, so the result can come only
  // from this number: 2 reads as format 8.
  older[18] = "2";
  older.resize(44);
  PlanFileHarness read(context, false);
  read.Load(ReplaceSection(bytes, "Options", older), SerializeSettingsSections);
  EXPECT_EQ(read.Doc().GetDates().Settings().m_eDateFormat, edfMM_DD_YY_slash);

  // The groups are tested at their ends: 0 to 3 give 0, 4 to 7 give 1 and 8 to 11 give 2. The
  // values tested outside them, 12, 14 and -1, give 0.
  const int pairs[][2] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {11, 2}, {12, 0}, {14, 0}, {-1, 0}};
  for (const auto& [format, number] : pairs) EXPECT_EQ(OlderDateFormatNumber(format), number) << format;
  // Not the inverse of the table above: an older number stands for a whole group, so one format is
  // chosen for it. 3 reads as 1 does, though none of the formats above is written as 3.
  const int back[][2] = {{0, 0}, {1, 6}, {2, 8}, {3, 6}, {4, 0}, {-1, 0}};
  for (const auto& [number, format] : back) EXPECT_EQ(DateFormatFromOlderNumber(number), format) << number;
}

TEST_F(PlanSettingsFile, UnknownElementsOfALoadedFileAreWrittenBack) {
  const std::string bytes = Store();
  TextList summary = FindSection(bytes, "Summary Info").elements;
  // Becomes element 28, one past the 28 the writer makes. The reader has to keep it in the plan,
  // since the next store is made from target alone.
  summary.push_back("from a newer version");
  Load(ReplaceSection(bytes, "Summary Info", summary));
  const std::string again = target.Store(SerializeSettingsSections);
  EXPECT_EQ(FindSection(again, "Summary Info").elements.back(), "from a newer version");
}

TEST_F(PlanSettingsFile, MissingElementsKeepTheReadersSettings) {
  const std::string bytes = Store();
  TextList npv = FindSection(bytes, "NPV").elements;
  // Leaves the name and the discount rate. The period and direction set in the reader before the
  // load then have no element to replace them and must stay at 4 and 1.
  npv.resize(2);
  npv[1] = "0.125000";
  target.Doc().Settings().npv.Direction = 1;
  target.Doc().Settings().npv.DiscountPeriod = 4;
  Load(ReplaceSection(bytes, "NPV", npv));
  EXPECT_EQ(target.Doc().Settings().npv.DiscountRate, 0.125);
  EXPECT_EQ(target.Doc().Settings().npv.DiscountPeriod, 4);
  EXPECT_EQ(target.Doc().Settings().npv.Direction, 1);
}

TEST(PlanSplitTableText, WritesPairsInTableOrderAndAppendsWhenRead) {
  TaskSplitTable splits;
  EXPECT_EQ(GetSplitTableText(splits), "0");
  splits.AppendSplit(100, 120);
  splits.AppendSplit(300, 310);
  EXPECT_EQ(GetSplitTableText(splits), "2|100|120|300|310");

  // Reading adds to the table, so the new pair becomes entry 2, behind the two already there.
  SetSplitTableText(splits, "1|50|60");
  ASSERT_EQ(splits.GetSplitCount(), 3);
  EXPECT_EQ(splits.Pairs()[2], (SplitPair{50, 60}));
  // The pair 1 and 2 is taken and the 3, which has no partner, is dropped, so the count goes from
  // three to four.
  SetSplitTableText(splits, "3|1|2|3");  // shorter than its count says
  EXPECT_EQ(splits.GetSplitCount(), 4);
  // Empty text, a negative count and a count of zero add nothing, whatever numbers follow, and
  // they don't clear the table either.
  SetSplitTableText(splits, "");
  SetSplitTableText(splits, "-2|1|2");
  SetSplitTableText(splits, "0");
  EXPECT_EQ(splits.GetSplitCount(), 4);
}

TEST(PlanRiskPercentileText, ShortFormAndEntryForm) {
  RiskPercentileTable table = MakeDefaultRiskPercentiles();
  // A count of zero empties this table, unlike the split text, which leaves its table as it is.
  SetRiskPercentilesShortText(table, "0");
  EXPECT_TRUE(table.entries.empty());

  table.entries = {{2, 50.0, 255}, {5, 12.5, -1}};
  const std::string text = GetRiskPercentilesShortText(table);
  // An entry is kind, label and percentile, parted by #. The label shows 12 for 12.5, so the exact
  // value has to come from the third part.
  EXPECT_EQ(text, "2|2#P50 Start#50.000000|5#P12 Cost#12.500000");
  RiskPercentileTable read;
  SetRiskPercentilesShortText(read, text);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].kind, 2);
  EXPECT_EQ(read.entries[0].percentile, 50.0);
  // The short form holds no colour, so the 255 set above is lost. The reader gives colours by
  // position: 0 to entry 0 and a dark blue to entry 1.
  EXPECT_EQ(read.entries[0].colour, 0);
  EXPECT_EQ(read.entries[1].kind, 5);
  EXPECT_EQ(read.entries[1].percentile, 12.5);
  EXPECT_EQ(read.entries[1].colour, static_cast<int>(MakeRgb(0, 0, 128)));

  std::string many = "60";
  for (int i = 0; i < 60; ++i) many += "|3#^^  17^^#" + std::to_string(i);
  SetRiskPercentilesShortText(read, many);
  // Sixty entries are announced and given, but the reader keeps fifty. Each percentile equals its
  // index, so the last one kept has 49.
  ASSERT_EQ(read.entries.size(), 50u);
  EXPECT_EQ(read.entries[49].percentile, 49.0);
  EXPECT_EQ(read.entries[19].colour, static_cast<int>(MakeRgb(0, 0, 255)));
  // The announced count decides the size: four entries come out though only one is given, and the
  // fifty from before are replaced.
  SetRiskPercentilesShortText(read, "4|2#x#10");
  EXPECT_EQ(read.entries.size(), 4u);

  RiskPercentileEntry entry{3, 62.5, 1234};
  entry.distributionHighlighter = 0;
  entry.column = 1;
  entry.customBar = 2;
  entry.pcfHighlighter = 1;
  // The entry form begins with kind and percentile and ends with the colour, with two empty parts
  // in between. Since it keeps the colour, unlike the short form, the whole entry can be compared
  // after reading.
  EXPECT_EQ(GetRiskPercentileEntryText(entry), "3#62.500000#0###0#1#1#2#1234");
  RiskPercentileEntry back;
  SetRiskPercentileEntryText(back, GetRiskPercentileEntryText(entry));
  EXPECT_EQ(back, entry);
}

}  // namespace

}  // namespace quel
