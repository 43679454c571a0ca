/*
 * Works out the net present value and internal rate of return of the plan's cost flow from a set
 * of discounting settings. LoadNpvPageSettings fills those settings from the plan, and
 * ComputeNpvPage takes them, edited or not. There the flow is built first, then discounted, then
 * searched for its rate, and the numbers become texts at the end.
 */
#include "document/plan_services/npv_page.h"

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/discounting.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/default_cost_resources.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"

namespace quel {

NpvPageSettings LoadNpvPageSettings(const CBrenmoDoc& plan) {
  const PlanSettings& settings = plan.Settings();
  NpvPageSettings page;
  // The plan stores a fraction and the page shows a percentage: 0.075 is shown as 7.5.
  // ComputeNpvPage divides by 100 again.
  page.ratePercent = settings.npv.DiscountRate * 100.0;
  page.periodKind = settings.npv.DiscountPeriod;
  page.direction = settings.npv.Direction;
  page.discountFirstPeriod = settings.risk.m_bNPVDiscountFirstPeriod;
  page.discountStartText = plan.FormatDate(plan.PlanInfo().DCFStartDate, false);
  return page;
}

std::string IrrStatusText(int irrCode) {
  if (irrCode == kIrrOk) return {};
  return LoadResString(kStrIrrErrorPrefix) + GetIrrResultText(irrCode);
}

NpvPageResult ComputeNpvPage(CBrenmoDoc& plan, const NpvPageSettings& settings) {
  NpvPageResult result;
  // This date stands when the text gives none, so the figures are still computed and dateStatus
  // only tells why the typed date was not used.
  int start = plan.PlanInfo().DCFStartDate;
  if (settings.discountStartText.empty()) {
    result.dateStatus = kCashFlowDateMissing;
  } else if (int date = 0; !plan.ParseDate(settings.discountStartText, date, false) || date == 0) {
    result.dateStatus = kCashFlowDateInvalid;
  } else {
    start = date;
  }
  result.start = start;
  PlanCashFlow& cashFlow = plan.GetCashFlow();
  const int cost = cashFlow.FindResourceById(kDefaultCostResourceIds[kCostResource]);
  int latestFinish = 0;
  // Without a cost resource the flow stays empty, and the two calculations below run on an empty
  // list.
  if (cost >= 0) cashFlow.BuildCashFlow(settings.periodKind, start, cost, result.cashFlow, nullptr, latestFinish, true);
  const double rate = settings.ratePercent / 100.0;
  DiscountCashFlow(settings.periodKind, rate, settings.discountFirstPeriod, result.cashFlow, result.discounted,
                   result.npv);
  result.irrCode =
      CalculateIrr(settings.periodKind, rate, settings.discountFirstPeriod, settings.direction, result.cashFlow,
                   result.irr);
  if (result.dateStatus == kCashFlowDateMissing) result.dateStatusText = LoadResString(kStrEnterDiscountDate);
  if (result.dateStatus == kCashFlowDateInvalid) result.dateStatusText = LoadResString(kStrDiscountDateInvalid);
  result.irrStatusText = IrrStatusText(result.irrCode);
  result.npvText = plan.FormatCost(result.npv);
  if (result.irrCode == kIrrOk) result.irrText = plan.FormatNumber(result.irr * 100.0, PlanNumberFormat::kStylePercent, 2);
  return result;
}

}  // namespace quel
