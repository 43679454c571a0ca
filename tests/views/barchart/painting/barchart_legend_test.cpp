// The Gantt chart's generated legend: one entry for each bar kind, custom
// bar and task symbol its last paint drew, in that order, none repeated.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "tests/document/document_test_context.h"
#include "views/barchart/painting/barchart_legend.h"
#include "views/styles/custom_bars.h"

namespace quel {
namespace {

// Checks the legend built from a record of what was drawn, without painting anything. Each test
// sets flags in drawn by hand, adjusts settings where it needs to, and passes both to
// GenerateBarchartLegend with the task fields of a new plan, which supply field names. The entries
// are then compared by name, order and kind of sample.
std::vector<std::string> LegendNames(const std::vector<PrintLegendEntry>& entries) {
  std::vector<std::string> names;
  for (const PrintLegendEntry& entry : entries) names.push_back(entry.name);
  return names;
}

class BarchartLegendTest : public ::testing::Test {
 protected:
  DocumentTestContext test;
  // Has to be declared after test: members are initialised in order, and this one is made by test.
  // It is also destroyed first.
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  BarchartSettings settings;
  BarchartDrawnStyles drawn;
};

TEST_F(BarchartLegendTest, APaintOfNormalTasksAndTheirCriticalFormListsThoseTwo) {
  // The flags are indexed by bar kind: 3 yields "Normal Task" and 4 "Normal, Critical".
  drawn.barKinds[3] = drawn.barKinds[4] = true;
  const std::vector<PrintLegendEntry> entries = GenerateBarchartLegend(settings, drawn, plan->GetTaskFields());
  EXPECT_EQ(LegendNames(entries), (std::vector<std::string>{"Normal Task", "Normal, Critical"}));
  for (const PrintLegendEntry& entry : entries) EXPECT_EQ(entry.sample, PrintLegendEntry::Sample::bar);
}

TEST_F(BarchartLegendTest, MilestonesShowTheirSymbolAndCustomBarsFollowTheKinds) {
  drawn.barKinds[16] = true;
  CCustomBars custom;
  custom.description = "Late work";
  custom.bar.Value(ShapeStyle::kBarStyle) = 2;
  settings.m_customBars = {custom, custom};
  settings.m_customBars[1].description = "Not drawn";
  // Runs parallel to m_customBars, so the first bar is listed and the second, though defined, is
  // left out.
  drawn.customBars = {true, false};
  const std::vector<PrintLegendEntry> entries = GenerateBarchartLegend(settings, drawn, plan->GetTaskFields());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Start Milestone Task");
  // The expected sample follows the default style of kind 16: a symbol if it has no bar style set,
  // otherwise a bar.
  EXPECT_EQ(entries[0].sample, settings.m_barStyles[16].Value(ShapeStyle::kBarStyle) == ShapeStyle::kNotSet
                                   ? PrintLegendEntry::Sample::symbol
                                   : PrintLegendEntry::Sample::bar);
  EXPECT_EQ(entries[1].name, "Late work");
  EXPECT_EQ(entries[1].sample, PrintLegendEntry::Sample::customBar);
}

TEST_F(BarchartLegendTest, AKindWithOnlyItsSecondSymbolSetGivesOneEntryNamedByThatSymbolsField) {
  const CTaskFields& fields = plan->GetTaskFields();
  TaskKindDefaults& normal = settings.m_defaultTaskStyles[0];
  // Clearing the first symbol leaves the second as the one source for the entry, so the name must
  // take its field from symbol2Date.
  normal.symbol1Style = ShapeStyle{};
  normal.symbol2Style.Value(ShapeStyle::kSymbol) = 4;
  normal.symbol2Date = CFieldName(fields, task_field::kEarlyFinish);
  // Index 0 matches the entry of m_defaultTaskStyles changed above.
  drawn.taskSymbols[0] = true;
  const std::vector<PrintLegendEntry> entries = GenerateBarchartLegend(settings, drawn, fields);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "Normal, " + fields.GetField(task_field::kEarlyFinish).LongName);
  EXPECT_EQ(entries[0].sample, PrintLegendEntry::Sample::taskSymbol);
}

}  // namespace
}  // namespace quel
