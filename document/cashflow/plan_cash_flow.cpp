/*
 * Joins one plan's records, dates, settings and texts to the period, usage-profile and series
 * calculations, and answers for net present value, the input fingerprint and the analysis
 * settings. The constructor settles which usage profiles the builder reads; later calls see the
 * plan through the references in parts_, so a changed setting counts from the next call. Net
 * present value runs in a fixed order: build the series, discount it, then find the rate of
 * return. Plan texts are looked up by index before they are read, so a query adds no entry to the
 * plan.
 */
#include "document/cashflow/plan_cash_flow.h"

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/resources/resource_quantities.h"
#include "model/dates/plan_dates.h"
#include "model/plan_texts.h"
#include "document/cashflow/custom_periods.h"
#include "document/cashflow/discounting.h"
#include "document/cashflow/input_fingerprint.h"
#include "document/cashflow/pcf_settings.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// The ID of the plan's built-in cost resource.
constexpr std::string_view kCostResourceId = "_COST";

}  // namespace

PlanCashFlowParts MakePlanCashFlowParts(CBrenmoDoc& document, PlanTexts& texts, const IRiskPlan* risks) {
  PlanCashFlowParts parts{document.GetRecords(),
                          document.GetDates(),
                          document.GetCalendars(),
                          document.GetSplitTable(),
                          document.Settings(),
                          document.PlanInfo(),
                          texts};
  parts.fields = &document.GetTaskFields();
  parts.risks = risks;
  // The plan's own usage profiles, with its profiled sub-resource amounts.
  parts.profiles = &document.GetResourceQuantities().Usage();
  parts.filters = MakePlanCashFlowFilterFactory(document);
  return parts;
}

// Own profiles are computed only when the parts bring none, and profiles_ then points at whichever
// applies. The builder is given periods_ and *profiles_, so the header must keep declaring
// periods_, ownProfiles_, profiles_ and builder_ in that order.
PlanCashFlow::PlanCashFlow(const PlanCashFlowParts& parts)
    : parts_(parts),
      periods_(parts.dates, parts.info),
      ownProfiles_(parts.profiles != nullptr
                       ? nullptr
                       : std::make_unique<PlanUsageProfiles>(parts.records, parts.calendars, parts.splits, parts.info,
                                                             parts.settings.options)),
      profiles_(parts.profiles != nullptr ? parts.profiles : ownProfiles_.get()),
      builder_(parts.records, periods_, *profiles_, parts.info),
      filterFactory_(parts.filters) {}

void PlanCashFlow::LoadCustomPeriods() { periods_.LoadCustomPeriods(GetPlanData(kCustomPeriodsPlanText)); }

std::vector<PeriodChoice> PlanCashFlow::FillPeriodCombo(int selectedType, bool offerCustom, int& selected) {
  std::vector<PeriodChoice> choices = periods_.FillPeriodCombo(GetPlanData(kCustomPeriodsPlanText), offerCustom);
  selected = CashFlowPeriods::FindPeriodChoice(choices, selectedType);
  return choices;
}

PlanNetPresentValue PlanCashFlow::ComputeNetPresentValue() {
  PlanNetPresentValue result;
  ComputeNetPresentValue(result);
  return result;
}

// The result may still hold the previous iteration's numbers. Without a cost resource the builder
// is skipped, so the series and latest finish are reset first; discounting and the rate of return
// then work on an empty series.
void PlanCashFlow::ComputeNetPresentValue(PlanNetPresentValue& result) {
  result.series.clear();
  result.latestFinish = 0;
  const PlanNpvSettings& npv = parts_.settings.npv;
  const int cost = FindResourceById(kCostResourceId);
  if (cost >= 0)
    builder_.BuildCashFlow(npv.DiscountPeriod, parts_.info.DCFStartDate, cost, result.series, nullptr,
                           result.latestFinish, true);
  const bool discountFirst = parts_.settings.risk.m_bNPVDiscountFirstPeriod;
  DiscountCashFlow(npv.DiscountPeriod, npv.DiscountRate, discountFirst, result.series, result.presentValues,
                   result.netPresentValue);
  // The rate of return is found from the undiscounted series, not from presentValues, with the
  // same first-period option as the discounting.
  result.irrResult =
      CalculateIrr(npv.DiscountPeriod, npv.DiscountRate, discountFirst, npv.Direction, result.series, result.irr);
}

double PlanCashFlow::ComputeInputFingerprint() { return BeginInputFingerprint().Get(); }

PendingNumber PlanCashFlow::BeginInputFingerprint() {
  // The initializer is positional, so its order must follow the members of
  // InputFingerprintSources.
  const InputFingerprintSources sources{
      parts_.records,      parts_.splits,        parts_.dates.Settings(),   parts_.settings.display, parts_.info,
      parts_.settings.npv, parts_.settings.risk, parts_.settings.levelling, parts_.fields,           parts_.risks};
  // The qualification is needed: inside the class the member of the same name hides the free
  // function.
  return quel::BeginInputFingerprint(sources);
}

int PlanCashFlow::GetCollectionPeriodType() const { return parts_.settings.risk.m_nPCFCollPeriod; }

int PlanCashFlow::GetDiscountStartDate() const { return parts_.info.DCFStartDate; }

int PlanCashFlow::GetRequestedIterations() const { return parts_.settings.risk.m_nRiskIterations; }

// Scans the records in index order, so the first match wins if an ID occurs twice.
int PlanCashFlow::FindResourceById(std::string_view id) const {
  const int count = parts_.records.GetResourceCount();
  for (int i = 0; i < count; ++i)
    if (parts_.records.GetResource(i)->ID == id) return i;
  return -1;
}

bool PlanCashFlow::CreateDefaultPcfSettings() {
  const int index = parts_.texts.FindPlanDataIndex(kPcfSettingsPlanText, false);
  // A text that parses is kept whatever it contains; one that exists but does not parse is
  // overwritten below.
  if (index >= 0 && ParseXmlDocument(parts_.texts.GetPlanData(kPcfSettingsPlanText))) return false;
  const int cost = FindResourceById(kCostResourceId);
  // Without a cost resource the default text still names the built-in ID.
  const std::string costId = cost >= 0 ? parts_.records.GetResource(cost)->ID : std::string(kCostResourceId);
  const std::string start = parts_.dates.FormatDateXml(parts_.info.DCFStartDate, false, false);
  parts_.texts.SetPlanData(kPcfSettingsPlanText, MakeDefaultPcfSettingsText(start, costId));
  return true;
}

bool PlanCashFlow::GetPcfSettingsResources(std::vector<int>& indexes) {
  return quel::GetPcfSettingsResources(GetPlanData(kPcfSettingsPlanText), parts_.records, indexes);
}

// An empty result can mean a missing entry or a stored empty text.
std::string PlanCashFlow::GetPlanData(std::string_view name) {
  // Reading would create a missing entry, which would then be saved with
  // the plan: look first.
  if (parts_.texts.FindPlanDataIndex(name, false) < 0) return {};
  return parts_.texts.GetPlanData(name);
}

// The factory is looked up at each call, so a replacement applies to filters made from then on.
std::unique_ptr<ICashFlowFilter> PlanCashFlow::MakeFilter(const XmlElement& form) const {
  return filterFactory_ ? filterFactory_(form) : MakeStoredCashFlowFilter(form);
}

}  // namespace quel
