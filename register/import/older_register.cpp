// The register in its older text form, the plan text "RR2" of version 2.2:
// numbered risks, actions and history lines, the options and the scheme.
#include <memory>
#include <string>

#include "core/application_context.h"
#include "core/text/ini_text.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "register/import/older_scheme.h"
#include "register/import/register_import.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/register_numbers.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// Each value of the numbered keys 1, 2, ... up to the first missing one.
template <typename Reader>
void ForEachNumberedLine(std::string_view text, std::string_view section, Reader read) {
  // An empty value reads the same as a missing key, so it ends the section as well: with keys 1, 2
  // and 4 filled, 4 is not read.
  for (int n = 1;; ++n) {
    const std::string line = GetIniTextValue(text, section, std::to_string(n), "");
    if (line.empty()) return;
    read(line);
  }
}

int OlderInt(std::string_view text, std::string_view key, long long current) {
  // The current value goes in as the default text, so a missing key gives it back: with 2 set and
  // no key, "2" is parsed to 2.
  return ParseRegisterInt(GetIniTextValue(text, "RiskOptions", key, std::to_string(current)));
}

}  // namespace

bool IsOlderRegisterForm(CBrenmoDoc& document) {
  // The match is on the exact text; a plan without the entry gives an empty string and is not of
  // this form.
  return document.GetPlanDataValue(kRegisterOlderData, "Details", "Version", "") == "2.2";
}

void CRiskRegisterDlg::LoadOlderRegister() {
  ApplicationContext& context = m_pDoc->Context();
  context.SetWaitCursor(true);
  const std::string text = m_pDoc->GetPlanTexts().GetPlanData(kRegisterOlderData);
  // The order matters: actions are read against the scheme in m_PID, and actions and history look
  // up their risk among those ReadOlderRisks has added.
  ReadLegacyText(m_PID, text);
  ReadOlderRisks(text);
  ReadOlderActions(text);
  ReadOlderHistory(text);
  ReadOlderOptions(text);
  m_pQuant->LoadLegacyRiskPlans();
  m_pQuant->LoadLegacyImpacts();
  m_pQuant->LoadLegacyMitigations();
  // A probability other than its band's midpoint was entered as a value:
  // the risk is quantified. One the line does not give (negative) was not.
  auto entered = [](double percent, double midpoint) { return percent >= 0.0 && percent != midpoint; };
  // One entered probability, before or after mitigation, is enough. The flag is set here but not
  // cleared, so a risk already marked stays so.
  for (const auto& risk : m_listRisks)
    if (entered(risk->PreMitigation.ProbabilityPercent, risk->GetProbabilityMidpoint(0)) ||
        entered(risk->PostMitigation.ProbabilityPercent, risk->GetProbabilityMidpoint(1)))
      risk->Quantified = true;
  context.SetWaitCursor(false);
}

void CRiskRegisterDlg::ReadOlderRisks(std::string_view text) {
  ForEachNumberedLine(text, "QualitativeRisks", [this](const std::string& line) {
    auto risk = std::make_unique<CQualitativeRisk>(context_);
    risk->FromText(line);
    // The list takes ownership, and the risks stand in it in the order of their keys.
    m_listRisks.push_back(std::move(risk));
  });
}

void CRiskRegisterDlg::ReadOlderActions(std::string_view text) {
  ForEachNumberedLine(text, "RiskActions", [this](const std::string& line) {
    auto action = std::make_unique<CRiskMitigationAction>(*m_pDoc);
    // A line that cannot be read, or whose risk is unknown, is dropped and reading goes on with
    // the next.
    if (!action->ReadLegacyLine(line, m_PID)) return;
    CQualitativeRisk* risk = FindRisk(action->OwnerRiskID);
    if (risk == nullptr) return;
    // Set before the move, after which action is empty.
    action->OwnerRisk = risk;
    risk->InsertAction(std::move(action));
  });
}

void CRiskRegisterDlg::ReadOlderHistory(std::string_view text) {
  ForEachNumberedLine(text, "RiskHistory", [this](const std::string& line) {
    // The owner is not known until the line has given the ID, so the item starts without one.
    auto item = std::make_unique<CRiskAuditItem>(context_, nullptr);
    if (!item->FromText(line)) return;
    CQualitativeRisk* risk = FindRisk(item->ID);
    if (risk == nullptr) return;
    item->OwnerRisk = risk;
    risk->AddHistoryItem(std::move(item));
  });
}

void CRiskRegisterDlg::ReadOlderOptions(std::string_view text) {
  RR2Options& o = m_Options;
  // The options pass their current setting as the fallback; for a flag, a number other than 0
  // means on.
  o.IncludeRisksWithScore = OlderInt(text, "IncludeRisksWithScore", o.IncludeRisksWithScore) != 0;
  o.IncludeRisksWithScoreNum = OlderInt(text, "IncludeRisksWithScoreNum", o.IncludeRisksWithScoreNum);
  o.DefaultShape = OlderInt(text, "DefaultShape", o.DefaultShape);
  const std::string factor = GetIniTextValue(text, "RiskOptions", "MaxVHValue", "");
  // An absent or empty factor keeps the current value. It needs its own test because it does not
  // go through OlderInt.
  if (!factor.empty()) o.MaxVHValue = ReadRegisterNumber(factor, m_pDoc);
  o.SpreadCosts = OlderInt(text, "SpreadCosts", o.SpreadCosts) != 0;
  o.CostsIncludeDur = OlderInt(text, "CostsIncludeDur", o.CostsIncludeDur) != 0;
  // Colours stand in the text as plain integers and are cast back to ColourRef.
  o.rgbThreat = static_cast<ColourRef>(OlderInt(text, "rgbThreat", o.rgbThreat));
  o.rgbOpportunity = static_cast<ColourRef>(OlderInt(text, "rgbOpportunity", o.rgbOpportunity));
  o.rgbCurrent = static_cast<ColourRef>(OlderInt(text, "rgbCurrent", o.rgbCurrent));
  o.rgbTarget = static_cast<ColourRef>(OlderInt(text, "rgbTarget", o.rgbTarget));
}

}  // namespace quel
