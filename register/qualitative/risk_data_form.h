#pragma once
// The "Risk Details" page of the qualitative page, its engine half: the
// fields of the risk in focus as the form's controls hold them, the two
// impact grids, the locks, and the writing of every change into the risk at
// once (the risk grid's row follows). The Qt page copies its controls into
// Values before each operation and shows Values after it.
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "register/qualitative/grid_impact.h"

namespace quel {

class CGridRisks;
class CQualitativeRisk;
class CRiskRegisterDlg;

struct RiskDataFormValues {
  std::string id;
  std::string title;
  std::string rbs;
  std::string cause;
  std::string description;
  std::string effect;
  std::string preScore;
  std::string postScore;
  std::string preOverall;
  std::string postOverall;
  int type = 0;
  // -1: no selection.
  int manageability = -1;
  std::string owner;
  int status = -1;
  std::string exposure;
  std::string startDate;
  std::string endDate;
  std::string proximity;
  bool quantified = false;
  bool quantifiable = true;
  ColourRef preScoreColour = 0xFFFFFF;
  ColourRef postScoreColour = 0xFFFFFF;
  ColourRef manageabilityColour = 0xFFFFFF;
  ColourRef proximityColour = 0xFFFFFF;
};

class CRiskRegisterDataForm {
 public:
  CRiskRegisterDataForm(CRiskRegisterDlg& owner, CGridRisks& grid);
  CRiskRegisterDataForm(const CRiskRegisterDataForm&) = delete;
  CRiskRegisterDataForm& operator=(const CRiskRegisterDataForm&) = delete;

  // Builds both impact grids and the lists from the scheme.
  void Build();
  void ShowRisk(CQualitativeRisk* risk);
  // Writes every field into the risk shown; nothing without one.
  void StoreForm();
  // Every owner of the register once (equal texts without regard to case
  // count once), sorted.
  void RefreshOwnerList();

  // The ID box was left: a new unique ID is stored, any other text gives
  // way to the risk's own ID without a message.
  void OnIdLeft();
  // A status chosen from the list: Deleted deletes the risk as the grid
  // does and the form moves to the risk then in focus.
  void OnStatusChosen(int status);
  void OnManageabilityChosen(int level);
  // The breakdown entry chosen for the risk.
  void OnRbsChosen(const std::string& guid);
  // Escape: the risk as stored, dropping what was typed.
  void Revert() { ShowRisk(m_pRisk); }

  CQualitativeRisk* Risk() const { return m_pRisk; }
  bool EditingEnabled() const { return editingEnabled_; }
  bool StatusEnabled() const { return statusEnabled_; }
  bool ProximityShown() const;
  CGridImpact& PreGrid() { return m_gridPre; }
  CGridImpact& PostGrid() { return m_gridPost; }
  const std::vector<std::string>& Owners() const { return owners_; }
  const std::vector<std::string>& StatusNames() const { return statusNames_; }
  const std::vector<std::string>& TypeNames() const { return typeNames_; }
  // Level 0 upwards.
  const std::vector<std::string>& ManageabilityNames() const { return manageabilityNames_; }

  RiskDataFormValues Values;

 private:
  void ShowScores();

  CRiskRegisterDlg& register_;
  CGridRisks& grid_;
  CQualitativeRisk* m_pRisk = nullptr;
  CGridImpact m_gridPre;
  CGridImpact m_gridPost;
  std::vector<std::string> owners_;
  std::vector<std::string> statusNames_;
  std::vector<std::string> typeNames_;
  std::vector<std::string> manageabilityNames_;
  bool editingEnabled_ = false;
  bool statusEnabled_ = false;
};

}  // namespace quel
