// The plan's assignable resources as Microsoft Project resources: work
// resources for Normal loading (with calendar, hourly rate and a constant
// supply as maximum units), material resources for the other loadings.
#include <string>

#include "document/brenmo_doc.h"
#include "exchange/msproject/export/msp_export.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {
namespace {

// Each assignable resource is created first and then filled in through property writes on the new
// object. Its Microsoft Project ID is kept under the plan's resource ID, which ExportAssignments
// later needs, so resources must be written before tasks. They come after the calendars, because a
// work resource looks up its calendar's name.
constexpr DispId kResourceId = 205520896;
constexpr DispId kResourceMaxUnits = 205520900;
constexpr DispId kResourceBaseCalendar = 205520901;
constexpr DispId kResourceStandardRate = 205520902;
constexpr DispId kResourceAccrueAt = 205520915;
constexpr DispId kResourceType = 205521196;
constexpr int kMspMaterialResource = 1;
constexpr int kResourcesItemText = 6215;

}  // namespace

int CMSPExport::ExportResources() {
  const PlanRecords& records = m_pDoc->GetRecords();
  int assignable = 0;
  // Counted in a pass of its own so that the progress stage knows its length before the first item
  // is shown.
  for (int r = 0; r < records.GetResourceCount(); ++r) assignable += m_pDoc->GetResource(r)->IsSystemAssignable ? 1 : 0;
  m_progress.SetStageCount(ItemName(kResourcesItemText), assignable);
  StepOverall(kResourcesItemText, kStrExportingResources);
  m_mapResourceIds.reserve(static_cast<std::size_t>(records.GetResourceCount()));
  int written = 0;
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource& resource = *m_pDoc->GetResource(r);
    if (resource.IsSystemAssignable) written += ExportResource(resource);
  }
  return written > 0 ? 1 : 0;
}

int CMSPExport::ExportResource(const CResource& resource) {
  StepItem(kResourcesItemText, resource.ID);
  Ref<Dispatch> made;
  // A refused resource never enters the ID map, so its assignments are skipped later as well.
  if (!m_msp.CreateResource(resource.ID, made) || !made) return 0;
  m_mapResourceIds[resource.ID] = static_cast<std::int32_t>(MspVariantLong(MspGet(*made, kResourceId), 0));
  // Normal and other loadings not listed here keep the accrual that the new resource came with.
  switch (resource.DefaultLoading) {
    case kLoadingFront: MspPut(*made, kResourceAccrueAt, Variant::I4(1)); break;
    case kLoadingBack: MspPut(*made, kResourceAccrueAt, Variant::I4(2)); break;
    case kLoadingSpread: MspPut(*made, kResourceAccrueAt, Variant::I4(3)); break;
    default: break;
  }
  double rate = resource.Cost;
  if (resource.DefaultLoading == kLoadingNormal) {
    // A calendar that could not be created is missing from the map, and the resource then keeps
    // its default one.
    if (const auto calendar = m_mapCalendarNames.find(resource.Calendar); calendar != m_mapCalendarNames.end())
      MspPut(*made, kResourceBaseCalendar, Variant::Text(calendar->second));
    // The plan's cost is per period of work, Microsoft Project's per hour.
    const int minutes = m_pDoc->GetDates().GetMinutesPerSubUnit();
    // A cost of 50 per 30-minute period becomes 50 * 60 / 30 = 100 per hour. A period length of 0
    // would divide by zero, so the cost is then passed unchanged.
    rate = minutes > 0 ? resource.Cost * 60.0 / minutes : resource.Cost;
    if (resource.SupplyType == kSupplyConstant && resource.SupplyAmount > 0)
      MspPut(*made, kResourceMaxUnits, Variant::R8(resource.SupplyAmount));
  } else {
    // The type is set before the rate below, so the rate is written to a resource already of its
    // final kind. A material's cost goes over unconverted, as it is not tied to hours.
    MspPut(*made, kResourceType, Variant::I4(kMspMaterialResource));
  }
  MspPut(*made, kResourceStandardRate, Variant::R8(rate));
  return 1;
}

}  // namespace quel
