// Enterprise resources and roles become plan resources when an assignment
// first names them: the whole resource and role lists are fetched once per
// import, indexed by ObjectId, and each resource or role is made at most
// once, costing its price per unit through a built-in cost resource.
#include <string>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/plan_settings.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "platform/automation/change_type.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::enterprise {
namespace {

// The value of resourceCosts_ at which resources, roles and assignments are fetched.
// vantry_import.cpp compares with a plain 1 for the assignments, so both places must change
// together.
constexpr int kResourceCostsImported = 1;
// The first three are values of "ResourceType" in the answer. kMaterialLoading is on another
// scale, the plan's DefaultLoading: a resource of type 2 gets loading 3.
constexpr int kLaborType = 0;
constexpr int kNonLaborType = 1;
constexpr int kMaterialType = 2;
constexpr int kMaterialLoading = 3;

// Elements of the answer by their "ObjectId": the first of each in document
// order, as a selection by ObjectId finds it.
void IndexByObjectId(const CXmlDocumentWrapper& answer, std::string_view pattern,
                     std::unordered_map<int, CXmlNodeWrapper>& index) {
  // The old entries go first, because try_emplace below would keep them over the new answer's
  // elements.
  index.clear();
  const CXmlNodeListWrapper elements = answer.AsNode().SelectNodes(pattern);
  for (int i = 0; elements.IsValid() && i < elements.GetCount(); ++i) {
    const CXmlNodeWrapper element = elements.GetItem(i);
    const int objectId = ReadChildInt(element, "ObjectId");
    // An element without an ObjectId is left out, so looking up kAbsentInt finds nothing. If 7
    // occurs twice, try_emplace keeps the first element and ignores the second.
    if (objectId != kAbsentInt) index.try_emplace(objectId, element);
  }
}
void IndexByObjectId(const AnswerRecords& answer, std::unordered_map<int, AnswerRecord>& index) {
  index.clear();
  for (std::size_t i = 0; i < answer.Count(); ++i) {
    const AnswerRecord element = answer[i];
    const int objectId = ReadChildInt(element, "ObjectId");
    if (objectId != kAbsentInt) index.try_emplace(objectId, element);
  }
}

}  // namespace

// Queues both lists under the keys "GetResources" and "GetRoles". LoadResourceAnswer claims them
// by the same texts; a key changed on one side only would make it call the bridge a second time.
void CVantryJImport::SendResourceAnswersAhead(AnswersAhead& ahead) {
  if (resourceCosts_ != kResourceCostsImported) return;
  std::string ignored;
  const std::filesystem::path resources = WorkingFileName("RES");
  ahead.Send("GetResources", resources, &IVantryJLinkInterface::GetResources, resources.string(), &ignored);
  const std::filesystem::path roles = WorkingFileName("ROL");
  ahead.Send("GetRoles", roles, &IVantryJLinkInterface::GetRoles, roles.string(), &ignored);
}

// Fetches one of the two lists and indexes it by ObjectId. The plan is not touched: plan resources
// are made later, when FindResourceIndex or FindRoleResourceIndex is first asked for one.
bool CVantryJImport::LoadResourceAnswer(bool roles) {
  // Without resource costs this counts as success and leaves the indexes unfilled.
  if (resourceCosts_ != kResourceCostsImported) return true;
  LogProgress(kProgressLeaveBar, LoadResString(kStrImportLoadingResources));
  const std::string key = roles ? "GetRoles" : "GetResources";
  // Must be the file the request sent ahead was given, if there was one; otherwise it is a new
  // working file for the direct call below.
  const std::filesystem::path file = AnswerFileFor(key, roles ? "ROL" : "RES");
  const std::string method = Format(roles ? "Method CVantryJLink::GetRoles(%s) Failed"
                                          : "Method CVantryJLink::GetResources(%s) Failed",
                                    file.string());
  LogTimedText(false, roles ? " - Starting to Get Roles" : " - Starting to Get Resources");
  try {
    std::string result;
    // False means no answer was waiting under this key, so the bridge is called now and writes the
    // same file.
    if (!TakeAnswerAhead(key)) {
      if (roles)
        bridge_->Call(&IVantryJLinkInterface::GetRoles, file.string(), &result);
      else
        bridge_->Call(&IVantryJLinkInterface::GetResources, file.string(), &result);
    }
  } catch (const BridgeError& error) {
    // Throws ImportAbandoned, so the loading below runs only after a successful call.
    ReportBridgeFailure(error, method, true);
  }
  LogTimedText(false, roles ? " - Completed Get Roles" : " - Completed Get Resources");
  if (roles) {
    // Roles keep their whole tree, since ImportRoleById climbs from a role through its parents.
    // Resources are looked up singly and need only flat records.
    roleAnswer_ = LoadAnswer(file, method);
    IndexByObjectId(roleAnswer_, "//Role", roleElements_);
    return true;
  }
  // Every Resource element, wherever it stands, in document order.
  resourceElements_.clear();
  // The index was emptied before the old answer is replaced, so no entry outlives the records it
  // was read from.
  resourceAnswer_ = std::make_unique<AnswerRecords>("Resource");
  LoadAnswer(file, method, *resourceAnswer_);
  IndexByObjectId(*resourceAnswer_, resourceElements_);
  return true;
}

bool CVantryJImport::LoadResources() { return LoadResourceAnswer(false); }

bool CVantryJImport::LoadRoles() { return LoadResourceAnswer(true); }

// Gives the plan index of a resource and makes the resource on the first request. Later requests
// for the same ObjectId are answered from resourceOfObjectId_. Returns -1 when there is none,
// which callers must check before using it as an index.
int CVantryJImport::FindResourceIndex(int objectId) {
  if (const auto found = resourceOfObjectId_.find(objectId); found != resourceOfObjectId_.end()) return found->second;
  if (ImportResourceById(objectId))
    if (const auto found = resourceOfObjectId_.find(objectId); found != resourceOfObjectId_.end())
      return found->second;
  // An assignment that names no resource is no fault and passes without a line. An ID that was
  // given but could not be turned into a resource is logged below.
  if (objectId == kAbsentInt) return -1;
  LogProgress(kProgressLeaveBar, LoadResString(kStrImportResourceNotFound), {}, true);
  return -1;
}

std::string CVantryJImport::UniqueResourceId(const std::string& wanted) {
  CBrenmoDoc& plan = *newPlan_;
  // A plan resource of that ID already (the cost resources, or another
  // enterprise resource whose ID differs only in case) is told apart as the
  // XER import tells repeated IDs, so texts that name resources by ID stay
  // unambiguous.
  std::string id = wanted;
  int existing = -1;
  // Each try starts again from the wanted ID, so suffixes do not pile up: with "PUMP" and "PUMP-1"
  // taken, the result is "PUMP-2". Only whether the ID is found matters here; the index in
  // existing is not used.
  for (int n = 1; plan.FindResourceIndexById(id, existing); ++n) id = Format("%s-%d", wanted, n);
  if (id != wanted)
    LogProgress(kProgressLeaveBar, Format(LoadResString(kStrResourceRenamed), wanted, MakeUpper(id)), {}, true);
  // Returned in the case it came in. AppendImportedResource makes it upper case, which is why the
  // log line above already shows it that way.
  return id;
}

// Adds a resource at the end of the plan's list and returns its index, or -1 when the plan refuses
// it. The caller has made the ID unique and adds the cost afterwards.
int CVantryJImport::AppendImportedResource(const std::string& id, const std::string& description, int loading) {
  CBrenmoDoc& plan = *newPlan_;
  CResource resource;
  // Fills the fields that the import does not set; those that it does set are overwritten below.
  plan.GetResourceOrDefaults(id, resource);
  resource.ID = MakeUpper(id);
  resource.Description = description;
  resource.DefaultLoading = loading;
  // Cost resources that came with the defaults would otherwise be counted on top of the one
  // SetResourceCost adds.
  resource.SubResources.clear();
  resource.Calendar = plan.Settings().defaultTask.Calendar;
  resource.WorkCalendar = resource.Calendar;
  resource.Number = plan.GetRecords().MakeResourceNumber();
  if (!plan.AppendResource(resource)) return -1;
  // The new resource is the last one: with 12 resources after the append, its index is 11.
  return plan.GetRecords().GetResourceCount() - 1;
}

// Prices a resource by giving it a built-in cost resource as sub-resource, with the price as a
// constant amount. When the plan has no such cost resource, nothing is added.
void CVantryJImport::SetResourceCost(int resource, DefaultCostResource costResource, double amount) {
  CBrenmoDoc& plan = *newPlan_;
  int cost = plan.GetDefaultCostResource(costResource);
  // Second try, by the fixed ID. The enum value is the position in kDefaultCostResourceIds, so the
  // two must keep the same order.
  if (cost < 0) plan.FindResourceIndexById(kDefaultCostResourceIds[static_cast<std::size_t>(costResource)], cost);
  // The second test keeps a cost resource from becoming its own sub-resource.
  if (cost >= 0 && cost != resource) plan.AddSubResource(resource, cost, amount, kSubResourceConstant);
}

// Makes the plan resource for one enterprise resource. False means that the ObjectId is not in the
// loaded answer or that the plan refused the resource.
bool CVantryJImport::ImportResourceById(int objectId) {
  const auto element = resourceElements_.find(objectId);
  if (element == resourceElements_.end()) return false;
  const AnswerRecord& node = element->second;
  const int type = ReadChildInt(node, "ResourceType");
  const int index = AppendImportedResource(UniqueResourceId(ReadChildText(node, "Id")), ReadChildText(node, "Name"),
                                           type == kMaterialType ? kMaterialLoading : kLoadingNormal);
  if (index < 0) return false;
  // From here on FindResourceIndex finds the resource without making it again.
  resourceOfObjectId_.emplace(objectId, index);

  double price = kAbsentDouble;
  // The newer interface is asked for the rate of each resource; with the older one the price
  // stands in the resource's own record.
  if (version_ == ImporterVersion::V6) {
    const std::string text = std::to_string(objectId);
    try {
      Variant rate;
      if (TakeAnswerAhead("GetResourceRate " + text, &rate)) {
        Variant number;
        // An answer that cannot become a double is thrown as a bridge error, so the catch below
        // ends the import just as for a failed call.
        if (const HRESULT converted = ChangeType(number, rate, VT_R8); Failed(converted))
          throw BridgeError(converted, std::string(kBridgeProgId), "The bridge's rate is no number");
        price = number.RealValue();
      } else {
        bridge_->Call(&IVantryJLinkInterface::GetResourceRate, text, &price);
      }
    } catch (const BridgeError& error) {
      // The whole import ends here: the plan is closed and the login ended.
      ReportBridgeFailure(error, Format("Method CVantryJLink::GetResourceRate(%s) Failed", text), true);
    }
  } else {
    price = ReadChildDouble(node, "PricePerUnit");
  }
  // A missing price becomes 0. A resource of a known type still gets its cost resource then, with
  // amount 0.
  if (price == kAbsentDouble) price = 0.0;
  // Any other type (or none) costs nothing.
  if (type == kLaborType) SetResourceCost(index, kLabourResource, price);
  if (type == kNonLaborType) SetResourceCost(index, kNonLabourResource, price);
  if (type == kMaterialType) SetResourceCost(index, kMaterialsResource, price);
  return true;
}

// Works like FindResourceIndex, but the name, ID and rate come from the assignment. Once a role is
// made, the rates of later calls are ignored: a first call with 50 and a second with 60 leave 50.
int CVantryJImport::FindRoleResourceIndex(int objectId, const std::string& roleId, const std::string& roleName,
                                          double costPerUnit) {
  if (const auto found = roleResourceOfObjectId_.find(objectId); found != roleResourceOfObjectId_.end())
    return found->second;
  // A role without a name is not made and falls through to the -1 below.
  if (!roleName.empty()) {
    const int index = ImportRoleById(objectId, roleId, roleName);
    if (index >= 0) {
      // The first assignment that names the role gives its rate.
      newPlan_->GetResource(index)->SubResources.clear();
      SetResourceCost(index, kLabourResource, costPerUnit);
      return index;
    }
  }
  if (objectId == kAbsentInt) return -1;
  LogProgress(kProgressLeaveBar, LoadResString(kStrVantryRoleNotFound), {}, true);
  return -1;
}

// Makes the resource for a role, with an ID built from the role's place in the hierarchy: role "C"
// under "B" under "A" becomes "ROLE - A.B.C". A role that is not in the index uses the given
// roleId alone. The price is left to FindRoleResourceIndex.
int CVantryJImport::ImportRoleById(int objectId, const std::string& roleId, const std::string& roleName) {
  std::string path = roleId;
  if (const auto element = roleElements_.find(objectId); element != roleElements_.end()) {
    for (CXmlNodeWrapper parent = element->second.GetParent(); parent.IsValid(); parent = parent.GetParent()) {
      const std::string id = ReadChildTextPlain(parent, "Id");
      // Parents are put in front, as the climb goes from the role outwards. An ancestor without an
      // "Id" adds nothing, not even a point.
      if (!id.empty()) path = Format("%s.%s", id, path);
    }
  }
  const int index = AppendImportedResource(UniqueResourceId("ROLE - " + path), roleName, kLoadingNormal);
  // Remembered only when the append worked, so a refused role is tried again at the next
  // assignment.
  if (index >= 0) roleResourceOfObjectId_.emplace(objectId, index);
  return index;
}

}  // namespace quel::enterprise
