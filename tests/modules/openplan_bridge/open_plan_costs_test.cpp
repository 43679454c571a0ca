// The eight cost resources and each task's summed assignment costs, through
// a whole import over the stand-in.
#include <algorithm>

#include "tests/modules/openplan_bridge/open_plan_fixture.h"

namespace quel::openplan {
namespace {

// Drives whole imports from a small XML project and reads the result back through the object
// model, never from the importer's own state. A test writes the database, runs the import, and
// only then asks for resources or assignment amounts, because these helpers read the active plan
// that the import leaves behind. The date text is shared by the activities here and begins with a
// space, so it can follow an attribute directly.
constexpr const char* kCostDates =
    " early_start='2024-03-05' early_finish='2024-03-08' late_start='2024-03-11' late_finish='2024-03-14'"
    " base_start='2024-03-04' base_finish='2024-03-07' act_start='2024-03-04' act_finish='2024-03-06'";

class OpenPlanCostsTest : public OpenPlanModuleTest {
 protected:
  // Name and amount pairs in the order the task's assignments are enumerated, so comparing with a
  // literal list checks order and absence of extra assignments too.
  std::vector<std::pair<std::string, double>> Costs(const std::string& id) {
    std::vector<std::pair<std::string, double>> costs;
    const Ref<Dispatch> task = GetObjectValue(*GetObjectValue(*ActivePlan(), "Tasks"), "Item", {Variant::Text(id)});
    ForEachMember(*GetObjectValue(*task, "ResourceAssignments"), [&costs](Dispatch& assignment) {
      costs.emplace_back(GetText(*GetObjectValue(assignment, "Resource"), "Name"), GetReal(assignment, "Amount"));
    });
    return costs;
  }
  // Matches a whole warning exactly; a changed word or space in the message counts as not warned.
  bool Warned(const std::string& text) const {
    return std::find(module_.ImportWarnings.begin(), module_.ImportWarnings.end(), text) != module_.ImportWarnings.end();
  }
};

TEST_F(OpenPlanCostsTest, EightCostResourcesAreMadeInTheirOrderWithTheirLoadings) {
  Database(OpenPlanProject("", std::string("<activity act_id='A1'") + kCostDates + "/>"));
  Import();
  struct Expected {
    const char* name;
    const char* description;
    int loading;
  };
  // The row order is part of the expectation. The four names ending in S have loading 3; of those
  // ending in N only SUBN has it.
  const Expected expected[] = {{"LABN", "Labour", 2}, {"MATN", "Material", 2}, {"ODCN", "Other Direct Cost", 2},
                               {"SUBN", "Sub Contract", 3}, {"LABS", "Labour", 3}, {"MATS", "Material", 3},
                               {"ODCS", "Other Direct Cost", 3}, {"SUBS", "Sub Contract", 3}};
  std::vector<Ref<Dispatch>> resources;
  ForEachMember(*GetObjectValue(*ActivePlan(), "Resources"), [&resources](Dispatch& r) { resources.emplace_back(&r); });
  // Among the new plan's own resources, in this order.
  std::vector<Ref<Dispatch>> costResources;
  // The plan's resources form the outer loop so that their own order is kept. With the loops
  // swapped the list would always come out in table order and a wrong order would pass.
  for (const Ref<Dispatch>& resource : resources)
    for (const Expected& row : expected)
      if (GetText(*resource, "Name") == row.name) costResources.push_back(resource);
  // Must stop the test on a mismatch, since the loop below uses the same index for both lists. A
  // resource made twice is caught here as well.
  ASSERT_EQ(costResources.size(), std::size(expected));
  for (std::size_t i = 0; i < costResources.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    Dispatch& resource = *costResources[i];
    EXPECT_EQ(GetText(resource, "Name"), expected[i].name);
    EXPECT_EQ(GetText(resource, "Description"), expected[i].description);
    EXPECT_EQ(GetLong(resource, "DefaultLoading"), expected[i].loading);
    EXPECT_EQ(GetText(*GetObjectValue(resource, "Calendar"), "Name"), "7 Day");
    const Ref<Dispatch> subs = GetObjectValue(resource, "SubResources");
    // Stops here unless there is exactly one sub-resource, as the next line fetches item 1.
    ASSERT_EQ(GetLong(*subs, "Count"), 1);
    EXPECT_EQ(GetText(*GetObjectValue(*GetObjectValue(*subs, "Item", {Variant::I4(1)}), "Resource"), "Name"), "_COST");
  }
}

TEST_F(OpenPlanCostsTest, AssignmentCostsAreSummedByCategoryAndKind) {
  // In A1, LABN is 10 * 10 + 5 * 10 = 150 from an empty kind, and MATS is 4 * 2.5 = 10 from kind
  // S. Counting the Labour row would add 100 * 10 = 1000.
  Database(OpenPlanProject(
      "",
      std::string("<activity act_id='A1' description='Dig'") + kCostDates +
          "><assignment category='Labor' resource='CREW' quantity='10'/>"
          "<assignment category='Labor' resource='HELP' quantity='5'/>"
          "<assignment category='Material' resource='SAND' quantity='4'/>"
          "<assignment category='Labour' resource='CREW' quantity='100'/>"
          "<assignment category='Sub Contract' resource='FREE' quantity='0'/>"
          "<cost_entry resource='CREW' kind='' unit_cost='10'/><cost_entry resource='HELP' kind='' unit_cost='10'/>"
          "<cost_entry resource='SAND' kind='S' unit_cost='2.5'/><cost_entry resource='FREE' kind='' unit_cost='9'/>"
          "</activity>"
          "<activity act_id='A2' description='Nothing priced'" + kCostDates +
          "><assignment category='Labor' resource='CREW' quantity='1'/></activity>"
          "<activity act_id='A3' description='Unpriced'" + kCostDates +
          "><assignment category='Labor' resource='GHOST' quantity='1'/><assignment category='Labor' resource='CREW' quantity='2'/>"
          "<cost_entry resource='CREW' kind='' unit_cost='7'/><cost_entry resource='OTHER' kind='S' unit_cost='1000'/></activity>"));
  Import();
  EXPECT_EQ(Costs("A1"), (std::vector<std::pair<std::string, double>>{{"LABN", 150}, {"MATS", 10}}))
      << "Labour is not a category, and a sum of 0 adds nothing";
  EXPECT_TRUE(Costs("A2").empty());
  // A2 has an assignment but no cost entry at all, and this message names the task by its
  // description. The error does not end the import: A3 still gets its amount.
  EXPECT_TRUE(Warned("Error loading task Nothing priced : Subscript out of range"));
  // Only CREW counts, 2 * 7 = 14; the 1000 of OTHER would show up if GHOST took a neighbouring
  // entry's price.
  EXPECT_EQ(Costs("A3"), (std::vector<std::pair<std::string, double>>{{"LABN", 14}}))
      << "a resource without an entry of its name is not priced with another's";
  EXPECT_TRUE(Warned("Task A3 : the resource GHOST has no cost entry of its name and is not costed"));
}

}  // namespace
}  // namespace quel::openplan
