/*
 * Writes one risk, or one recorded state of a risk, as an XML element. GetNode creates the
 * element, appends the user field values, has AppendAssessment write the two assessments, and then
 * adds the single values in a fixed order. Level names become scheme positions through the
 * context, so the scheme must be in the document before the first call. The returned element is
 * unattached.
 */
#include "modules/register_import/xml/xml_risk.h"

#include "modules/common/register_toolbox.h"

namespace quel::regimport {
namespace {

std::string TextOr(const std::string& text, std::string_view fallback) { return text.empty() ? std::string(fallback) : text; }

}  // namespace

// Writes one assessment under the given element name, with the same structure for both states of
// the risk. The level types and name forms are fixed here; the caller chooses the impacts,
// probability and score.
void clsXmlRisk::AppendAssessment(XmlBuildContext& context, CXmlNodeWrapper& risk, const char* name,
                                  clsXmlImpacts& impacts, const std::string& probability, double score) {
  CXmlNodeWrapper assessment = risk.AppendChildElement(name);
  CXmlNodeWrapper quantitative = assessment.AppendChildElement("Quantitative");
  // The quantitative part starts out neutral: no task impacts and zero means. Its "Probability" is
  // a separate element from the one under the assessment itself, which holds the level's position.
  quantitative.AppendChildElement("TaskImpacts");
  AppendTextElement(quantitative, "MeanSchedule", "0");
  AppendTextElement(quantitative, "MeanCost", "0");
  AppendTextElement(quantitative, "Probability", "0");
  CXmlNodeWrapper impactsNode = assessment.AppendChildElement("Impacts");
  AppendMembers(impactsNode, impacts, context);
  AppendTextElement(assessment, "Probability", context.levels.Position("Probability", "ShortName", probability));
  AppendTextElement(assessment, "Score", RegisterNumberText(score));
}

CXmlNodeWrapper clsXmlRisk::GetNode(XmlBuildContext& context, bool includeHistory) {
  CXmlNodeWrapper risk = context.document.CreateElement(includeHistory ? "RiskHistory" : "Risk");
  // The register's format asks every risk for its visibility, shown by
  // default.
  risk.SetAttribute("IsVisible", "true");
  // Without an ID the attribute is left out altogether, while the "ID" child element below is
  // still written, empty.
  if (!m_strID.empty()) risk.SetAttribute("ID", m_strID);
  // An empty container, here and for "ResponseActions": a risk gets both, a history entry neither,
  // so code that fills them must work on a "Risk" element.
  if (!includeHistory) risk.AppendChildElement("Historys");
  CXmlNodeWrapper values = risk.AppendChildElement("UserFieldValues");
  AppendMembers(values, m_colUserfields, context);
  // The target values go to "Post-mitigation" and the current ones to "Pre-mitigation"; swapping
  // the arguments would exchange the two states without any error.
  AppendAssessment(context, risk, "Post-mitigation", m_colTarImpacts, m_strTarprob, m_dblTarScore);
  AppendAssessment(context, risk, "Pre-mitigation", m_colCurImpacts, m_strCurProb, m_dblCurScore);
  AppendTextElement(risk, "ID", m_strID);
  AppendTextElement(risk, "Type", TextOr(m_strType, "Threat"));
  AppendTextElement(risk, "Title", m_strTitle);
  // Manageability and proximity are matched by the level's full name, unlike probability and
  // impacts, which use the short name. A short name here gives "0" unless it equals a full name.
  AppendTextElement(risk, "Manageability", context.levels.Position("Manageability", "FullName", m_strManageability));
  AppendTextElement(risk, "Proximity", context.levels.Position("Proximity", "FullName", m_strProximity));
  // An empty start or end date is written as today.
  AppendTextElement(risk, "StartDate", DateText(context, m_strStartDate, false));
  AppendTextElement(risk, "EndDate", DateText(context, m_strEndDate, false));
  AppendTextElement(risk, "Exposure", RegisterNumberText(m_dblExpos));
  AppendTextElement(risk, "Mitigation", TextOr(m_strResponse, "Reduce"));
  AppendTextElement(risk, "ResponseTitle", m_strResponTitle);
  AppendTextElement(risk, "ResponseTotalCost", RegisterNumberText(m_dblResponCost));
  AppendTextElement(risk, "ResponseHasActions", FlagText(m_bHasActions));
  if (!includeHistory) risk.AppendChildElement("ResponseActions");
  AppendTextElement(risk, "Notes", m_strFallback);
  const std::pair<const char*, const std::string*> details[] = {{"Owner", &m_strOwner},
                                                                {"Description", &m_strDescription},
                                                                {"Cause", &m_strCause},
                                                                {"Effect", &m_strEffect},
                                                                {"RBS", &m_strRBS}};
  for (const auto& [name, text] : details) AppendTextElement(risk, name, *text);
  // Resolved from the breakdown path once the register's entries are read.
  risk.AppendChildElement("RBSGUID");
  AppendTextElement(risk, "Status", TextOr(m_strStatus, "Open"));
  AppendTextElement(risk, "Quantifiable", FlagText(m_bQuantifiable));
  AppendTextElement(risk, "Quantified", FlagText(m_bQuantified));
  return risk;
}

}  // namespace quel::regimport
