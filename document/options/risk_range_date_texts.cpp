/*
 * Turns the range texts of calendar risks into date numbers, and later back into texts in the
 * format the plan then has. Ranges are remembered by position, so risks and their ranges must not
 * be reordered between construction and Rewrite.
 */
#include "document/options/risk_range_date_texts.h"

#include "document/brenmo_doc.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/inputs/risk_parts.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {

RiskRangeDateTexts::RiskRangeDateTexts(const CBrenmoDoc& plan) {
  const PlanRiskList& risks = plan.GetRiskList();
  for (int r = 0; r < risks.GetCount(); ++r) {
    const CRisk& risk = *risks.GetRisk(r);
    if (risk.m_nKind != kRiskKindCalendar) continue;
    for (std::size_t e = 0; e < risk.m_lstCalendar.size(); ++e) {
      const CRiskCalendar& range = risk.m_lstCalendar[e];
      RangeDates dates{r, static_cast<int>(e), 0, 0};
      // A failed read is forced to 0, the mark for "no date", whatever ParseDate left in the
      // variable.
      if (!plan.ParseDate(range.m_strFromDate, dates.from, false)) dates.from = 0;
      if (!plan.ParseDate(range.m_strToDate, dates.to, true)) dates.to = 0;
      if (dates.from != 0 || dates.to != 0) ranges_.push_back(dates);
    }
  }
}

void RiskRangeDateTexts::Rewrite(CBrenmoDoc& plan) const {
  PlanRiskList& risks = plan.GetRiskList();
  for (const RangeDates& dates : ranges_) {
    CRisk* risk = risks.GetRisk(dates.risk);
    // Skips a position that no longer exists.
    if (risk == nullptr || dates.range >= static_cast<int>(risk->m_lstCalendar.size())) continue;
    CRiskCalendar& range = risk->m_lstCalendar[static_cast<std::size_t>(dates.range)];
    // Each end is handled alone, so an unreadable start doesn't keep a valid end from being
    // rewritten.
    if (dates.from != 0) range.m_strFromDate = plan.FormatDate(dates.from, false);
    if (dates.to != 0) range.m_strToDate = plan.FormatDate(dates.to, true);
  }
}

}  // namespace quel
