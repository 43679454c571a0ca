// The "Cash Flow Settings" dialog's model on a new plan.
#include "document/cashflow/pcf_settings_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/xml/xml_element.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/pcf_settings.h"
#include "document/plan_settings.h"
#include "model/plan_texts.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

class PcfSettingsModelTest : public ::testing::Test {
 protected:
  PcfSettingsModelTest() {
    EXPECT_TRUE(doc->AddResource("LAB", "Labour", kLoadingNormal, 50.0, -1, false, true, false));
    lab = doc->FindResourceById("LAB");
  }
  std::string Text() { return doc->GetPlanTexts().GetPlanData(kPcfSettingsPlanText); }
  PcfAnalysisSettings Stored() {
    const std::optional<XmlElement> root = ParseXmlDocument(Text());
    EXPECT_TRUE(root.has_value());
    return root ? ReadPcfAnalysisSettings(*root) : PcfAnalysisSettings{};
  }
  int RowOf(const PcfSettingsModel& model, int resource) {
    for (std::size_t i = 0; i < model.Resources().size(); ++i)
      if (model.Resources()[i].resource == resource) return static_cast<int>(i);
    return -1;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc = context.MakeNewPlan();
  int lab = -1;
};

TEST_F(PcfSettingsModelTest, ANewPlanShowsEntirePlanTheCostResourceAndOneCombination) {
  PcfSettingsModel model(*doc);
  ASSERT_EQ(model.Filters().size(), 1u);
  EXPECT_EQ(model.Filters()[0].filter.GetDescription(), "Entire Plan");
  EXPECT_TRUE(model.Filters()[0].checked);
  EXPECT_EQ(model.CombinationResources(), (std::vector<std::string>{"_COST"}));
  EXPECT_EQ(model.CombinationFilters(), (std::vector<std::string>{"Entire Plan"}));
  EXPECT_TRUE(model.IsCombinationChecked("_COST", "Entire Plan"));
  EXPECT_EQ(model.StartDate(), doc->PlanInfo().DCFStartDate);
  EXPECT_EQ(model.Resources()[static_cast<std::size_t>(RowOf(model, lab))].text, "LAB - Labour");
}

TEST_F(PcfSettingsModelTest, ARecheckedResourceGetsBackTheStatesChosenMeanwhile) {
  PcfSettingsModel model(*doc);
  const int row = RowOf(model, lab);
  model.SetResourceChecked(row, true);
  EXPECT_EQ(model.CombinationResources(), (std::vector<std::string>{"_COST", "LAB"}));
  // A new row starts checked.
  EXPECT_TRUE(model.IsCombinationChecked("LAB", "Entire Plan"));
  model.SetCombinationChecked("LAB", "Entire Plan", false);
  model.SetResourceChecked(row, false);
  EXPECT_EQ(model.CombinationResources(), (std::vector<std::string>{"_COST"}));
  model.SetResourceChecked(row, true);
  EXPECT_FALSE(model.IsCombinationChecked("LAB", "Entire Plan"));
}

TEST_F(PcfSettingsModelTest, AnUnselectedFilterKeepsItsDefinitionButGivesNoCombination) {
  PcfSettingsModel model(*doc);
  CFilter second;
  second.SetDescription(model.NewFilterName());
  model.AddFilter(second);
  EXPECT_EQ(model.Filters().back().filter.GetDescription(), "Filter 1");
  CFilter third;
  third.SetDescription(model.NewFilterName());
  model.AddFilter(third);
  EXPECT_EQ(model.Filters().back().filter.GetDescription(), "Filter 2");
  EXPECT_EQ(model.OtherFilterNames(0), "Filter 1\tFilter 2");
  model.SetFilterChecked(1, false);
  ASSERT_TRUE(model.OnOK(model.StartDate(), model.CollectionPeriod()));
  const PcfAnalysisSettings stored = Stored();
  ASSERT_EQ(stored.filters.size(), 3u);
  EXPECT_EQ(stored.filters[1].GetAttribute("Selected"), "false");
  const std::vector<PcfCombinationName> expected = {{"_COST", "Entire Plan"}, {"_COST", "Filter 2"}};
  EXPECT_EQ(stored.combinations, expected);
  // Read again, the rows are as they were left.
  PcfSettingsModel again(*doc);
  ASSERT_EQ(again.Filters().size(), 3u);
  EXPECT_FALSE(again.Filters()[1].checked);
  EXPECT_EQ(again.Filters()[1].filter.GetDescription(), "Filter 1");
  again.RemoveFilter(1);
  EXPECT_EQ(again.CombinationFilters(), (std::vector<std::string>{"Entire Plan", "Filter 2"}));
}

TEST_F(PcfSettingsModelTest, OkWithoutAStartDateIsRefusedAndWritesNothing) {
  const std::string before = Text();
  const int period = doc->Settings().risk.m_nPCFCollPeriod;
  PcfSettingsModel model(*doc);
  model.SetResourceChecked(RowOf(model, lab), true);
  EXPECT_FALSE(model.OnOK(0, period + 1));
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text.rfind("The entered date is not valid!\r\nPlease enter a valid date", 0),
            0u);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(doc->Settings().risk.m_nPCFCollPeriod, period);
}

TEST_F(PcfSettingsModelTest, TextThatDoesNotParseStartsEmpty) {
  doc->GetPlanTexts().SetPlanData(kPcfSettingsPlanText, "<PCFSettings><Filters>");
  PcfSettingsModel model(*doc);
  EXPECT_TRUE(model.Filters().empty());
  EXPECT_TRUE(model.CombinationResources().empty());
  ASSERT_TRUE(model.OnOK(model.StartDate(), model.CollectionPeriod()));
  EXPECT_TRUE(ParseXmlDocument(Text()).has_value());
}

}  // namespace
}  // namespace quel
