/*
 * Turns risk, action, impact and mitigation records into TAB-separated record values. Each
 * function lists its fields in the fixed order of the text and hands them to TabRecord; numbers,
 * flags and dates are first formatted by the helpers of register_value_forms.h. Fields are told
 * apart by position alone, so adding, dropping or swapping one shifts the meaning of those after
 * it.
 */
#include "modules/risk_register_sections/register_record_texts.h"

#include <initializer_list>
#include <string_view>

#include "modules/risk_register_sections/register_value_forms.h"

namespace quel::regsections {
std::string TabRecord(std::initializer_list<std::string_view> fields) {
  std::string record;
  // An empty field still gets its TAB, which keeps later fields in place: "R1", "" and "5" give
  // "\tR1\t\t5".
  for (const std::string_view field : fields) {
    record += '\t';
    record += field;
  }
  return record;
}

namespace {

// Adds the risk's ID to the field name, so that a date that does not read is reported as, for
// example, the target date of risk "R1".
std::string RiskDate(std::string_view text, std::string_view field, const clsQualRisk& risk, const UserLocale& locale) {
  return RegisterDateText(text, locale, std::string(field) + " of risk \"" + risk.strRiskID + "\"");
}

}  // namespace

std::string QualitativeRecordText(const clsQualRisk& r, bool withAuditDate, const UserLocale& locale) {
  // The list holds views of temporary strings, which live until this full expression ends;
  // TabRecord copies them before that. Keeping the list in a variable would leave the views
  // dangling.
  std::string record =
      TabRecord({r.strRiskID, RiskTypeLetter(r.strType), r.strTitle, r.strProb, r.strCost, r.strTime,
                 r.strPerformance, NumberText(r.dblScore), r.strTargetProb, r.strTargetCost, r.strTargetTime,
                 r.strTargetPerformance, SignedNumberText(r.dblTargetScore),
                 RiskDate(r.strTargetDate, "the target date", r, locale), SignedNumberText(r.dblMitCost),
                 FlagText(r.bActions), r.strMitName, r.strOwner, r.strDescription, r.strCause, r.strEffect, r.strRBS,
                 r.strStatus, RiskDate(r.strExpiry, "the expiry date", r, locale), FlagText(r.bQRisk ? 1 : 0)});
  // The audit date comes last, so the fields before it have the same positions in current and
  // history rows.
  if (withAuditDate) record += TabRecord({RiskDate(r.strAuditDat, "the audit date", r, locale)});
  return record;
}

std::string ActionRecordText(const clsQualRiskAction& a, const UserLocale& locale) {
  // Actions are named by their risk's ID in date errors, so two actions of one risk are told apart
  // only by which date failed.
  const std::string what = " of an action of risk \"" + a.m_strRiskID + "\"";
  return TabRecord({a.m_strRiskID, a.m_strDescr, a.m_strRespon,
                    RegisterDateText(a.m_strTargetDate, locale, "the target date" + what),
                    RegisterDateText(a.m_strActualDate, locale, "the actual date" + what), NumberText(a.m_dbMitCost),
                    a.m_strStatus, a.m_strProb, a.m_strCost, a.m_strTime, a.m_strPerformance,
                    NumberText(a.m_dblScore)});
}

std::string ImpactRecordText(const clsQuantRiskImpact& i) {
  return TabRecord({i.m_strRiskID, i.m_strTaskID, i.m_strDurImpactShape, i.m_strMinDur, i.m_strLikelyDur,
                    i.m_strMaxDur, i.m_strCostImpactShape, i.m_strMinCost, i.m_strLikelyCost, i.m_strMaxCost,
                    FlagText(i.m_bCorrelate), FlagText(i.m_bLink), FlagText(i.m_bScenarioLink)});
}

std::string MitigationRecordText(const clsQuantRisk& q) {
  return TabRecord({q.m_strRiskID, q.m_strProb, q.m_strMitCost, q.m_strMitActions});
}

}  // namespace quel::regsections
