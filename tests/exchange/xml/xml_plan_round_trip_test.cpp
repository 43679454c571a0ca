/*
 * Saves plans as XML plan files, reads them back and compares the outcome with what went in. The
 * first test imports through the driver into a plan that the host holds; the later reading tests
 * call ReadXmlPlan on a second new plan instead. Files are checked against the schema before most
 * of these reads, so a bad file is told apart from a bad read. The last two tests read nothing
 * back: one makes a save fail over an existing file, the other edits a valid file's text and
 * expects the schema to refuse it.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "exchange/xml/xml_plan_foreign_writer.h"
#include "exchange/xml/xml_plan_format.h"
#include "register/register_format.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

// Holds a namespace prefix and an escaped ampersand on purpose. The round trip test compares this
// text as a whole, so the prefix, the attribute's quotes and "&amp;" must all come back exactly as
// written here.
constexpr std::string_view kRegister =
    "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><RiskRegister Version=\"3\">"
    "<Risk ID=\"R1\">Flood &amp; fire</Risk></RiskRegister></qlrr:Quellarion>";

// A plan whose every option and plan information value differs from a new
// plan's.
void FillPlan(CBrenmoDoc& plan) {
  plan.GetTimeAnalysis().SetAutoTimeAnalyse(false);
  PlanSettings& settings = plan.Settings();
  // The two floats differ from each other, so a reader that mixed them up would be noticed.
  settings.options.CriticalFloat = 3;
  settings.options.VeryCriticalFloat = 1;
  settings.options.CriticalityMethod = 2;
  settings.options.FFLinkCalType = kLagCalendarNone;
  settings.options.FSLinkCalType = kLagCalendarSuccessor;
  settings.options.SFLinkCalType = kLagCalendarPredecessor;
  settings.options.SSLinkCalType = 2;
  settings.options.MinimiseStretch = 2;
  settings.options.RetainedLogic = true;
  settings.options.UseActualStartForSS = true;
  settings.options.MinimiseHammocks = true;
  settings.options.EnteredPComUpdatesRDUR = true;
  // The middle flag is the opposite of its neighbours, so taking one for the next shows up.
  settings.risk.m_bLinkMLtoRemDur = true;
  settings.risk.m_bLinkMLtoResAss = false;
  settings.risk.m_bLinkMLtoSubRes = true;
  settings.display.m_strWeekText = "Wk";
  settings.display.m_bUseCalendarTimePeriods = true;
  settings.display.m_nStartWeek = 3;
  settings.display.m_nWeekDay = 4;
  settings.npv.DiscountRate = 0.05;
  settings.npv.DiscountPeriod = 3;
  settings.npv.Direction = 1;
  PlanNumberFormat& numbers = plan.GetNumberFormat();
  numbers.SetCurrencySymbol("EUR");
  numbers.SetCurrencyPosition(1);
  numbers.SetCostDecimals(3);
  // Comma and point trade their usual places here. The discount rate 0.05 and the 7.5 hours per
  // day must still come back as the same numbers, whatever symbols the plan displays.
  numbers.SetDecimalSymbol(",");
  numbers.SetThousandsSeparator(".");
  PlanDateSettings& dates = plan.GetDates().Settings();
  dates.m_eDateFormat = 2;
  std::array<std::string, 12> months;
  // Gives "M1" for index 0 up to "M12" for index 11. All twelve differ, so a lost or shifted month
  // fails the comparison.
  for (std::size_t m = 0; m < months.size(); ++m) months[m] = "M" + std::to_string(m + 1);
  dates.SetMonthNames(months);
  plan.GetDates().SetHoursPerDay(7.5);
  // Minutes after midnight: 480 / 60 = 8, so 08:00.
  dates.DefaultStartTimeMins = 480;
  PlanInformation& info = plan.PlanInfo();
  // The ampersand and angle brackets have to be escaped in the file and unescaped on reading.
  info.Company = "Acme & Sons <Ltd>";
  // The bytes C3 BC are the UTF-8 form of one letter, u with two dots, so this checks text outside
  // ASCII.
  info.Manager = "M\xC3\xBCller";
  info.Planner = "P";
  info.Title = "T";
  info.SubTitle1 = "S1";
  info.SubTitle2 = "S2";
  info.DCFStartDate = info.StartDate + 10;
  plan.GetFileCompanion().values.vantryProjectId = 42;
  plan.GetPlanTexts().SetPlanData(kRiskRegisterPlanData, kRegister);
}

TEST(XmlPlanRoundTrip, SavedPlanValidatesAndImportsEqual) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  FillPlan(*source);
  // The ending is in capitals, unlike in the other tests, so the import must take it in that form
  // too.
  const std::filesystem::path file = SavePlnx(test, *source, "whole.PLNX");
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));

  // These are ASSERTs because the next steps dereference the last plan of the host: it must exist
  // and must not have been closed.
  ASSERT_NE(ImportXmlPlan(test, file), 0);
  ASSERT_TRUE(test.Host().closed.empty());
  CBrenmoDoc& read = *test.Host().plans.back();
  EXPECT_FALSE(read.GetTimeAnalysis().GetAutoTimeAnalyse());
  const PlanSettings& expected = source->Settings();
  const PlanSettings& actual = read.Settings();
  EXPECT_EQ(actual.options.CriticalFloat, 3);
  EXPECT_EQ(actual.options.VeryCriticalFloat, 1);
  EXPECT_EQ(actual.options.CriticalityMethod, 2);
  EXPECT_EQ(actual.options.FFLinkCalType, kLagCalendarNone);
  EXPECT_EQ(actual.options.FSLinkCalType, kLagCalendarSuccessor);
  EXPECT_EQ(actual.options.SFLinkCalType, kLagCalendarPredecessor);
  EXPECT_EQ(actual.options.SSLinkCalType, 2);
  EXPECT_EQ(actual.options.MinimiseStretch, 2);
  EXPECT_TRUE(actual.options.RetainedLogic);
  EXPECT_TRUE(actual.options.UseActualStartForSS);
  EXPECT_TRUE(actual.options.MinimiseHammocks);
  EXPECT_TRUE(actual.options.EnteredPComUpdatesRDUR);
  EXPECT_EQ(actual.risk.m_bLinkMLtoRemDur, expected.risk.m_bLinkMLtoRemDur);
  EXPECT_EQ(actual.risk.m_bLinkMLtoResAss, expected.risk.m_bLinkMLtoResAss);
  EXPECT_EQ(actual.risk.m_bLinkMLtoSubRes, expected.risk.m_bLinkMLtoSubRes);
  EXPECT_EQ(actual.display.m_strWeekText, "Wk");
  EXPECT_TRUE(actual.display.m_bUseCalendarTimePeriods);
  EXPECT_EQ(actual.display.m_nStartWeek, 3);
  EXPECT_EQ(actual.display.m_nWeekDay, 4);
  EXPECT_DOUBLE_EQ(actual.npv.DiscountRate, 0.05);
  EXPECT_EQ(actual.npv.DiscountPeriod, 3);
  EXPECT_EQ(actual.npv.Direction, 1);
  EXPECT_EQ(read.GetNumberFormat().Settings().currencySymbol, "EUR");
  EXPECT_EQ(read.GetNumberFormat().Settings().currencyPosition, 1);
  EXPECT_EQ(read.GetNumberFormat().Settings().costDecimals, 3);
  EXPECT_EQ(read.GetNumberFormat().Settings().decimalSymbol, ",");
  EXPECT_EQ(read.GetNumberFormat().Settings().thousandsSeparator, ".");
  EXPECT_EQ(read.GetDates().Settings().m_eDateFormat, 2);
  EXPECT_EQ(read.GetDates().Settings().monthNames, source->GetDates().Settings().monthNames);
  EXPECT_DOUBLE_EQ(read.GetDates().Settings().m_dHoursPerDay, 7.5);
  EXPECT_EQ(read.GetDates().Settings().DefaultStartTimeMins, 480);
  const PlanInformation& info = read.PlanInfo();
  EXPECT_EQ(info.Company, "Acme & Sons <Ltd>");
  EXPECT_EQ(info.Manager, "M\xC3\xBCller");
  EXPECT_EQ(info.Planner, "P");
  EXPECT_EQ(info.Title, "T");
  EXPECT_EQ(info.SubTitle1, "S1");
  EXPECT_EQ(info.SubTitle2, "S2");
  // Dates are compared as the text the XML date format gives, each formatted by its own plan,
  // rather than as raw values.
  EXPECT_EQ(read.GetDates().FormatDateXml(info.StartDate, true, false),
            source->GetDates().FormatDateXml(source->PlanInfo().StartDate, true, false));
  EXPECT_EQ(read.GetDates().FormatDateXml(info.TimeNow, true, false),
            source->GetDates().FormatDateXml(source->PlanInfo().TimeNow, true, false));
  EXPECT_EQ(read.GetFileCompanion().values.vantryProjectId, 42);
  EXPECT_EQ(read.GetPlanTexts().GetPlanData(kRiskRegisterPlanData), kRegister);
}

// Control characters can't stand in an XML 1.0 file, so the saved file passes the schema check
// only if they are gone from it by then.
TEST(XmlPlanRoundTrip, NotesWithControlCharactersComeBackWithSpacesAndWindowsLineEnds) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  // The literal is split after \x01 because a hex escape takes every hex digit that follows:
  // joined up, the "f" of "four" would become part of the escape. The last byte, FF, never occurs
  // in valid UTF-8.
  source->PlanInfo().Notes = std::string("one\ntwo\x14three\x01" "four\xFF");
  const std::filesystem::path file = SavePlnx(test, *source, "notes.plnx");
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));
  const auto target = test.MakeNewPlan();
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
  // Traced: "\n" becomes "\r\n", while 14, 01 and FF each become one space. The space from FF
  // stays at the end, so the text isn't trimmed.
  EXPECT_EQ(target->PlanInfo().Notes, "one\r\ntwo three four ");
  // The title comes from the file's name.
  EXPECT_EQ(target->GetTitle(), "notes");
}

TEST(XmlPlanRoundTrip, PlanWithoutDataDateReadsItsStartAsDataDate) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  // Zero stands for a date that isn't set. The checks below show that such dates are left out of
  // the file instead of being written as a value.
  source->PlanInfo().TimeNow = 0;
  source->PlanInfo().DCFStartDate = 0;
  const std::filesystem::path file = SavePlnx(test, *source, "nodate.plnx");
  const std::string bytes = ReadImportTestFile(file);
  EXPECT_EQ(bytes.find("<TimeNow>"), std::string::npos);
  EXPECT_EQ(bytes.find("<DCFStartDate>"), std::string::npos);
  // Searched without the closing bracket, so the element is found whether or not it has
  // attributes.
  EXPECT_NE(bytes.find("<FinishDateCalculated"), std::string::npos);
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));
  const auto target = test.MakeNewPlan();
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
  // Needed for the next check to mean something: if both dates were zero, they would be equal as
  // well.
  EXPECT_NE(target->PlanInfo().StartDate, 0);
  EXPECT_EQ(target->PlanInfo().TimeNow, target->PlanInfo().StartDate);
}

TEST(XmlPlanRoundTrip, RegisterWithoutRegisterElementIsNotWrittenAndLeavesTheTextOnReading) {
  ImportTestContext test;
  // The first text is well-formed but has no RiskRegister element. The second has the opening tag
  // but closes nothing, so it can't be parsed. Both must be treated as no register.
  for (const std::string text : {"<a><b/></a>", "<a><RiskRegister>"}) {
    const auto source = test.MakeNewPlan();
    source->GetPlanTexts().SetPlanData(kRiskRegisterPlanData, text);
    const std::filesystem::path file = SavePlnx(test, *source, "register.plnx");
    const std::string bytes = ReadImportTestFile(file);
    // The bare name is searched, so an opening, closing or prefixed tag would all be found.
    EXPECT_EQ(bytes.find("RiskRegister"), std::string::npos) << text;
    // The rest of the file is complete.
    EXPECT_NE(bytes.find("</UserFields></qlp:Plan>"), std::string::npos) << text;
    const auto target = test.MakeNewPlan();
    // A marker that only survives if reading a file without a register leaves the target's text
    // alone instead of clearing it.
    target->GetPlanTexts().SetPlanData(kRiskRegisterPlanData, "kept");
    CImport run(test.Context(), *target);
    ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
    EXPECT_EQ(target->GetPlanTexts().GetPlanData(kRiskRegisterPlanData), "kept");
  }
}

TEST(XmlPlanRoundTrip, FailedWriteLeavesThePreviousFileByteIdentical) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const std::filesystem::path file = SavePlnx(test, *plan, "kept.plnx");
  // Taken before the settings change, since the first save has to succeed to give a file to
  // compare with.
  const std::string before = ReadImportTestFile(file);
  // Validation switched on without a schema in the program folder fails.
  test.Context().iniStringReader = [](std::string_view, std::string_view key, std::string_view defaultValue) {
    // Only this one key is forced; each other key keeps the default its caller passes.
    return key == "SchemaValidationOn" ? std::string("TRUE") : std::string(defaultValue);
  };
  test.Context().m_strProgramFolder = test.Files() / "no-program-folder";
  // Makes the plan differ from the saved file, so a save that got through would change the bytes.
  plan->PlanInfo().Title = "changed";
  XmlPlanForeignWriter writer;
  plan->SetForeignWriter(&writer);
  EXPECT_FALSE(plan->OnSaveDocument(file));
  // The writer is a local declared after the plan and is destroyed first, so the plan must not
  // keep a pointer to it.
  plan->SetForeignWriter(nullptr);
  EXPECT_EQ(ReadImportTestFile(file), before);
}

TEST(XmlPlanRoundTrip, SchemaRefusesRenamedAndSwappedElements) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const std::filesystem::path file = SavePlnx(test, *plan, "valid.plnx");
  const std::string bytes = ReadImportTestFile(file);
  // The unedited file must pass first; otherwise the refusals below would prove nothing.
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));
  std::string renamed = bytes;
  // The lengths are those of the tags, 11 characters for the opening and 12 for the closing one.
  // Both are renamed so that the text stays well-formed and only the schema can object.
  renamed.replace(renamed.find("<StartWeek>"), 11, "<StartWeeks>");
  renamed.replace(renamed.find("</StartWeek>"), 12, "</StartWeeks>");
  EXPECT_FALSE(ValidatesAgainstPlanSchema(test.WriteFile("renamed.plnx", renamed)));
  std::string swapped = bytes;
  const std::size_t modified = swapped.find("<IsModified>");
  // The 13 characters of the closing tag are added so that the cut takes in the whole element.
  const std::size_t end = swapped.find("</IsModified>") + 13;
  const std::string element = swapped.substr(modified, end - modified);
  swapped.erase(modified, end - modified);
  // The element is put back unchanged ahead of Calendars, so just the order is wrong. The position
  // is looked up after the erase, because erasing may shift it.
  swapped.insert(swapped.find("<Calendars"), element);
  EXPECT_FALSE(ValidatesAgainstPlanSchema(test.WriteFile("swapped.plnx", swapped)));
}

}  // namespace
}  // namespace quel
