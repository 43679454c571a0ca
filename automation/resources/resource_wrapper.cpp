/*
 * Implements the reads and edits of a single resource and the sum of its supply over a period.
 * Every call looks the record up again through the document and the index. Setters run a small
 * edit inside Change, which goes on to the after-change step only if the edit accepts its
 * argument. GetSupply changes no record: it turns two dates into sub-units of the time axis and
 * adds up the supply between them.
 */
#include "automation/resources/resource_wrapper.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "automation/resources/ghost_resource.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/string_ids.h"
#include "platform/string_ids.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr int kResourceUnknownCalendar = 5763;
constexpr int kResourceDateOffAxis = 1;
constexpr int kLoadingDefault = -1;

}  // namespace

// The true has AfterChange rebuild the resource calendars before the analysis; it also means that
// a change here is never postponed during a risk run.
CResourceWrapper::CResourceWrapper(int index, PlanDocumentRef document)
    : ResourceFamilyWrapper(std::move(document), kErrorResourceAnalysisProblem, true), index_(index) {}

void CResourceWrapper::Init(int index, PlanDocumentRef document) {
  document_ = std::move(document);
  index_ = index;
  errorNumber_ = 0;
}

// Plain getters use this and fall back to a neutral value without recording an error. OpenResource
// is for the calls that must report a missing resource.
CResource* CResourceWrapper::GetResource() const {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return nullptr;
  return plan->GetRecords().TryGetResource(index_);
}

CResource* CResourceWrapper::OpenResource() {
  CResource* resource = GetResource();
  if (resource == nullptr) Refuse(kErrorResourceNotValid, kStrAutomationResourceNotValid);
  return resource;
}

// The edit must check its argument before it stores anything, because a false from it skips the
// after-change step and nothing is undone. False can also mean that the analysis failed after the
// value was stored.
template <typename Edit>
bool CResourceWrapper::Change(Edit edit) {
  CResource* resource = OpenResource();
  if (resource == nullptr || !edit(*resource)) return false;
  return AfterChange() == 0;
}

std::string CResourceWrapper::GetName() const {
  const CResource* resource = GetResource();
  return resource ? resource->ID : std::string();
}

bool CResourceWrapper::SetName(const std::string& name) {
  return Change([&](CResource& resource) {
    // The resource's own name counts as in use.
    const std::string upper = MakeUpper(name);
    // Checked in upper case because that is the form stored; ValidateNewName records the error
    // itself.
    if (!ValidateNewName(upper)) return false;
    resource.ID = upper;
    return true;
  });
}

std::string CResourceWrapper::GetDescription() const {
  const CResource* resource = GetResource();
  return resource ? resource->Description : std::string();
}

bool CResourceWrapper::SetDescription(const std::string& text) {
  return Change([&](CResource& resource) {
    resource.Description = text;
    return true;
  });
}

bool CResourceWrapper::GetLevel() const {
  const CResource* resource = GetResource();
  return resource != nullptr && resource->Level;
}

bool CResourceWrapper::SetLevel(bool level) {
  return Change([&](CResource& resource) {
    resource.Level = level;
    return true;
  });
}

double CResourceWrapper::GetSupplyAmount() const {
  const CResource* resource = GetResource();
  return resource ? resource->SupplyAmount : 0.0;
}

bool CResourceWrapper::SetSupplyAmount(double amount) {
  return Change([&](CResource& resource) {
    resource.SupplyAmount = amount;
    return true;
  });
}

int CResourceWrapper::GetSupplyType() const {
  const CResource* resource = GetResource();
  return resource ? resource->SupplyType : kSupplyInfinite;
}

bool CResourceWrapper::SetSupplyType(int type) {
  return Change([&](CResource& resource) {
    if (type != kSupplyInfinite && type != kSupplyConstant) return OutOfRange();
    // Swapping with an empty vector also releases the memory, which clear() need not do. GetSupply
    // reads the points only for a profiled supply, so they have no use after the switch.
    if (resource.SupplyType == kSupplyProfiled) std::vector<SupplyPoint>().swap(resource.Supplies);
    resource.SupplyType = type;
    return true;
  });
}

double CResourceWrapper::GetCost() const {
  const CResource* resource = GetResource();
  return resource ? resource->UnitCost : 0.0;
}

int CResourceWrapper::GetDefaultLoading() const {
  const CResource* resource = GetResource();
  return resource ? resource->DefaultLoading : kLoadingNormal;
}

bool CResourceWrapper::SetDefaultLoading(int loading) {
  return Change([&](CResource& resource) {
    // Unlike an assignment, a resource may hold -1, the default loading.
    if (loading < kLoadingDefault || loading > kLoadingSpread) return OutOfRange();
    resource.DefaultLoading = loading;
    return true;
  });
}

std::string CResourceWrapper::GetUnitOfMeasure() const {
  const CResource* resource = GetResource();
  // The trim removes the joining space when the prefix or the unit is empty.
  return resource ? Trim(resource->PrefixDescriptor + " " + resource->UnitOfMeasure) : std::string();
}

bool CResourceWrapper::SetUnitOfMeasure(const std::string& text) {
  return Change([&](CResource& resource) {
    const std::string trimmed = Trim(text);
    const std::size_t plus = trimmed.find('+');
    // "hours+man" gives the unit "hours" and the prefix "man", read back as "man hours". Without a
    // plus, find returns npos, so the whole text becomes the unit and the old prefix is emptied.
    // Further plus signs stay in the prefix: "a+b+c" gives "a" and "b+c".
    resource.UnitOfMeasure = trimmed.substr(0, plus);
    resource.PrefixDescriptor = plus == std::string::npos ? std::string() : trimmed.substr(plus + 1);
    return true;
  });
}

bool CResourceWrapper::GetIsType() const {
  const CResource* resource = GetResource();
  return resource != nullptr && resource->IsSystemType;
}

bool CResourceWrapper::SetIsType(bool flag) {
  return Change([&](CResource& resource) {
    resource.IsSystemType = flag;
    return true;
  });
}

bool CResourceWrapper::GetIsAssignable() const {
  const CResource* resource = GetResource();
  return resource != nullptr && resource->IsSystemAssignable;
}

bool CResourceWrapper::SetIsAssignable(bool flag) {
  return Change([&](CResource& resource) {
    resource.IsSystemAssignable = flag;
    return true;
  });
}

bool CResourceWrapper::GetIsSystemResource() const {
  const CResource* resource = GetResource();
  return resource != nullptr && resource->IsSystemResource;
}

int CResourceWrapper::GetCalendarIndex() const {
  const CResource* resource = GetResource();
  return resource ? resource->Calendar : -1;
}

bool CResourceWrapper::SetCalendar(const std::string& name) {
  return Change([&](CResource& resource) {
    int calendar = -1;
    // The text for no calendar is tested first, so the lookup is skipped and calendar stays -1.
    // The document cannot be null here, since Change has just found the resource through it.
    if (name != LoadResString(kStrNoCalendar) && !document_.Get()->GetCalendars().LookupCalendar(name, calendar))
      return Refuse(kResourceUnknownCalendar, kStrAutomationUnknownCalendarName);
    resource.Calendar = calendar;
    return true;
  });
}

double CResourceWrapper::GetSupply(double start, double finish) {
  const CResource* resource = OpenResource();
  if (resource == nullptr) return 0.0;
  const CBrenmoDoc& plan = *document_.Get();
  int times[2] = {0, 0};
  const double dates[2] = {start, finish};
  for (int i = 0; i < 2; ++i) {
    // The zero date is time 0; any other date must lie on the axis.
    if (dates[i] == 0.0) continue;
    const OleDateTime date(dates[i]);
    if (!date.IsValid() || !plan.GetDates().PartsToDate(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(),
                                                        date.GetMinute(), false, times[i])) {
      errorNumber_ = kResourceDateOffAxis;
      errorText_ = LoadResString(kStrCalendarRangeWarning);
      return 0.0;
    }
  }
  // The dates may come in either order.
  const int first = std::min(times[0], times[1]);
  const int last = std::max(times[0], times[1]);
  // Both ends count: equal dates give 1, sub-units 5 to 24 give 20.
  const auto count = static_cast<double>(last - first + 1);
  // Infinite supply is the largest double per sub-unit: two or more
  // overflow to infinity.
  if (resource->SupplyType == kSupplyInfinite) return count > 1 ? HUGE_VAL : DBL_MAX;
  // A profiled supply without points also comes this way; the value at the first sub-unit then
  // stands for the whole period.
  if (resource->SupplyType != kSupplyProfiled || resource->Supplies.empty()) {
    if (resource->SupplyType == kSupplyConstant) return resource->SupplyAmount * count;
    return CBrenmoDoc::GetResourceSupply(*resource, first) * count;
  }
  // Each stretch between supply points holds one value: the first point's
  // before it starts, else the last point at or before the sub-unit.
  const std::vector<SupplyPoint>& points = resource->Supplies;
  double sum = 0.0;
  // n points make n + 1 stretches, and the points must be in ascending date order. Take points at
  // 10 (supply 2) and 20 (supply 5) and a period from 5 to 24: 5 to 9 adds 5 * 2, 10 to 19 adds 10
  // * 2 and 20 to 24 adds 5 * 5, in total 55.
  for (std::size_t i = 0; i <= points.size(); ++i) {
    const int from = i == 0 ? first : std::max(first, points[i - 1].Date);
    const int to = i == points.size() ? last : std::min(last, points[i].Date - 1);
    // Drops stretches outside the period, and the empty one between two points on the same date,
    // where the later point therefore counts.
    if (to < from) continue;
    const double value = points[i == 0 ? 0 : i - 1].Supply;
    sum += value * static_cast<double>(to - from + 1);
  }
  return sum;
}

}  // namespace quel
