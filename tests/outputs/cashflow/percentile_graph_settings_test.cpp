// The risk percentile entries' highlighters and cash-flow percentiles in
// the plan's graph settings texts.
#include "outputs/cashflow/percentile_graph_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/xml/xml_element.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/plan_texts.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/highlighter_collection.h"
#include "risk/inputs/risk_percentile_entry.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Each test sets the plan's percentile entries, calls AddPercentileGraphSettings and then parses
// the plan's stored texts again. The checks therefore cover what was written to the plan, not an
// object still in memory.
class PercentileGraphSettingsTest : public ::testing::Test {
 protected:
  void Entries(std::vector<CRiskPercentileEntry> entries) { plan->RiskPercentiles().entries = std::move(entries); }
  // The two switches are independent: one asks for a highlighter in the distribution graph, the
  // other for a percentile in the cash-flow window.
  static CRiskPercentileEntry GraphEntry(int kind, double percentile, bool distribution, bool pcf) {
    CRiskPercentileEntry entry{kind, percentile, 128};
    entry.distributionHighlighter = distribution ? 1 : 0;
    entry.pcfHighlighter = pcf ? 1 : 0;
    return entry;
  }
  // The percentile highlighters of the plan's distribution graph.
  std::vector<CHighlighter> PercentileHighlighters(double percentile) {
    // The collection is local, so matches are copied out. The percentile is compared exactly,
    // which holds for values such as 85 and 72.5 that a double represents without error.
    CHighlighterCollection highlighters;
    highlighters.LoadXml(plan->GetPlanTexts().GetPlanData(kHistogramPlanData));
    std::vector<CHighlighter> found;
    for (int i = 0; i < highlighters.GetCount(); ++i) {
      const CHighlighter& h = highlighters.GetAt(i);
      if (h.GetType() == HL_ARROW && h.GetInt(CHighlighter::kEHLValue) == HL_PERCENTILE &&
          h.GetDouble(CHighlighter::kDPercentile) == percentile)
        found.push_back(h);
    }
    return found;
  }
  int HighlighterCount() {
    CHighlighterCollection highlighters;
    highlighters.LoadXml(plan->GetPlanTexts().GetPlanData(kHistogramPlanData));
    return highlighters.GetCount();
  }
  std::string WindowPercentiles() {
    const auto root = ParseXmlDocument(plan->GetPlanTexts().GetPlanData("PCFDialogSettings"));
    // The marker tells a text that does not parse apart from settings whose percentile list is
    // empty.
    return root ? root->GetChildText("Percentiles") : "<none>";
  }

  DocumentTestContext test;
  // Declared after the context that makes it, so the plan is built later and destroyed first.
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

// Entries with the same percentile merge into one highlighter whose tabs are the union of their
// kinds; the duration and cost tabs stay off because no entry names them.
TEST_F(PercentileGraphSettingsTest, StartAndFinishOfOnePercentileShareAHighlighter) {
  Entries({GraphEntry(kPercentileStart, 85, true, false), GraphEntry(kPercentileFinish, 85, true, false)});
  AddPercentileGraphSettings(*plan);
  const std::vector<CHighlighter> shared = PercentileHighlighters(85);
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_TRUE(shared[0].IsShownInTab(kPercentileStart));
  EXPECT_TRUE(shared[0].IsShownInTab(kPercentileFinish));
  EXPECT_FALSE(shared[0].IsShownInTab(kPercentileDuration));
  EXPECT_FALSE(shared[0].IsShownInTab(kPercentileCost));
}

TEST_F(PercentileGraphSettingsTest, OnlyCostEntriesReachTheCashFlowPercentiles) {
  plan->GetPlanTexts().SetPlanData("PCFDialogSettings",
                                   "<PCFSettings><DisplayPeriod>3</DisplayPeriod><Percentiles>20, 80</Percentiles>"
                                   "</PCFSettings>");
  // Of the four entries only 95.5 is new. The 90 is not a cost entry, 80 is already in the list,
  // and 60 has its cash-flow switch off.
  Entries({GraphEntry(kPercentileFinish, 90, false, true), GraphEntry(kPercentileCost, 80, false, true),
           GraphEntry(kPercentileCost, 95.5, false, true), GraphEntry(kPercentileCost, 60, false, false)});
  AddPercentileGraphSettings(*plan);
  // The list is written back without the blanks it had before.
  EXPECT_EQ(WindowPercentiles(), "20,80,95.5");
  // The window's other settings stay.
  const auto root = ParseXmlDocument(plan->GetPlanTexts().GetPlanData("PCFDialogSettings"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetChildText("DisplayPeriod"), "3");
  // No highlighter was asked for: the defaults alone.
  EXPECT_TRUE(PercentileHighlighters(90).empty());
}

// The finish and cost entries share one highlighter at 72.5, and the cost entry also adds the
// cash-flow percentile. A second call must find both in the stored texts, or the graph would
// collect duplicates each time the settings are applied.
TEST_F(PercentileGraphSettingsTest, ApplyingTwiceAddsNothingMore) {
  Entries({GraphEntry(kPercentileFinish, 72.5, true, false), GraphEntry(kPercentileCost, 72.5, true, true)});
  AddPercentileGraphSettings(*plan);
  const int highlighters = HighlighterCount();
  const std::string percentiles = WindowPercentiles();
  // Written with the point and read back as written, in any locale.
  EXPECT_EQ(percentiles, "72.5");
  AddPercentileGraphSettings(*plan);
  EXPECT_EQ(HighlighterCount(), highlighters);
  EXPECT_EQ(PercentileHighlighters(72.5).size(), 1u);
  EXPECT_EQ(WindowPercentiles(), percentiles);
}

}  // namespace
}  // namespace quel
