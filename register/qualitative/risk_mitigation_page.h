#pragma once
// The "Mitigation" sub-page of the qualitative page, its engine half: the
// risk's response, the switch to detailed actions, the response title and
// the action grid, with what each control may do for the risk shown.
#include <functional>
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "register/qualitative/grid_actions.h"

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;

class CRiskRegisterQualMitsDlg {
 public:
  explicit CRiskRegisterQualMitsDlg(CRiskRegisterDlg& owner);

  CGridActions& Actions() { return m_gridActions; }
  void ShowRisk(CQualitativeRisk* risk);
  void OnUseActionsClicked(bool checked);
  void OnResponseChosen(int index);
  void OnTitleLeft(const std::string& text);

  CQualitativeRisk* Risk() const { return m_pRisk; }
  // The response names of the risk's type, in list order; -1: none selected.
  const std::vector<std::string>& ResponseNames() const { return responses_; }
  int ResponseIndex() const { return responseIndex_; }
  bool ResponseEnabled() const;
  // The check box and title: shown with a risk, enabled unless it is closed.
  bool Shown() const { return m_pRisk != nullptr; }
  bool Editable() const;
  bool UsesActions() const;
  const std::string& Title() const { return m_strTitle; }
  // The title box's colour: the response's, except for a deleted risk.
  ColourRef TitleColour() const;

  // The risk grid shows the risk again.
  void SetChangedHook(std::function<void(CQualitativeRisk&)> hook);

 private:
  void Changed();

  CRiskRegisterDlg& register_;
  CGridActions m_gridActions;
  CQualitativeRisk* m_pRisk = nullptr;
  std::vector<std::string> responses_;
  int responseIndex_ = -1;
  std::string m_strTitle;
  std::function<void(CQualitativeRisk&)> changed_;
};

}  // namespace quel
