// Tables "RSRC" and "RSRCRATE", "ROLES" and "ROLERATE": the file's resources
// and roles become plan resources that cost through the built-in cost
// resources, found again by their XER numbers.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/readers/xer_resource_and_code_readers.h"
#include "exchange/xer/xer_table_access.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"

namespace quel {
namespace {

// Which built-in cost resource an "rsrc_type" costs through, and the
// loading its resources default to.
struct CostKind {
  int costResource;  // DefaultCostResource; -1 none
  int loading;
};

CostKind CostKindOfType(std::string_view type) {
  if (type == "RT_Labor") return {kLabourResource, kLoadingNormal};
  if (type == "RT_Equip") return {kNonLabourResource, kLoadingNormal};
  if (type == "RT_Mat") return {kMaterialsResource, kLoadingSpread};
  return {-1, kLoadingNormal};
}

// Per "rsrc_id" or "role_id", the largest "cost_per_qty" of its rate rows:
// a resource's rate is its dearest, whichever row comes last.
std::unordered_map<std::string, double> ReadLargestRates(XerImport& xer, int table, std::string_view idField) {
  std::unordered_map<std::string, double> rates;
  XerTableAccess& file = xer.Tables();
  if (!file.SeekXERTable(table)) return rates;
  file.ReadXERFieldNames();
  while (file.ReadXERRecord()) {
    const std::string_view text = file.GetRawXERValue("cost_per_qty");
    if (TrimView(text).empty()) continue;
    double rate = 0.0;
    if (!ReadXerNumber(text, rate)) {
      xer.Run().AddWarning(Format(LoadResString(kStrNotANumber), file.GetCurrentLine(), file.GetCurrentTable(),
                                  file.GetXERValue("cost_per_qty")));
      continue;
    }
    const auto [found, added] = rates.try_emplace(Trim(file.GetXERText(idField)), rate);
    if (!added && found->second < rate) found->second = rate;
  }
  return rates;
}

// The plan's resource IDs (upper case), kept as resources are appended, so
// a name is made unique without searching the resource table.
class ResourceIds {
 public:
  explicit ResourceIds(const CBrenmoDoc& plan) {
    for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r) ids_.insert(MakeUpper(plan.GetResource(r)->ID));
  }
  // The name, or "NAME-1", "NAME-2" ... when a resource has it already
  // (IDs compare without regard to case), with message 3041 for a change.
  std::string Unique(XerImport& xer, const std::string& raw) const {
    // Resource lists ("A[2];B") separate their entries with these characters.
    std::string name = raw;
    for (char& c : name)
      if (kResourceIdForbiddenCharacters.find(c) != std::string_view::npos) c = '_';
    if (name != raw) {
      const XerTableAccess& file = xer.Tables();
      xer.Run().AddWarning(Format(LoadResString(kStrResourceIdCharacters), file.GetCurrentLine(),
                                  file.GetCurrentTable(), raw, name));
    }
    std::string candidate = name;
    for (int n = 1; ids_.contains(MakeUpper(candidate)); ++n) candidate = Format("%s-%d", name, n);
    if (candidate != name)
      xer.Run().AddWarning(Format(LoadResString(kStrResourceRenamed), name, MakeUpper(candidate)));
    return candidate;
  }
  void Add(const std::string& id) { ids_.insert(MakeUpper(id)); }
  // The plan's new-resource record for an ID no resource has: the defaults
  // are taken from the plan once, not by a search of the table per row.
  CResource NewRecord(const CBrenmoDoc& plan, const std::string& id) {
    if (!haveDefaults_) haveDefaults_ = plan.GetResourceOrDefaults(id, defaults_);
    CResource resource = haveDefaults_ ? defaults_ : CResource();
    if (!haveDefaults_) plan.GetResourceOrDefaults(id, resource);
    resource.ID = MakeUpper(id);
    return resource;
  }

 private:
  std::unordered_set<std::string> ids_;
  CResource defaults_;
  bool haveDefaults_ = false;
};

// Appends the resource read from XER number `xerId`, costing `rate` per
// unit through the cost resource (none: no cost entry); `role`: the number
// is a "role_id". The resource works to the calendar the file names for it
// when the import read that calendar, else to the plan's default.
void AppendXerResource(XerImport& xer, ResourceIds& ids, CResource& resource, int xerId, int costResource,
                       double rate, bool role = false, int fileCalendar = -1) {
  CBrenmoDoc& plan = xer.Plan();
  resource.Number = plan.GetRecords().MakeResourceNumber();
  const int calendar = fileCalendar >= 0 ? xer.Run().FindReadCalendar(fileCalendar) : -1;
  resource.Calendar = calendar >= 0 ? calendar : plan.Settings().defaultTask.Calendar;
  resource.WorkCalendar = resource.Calendar;
  if (!plan.AppendResource(resource)) return;
  const int index = plan.GetRecords().GetResourceCount() - 1;
  ids.Add(resource.ID);
  xer.SetResourceXerId(index, xerId, role);
  if (costResource < 0) return;
  int cost = plan.GetDefaultCostResource(static_cast<DefaultCostResource>(costResource));
  if (cost < 0) plan.FindResourceIndexById(kDefaultCostResourceIds[static_cast<std::size_t>(costResource)], cost);
  if (cost >= 0 && cost != index) plan.AddSubResource(index, cost, rate, kSubResourceConstant);
}

double RateOf(const std::unordered_map<std::string, double>& rates, const std::string& id) {
  const auto found = rates.find(id);
  return found == rates.end() ? 1.0 : found->second;
}

struct RoleEntry {
  std::string shortName;
  std::string parentId;
};

// The role's short names from the top role down, joined by "."; a parent
// not in the file ends the path, a parent chain that comes back on itself
// is cut before the repeat (with a warning).
std::string RolePath(XerImport& xer, const std::unordered_map<std::string, RoleEntry>& roles, const std::string& id,
                     const std::string& shortName) {
  std::string path = shortName;
  std::unordered_set<std::string> visited{id};
  for (auto current = roles.find(id); current != roles.end();) {
    const auto parent = roles.find(current->second.parentId);
    if (parent == roles.end()) break;
    if (!visited.insert(parent->first).second) {
      XerTableAccess& file = xer.Tables();
      xer.Run().AddWarning(
          Format(LoadResString(kStrParentLoop), file.GetCurrentLine(), file.GetCurrentTable(), shortName));
      break;
    }
    path = Format("%s.%s", parent->second.shortName, path);
    current = parent;
  }
  return path;
}

}  // namespace

void ReadXERResources(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  XerTableAccess& file = xer.Tables();
  xer.ReportProgress(LoadResString(kStrImportLoadingResources));
  const std::unordered_map<std::string, double> rates = ReadLargestRates(xer, kXerTableRsrcRate, "rsrc_id");
  ResourceIds ids(plan);
  if (file.SeekXERTable(kXerTableRsrc)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      const std::string name = Trim(file.GetXERText("rsrc_short_name"));
      const std::string xerId = Trim(file.GetXERText("rsrc_id"));
      if (name.empty()) {
        xer.Run().AddWarning(Format(LoadResString(kStrNoShortName), file.GetCurrentLine(), file.GetCurrentTable()));
      } else {
        CResource resource = ids.NewRecord(plan, ids.Unique(xer, name));
        resource.Description = file.GetXERValue("rsrc_name");
        const CostKind kind = CostKindOfType(file.GetRawXERValue("rsrc_type"));
        resource.DefaultLoading = kind.loading;
        const std::string calendar = Trim(file.GetRawXERValue("clndr_id"));
        AppendXerResource(xer, ids, resource, XerIdentifier(xerId), kind.costResource, RateOf(rates, xerId), false,
                          calendar.empty() ? -1 : XerIdentifier(calendar));
      }
      // Values of one row must not stand in for a missing value of the next.
      file.ClearXERRecord();
    }
  }
  xer.ReportWarning(LoadResString(kStrResourcesLoaded));
}

void ReadXERRoles(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  XerTableAccess& file = xer.Tables();
  xer.ReportProgress(LoadResString(kStrImportLoadingResources));
  const std::unordered_map<std::string, double> rates = ReadLargestRates(xer, kXerTableRoleRate, "role_id");
  std::unordered_map<std::string, RoleEntry> roles;
  if (file.SeekXERTable(kXerTableRoles)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      roles.try_emplace(Trim(file.GetXERText("role_id")),
                        RoleEntry{Trim(file.GetXERText("role_short_name")), Trim(file.GetXERText("parent_role_id"))});
      file.ClearXERRecord();
    }
  }
  ResourceIds ids(plan);
  const std::string rolePrefix = LoadResString(kStrRole);
  if (file.SeekXERTable(kXerTableRoles)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      const std::string xerId = Trim(file.GetXERText("role_id"));
      const std::string shortName = Trim(file.GetXERText("role_short_name"));
      if (shortName.empty()) {
        xer.Run().AddWarning(Format(LoadResString(kStrNoShortName), file.GetCurrentLine(), file.GetCurrentTable()));
      } else {
        // Two roles of one path stay two resources: the second is renamed
        // as a resource of a taken name is.
        const std::string id = Format("%s - %s", rolePrefix, RolePath(xer, roles, xerId, shortName));
        CResource resource = ids.NewRecord(plan, ids.Unique(xer, id));
        resource.Description = file.GetXERValue("role_name");
        resource.DefaultLoading = kLoadingNormal;
        AppendXerResource(xer, ids, resource, XerIdentifier(xerId), kLabourResource, RateOf(rates, xerId),
                          true);
      }
      file.ClearXERRecord();
    }
  }
  xer.ReportWarning(LoadResString(kStrResourcesLoaded));
}

}  // namespace quel
