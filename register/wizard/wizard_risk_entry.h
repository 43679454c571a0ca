#pragma once
// Step 3 of the register wizard apart from its window: risks entered one
// after another (ID, title, type, cause, effect and a first assessment),
// moved through with "<" and ">", added and deleted, with the score the
// assessment gives. The new entry after the last stored risk is kept apart
// until it is stored.
#include <memory>
#include <string>

#include "core/colour_ref.h"
#include "platform/grid/grid_cell_model.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

class IPrompt;

// The texts of the entry controls.
struct WizardRiskTexts {
  std::string id;
  std::string title;
  std::string type = "Threat";
  std::string cause;
  std::string effect;
  bool IsEmpty() const { return id.empty() && title.empty() && cause.empty() && effect.empty(); }
};

// Which of "<", ">", "Delete Risk" and "Add Risk" are enabled.
struct WizardRiskNavigation {
  bool back = false;
  bool forward = false;
  bool remove = false;
  bool add = true;
  bool operator==(const WizardRiskNavigation&) const = default;
};

class CRiskRegisterWizardPage3 {
 public:
  CRiskRegisterWizardPage3(const RiskRegisterContext& context, IPrompt& prompt);
  CRiskRegisterWizardPage3(const CRiskRegisterWizardPage3&) = delete;
  CRiskRegisterWizardPage3& operator=(const CRiskRegisterWizardPage3&) = delete;

  // Each time the step shows: a new entry after the last stored risk.
  void OnActivate();
  // ">": false, staying, when the new entry's ID is refused.
  bool OnForward();
  void OnBack();
  bool OnAddRisk();
  void OnDeleteRisk();
  // Next: true when the step may be left.
  bool OnNext();

  // The controls' texts: the window writes what the user typed before each
  // command and shows them after it.
  WizardRiskTexts m_texts;
  std::string PositionText() const;
  WizardRiskNavigation Navigation() const;
  int StoredCount() const { return static_cast<int>(m_listNewRisks.size()); }
  CQualitativeRisk& Current() const { return *current_; }

  // Probability first, then one row per impact type; column 1 a drop-down
  // list of the levels. The focus on a level cell makes it a list again.
  GridCellModel& AssessmentGrid() { return assessment_; }
  void OnFocusCell(int row, int column);
  // The current risk's pre-mitigation score, its colour and the colour of
  // its text (white on black).
  int Score() const;
  ColourRef ScoreColour() const;
  ColourRef ScoreTextColour() const;

  RegisterRiskList m_listNewRisks;
  int m_nPos = 1;

 private:
  void StoreEntry(int index);
  void LoadEntry(int index);
  void NewEntry();
  bool CheckNewID(const std::string& id);
  void FillAssessmentGrid();
  void ShowAssessment();
  void MakeLevelList(int row);
  bool OnAssessmentEdit(int row, int column, const std::string& text);
  const CRiskPID& Scheme() const { return *context_.scheme; }
  const CRiskScore* RowScale(int row) const;
  std::string ChoiceText(int row, int level) const;

  const RiskRegisterContext& context_;
  IPrompt& prompt_;
  std::unique_ptr<CQualitativeRisk> newEntry_;
  CQualitativeRisk* current_ = nullptr;
  GridCellModel assessment_;
};

}  // namespace quel
