/*
 * Turns one factor's stored text into numbers and back, and carries its state through an analysis.
 * PrepObjForAnalysis comes once at the start. Each iteration then needs ResetRisk, a draw put in
 * m_dCorRandom, ApplyRiskData with the sampled amounts, and GetRiskImpact for the resulting
 * multipliers, in that order.
 */
#include "modules/risk_factors/risk_factor.h"

#include <charconv>
#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::riskfactors {

namespace {

// The text of the first child element of that exact name; empty when none.
std::string ChildText(const CXmlNodeWrapper& node, std::string_view name) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CXmlNodeWrapper child = node.GetChildAt(i);
    if (child.GetTypeString() == "element" && child.GetBaseName() == name) return child.GetText();
  }
  return {};
}

}  // namespace

// Text that does not parse as it stands gets a second try with its comma as the point: "12,5%" can
// so be read as 12.5. Two commas, or a comma beside a point as in "1,234.5", are refused, since
// the comma could then separate thousands.
bool ReadPercentText(const std::string& text, double& value) {
  std::string plain;
  for (char c : text)
    if (c != '%') plain.push_back(c);
  if (ParseStoredDouble(plain, value)) return true;
  const std::size_t comma = plain.find(',');
  if (comma == std::string::npos || plain.find(',', comma + 1) != std::string::npos ||
      plain.find('.') != std::string::npos)
    return false;
  plain[comma] = '.';
  return ParseStoredDouble(plain, value);
}

std::string FormatStoredNumber(double value) {
  char buffer[64];
  // to_chars writes the point whatever the locale and adds no terminating zero, so the string is
  // built from the end pointer.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, written.ptr);
}

// Everything is read into a fresh record that replaces this one at the end. A failure therefore
// changes nothing, while a success also resets strID and the analysis values to their defaults.
std::optional<std::string> clsRiskFactor::LoadRiskFromXML(const CXmlNodeWrapper& node) {
  clsRiskFactor read;
  read.strDescription = ChildText(node, "Name");
  struct Required {
    const char* name;
    double clsRiskFactor::*field;
  };
  for (const Required& required : {Required{"Minimum", &clsRiskFactor::dblMin}, Required{"MostLikely", &clsRiskFactor::dblML},
                                   Required{"Maximum", &clsRiskFactor::dblMax},
                                   Required{"Probability", &clsRiskFactor::dblProb}}) {
    if (!ReadPercentText(ChildText(node, required.name), read.*required.field)) return std::string(required.name);
  }
  for (const Required& optional :
       {Required{"CostMinimum", &clsRiskFactor::dblCostMin}, Required{"CostMostLikely", &clsRiskFactor::dblCostML},
        Required{"CostMaximum", &clsRiskFactor::dblCostMax}, Required{"DurSens", &clsRiskFactor::dblDurSens},
        Required{"CostSens", &clsRiskFactor::m_dCostSens}}) {
    // The value is read aside, so that a failed read leaves the field's default of 100.
    double value = 0;
    if (ReadPercentText(ChildText(node, optional.name), value)) read.*optional.field = value;
  }
  double correlated = 0;
  // The bound keeps the rounded number within 32 bits; beyond it the factor stays independent,
  // with 0.
  if (ReadPercentText(ChildText(node, "CorrelatedTo"), correlated) && std::fabs(correlated) < 2.0e9)
    read.m_nCorrelatedTo = static_cast<std::int32_t>(std::nearbyint(correlated));
  *this = std::move(read);
  return std::nullopt;
}

void clsRiskFactor::SaveRiskToXML(CXmlNodeWrapper& node, CXmlDocumentWrapper& document) const {
  const auto add = [&](std::string_view name, const std::string& text) {
    CXmlNodeWrapper child = document.CreateElement(name, text);
    node.AppendChild(child);
  };
  add("Name", strDescription);
  add("Minimum", FormatStoredNumber(dblMin));
  add("MostLikely", FormatStoredNumber(dblML));
  add("Maximum", FormatStoredNumber(dblMax));
  add("CostMinimum", FormatStoredNumber(dblCostMin));
  add("CostMostLikely", FormatStoredNumber(dblCostML));
  add("CostMaximum", FormatStoredNumber(dblCostMax));
  add("Probability", FormatStoredNumber(dblProb));
  add("DurSens", FormatStoredNumber(dblDurSens));
  add("CostSens", FormatStoredNumber(m_dCostSens));
  add("CorrelatedTo", std::to_string(m_nCorrelatedTo));
}

void clsRiskFactor::PrepObjForAnalysis() {
  m_colValues.clear();
  m_colValuesC.clear();
  m_nTaskCount = 0;
  m_bRecorded = false;
}

void clsRiskFactor::ResetRisk() {
  m_dCorRandom = 0;
  m_bApplyRisk = false;
  m_bRecorded = false;
}

void clsRiskFactor::ApplyRiskData(double sampledDurationAmount, double sampledCostAmount) {
  // Samples are percent times 100: 12500 is 125 percent and becomes the multiplier 1.25.
  m_dDurFactor = sampledDurationAmount / 10000.0;
  m_dCostFactor = sampledCostAmount / 10000.0;
  double duration = 1;
  double cost = 1;
  // With a probability of 30, a draw of 0.25 gives 25 and the factor occurs; 0.31 gives 31 and it
  // does not. A factor that does not occur, or has no tasks, records the neutral 1.
  if (m_dCorRandom * 100.0 > dblProb) {
    m_bApplyRisk = false;
  } else if (m_nTaskCount > 0) {
    duration = m_dDurFactor;
    cost = m_dCostFactor;
    m_bApplyRisk = true;
  } else {
    m_bApplyRisk = false;
  }
  // A factor on several tasks must still add one value per iteration, because the lists are later
  // correlated with one finish date and one cost per iteration.
  if (m_bRecorded) return;
  m_colValues.push_back(duration);
  m_colValuesC.push_back(cost);
  m_bRecorded = true;
}

void clsRiskFactor::GetRiskImpact(double& dDurationImpact, double& dCostImpact) const {
  dDurationImpact = m_bApplyRisk ? m_dDurFactor : 1.0;
  dCostImpact = m_bApplyRisk ? m_dCostFactor : 1.0;
}

}  // namespace quel::riskfactors
