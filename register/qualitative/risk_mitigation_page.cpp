/*
 * Lets the user choose a risk's response, its title and whether actions are used. ShowRisk loads
 * these from the risk and passes it to the actions grid. Each handler changes the risk first and
 * calls Changed last, so the hook finds the risk up to date.
 */
#include "register/qualitative/risk_mitigation_page.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "register/qualitative/risk_grid_cells.h"
#include "register/qualitative_risk.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

CRiskRegisterQualMitsDlg::CRiskRegisterQualMitsDlg(CRiskRegisterDlg& owner) : register_(owner), m_gridActions(owner) {}

void CRiskRegisterQualMitsDlg::SetChangedHook(std::function<void(CQualitativeRisk&)> hook) {
  // Copied first and moved second; the other way round changed_ would be given an emptied
  // function.
  changed_ = hook;
  m_gridActions.SetChangedHook(std::move(hook));
}

void CRiskRegisterQualMitsDlg::Changed() {
  register_.SetModified(true);
  if (m_pRisk != nullptr && changed_) changed_(*m_pRisk);
}

void CRiskRegisterQualMitsDlg::ShowRisk(CQualitativeRisk* risk) {
  m_pRisk = risk;
  m_gridActions.ShowRisk(risk);
  responses_.clear();
  responseIndex_ = -1;
  m_strTitle.clear();
  if (risk == nullptr) return;
  const std::string list = LoadResString(risk->Type == kRiskOpportunity ? kStrOpportunityResponses : kStrThreatResponses);
  // The resource text holds the four responses parted by "#", in one list for threats and another
  // for opportunities. After a change of type ShowRisk must run again to fetch the right list.
  for (int n = 0; n < 4; ++n) responses_.push_back(GetToken(list, n, U'#'));
  const auto found = std::find(responses_.begin(), responses_.end(), risk->GetResponseText(true));
  // The match is by text; -1 means the risk's response is none of the four.
  responseIndex_ = found != responses_.end() ? static_cast<int>(found - responses_.begin()) : -1;
  m_strTitle = risk->ResponseTitle;
}

// Looser than Editable: a closed risk may still be given a response unless it is deleted.
bool CRiskRegisterQualMitsDlg::ResponseEnabled() const { return m_pRisk != nullptr && m_pRisk->Status != kRiskDeleted; }

bool CRiskRegisterQualMitsDlg::Editable() const { return m_pRisk != nullptr && !m_pRisk->IsClosed(); }

bool CRiskRegisterQualMitsDlg::UsesActions() const { return m_pRisk != nullptr && m_pRisk->ResponseHasActions; }

ColourRef CRiskRegisterQualMitsDlg::TitleColour() const {
  if (m_pRisk == nullptr || m_pRisk->Status == kRiskDeleted) return 0xFFFFFF;
  return RiskResponseColour(register_.m_Options, m_pRisk->Response);
}

void CRiskRegisterQualMitsDlg::OnUseActionsClicked(bool checked) {
  if (m_pRisk != nullptr) {
    // The flag is set before the governing action is applied, and the scores follow both, so that
    // ShowRisk reads the final state.
    m_pRisk->ResponseHasActions = checked;
    m_pRisk->ApplyGoverningAction();
    m_pRisk->RecalculateScores();
    ShowRisk(m_pRisk);
  }
  Changed();
}

void CRiskRegisterQualMitsDlg::OnResponseChosen(int index) {
  // Also turns away -1, the index that stands for no selection.
  if (m_pRisk == nullptr || index < 0 || index >= static_cast<int>(responses_.size())) return;
  m_pRisk->SetResponseFromText(responses_[static_cast<std::size_t>(index)], true, true);
  m_pRisk->RecalculateScores();
  ShowRisk(m_pRisk);
  Changed();
}

void CRiskRegisterQualMitsDlg::OnTitleLeft(const std::string& text) {
  if (m_pRisk == nullptr) return;
  m_pRisk->ResponseTitle = text;
  m_strTitle = text;
  Changed();
}

}  // namespace quel
