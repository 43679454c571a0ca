// The resource reader of the object-model import: every resource of every
// project of the tree becomes a plan resource with one rate on a built-in
// cost resource, a "Cost/Use" companion where it has a cost per use, and
// the fixed-cost and cost-distribution resources the task reader fills.
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/string_ids.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {
namespace {

using namespace mspid;

constexpr long kStandardRateField = 205520902;
constexpr long kMspWorkType = 0;
constexpr long kMspMaterialType = 1;
constexpr long kMspCostType = 2;

// The enum value is the position in the table of IDs, so the two must keep the same order.
int BuiltInResource(const CBrenmoDoc& plan, DefaultCostResource which) {
  return plan.FindResourceById(kDefaultCostResourceIds[static_cast<std::size_t>(which)]);
}

// The rate table's text ("$40.00/hr") from its number on: the currency
// symbol before it is no part of the number.
std::string RateNumberText(const std::string& text) {
  const std::size_t first = text.find_first_of("-.0123456789");
  // Only the front is cut: "$40.00/hr" gives "40.00/hr". A text without a sign, point or digit
  // gives an empty text.
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// Reads the resources of all projects first and settles the fixed-cost resource afterwards,
// because only then is it known whether the project brings one of its own. The indexes left in
// m_pFileImport are for the code that books costs, so this has to run before the tasks are read.
void CImportMSP_API::ImportResources() {
  CBrenmoDoc& plan = *m_pDoc;
  const std::string item = LoadResString(kStrResourcesDescription);
  if (m_pProgress != nullptr) m_pProgress->StepStage(item, LoadResString(kStrImportingResources));
  m_resourcesAdded = 0;
  bool foundFixedCost = false;
  for (const auto& [projectName, project] : m_projects) {
    Ref<Dispatch> resources = MspGetObject(*project, kProjectResources);
    const int count = resources ? MspCount(*resources) : 0;
    for (int position = 1; position <= count; ++position) {
      // The counter runs on across projects, so the limit holds for the whole tree and not for
      // each project.
      if (m_resourcesAdded >= kMspMaxResources) {
        AddLog(kMspLogResources, LoadResString(kStrMspMaxResources), "", "");
        break;
      }
      Ref<Dispatch> resource = MspItem(*resources, position);
      if (!resource) continue;
      // False stands for a resource without a name or without usable defaults. A repeated resource
      // returns true, since ImportResource has already logged it.
      if (!ImportResource(projectName, *resource, foundFixedCost)) {
        const std::string name = MspGetText(*resource, kResourceName);
        AddLog(kMspLogResource, Format(LoadResString(kStrMspFailedResource), name), "", name);
      }
    }
  }
  const int expenses = BuiltInResource(plan, kExpensesResource);
  const std::string& fixedCost = m_pAutomation->m_strFixedCost;
  if (foundFixedCost) {
    // The project's own resource of that name takes the fixed costs.
    m_pFileImport->fixedCostResource = plan.FindResourceById(MakeUpper(fixedCost));
  } else {
    // The index is taken before the append: a new resource goes to the end, so with 12 resources,
    // numbered 0 to 11, it becomes 12.
    m_pFileImport->fixedCostResource = plan.GetRecords().GetResourceCount();
    CResource record;
    if (plan.GetResourceOrDefaults(fixedCost, record)) {
      // Fixed costs are spread and follow no calendar; -1 stands for none.
      record.DefaultLoading = kLoadingSpread;
      record.Calendar = -1;
      record.Description = fixedCost;
    }
    if (plan.AppendResource(record)) {
      // At a rate of 1.0 on the expenses resource, an amount booked here is itself the cost.
      plan.AddSubResource(plan.GetRecords().GetResourceCount() - 1, expenses, 1.0, -1);
      ++m_resourcesAdded;
    }
  }
  // This resource is made only when the mapping asks for fixed costs to be created; otherwise
  // costDistributionResource is not touched here.
  if (m_pMappings->settings.createFixedCost != 0) {
    const std::string& distributions = m_pAutomation->m_strCostDistributions;
    m_pFileImport->costDistributionResource = plan.GetRecords().GetResourceCount();
    // The name is kept in upper case, the form in which resource IDs are compared and looked up
    // here.
    m_costDistributionName = MakeUpper(distributions);
    CResource record;
    if (plan.GetResourceOrDefaults(m_costDistributionName, record)) {
      record.DefaultLoading = kLoadingNormal;
      record.Calendar = -1;
      record.Description = distributions;
    }
    if (plan.AppendResource(record)) {
      plan.AddSubResource(plan.GetRecords().GetResourceCount() - 1, expenses, 1.0, -1);
      ++m_resourcesAdded;
    }
  }
  if (m_pLog != nullptr) m_pLog->SetItemsImported(kMspLogResources, m_resourcesAdded);
}

// Turns one Microsoft Project resource into a plan resource: duplicates are sorted out first, then
// the record is filled by type, appended, and given its rate. The rate and the companion need the
// index of the appended record, so they come last.
bool CImportMSP_API::ImportResource(const std::string& projectName, Dispatch& resource, bool& foundFixedCost) {
  CBrenmoDoc& plan = *m_pDoc;
  const std::string name = MspGetText(resource, kResourceName);
  if (m_pProgress != nullptr) m_pProgress->StepItem(LoadResString(kStrResourcesDescription), name);
  const std::string qualified = QualifyName(name, projectName);
  const std::string upper = MakeUpper(qualified);
  // The qualified name is compared, so a resource of an inserted project is tested with its
  // project prefix and the top project's under its plain name.
  if (CompareNoCase(upper, m_pAutomation->m_strFixedCost) == 0) foundFixedCost = true;
  const int existing = plan.FindResourceById(upper);
  // The ID found is compared once more, so only an exact match counts as repeated. The first
  // resource stays as it is and the later one is logged and dropped.
  if (existing >= 0 && plan.GetResource(existing)->ID == upper) {
    AddLog(kMspLogResource, LoadResString(kStrMspRepeatedResource), "", name);
    return true;
  }
  CResource record;
  if (!plan.GetResourceOrDefaults(qualified, record) || name.empty()) return false;
  record.Calendar = -1;
  const long type = MspGetLong(resource, kResourceType, kMspWorkType);
  // Work is loaded normally, material and cost are spread; a material's accrual may still change
  // that below.
  record.DefaultLoading = type == kMspWorkType ? kLoadingNormal : kLoadingSpread;
  if (type == kMspWorkType && MspGet(resource, kResourceLevel).BoolValue()) record.Level = true;
  // Accrual 1 loads the cost at the front and 2 at the back; other values keep the spread loading.
  if (type == kMspMaterialType) {
    const long accrual = MspGetLong(resource, kResourceAccrual, 0);
    if (accrual == 1) record.DefaultLoading = kLoadingFront;
    if (accrual == 2) record.DefaultLoading = kLoadingBack;
  }
  if (type == kMspWorkType) {
    Ref<Dispatch> calendar = MspGetObject(resource, kResourceCalendar);
    if (calendar) {
      const std::string calendarName = MspGetText(*calendar, 0);
      // A calendar already imported under its plain name is the first choice. The resource's own
      // calendar, imported below under its qualified name, replaces it when the mapping asks for
      // that.
      if (const auto found = m_calendarByName.find(calendarName); found != m_calendarByName.end())
        record.Calendar = found->second;
      // ImportCalendar stands last in the condition, so it is not called when the option is off or
      // the calendar limit is reached.
      if (m_pMappings->settings.importResCal != 0 && m_calendarsAdded < kMspMaxCalendars &&
          ImportCalendar(projectName, *calendar, true)) {
        if (const auto found = m_calendarByName.find(QualifyName(calendarName, projectName));
            found != m_calendarByName.end())
          record.Calendar = found->second;
      }
    }
  }
  // A cost resource keeps the rate 1.0, because its amount is already money.
  double rate = 1.0;
  if (type != kMspCostType) {
    const Variant text = MspCallMethod(resource, kResourceGetField, {Variant::I4(kStandardRateField)});
    rate = plan.ParseNumber(RateNumberText(MspVariantText(text)), true);
  }
  if (type == kMspWorkType) {
    // Microsoft Project gives the rate per hour; the plan wants it per sub-unit.
    const int perDay = plan.GetSubUnitsPerDay();
    if (perDay == 1) rate *= plan.GetDates().GetMinutesPerSubUnit() / 60;
    // 96 sub-units a day are quarter hours, so 40.00 an hour becomes 10.00 per sub-unit. A count
    // other than 1 and 96 leaves the hourly rate unchanged.
    if (perDay == 96) rate /= 4.0;
    record.SupplyAmount = m_pAutomation->GetRscMaxUnits(resource);
    // With zero maximum units the supply type stays as the defaults gave it.
    if (record.SupplyAmount != 0) record.SupplyType = kSupplyConstant;
  }
  record.Description = name;
  // A refused append leaves no rate and no companion behind, and the caller does not log it as
  // failed.
  if (!plan.AppendResource(record)) return true;
  const int index = plan.GetRecords().GetResourceCount() - 1;
  ++m_resourcesAdded;
  const DefaultCostResource rateOn = type == kMspMaterialType ? kMaterialsResource
                                     : type == kMspCostType      ? kCostResource
                                                               : kLabourResource;
  // The rate goes on the materials, cost or labour resource by type, so the plan's totals keep
  // these kinds apart.
  plan.AddSubResource(index, BuiltInResource(plan, rateOn), rate, -1);
  const double costPerUse = type == kMspCostType ? 0 : MspGetDouble(resource, kResourceCostPerUse, 0);
  // A cost per use falls due once and not by the hour, so it cannot be part of the rate and gets a
  // resource of its own.
  if (costPerUse != 0) {
    CResource companion = record;
    companion.ID = MakeUpper(Format(LoadResString(kStrMspCostPerUse), record.ID));
    companion.Description = companion.ID;
    companion.DefaultLoading = kLoadingFront;
    // The companion starts as a copy of the record; its sub-resources are dropped so that it
    // carries only the cost per use.
    companion.SubResources.clear();
    if (plan.AppendResource(companion)) {
      const int companionIndex = plan.GetRecords().GetResourceCount() - 1;
      plan.AddSubResource(companionIndex, BuiltInResource(plan, kExpensesResource), costPerUse, -1);
      // The key is the index of the resource the companion belongs to; a resource without a cost
      // per use gets no entry here.
      m_costPerUseResource[index] = companionIndex;
    }
  }
  return true;
}

}  // namespace quel
