/*
 * Exports new plans as XML plan files and compares the result with expected text. Constructing a
 * CQuellarionXMLExport with a target path runs the whole export, so a test builds the writer and
 * then looks at GetResult, the file or the progress window. WrittenSection does this for a single
 * section, loading the file again to cut the section out. The cases cover number and enum forms,
 * the root element, style sheet output, progress texts and a refused target.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/brenmo_doc.h"
#include "document/files/file_prompt.h"
#include "document/plan_settings.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/xml/xml_plan_test_support.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// The first child element of the written root with the name, as text.
std::string WrittenSection(CBrenmoDoc& plan, const std::filesystem::path& file, const std::string& name) {
  // The file is complete once the constructor returns, so it can be loaded while the writer still
  // exists.
  const CQuellarionXMLExport writer(plan, file, nullptr);
  EXPECT_EQ(writer.GetResult(), XmlPlanWriteResult::Written);
  CXmlDocumentWrapper document;
  EXPECT_TRUE(document.Load(file.string()));
  return document.GetRoot().FindNode(name).GetXml();
}

TEST(XmlPlanWriter, OptionsMatchTheGoldenFragment) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  ASSERT_TRUE(plan->AddCalendar("Second"));
  PlanSettings& settings = plan->Settings();
  settings.options = PlanScheduleOptions{};
  settings.options.CriticalityMethod = 2;
  settings.options.RetainedLogic = true;
  settings.options.FFLinkCalType = -1;
  settings.options.FSLinkCalType = -2;
  settings.options.SFLinkCalType = -3;
  // A particular calendar is given as its index plus one, while the three link types above hold
  // negative codes. "Second" has to be in the plan before this line looks it up.
  settings.options.SSLinkCalType = plan->FindCalendar("Second") + 1;
  settings.risk.m_bLinkMLtoRemDur = false;
  settings.risk.m_bLinkMLtoResAss = false;
  settings.risk.m_bLinkMLtoSubRes = false;
  settings.display.m_strWeekText = "Week";
  settings.display.m_bUseCalendarTimePeriods = false;
  plan->GetNumberFormat().SetSettings(PlanNumberSettings{});
  PlanDateSettings& dates = plan->GetDates().Settings();
  dates.m_eDateFormat = 0;
  dates.SetMonthNames({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});

  const std::string golden =
      ReadImportTestFile(SourceTreePath("tests/data") / "xml_plan" / "options_golden.xml");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(WrittenSection(*plan, test.Files() / "options.plnx", "Options"), golden);
}

TEST(XmlPlanWriter, PlanInformationValueForms) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  // 9 lies outside the 0 to 6 that the file's comment lists, and is expected to come out as 0.
  plan->Settings().display.m_nWeekDay = 9;
  // The plan holds the rate as a fraction and the file as a percentage: 0.05 is written as
  // 5.000000.
  plan->Settings().npv.DiscountRate = 0.05;
  plan->Settings().npv.Direction = 1;
  plan->PlanInfo().Notes = "a\nb";
  const std::string section = WrittenSection(*plan, test.Files() / "info.plnx", "PlanInformation");
  EXPECT_NE(section.find("<DCFDiscountRate>5.000000</DCFDiscountRate>"), std::string::npos) << section;
  EXPECT_NE(section.find("<DCFCashDirection><!--Values are:  0 = Incoming, 1 = Outgoing-->1</DCFCashDirection>"),
            std::string::npos);
  EXPECT_NE(section.find("<WeekStartDay><!--Values are: 0 = Monday, 1 = Tuesday, 2 = Wednesday, 3 = Thursday, "
                         "4 = Friday, 5 = Saturday, 6 = Sunday-->0</WeekStartDay>"),
            std::string::npos);
  EXPECT_NE(section.find("<Notes>a\nb</Notes>"), std::string::npos);
  EXPECT_NE(section.find("<CostTotal>0.000000</CostTotal>"), std::string::npos);
}

TEST(XmlPlanWriter, RootCarriesTheVersionsAndOnlyItIsInThePlanNamespace) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const std::filesystem::path file = test.Files() / "root.plnx";
  // An export is not a save: the flag set here must still be set afterwards, and the file records
  // it as true.
  plan->SetModifiedFlag(true);
  const CQuellarionXMLExport writer(*plan, file, nullptr);
  EXPECT_TRUE(plan->IsModified());
  const std::string bytes = ReadImportTestFile(file);
  // Found at position 0, so nothing may precede the declaration. The namespace is bound to the
  // prefix qlp only, which leaves unprefixed children such as AutoTimeAnalyse in no namespace.
  EXPECT_EQ(bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" "
                       "XmlFileVersion=\"2.1\" QuellarionVersion=\"8.7.0012\" xml:space=\"preserve\">"
                       "<AutoTimeAnalyse>"),
            0U)
      << bytes.substr(0, 200);
  EXPECT_NE(bytes.find("<IsModified>true</IsModified>"), std::string::npos);
  // The plan's own path stays empty; the export target is not taken over as the plan's path.
  EXPECT_NE(bytes.find("<Path/>"), std::string::npos);
  EXPECT_TRUE(ValidatesAgainstPlanSchema(file));
}

TEST(XmlPlanWriter, StyleSheetExportAsksForTheSheetAndACancelWritesNothing) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  CFilePrompt prompt(test.Context(), test.Host(), test.Host().folders);
  const std::filesystem::path target = test.Files() / "out.txt";
  {
    // No dialog answer has been scripted yet, so the request for a style sheet ends as a cancel.
    // That must leave no target file and show no message.
    const CQuellarionXMLExport writer(*plan, target, &prompt);
    EXPECT_EQ(writer.GetResult(), XmlPlanWriteResult::Cancelled);
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(test.Prompt().Shown().empty());
  ASSERT_EQ(test.Host().requests.size(), 1U);
  EXPECT_EQ(test.Host().requests.front().title, "Select a stylesheet to use for xml format");

  const std::filesystem::path sheet = test.WriteFile(
      "sheet.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:output method=\"text\"/><xsl:template match=\"/\">version <xsl:value-of select=\"/*/@XmlFileVersion\"/>"
      "</xsl:template></xsl:stylesheet>");
  // With the sheet chosen, the target holds the output of the transformation instead of the plan
  // XML: the sheet's text method gives just "version 2.1".
  test.Host().ScriptDialog(sheet.string(), 1);
  const CQuellarionXMLExport writer(*plan, target, &prompt);
  EXPECT_EQ(writer.GetResult(), XmlPlanWriteResult::Written);
  EXPECT_EQ(ReadImportTestFile(target), "version 2.1");
}

TEST(XmlPlanWriter, ProgressWindowShowsEachSectionThenSuccess) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  RecordingProgressWindow window;
  const CQuellarionXMLExport writer(*plan, test.Files() / "progress.plnx", nullptr, &window);
  EXPECT_EQ(window.Title(), "Writing xml data");
  // The whole list is compared, so order and number count too. Calendar 2 of 3 and resources 2 to
  // 4 of 5 have no text, being neither first, last nor a 64th.
  EXPECT_EQ(window.Texts(), (std::vector<std::string>{
                                // Per item: the first, the last and every 64th.
                                "Exporting calendars...", "Exporting calendar (1 of 3) Standard",
                                "Exporting calendar (3 of 3) 6 Day", "Exporting plan options...",
                                "Exporting resources...", "Exporting resource (1 of 5) _COST - Cost",
                                "Exporting resource (5 of 5) _EXPENSES - Expenses", "Exporting risk analysis data...", "Exporting risk register data...",
                                "Exporting plan summary information...", "Exporting tasks...",
                                // A new plan's own task user fields, one text each.
                                "Exporting task userfield (1 of 6) P50 Start", "Exporting task userfield (2 of 6) P50 Finish",
                                "Exporting task userfield (3 of 6) P80 Start", "Exporting task userfield (4 of 6) P80 Finish",
                                "Exporting task userfield (5 of 6) P50 Cost", "Exporting task userfield (6 of 6) P80 Cost",
                                "Exporting plan user fields...", "Export successful."}));
  // The writer is still alive here, so the window must have been closed by the export itself and
  // not by the writer's destructor.
  EXPECT_TRUE(window.IsClosed());
}


// A network address is never written to, even where a folder of its name
// happens to exist, and the failure is reported.
TEST(XmlPlanWriter, ANetworkAddressIsRefusedAndNothingIsWritten) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const std::filesystem::path before = std::filesystem::current_path();
  // Taken as a relative path, the address would collapse to "https:/host/plan.plnx" below the
  // current folder. Moving into the test folder and creating that directory makes such a write
  // possible, so a missing file proves the refusal.
  std::filesystem::current_path(test.Files());
  std::filesystem::create_directories("https:/host");
  const CQuellarionXMLExport writer(*plan, "https://host/plan.plnx", nullptr);
  // Looked up before the old folder is restored because the path is relative. The expectations
  // come after the restore.
  const bool written = std::filesystem::exists("https:/host/plan.plnx");
  std::filesystem::current_path(before);
  EXPECT_EQ(writer.GetResult(), XmlPlanWriteResult::Failed);
  EXPECT_FALSE(written);
}

}  // namespace
}  // namespace quel
