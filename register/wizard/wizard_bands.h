#pragma once
// Steps 1 and 2 of the register wizard apart from their windows: the band
// names of the probability and impact scales (step 1), written into the
// register's scheme when step 2 shows, where each band is calibrated as
// thresholds of each impact type and as a probability range.
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CRiskPID;
class IPrompt;

enum class WizardScale { probability, impact };

class CRiskRegisterWizardPage1 {
 public:
  static constexpr int kDefaultBands = 5;
  // Both grids with five bands.
  CRiskRegisterWizardPage1();
  CRiskRegisterWizardPage1(const CRiskRegisterWizardPage1&) = delete;
  CRiskRegisterWizardPage1& operator=(const CRiskRegisterWizardPage1&) = delete;

  GridCellModel& BandGrid(WizardScale scale) { return scale == WizardScale::probability ? probability_ : impact_; }
  int BandCount(WizardScale scale) const { return scale == WizardScale::probability ? probabilityBands_ : impactBands_; }
  // The default names of n bands, the zero band in row 1 (shown with no
  // height), the lowest band next; names typed before are lost.
  void FillBandGrid(WizardScale scale, int bands);
  // Next: every row's names, the zero band first.
  void OnNext();

  std::vector<std::string> m_arProbShort;
  std::vector<std::string> m_arProbFull;
  std::vector<std::string> m_arImpactShort;
  std::vector<std::string> m_arImpactFull;

 private:
  GridCellModel probability_;
  GridCellModel impact_;
  int probabilityBands_ = kDefaultBands;
  int impactBands_ = kDefaultBands;
};

class CRiskRegisterWizardPage2 {
 public:
  explicit CRiskRegisterWizardPage2(CRiskPID& scheme);
  CRiskRegisterWizardPage2(const CRiskRegisterWizardPage2&) = delete;
  CRiskRegisterWizardPage2& operator=(const CRiskRegisterWizardPage2&) = delete;

  // Each time the step shows: step 1's bands become the scheme's levels
  // (nothing else of the scheme changes) and both grids are filled.
  void OnActivate(const CRiskRegisterWizardPage1& bands);
  GridCellModel& ImpactTypeGrid() { return impactTypes_; }
  GridCellModel& ProbabilityGrid() { return probability_; }
  void AddImpactType();
  // The grid's focus row from row 3 on; rows 1 and 2 and no focus cell are
  // refused with the predefined-types message.
  bool DeleteImpactType(IPrompt& prompt);

 private:
  void WriteBands();
  void FillImpactTypeGrid();
  void FillProbabilityGrid();
  bool OnImpactTypeEdit(int row, int column, const std::string& text);
  bool OnProbabilityEdit(int row, int column, const std::string& text);

  CRiskPID& scheme_;
  const CRiskRegisterWizardPage1* bands_ = nullptr;
  GridCellModel impactTypes_;
  GridCellModel probability_;
};

}  // namespace quel
