// The value lists of "Scatter plot settings" on a results file with
// resources and NPV, and the window taking the dialog's choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawing/text_measurer.h"
#include "risk/results/risk_results_file.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/scatter/scatter_value_list.h"
#include "outputs/scatter/scatter_window.h"
#include "tests/outputs/scatter/scatter_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Writes a results file of 40 iterations with one task, two resources and, by default, NPV. ENG
// gets resource index 0 and CRANE index 1, in the order they are added; the tests refer to them by
// these indexes.
class ScatterValueListTest : public ::testing::Test {
 protected:
  explicit ScatterValueListTest(bool withNpv = true) : plan(dir.path() / "site.rsk") {
    plan.results.AddTask("A10", "Walls");
    plan.results.AddResource("ENG", "Engineer");
    plan.results.AddResource("CRANE", "Crane");
    plan.results.options.saveResourceInfo = true;
    MakeScatterSamples(40, finish, cost);
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(plan.WriteRun(finish, cost, withNpv));
  }
  std::vector<std::string> Texts(const ScatterValueList& list) {
    std::vector<std::string> texts;
    for (const ScatterValueItem& item : list.items) texts.push_back(item.text);
    return texts;
  }

  // The directory must be declared before the plan, whose constructor argument is a path inside
  // it.
  TempDir dir;
  FixtureScatterPlan plan;
  std::vector<double> finish;
  std::vector<double> cost;
};

TEST_F(ScatterValueListTest, EntirePlanOffersSortedPlanValuesResourcesAndNpv) {
  CRiskFile results(&plan.results);
  ASSERT_EQ(results.CheckStatus(), CRiskFile::kStatusCurrent);
  // The third argument is the value to select, here resource index 1, and the last is the value to
  // fall back to. The list is sorted by text, so CRANE stands before ENG although its index is
  // higher.
  const ScatterValueList list = FillScatterValueList("", results, {0, 1}, {3, -1});
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Cost", "Duration", "Finish", "Internal Rate of Return",
                                                   "Net Present Value", "Resource: CRANE - Crane",
                                                   "Resource: ENG - Engineer"}));
  // Asserted first, since a negative selection cast to size_t would index far outside the list.
  ASSERT_GE(list.selected, 0);
  EXPECT_EQ(list.items[static_cast<std::size_t>(list.selected)].text, "Resource: CRANE - Crane");
}

// Resources belong to the entire plan, so the requested {0, 1} is not in a task's list and the
// fallback {3, -1}, Finish, is selected.
TEST_F(ScatterValueListTest, ATaskOffersFiveValuesAndAResourceFallsBackToFinish) {
  CRiskFile results(&plan.results);
  ASSERT_EQ(results.CheckStatus(), CRiskFile::kStatusCurrent);
  const ScatterValueList list = FillScatterValueList("A10", results, {0, 1}, {3, -1});
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Cost", "Duration", "Finish", "Float", "Start"}));
  EXPECT_EQ(list.items[static_cast<std::size_t>(list.selected)].text, "Finish");
}

TEST_F(ScatterValueListTest, ChoicesFromTheDialogReloadAndCountAsAChange) {
  FixedTextMeasurer measurer;
  CScatterPlotDlg model(plan, measurer);
  ASSERT_FALSE(model.IsFailed());
  model.Initialise();
  // Cleared so that the 1 expected below can come only from the dialog's choices.
  model.Settings().m_bChanged = 0;
  ScatterDataChoice choice = model.DataChoice();
  EXPECT_EQ(choice.x, (ScatterValueKey{3, -1}));
  choice.x = {kResultNpv, -1};
  // The dialog speaks of resource index 1, the settings store the id CRANE, and DataChoice turns
  // the id back into index 1.
  choice.y = {kResultResources, 1};
  choice.yTask = "A10";  // a resource value belongs to no task
  model.OnScatterPlotData(choice);
  EXPECT_EQ(model.Settings().GetInt(CScatterPlotSettings::kXType), kResultNpv);
  EXPECT_EQ(model.Settings().GetValue(CScatterPlotSettings::kYRes), "CRANE");
  EXPECT_EQ(model.Settings().GetValue(CScatterPlotSettings::kYTask), "");
  EXPECT_EQ(model.Settings().m_bChanged, 1);
  EXPECT_EQ(model.Plot().FindAxis(kScatterYAxis)->title, "CRANE - Crane");
  EXPECT_EQ(model.DataChoice().y, (ScatterValueKey{kResultResources, 1}));
  // The same choices again change nothing.
  model.Settings().m_bChanged = 0;
  // Feeding the model its own state must leave the flag at 0, or confirming an untouched dialog
  // would count as a change.
  model.OnScatterPlotData(model.DataChoice());
  EXPECT_EQ(model.Settings().m_bChanged, 0);
}

}  // namespace
}  // namespace quel
