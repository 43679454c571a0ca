// What a script sets on the resource side, as the rest of the program shows
// it: the Resources dialog's grids, the resource file the dialog writes, the
// resource graph's series and the resource sheet's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "document/resources/resource_dialog_state.h"
#include "document/resources/resource_grid.h"
#include "document/resources/sub_resource_grid.h"
#include "exchange/xml/xml_resource_export.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/automation/resources/resource_plan_fixture.h"
#include "views/resgraph/res_graph_series.h"
#include "views/resgraph/res_graph_settings.h"
#include "views/ressheet/res_sheet_display_list.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {
namespace {

// SetUp puts the steel assignment on this task, and the graph test takes its time range from the
// same one.
constexpr const char* kSteelTask = "A2010";
// Days in the graph's periods.
constexpr int kGraphDays = 2;

double StoredNumber(const CXmlNodeWrapper& node) {
  // Starts at a value that none of the tests expect, so text that cannot be read does not pass for
  // a right number.
  double value = -1.0;
  EXPECT_TRUE(ParseStoredDouble(node.GetText(), value)) << node.GetText();
  return value;
}

// SetUp enters one set of figures through automation: STEEL with a constant supply of 40, the unit
// "tonnes+t", two LAB as its member and 12 assigned to the task. Each test then looks for them in
// another part of the program, so changing a figure here means changing the tests that expect it.
class ResourceViewsAgreementTest : public ResourcePlanAutomationTest {
 protected:
  // A failed ASSERT here also keeps the test body from running, so no view is examined with half
  // of the figures set.
  void SetUp() override {
    ResourcePlanAutomationTest::SetUp();
    steel_ = Add("steel");
    ASSERT_EQ(Put(*steel_, "SupplyType", Variant::I4(1)).hr, S_OK);
    ASSERT_EQ(Put(*steel_, "SupplyAmount", Variant::R8(40)).hr, S_OK);
    ASSERT_EQ(Put(*steel_, "UnitOfMeasure", Variant::Text("tonnes+t")).hr, S_OK);
    const Ref<Dispatch> labour = Object(*Object(*steel_, "SubResources"), "Add", {Variant::Text("LAB")});
    ASSERT_EQ(Put(*labour, "Amount", Variant::R8(2)).hr, S_OK);
    const Ref<Dispatch> task = Object(*tasks_, "Item", {Variant::Text(kSteelTask)});
    const Ref<Dispatch> assignment = Object(*Object(*task, "ResourceAssignments"), "Add", {Variant::Text("STEEL")});
    ASSERT_EQ(Put(*assignment, "Amount", Variant::R8(12)).hr, S_OK);
  }
  void TearDown() override {
    steel_ = Ref<Dispatch>();
    ResourcePlanAutomationTest::TearDown();
  }

  Ref<Dispatch> steel_;
};

TEST_F(ResourceViewsAgreementTest, TheResourcesDialogShowsTheSupplyUnitAndMembers) {
  ResourceDialogState state(Document());
  state.Initialise();
  CGridResources& grid = state.Grid();
  const int row = grid.RowOfResource(IndexOf("STEEL"));
  ASSERT_GT(row, 0);
  // Columns are found by field, so the checks do not depend on the order in which the grid shows
  // them.
  const auto shown = [&](int field) { return grid.Cells().GetItemText(row, grid.ColumnOf(field)); };
  EXPECT_EQ(shown(kResFieldId), "STEEL");
  // Looks for the number inside the text, since the cell need not hold the number alone.
  EXPECT_NE(shown(kResFieldSupply).find("40"), std::string::npos) << shown(kResFieldSupply);
  state.SubResources().Fill(IndexOf("STEEL"));
  const GridCellModel& members = state.SubResources().Cells();
  // A heading row and at least one member, which is why the member is read from row 1.
  ASSERT_GE(members.RowCount(), 2);
  // Searching backwards from position 0 can match just at the start, so the cell has to begin with
  // LAB but may go on after it.
  EXPECT_EQ(members.GetItemText(1, 0).rfind("LAB", 0), 0u) << members.GetItemText(1, 0);
  EXPECT_EQ(members.GetItemText(1, 1), "2");
}

TEST_F(ResourceViewsAgreementTest, TheResourceFileOfTheDialogHoldsWhatTheScriptSet) {
  const std::filesystem::path file = folder_ / "resources.rscx";
  ASSERT_TRUE(WriteResourceExport(Document(), file));
  CXmlDocumentWrapper read;
  ASSERT_TRUE(read.Load(file.string()));
  const CXmlNodeListWrapper resources = read.GetRoot().SelectNodes("Resources/Resource");
  // Stays invalid unless the loop finds the name, so the check after it reports a resource missing
  // from the file.
  CXmlNodeWrapper steel;
  for (int i = 0; i < resources.GetCount(); ++i)
    if (resources.GetItem(i).GetAttribute("Name") == "STEEL") steel = resources.GetItem(i);
  ASSERT_TRUE(steel.IsValid());
  EXPECT_EQ(steel.FindNode("SupplyType").GetText(), "1");
  EXPECT_EQ(StoredNumber(steel.FindNode("SupplyAmount")), 40);
  // The record keeps this text in two parts, "tonnes" and "t", and a script would read "t tonnes".
  // The file has them joined with the plus sign again, as they were entered.
  EXPECT_EQ(steel.FindNode("UnitOfMeasure").GetText(), "tonnes+t");
  const CXmlNodeListWrapper members = steel.SelectNodes("SubResources/SubResource");
  ASSERT_EQ(members.GetCount(), 1);
  EXPECT_EQ(members.GetItem(0).GetAttribute("Name"), "LAB");
  EXPECT_EQ(StoredNumber(members.GetItem(0).FindNode("Amount")), 2);
}

TEST_F(ResourceViewsAgreementTest, TheResourceGraphShowsTheSupplyAndTheAssignedDemand) {
  const CTask& task = *Document().GetTask(Document().GetTaskIndexById(kSteelTask));
  ResGraphSettings settings;
  settings.showSupply = 1;
  settings.showRemaining = 1;
  // The task indexes from 0 up, covering the whole plan, so the steel task is among those whose
  // demand is added up.
  std::vector<int> all(static_cast<std::size_t>(Document().GetRecords().GetTaskCount()));
  for (std::size_t t = 0; t < all.size(); ++t) all[t] = static_cast<int>(t);
  // Reaches a little past the task's early finish, so the end of its demand is not cut off.
  const ResGraphRange range{0, task.EarlyFinish + 10};
  ResGraphSeriesData data;
  ComputeResGraphSeries(Document(), settings, IndexOf("STEEL"), range, kGraphDays, all,
                        static_cast<int>(all.size()), data);
  EXPECT_TRUE(data.limitedSupply);
  ASSERT_FALSE(data.supply.empty());
  // Each period covers two days, but the highest value is the supply amount of 40 itself, not 80
  // for both days. The demand of 12 below likewise equals the assigned amount.
  EXPECT_EQ(*std::max_element(data.supply.begin(), data.supply.end()), 40);
  ASSERT_FALSE(data.remaining.empty());
  EXPECT_EQ(*std::max_element(data.remaining.begin(), data.remaining.end()), 12);
}

TEST_F(ResourceViewsAgreementTest, TheResourceSheetDropsAResourceTheScriptRemoved) {
  // The sheet is made before the script's changes and stays open, so the checks below show that it
  // keeps up with them.
  CViewResSheet sheet(&Document());
  std::vector<int> rows = sheet.RowResources();
  ASSERT_NE(std::find(rows.begin(), rows.end(), IndexOf("STEEL")), rows.end());
  const int before = sheet.RowCount();
  ASSERT_EQ(Call(*resources_, "Remove", {Variant::Text("BRK")}).hr, S_OK);
  // BRK's row goes without the sheet being built again, and the rows after it must still point at
  // existing resources.
  EXPECT_EQ(sheet.RowCount(), before - 1);
  rows = sheet.RowResources();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), -1), 0) << "no row for a resource that is gone";
  ASSERT_EQ(Put(*steel_, "Name", Variant::Text("rebar")).hr, S_OK);
  // The display list holds resources by name, so a rename has to reach it too, or the old name
  // would stay behind.
  EXPECT_EQ(sheet.Settings().displayList.find("STEEL"), std::string::npos);
}

}  // namespace
}  // namespace quel
