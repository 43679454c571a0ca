/*
 * Keeps the window state and the risk id format as text values in the plan's extra data, and the
 * maximised flag in the profile. Numbers are written as decimal text and read back through
 * ParseRegisterInt. RestoreWindowState needs the risks loaded first, because it turns the stored
 * id of the active risk back into a pointer.
 */
#include <charconv>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kTabsSection = "TABS";
constexpr std::string_view kIdFormatSection = "RISKIDFORMAT";

}  // namespace

int ParseRegisterInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  // Text after the digits is ignored, so " 12ab" gives 12. A leading plus sign or a number too
  // large for int is an error for from_chars and gives 0.
  return error == std::errc() ? value : 0;
}

void CRiskRegisterDlg::SaveWindowState() {
  const auto write = [this](std::string_view section, std::string_view key, const std::string& value) {
    m_pDoc->SetPlanDataValue(kRegisterExtraData, section, key, value);
  };
  write(kTabsSection, "main", std::to_string(selectedTab_));
  write(kTabsSection, "qual", std::to_string(m_nQualTab));
  write(kTabsSection, "quant1", std::to_string(m_nQuant1));
  write(kTabsSection, "quant2", std::to_string(m_nQuant2));
  if (Profile* profile = m_pDoc->Context().GetProfile())
    profile->WriteProfileInt("RR2", "WndState", window_ != nullptr && window_->IsMaximised() ? 1 : 0);
  const bool onRiskPage = selectedTab_ == kRegisterQualitativePage || selectedTab_ == kRegisterQuantitativePage;
  // On the results page, or with no active risk, an empty id is written so that one from an
  // earlier save does not linger.
  write(kTabsSection, "ActiveRisk", onRiskPage && activeRisk_ != nullptr ? activeRisk_->ID : std::string());
  // OnInitDialog reads this value back, not RestoreWindowState.
  write("Status", "Filter", std::to_string(m_nStatusFilter));
  m_pQuant->SaveColumnWidths();
  if (qualPage_ != nullptr) qualPage_->SaveColumnWidths();
}

void CRiskRegisterDlg::RestoreWindowState() {
  const auto read = [this](std::string_view key) {
    return ParseRegisterInt(m_pDoc->GetPlanDataValue(kRegisterExtraData, kTabsSection, key, "0"));
  };
  m_nQuant1 = read("quant1");
  m_nQuant2 = read("quant2");
  // ShowTab turns a stored page outside 0 to 2 into the qualitative page.
  ShowTab(read("main"));
  m_nQualTab = read("qual");
  m_pQuant->RestoreTabs(m_nQuant1, m_nQuant2);
  activeRisk_ = FindRisk(m_pDoc->GetPlanDataValue(kRegisterExtraData, kTabsSection, "ActiveRisk", ""));
  m_pQuant->RestoreActiveRisk(activeRisk_);
}

void CRiskRegisterDlg::SaveRiskIDFormat() {
  m_pDoc->SetPlanDataValue(kRegisterExtraData, kIdFormatSection, "RiskIDPref", m_strRiskIDPref);
  m_pDoc->SetPlanDataValue(kRegisterExtraData, kIdFormatSection, "RiskIDInc", std::to_string(m_nRiskIDInc));
  m_pDoc->SetPlanDataValue(kRegisterExtraData, kIdFormatSection, "RiskIDNum", std::to_string(m_nRiskIDNum));
  m_pDoc->SetPlanDataValue(kRegisterExtraData, kIdFormatSection, "RiskIDNumLen", std::to_string(m_nRiskIDNumLen));
}

void CRiskRegisterDlg::ReadRiskIDFormat() {
  const auto read = [this](std::string_view key, std::string_view fallback) {
    return m_pDoc->GetPlanDataValue(kRegisterExtraData, kIdFormatSection, key, fallback);
  };
  m_strRiskIDPref = read("RiskIDPref", "");
  // The fallback stands in for a missing value only; stored text that is not a number becomes 0.
  m_nRiskIDNum = ParseRegisterInt(read("RiskIDNum", "1"));
  m_nRiskIDInc = ParseRegisterInt(read("RiskIDInc", "1"));
  m_nRiskIDNumLen = ParseRegisterInt(read("RiskIDNumLen", "3"));
}

}  // namespace quel
