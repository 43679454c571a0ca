// The operations of a resource wrapper on the plan's resource table as a
// whole: adding and deleting resources and the escalation dates.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "automation/resources/ghost_resource.h"
#include "automation/resources/resource_wrapper.h"
#include "core/dates/ole_date_time.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "model/string_ids.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kResourceNameCharacters = 5761;
constexpr int kResourceNameInUse = 5762;
constexpr int kResourceSystemResource = 5768;

}  // namespace

bool CResourceWrapper::ValidateNewName(const std::string& upperName) {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return Refuse(kErrorResourceNotValid, kStrAutomationResourceNotValid);
  if (!CBrenmoDoc::IsValidResourceId(upperName))
    return Refuse(kResourceNameCharacters, kStrAutomationResourceNameCharacters);
  int existing = -1;
  if (plan->FindResourceIndexById(upperName, existing)) return Refuse(kResourceNameInUse, kStrAutomationResourceNameInUse);
  return true;
}

bool CResourceWrapper::AddResource(const std::string& name) {
  const std::string upper = MakeUpper(name);
  if (!ValidateNewName(upper)) return false;
  document_.Get()->AddResource(upper, std::string(), kLoadingNormal, 0.0, 0, false, true, false);
  return true;
}

bool CResourceWrapper::DeleteResource(int index) {
  CBrenmoDoc* plan = document_.Get();
  const CResource* resource = plan ? plan->GetRecords().TryGetResource(index) : nullptr;
  if (resource == nullptr) return Refuse(kErrorResourceNotValid, kStrAutomationResourceNotValid);
  // Quietly: no question, and a system resource stays.
  if (resource->IsSystemResource) return Refuse(kResourceSystemResource, kStrSystemResource);
  if (plan->DeleteResource(index, false, false, true) != kResourceDeleted)
    return Refuse(kErrorResourceNotValid, kStrAutomationResourceNotValid);
  return true;
}

int CResourceWrapper::GetEscalationDateCount() const {
  const CBrenmoDoc* plan = document_.Get();
  const int periods = plan ? plan->GetProfiles().GetPeriodCount() : 0;
  return periods > 0 ? periods - 1 : 0;
}

bool CResourceWrapper::SetEscalationDateCount(int count) {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return Refuse(kErrorResourceNotValid, kStrAutomationResourceNotValid);
  // Fewer than one period is no table; more dates than the axis has
  // sub-units cannot all differ.
  if (count < 0 || count > plan->GetTimeAxisLength()) return OutOfRange();
  SubResourceProfiles& profiles = plan->GetProfiles();
  if (profiles.GetPeriodCount() > 0) {
    plan->ClearAllSubResourceProfiles();
    profiles.Clear();
  }
  const std::vector<int> starts(static_cast<std::size_t>(count) + 1, 0);
  profiles.SetPeriodStarts(starts, plan->GetTimeAxisLength());
  return true;
}

bool CResourceWrapper::SetEscalationDate(int item, double date) {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return Refuse(kErrorResourceNotValid, kStrAutomationResourceNotValid);
  if (item < 0 || item >= GetEscalationDateCount()) return OutOfRange();
  SubResourceProfiles& profiles = plan->GetProfiles();
  const std::span<const int> bounds = profiles.GetDates();
  // Period starts only: the last bound is the end of the axis.
  std::vector<int> starts(bounds.begin(), bounds.end() - 1);
  // A whole day; off the axis it is the axis's first day, never outside.
  const OleDateTime day(std::floor(date));
  const int time = day.IsValid() ? plan->GetDates().OleDateToDate(day, false) : 0;
  starts[static_cast<std::size_t>(item) + 1] = std::clamp(time, 0, plan->GetTimeAxisLength());
  profiles.SetPeriodStarts(starts, plan->GetTimeAxisLength());
  return true;
}

bool CResourceWrapper::GetEscalationDate(int item, double& date) {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return Refuse(kErrorResourceNotValid, kStrAutomationResourceNotValid);
  if (item < 0 || item >= GetEscalationDateCount()) return OutOfRange();
  const int time = plan->GetProfiles().GetDates()[static_cast<std::size_t>(item) + 1];
  const PlanDates& dates = plan->GetDates();
  // Time 0 starts the first period, a day like any other here, though
  // elsewhere it means "no date".
  const PlanDateSettings& axis = dates.Settings();
  date = time == 0 ? OleDateTime(axis.timeAxisStartYear, axis.timeAxisStartMonth, 1, 0, 0, 0).GetValue()
                   : std::floor(dates.DateToOleDate(time, false, false).GetValue());
  return true;
}

}  // namespace quel
