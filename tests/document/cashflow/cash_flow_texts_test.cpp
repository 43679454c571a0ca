// The XML texts of the cash flow: the element tree and its reader, the
// custom period list and the analysis settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/cashflow/custom_periods.h"
#include "document/cashflow/pcf_settings.h"
#include "core/xml/xml_element.h"
#include "tests/document/cashflow/cash_flow_test_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// Writes a tree, reads it back and compares it piece by piece. The attribute holds a tab and a CR
// LF pair on purpose: an XML parser turns such characters into plain blanks when they stand
// literally in an attribute, so they survive only if the writer escapes them as character
// references.
TEST(CashFlowXml, TextAndAttributesSurviveAWriteAndRead) {
  XmlElement root("Root");
  root.SetAttribute("name", "Bob's \"<&>\"\ttab\r\nline");
  root.SetAttribute("xml:space", "preserve");
  root.AppendChild("Text", "a < b & c > d \xE2\x82\xAC");
  root.AppendChild("Empty");
  root.AppendChild("Nested").AppendChild("Deep", "  spaced  ");
  const std::optional<XmlElement> read = ParseXmlDocument(WriteXmlDocument(root));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->GetAttribute("name"), "Bob's \"<&>\"\ttab\r\nline");
  EXPECT_EQ(read->GetAttribute("xml:space"), "preserve");
  EXPECT_EQ(read->GetChildText("Text"), "a < b & c > d \xE2\x82\xAC");
  // The second argument is the value for a child that is absent. Empty exists without text, so its
  // empty text comes back and not "none".
  EXPECT_EQ(read->GetChildText("Empty", "none"), "");
  EXPECT_EQ(read->FindDescendant("Deep")->text, "  spaced  ");
  EXPECT_EQ(WriteXmlElement(*read), WriteXmlElement(root));
}

TEST(CashFlowXml, ReadsWhatOtherWritersProduce) {
  const std::optional<XmlElement> read = ParseXmlDocument(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a comment -->\n<A x='1'>\n  "
      "<B>one<![CDATA[<two>]]>&#65;&amp;</B>\n"
      "  <?pi data?>\n  <C/>\n</A>\n");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->GetAttribute("x"), "1");
  EXPECT_EQ(read->text, "");  // white space between elements is not kept
  // Plain characters, the CDATA section and the two references are joined into one text; reference
  // 65 gives A.
  EXPECT_EQ(read->GetChildText("B"), "one<two>A&");
  ASSERT_EQ(read->children.size(), 2u);
  EXPECT_EQ(read->children[1].name, "C");
}

TEST(CashFlowXml, RefusesWhatIsNotWellFormed) {
  // Among these are a second root element, an undeclared entity and characters after the root.
  // Each makes the reader return no value instead of a partial tree.
  for (const char* text : {"", "   ", "plain text", "<A><B></A>", "<A>", "<A/><B/>", "<A>&unknown;</A>", "<A></A>junk"})
    EXPECT_FALSE(ParseXmlDocument(text).has_value()) << text;
}

TEST(CashFlowXml, NeverReadsExternalEntities) {
  TempDir dir;
  const auto secret = dir.path() / "secret.txt";
  std::FILE* file = std::fopen(secret.c_str(), "w");
  // Without the file on disk the check below would pass for the wrong reason, so the test stops
  // here if it can't be created.
  ASSERT_NE(file, nullptr);
  std::fputs("SECRET", file);
  std::fclose(file);
  const std::string text =
      "<?xml version=\"1.0\"?><!DOCTYPE A [<!ENTITY e SYSTEM \"file://" + secret.string() + "\">]><A>&e;</A>";
  const std::optional<XmlElement> read = ParseXmlDocument(text);
  // The reader may refuse the document or leave the entity unexpanded; both are accepted. The
  // content of the file must not turn up in the text.
  if (read) {
    EXPECT_EQ(read->text.find("SECRET"), std::string::npos);
  }
}

TEST(CustomPeriods, ListRoundTripsThroughItsText) {
  // Out of order and with 9100 twice: the list is neither sorted nor merged on its way through the
  // text.
  const std::vector<int> dates = {8800, 8700, 9100, 9100};
  const std::string text = WriteCustomPeriodsText(dates);
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CustomPeriod><Dates><Date><Value>8800</Value></Date>"
            "<Date><Value>8700</Value></Date><Date><Value>9100</Value></Date><Date><Value>9100</Value></Date>"
            "</Dates></CustomPeriod>\n");
  EXPECT_EQ(ReadCustomPeriodsText(text), dates);
  // An empty list is a valid text and reads as an empty vector, which differs from the missing
  // value that unreadable text gives below.
  EXPECT_EQ(ReadCustomPeriodsText(WriteCustomPeriodsText({})), std::vector<int>{});
  // Every Date at any depth; a missing or non-numeric value reads as 0.
  EXPECT_EQ(
      ReadCustomPeriodsText("<X><Date><Value> 12abc</Value></Date><Y><Date/></Y><Date><Value>q</Value></Date></X>"),
      (std::vector<int>{12, 0, 0}));
  EXPECT_FALSE(ReadCustomPeriodsText("").has_value());
  EXPECT_FALSE(ReadCustomPeriodsText("<CustomPeriod>").has_value());
}

TEST(CustomPeriods, TheGridShowsAtMost9999Dates) {
  std::vector<int> many(10050);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<int>(i) + 1;
  // Of the dates 1 to 10050 the first 9999 remain and the last 51 are cut off. Text that can't be
  // read gives an empty grid, not an error.
  const std::vector<int> shown = CustomPeriodGridDates(WriteCustomPeriodsText(many));
  ASSERT_EQ(shown.size(), 9999u);
  EXPECT_EQ(shown.back(), 9999);
  EXPECT_TRUE(CustomPeriodGridDates("broken").empty());
}

TEST(CustomPeriods, ConfirmingChecksTheFirstDateAgainstTheAccountingStart) {
  struct Case {
    int accountingStart;
    std::vector<int> rows;
    bool accepted;
    std::vector<int> stored;
  };
  // A first row on or before the accounting start is accepted: 100 against 100 passes, 100 against
  // 99 does not. Later rows are not compared with the start, so 300 against 150 goes through. With
  // a start of 0 or 500 an empty list passes and is stored as an empty list.
  const std::vector<Case> cases = {
      {0, {}, true, {}},
      {500, {}, true, {}},
      {-1, {}, false, {}},  // no start date: every confirmation refused
      {-1, {100}, false, {}},
      {100, {100, 200, 300}, true, {100, 200, 300}},  // equal passes
      {99, {100, 200}, false, {}},                    // one day later: refused
      {150, {100, 300, 200}, true, {100, 300, 200}},  // kept in row order
      {150, {100, 200, 0, 400}, true, {100, 200}},    // a blank row ends the list
  };
  for (const Case& c : cases) {
    const CustomPeriodConfirmation result = ConfirmCustomPeriods(c.accountingStart, c.rows);
    EXPECT_EQ(result.accepted, c.accepted) << c.accountingStart;
    if (c.accepted) {
      EXPECT_TRUE(result.message.empty());
      EXPECT_EQ(ReadCustomPeriodsText(result.text), c.stored);
    } else {
      EXPECT_EQ(result.message, "The start date of the first period must be earlier than the accounting start date.");
      EXPECT_TRUE(result.text.empty());
    }
  }
}

TEST(PcfSettings, DefaultTextHasTheEntirePlanAndTheCostResource) {
  const std::optional<XmlElement> root = ParseXmlDocument(MakeDefaultPcfSettingsText("2024-03-15", "_COST"));
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->name, "PCFSettings");
  EXPECT_EQ(root->GetAttribute("xml:space"), "preserve");
  EXPECT_EQ(root->GetChildText("StartDate"), "2024-03-15");
  // The attribute repeats the date as one number, year times 10000 plus month times 100 plus day:
  // 20240000 + 300 + 15.
  EXPECT_EQ(root->FindChild("StartDate")->GetAttribute("INTVAL"), "20240315");
  const PcfAnalysisSettings settings = ReadPcfAnalysisSettings(*root);
  ASSERT_EQ(settings.filters.size(), 1u);
  EXPECT_EQ(settings.filters[0].GetChildText("Description"), "Entire Plan");
  EXPECT_EQ(settings.filters[0].GetAttribute("Selected"), "true");
  EXPECT_EQ(settings.filters[0].FindDescendant("Criteria"), nullptr);
  // A combination refers to its filter by the filter's Description, so the two names must match.
  EXPECT_EQ(settings.combinations, (std::vector<PcfCombinationName>{{"_COST", "Entire Plan"}}));
  EXPECT_EQ(root->FindChild("Resources")->GetChildText("Resource"), "_COST");

  EXPECT_EQ(MakeDateElement("StartDate", "").text, "0000-00-00");
  EXPECT_EQ(MakeDateElement("StartDate", "").FindAttribute("INTVAL"), nullptr);
}

TEST(PcfSettings, ANewPlanGetsTheDefaultOnlyWhenItHasNoUsableText) {
  CashFlowTestPlan plan;
  plan.info.DCFStartDate = plan.Date(2024, 3, 15);
  EXPECT_TRUE(plan.cashFlow.CreateDefaultPcfSettings());
  const std::string created = plan.texts.GetPlanData(kPcfSettingsPlanText);
  EXPECT_EQ(created, MakeDefaultPcfSettingsText("2024-03-15", "_COST"));
  // A text that parses is kept; one that does not is replaced.
  plan.texts.SetPlanData(kPcfSettingsPlanText, "<PCFSettings/>");
  // An empty root element is enough to count as usable, though it defines no filters or
  // combinations.
  EXPECT_FALSE(plan.cashFlow.CreateDefaultPcfSettings());
  EXPECT_EQ(plan.texts.GetPlanData(kPcfSettingsPlanText), "<PCFSettings/>");
  plan.texts.SetPlanData(kPcfSettingsPlanText, "<PCFSettings>");
  EXPECT_TRUE(plan.cashFlow.CreateDefaultPcfSettings());
  EXPECT_EQ(plan.texts.GetPlanData(kPcfSettingsPlanText), created);
}

TEST(PcfSettings, ResourcesAreListedInDocumentOrder) {
  CashFlowTestPlan plan;
  const int lab = plan.AddResource("LAB", 10.0);
  const int mat = plan.AddResource("MAT", 1.0);
  plan.texts.SetPlanData(kPcfSettingsPlanText,
                         "<PCFSettings><Resources><Resource>MAT</Resource><Resource>GONE</Resource>"
                         "<Resource>_COST</Resource><Resource>lab</Resource><Resource>LAB</Resource></Resources>"
                         "</PCFSettings>");
  // The leftover 99 must be gone afterwards: a successful call replaces the list instead of adding
  // to it.
  std::vector<int> indexes = {99};
  ASSERT_TRUE(plan.cashFlow.GetPcfSettingsResources(indexes));
  // GONE is not in the plan and is skipped, _COST is resource 0, and lab and LAB together give one
  // entry.
  EXPECT_EQ(indexes, (std::vector<int>{mat, 0, lab}));
  plan.texts.SetPlanData(kPcfSettingsPlanText, "not xml");
  EXPECT_FALSE(plan.cashFlow.GetPcfSettingsResources(indexes));
  // A failed call leaves the caller's list as it was.
  EXPECT_EQ(indexes, (std::vector<int>{mat, 0, lab}));
}

}  // namespace

}  // namespace quel
