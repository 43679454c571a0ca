// Eight cost resources, one per cost category and loading kind, and each
// task's summed assignment costs in them.
#include <array>

#include "companions/common/placeholders.h"
#include "modules/common/automation_calls.h"
#include "modules/openplan_bridge/import_warnings.h"
#include "modules/openplan_bridge/open_plan_activity_values.h"
#include "modules/openplan_bridge/open_plan_calls.h"
#include "modules/openplan_bridge/open_plan_costs.h"
#include "modules/openplan_bridge/open_plan_import.h"

namespace quel::openplan {
namespace {

constexpr int kNormalLoading = 2;
constexpr int kSpreadLoading = 3;

struct CostResource {
  const char* name;
  const char* description;
  int loading;
};

// AddActivityCosts assigns these resources by the names in kSumOrder, so each name there needs a
// row here. The two orders differ, so a row's position must not be used as an index into the sums.
constexpr CostResource kCostResources[] = {
    {"LABN", "Labour", kNormalLoading},           {"MATN", "Material", kNormalLoading},
    {"ODCN", "Other Direct Cost", kNormalLoading}, {"SUBN", "Sub Contract", kSpreadLoading},
    {"LABS", "Labour", kSpreadLoading},           {"MATS", "Material", kSpreadLoading},
    {"ODCS", "Other Direct Cost", kSpreadLoading}, {"SUBS", "Sub Contract", kSpreadLoading},
};

// The sums in the order LABN, LABS, MATN, MATS, ODCN, ODCS, SUBN, SUBS.
constexpr const char* kSumOrder[] = {"LABN", "LABS", "MATN", "MATS", "ODCN", "ODCS", "SUBN", "SUBS"};

}  // namespace

// The result is half of an index into the sums: AddActivityCosts doubles it and adds the loading
// kind. The comparison is exact, so a different spelling or case gives -1.
int CostCategoryIndex(const std::string& category) {
  if (category == "Labor") return 0;
  if (category == "Material") return 1;
  if (category == "Other Direct Costs") return 2;
  if (category == "Sub Contract") return 3;
  return -1;
}

// Needs the "7 Day" calendar in the imported plan, fetched before any resource is added. A failure
// partway leaves the resources already added in the plan.
void AddCostResources(OpenPlanModule& m) {
  const Ref<Dispatch> resources = GetObjectValue(*m.ImportedPlan, "Resources");
  const Ref<Dispatch> sevenDay = GetObjectValue(*GetObjectValue(*m.ImportedPlan, "Calendars"), "Item",
                                                {Variant::Text("7 Day")});
  for (const CostResource& row : kCostResources) {
    // The new resource is checked here because the calls below dereference it.
    const Ref<Dispatch> resource(CallMethod(*resources, "Add", {Variant::Text(row.name)}).ObjectValue());
    if (!resource) throw AutomationFailure(E_POINTER, kOpenPlanModuleTitle, "Object variable not set");
    CallMethod(*GetObjectValue(*resource, "SubResources"), "Add", {Variant::Text("_COST")});
    PutValue(*resource, "Description", {Variant::Text(row.description)});
    PutValue(*resource, "DefaultLoading", {Variant::I4(row.loading)});
    // The calendar is an object, so it is set by reference with PropertyPutRef. CallMember hands
    // back the result code instead of throwing, hence the check that follows.
    const InvokeResult calendar =
        CallMember(*resource, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(sevenDay)});
    if (Failed(calendar.hr))
      throw AutomationFailure(calendar.hr, kOpenPlanModuleTitle, calendar.error ? calendar.error->description : "");
  }
}

// The price travels in m.AssignmentCost and the return value tells only its kind, so the caller
// must use the cost before pricing the next assignment. Without a match AssignmentCost is left as
// it was.
std::optional<bool> GetResourceCost(OpenPlanModule& m, Dispatch& activity, const std::string& resourceName,
                                    double quantity) {
  const Ref<Dispatch> entries = OpObject(activity, 74);
  const std::int32_t count = OpLong(*entries, 65537);
  // An activity without entries fails as reading its first entry does.
  if (count < 1) OpObject(*entries, 2, {Variant::I4(1)});
  for (std::int32_t i = 1; i <= count; ++i) {
    const Ref<Dispatch> entry = OpObject(*entries, 2, {Variant::I4(i)});
    // The first entry with the name decides; later ones with the same name are not read.
    if (OpText(*entry, 6) != resourceName) continue;
    m.AssignmentCost = OpReal(*entry, 3) * quantity;
    // An empty text in member 4 marks the normal kind.
    return OpText(*entry, 4).empty();
  }
  // No entry of the resource's name: it has no price here.
  return std::nullopt;
}

// Works in two passes: the assignments are priced and summed into eight slots, then each positive
// sum becomes one task assignment. Two normal labour assignments costing 80 and 40 give a single
// LABN amount of 120.
void AddActivityCosts(OpenPlanModule& m, Dispatch& task, Dispatch& activity) {
  std::array<double, 8> sums{};
  const Ref<Dispatch> assignments = OpObject(activity, 87);
  const std::int32_t count = OpLong(*assignments, 65537);
  for (std::int32_t i = 1; i <= count; ++i) {
    m.AssignmentCost = 0;
    const Ref<Dispatch> assignment = OpObject(*assignments, 65539, {Variant::I4(i)});
    const int category = CostCategoryIndex(OpText(*assignment, 65537));
    // A category outside the four is passed over silently, whereas a missing price below leaves a
    // warning.
    if (category < 0) continue;
    const std::string resource = OpText(*assignment, 65539);
    const double quantity = OpReal(*assignment, 65544);
    const std::optional<bool> normal = GetResourceCost(m, activity, resource, quantity);
    if (!normal) {
      AddImportWarning(m, FillPlaceholders("Task %x : the resource %x has no cost entry of its name and is not costed",
                                           {OpText(activity, 2), resource}));
      continue;
    }
    // Even slots hold the normal kind and odd slots the other. Material of the other kind lands in
    // 1 * 2 + 1 = 3, which is MATS in kSumOrder; reordering either side would book costs to the
    // wrong resource.
    sums[static_cast<std::size_t>(category * 2 + (*normal ? 0 : 1))] += m.AssignmentCost;
  }
  const Ref<Dispatch> taskAssignments = GetObjectValue(task, "ResourceAssignments");
  for (std::size_t i = 0; i < sums.size(); ++i) {
    // Written as a negated test so that a NaN sum is skipped along with zero and negative ones.
    if (!(sums[i] > 0)) continue;
    const Ref<Dispatch> added(CallMethod(*taskAssignments, "Add", {Variant::Text(kSumOrder[i])}).ObjectValue());
    if (!added) throw AutomationFailure(E_POINTER, kOpenPlanModuleTitle, "Object variable not set");
    PutValue(*added, "Amount", {Variant::R8(sums[i])});
  }
}

}  // namespace quel::openplan
