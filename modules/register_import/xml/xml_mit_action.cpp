/*
 * Writes a response action and a task impact as XML elements from the builders' plain fields. Each
 * GetNode creates its element in the context's document, appends the children in a fixed order and
 * returns it unattached. Empty texts and absent entered values are replaced by defaults on the
 * way, and the builders' own fields stay unchanged.
 */
#include "modules/register_import/xml/xml_mit_action.h"

#include "modules/common/register_toolbox.h"

namespace quel::regimport {

// The element carries no risk ID, so the caller has to append it under the right risk.
CXmlNodeWrapper clsXmlMitAction::GetNode(XmlBuildContext& context) {
  // The children in the order of the register's format, the state after
  // the action last.
  CXmlNodeWrapper action = context.document.CreateElement("ResponseAction");
  AppendTextElement(action, "Description", m_strDescr);
  AppendTextElement(action, "Responsibility", m_strRespon);
  // Target dates may stay empty, but an empty start or finish date below is written as today, so
  // the output for the same row depends on the day of the import.
  AppendTextElement(action, "TargetStartDate", DateText(context, m_strTargetStartDate, true));
  AppendTextElement(action, "TargetFinishDate", DateText(context, m_strTargetFinishDate, true));
  AppendTextElement(action, "StartDate", DateText(context, m_strStartDate, false));
  AppendTextElement(action, "FinishDate", DateText(context, m_strFinishDate, false));
  AppendTextElement(action, "MitigationCost", RegisterNumberText(m_dblMitCost));
  AppendTextElement(action, "ActualCost", RegisterNumberText(m_dblActualCost));
  AppendTextElement(action, "Status", m_strStatus.empty() ? std::string("Proposed") : m_strStatus);
  AppendTextElement(action, "TaskID", m_strTaskID);
  AppendTextElement(action, "TaskDescription", {});
  // The position in this array gives the element's number: index 0 becomes "UserText1" and index 4
  // "UserText5", so the order must be kept.
  const std::string* texts[] = {&m_strFieldText1, &m_strFieldText2, &m_strFieldText3, &m_strFieldText4, &m_strFieldText5};
  for (int i = 0; i < 5; ++i) AppendTextElement(action, "UserText" + std::to_string(i + 1), *texts[i]);
  CXmlNodeWrapper after = action.AppendChildElement("AfterAction");
  // The probability is written as the scheme's position for its short name, "0" when the scheme
  // has no such level; the score is written as the number given, not computed from the two.
  AppendTextElement(after, "Probability", context.levels.Position("Probability", "ShortName", m_strPostProb));
  CXmlNodeWrapper impacts = after.AppendChildElement("Impacts");
  AppendMembers(impacts, m_colPostImpacts, context);
  AppendTextElement(after, "Score", RegisterNumberText(m_dblPostScore));
  return action;
}

// The task's ID is written twice, as the attribute and as a child element, both from the same
// field. As with the action, the risk's ID is not part of the element.
CXmlNodeWrapper clsXmlTaskImpact::GetNode(XmlBuildContext& context) {
  CXmlNodeWrapper impact = context.document.CreateElement("TaskImpact", {}, "TaskID", m_strTaskID);
  AppendTextElement(impact, "TaskID", m_strTaskID);
  AppendTextElement(impact, "TaskDescription", {});
  // An empty shape becomes "Uniform", separately for duration and cost.
  AppendTextElement(impact, "DurationShape", m_strDurShape.empty() ? std::string("Uniform") : m_strDurShape);
  const std::pair<const char*, double> durations[] = {
      {"DurMin", m_dblDurMin}, {"DurLikely", m_dblDurLikely}, {"DurMax", m_dblDurMax}};
  for (const auto& [name, value] : durations) AppendTextElement(impact, name, RegisterNumberText(value));
  AppendTextElement(impact, "CostShape", m_strCostShape.empty() ? std::string("Uniform") : m_strCostShape);
  const std::pair<const char*, double> costs[] = {
      {"CostMin", m_dblCostMin}, {"CostLikely", m_dblCostLikely}, {"CostMax", m_dblCostMax}};
  for (const auto& [name, value] : costs) AppendTextElement(impact, name, RegisterNumberText(value));
  AppendTextElement(impact, "Correlate", FlagText(m_bCorrelate));
  AppendTextElement(impact, "CorrelateExistence", FlagText(m_bCorrelateEveExist));
  AppendTextElement(impact, "LinkInSeries", FlagText(m_bLink));
  // Each entered value falls back on its own. With a minimum duration of 5 and nothing entered,
  // "EnteredDurMin" is 5; an entered 0 counts as present and stays 0.
  const std::pair<const char*, double> entered[] = {
      {"EnteredDurMin", m_dblEnteredDurMin.value_or(m_dblDurMin)},
      {"EnteredDurLikely", m_dblEnteredDurLikely.value_or(m_dblDurLikely)},
      {"EnteredDurMax", m_dblEnteredDurMax.value_or(m_dblDurMax)},
      {"EnteredCostMin", m_dblEnteredCostMin.value_or(m_dblCostMin)},
      {"EnteredCostLikely", m_dblEnteredCostLikely.value_or(m_dblCostLikely)},
      {"EnteredCostMax", m_dblEnteredCostMax.value_or(m_dblCostMax)}};
  for (const auto& [name, value] : entered) AppendTextElement(impact, name, RegisterNumberText(value));
  return impact;
}

}  // namespace quel::regimport
