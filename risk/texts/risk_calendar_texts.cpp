/*
 * Converts a calendar risk's date range to and from text. FormatStored and ReadStored are a pair
 * and must keep the same field order; the function and list forms show the probability as a
 * percentage in the plan's number format. Lengths read from text pass through AtLeastOne, while
 * the writers put out m_nRangeLength as it stands.
 */
#include "risk/texts/risk_calendar_texts.h"

#include <algorithm>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "model/dates/plan_number_format.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

int AtLeastOne(int rangeLength) { return std::max(rangeLength, 1); }

// The first character alone decides, so the "C" written by FormatFunction reads back as the
// current year and its "A", like an empty text, as every year.
bool IsCurrentYearOnlyText(std::string_view applyTo) {
  return !applyTo.empty() && (applyTo.front() == 'C' || applyTo.front() == 'c');
}

std::string PercentText(const CRiskCalendar& entry, const IRiskPlan* plan) {
  // 0.125 becomes 12.5; the callers add the percent sign.
  return RiskNumberFormat(plan).FormatDecimalTrimmed(entry.m_dProbability * 100.0);
}

}  // namespace

int EffectiveRangeLength(const CRiskCalendar& entry) { return AtLeastOne(entry.m_nRangeLength); }

CRiskCalendar FromFields(const IRiskPlan* plan, std::string_view fromDate, std::string_view toDate,
                         std::string_view applyTo, std::string_view rangeLength, std::string_view percent) {
  return CRiskCalendar(std::string(fromDate), std::string(toDate), RiskParseNumber(plan, percent) / 100.0,
                       IsCurrentYearOnlyText(applyTo) ? 0 : 1, AtLeastOne(ParseIntPrefix(rangeLength)));
}

std::string FormatStored(const CRiskCalendar& entry, const IRiskPlan* /*plan*/) {
  return Format("%s#%s#%d#%d#%s", entry.m_strFromDate, entry.m_strToDate, entry.m_nApplyTo, entry.m_nRangeLength,
                FormatDouble(entry.m_dProbability));
}

void ReadStored(CRiskCalendar& entry, std::string_view text, const IRiskPlan* plan) {
  entry.m_strFromDate = GetHashToken(text, 0);
  entry.m_strToDate = GetHashToken(text, 1);
  // Kept as the number read, not brought to 0 or 1: the function and list forms take 0 as the
  // current year and everything else as every year.
  entry.m_nApplyTo = ParseIntPrefix(GetHashToken(text, 2));
  entry.m_nRangeLength = AtLeastOne(ParseIntPrefix(GetHashToken(text, 3)));
  // The stored form always writes the point, whatever the plan's separators.
  entry.m_dProbability = RiskNumberFormat(plan).ParseNumber(GetHashToken(text, 4), false);
}

std::string FormatFunction(const CRiskCalendar& entry, const IRiskPlan* plan) {
  return Format("{%s;%s;%s;%d;%s%%}", entry.m_strFromDate, entry.m_strToDate, entry.m_nApplyTo == 0 ? "C" : "A",
                entry.m_nRangeLength, PercentText(entry, plan));
}

std::string FormatList(const CRiskCalendar& entry, const IRiskPlan* plan) {
  return Format("%s\t%s\t%s\t%d\t%s%%", entry.m_strFromDate, entry.m_strToDate,
                LoadResString(entry.m_nApplyTo == 0 ? kStrCurrentYearOnly : kStrEveryYear), entry.m_nRangeLength,
                PercentText(entry, plan));
}

}  // namespace quel
