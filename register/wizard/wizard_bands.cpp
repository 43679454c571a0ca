/*
 * Keeps the band names of step 1 and, in step 2, edits the register's scheme through two grids.
 * Page 1 works on its own grids and name lists and does not touch the scheme. OnNext copies the
 * names out of the grids, and page 2's OnActivate writes them into the scheme's levels before it
 * fills its own grids. From then on each accepted cell edit goes straight into the scheme from the
 * edit hook, so there is no later save step.
 */
#include "register/wizard/wizard_bands.h"

#include "core/resource_strings.h"
#include "register/risk_pid.h"
#include "register/scoring/scale_cell_texts.h"
#include "register/scoring/scoring_messages.h"
#include "register/string_ids.h"

namespace quel {

namespace {

// Lists that are empty or differ in length leave the levels as they are. The zero band comes first
// and is not counted, so 6 names make 5 levels, written to indices 0 to 5.
void WriteLevelNames(CRiskLevel& levels, const std::vector<std::string>& shortNames,
                     const std::vector<std::string>& fullNames) {
  if (shortNames.empty() || shortNames.size() != fullNames.size()) return;
  const int count = ClampRiskLevelCount(static_cast<int>(fullNames.size()) - 1);
  levels.SetCount(count);
  for (int i = 0; i <= count; ++i) {
    levels.shortNames[i] = shortNames[static_cast<std::size_t>(i)];
    levels.fullNames[i] = fullNames[static_cast<std::size_t>(i)];
  }
}

}  // namespace

CRiskRegisterWizardPage1::CRiskRegisterWizardPage1() {
  for (const WizardScale scale : {WizardScale::probability, WizardScale::impact}) {
    BandGrid(scale).SetValidateEditHook(
        [](int, int, const std::string& text) { return text != kDeleteRowText; });
    FillBandGrid(scale, kDefaultBands);
  }
}

// A count outside 2 to kRiskMaxLevels changes neither the grid nor the remembered count.
void CRiskRegisterWizardPage1::FillBandGrid(WizardScale scale, int bands) {
  if (bands < 2 || bands > kRiskMaxLevels) return;
  (scale == WizardScale::probability ? probabilityBands_ : impactBands_) = bands;
  // The scheme's own naming of n levels.
  const CRiskLevel names(bands);
  GridCellModel& grid = BandGrid(scale);
  grid.SetSize(0, 0);
  // One heading row, the zero band and the bands themselves: 5 bands take 7 rows, with level 5 in
  // row 6.
  grid.SetSize(bands + 2, 2);
  grid.SetFixedRowCount(1);
  grid.SetItemText(0, 0, "Short Name");
  grid.SetItemText(0, 1, "Full Name");
  for (int level = 0; level <= bands; ++level) {
    grid.SetItemText(level + 1, 0, names.shortNames[level]);
    grid.SetItemText(level + 1, 1, names.fullNames[level]);
  }
}

// The lists are rebuilt from nothing, so a second Next after going back adds no duplicates. Row 0
// holds the headings and is passed over.
void CRiskRegisterWizardPage1::OnNext() {
  const auto read = [](const GridCellModel& grid, std::vector<std::string>& shortNames,
                       std::vector<std::string>& fullNames) {
    shortNames.clear();
    fullNames.clear();
    for (int row = 1; row < grid.RowCount(); ++row) {
      shortNames.push_back(grid.GetItemText(row, 0));
      fullNames.push_back(grid.GetItemText(row, 1));
    }
  };
  read(probability_, m_arProbShort, m_arProbFull);
  read(impact_, m_arImpactShort, m_arImpactFull);
}

CRiskRegisterWizardPage2::CRiskRegisterWizardPage2(CRiskPID& scheme) : scheme_(scheme) {
  impactTypes_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return OnImpactTypeEdit(row, column, std::string(text));
  });
  probability_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return OnProbabilityEdit(row, column, std::string(text));
  });
}

// The names go in first because both fills take their columns and headings from the scheme's
// levels. Page 1 is kept by pointer for later calls of WriteBands, so it must stay alive.
void CRiskRegisterWizardPage2::OnActivate(const CRiskRegisterWizardPage1& bands) {
  bands_ = &bands;
  WriteBands();
  FillImpactTypeGrid();
  FillProbabilityGrid();
}

void CRiskRegisterWizardPage2::WriteBands() {
  // Before the first activation there are no names to write, and the scheme keeps its own.
  if (bands_ == nullptr) return;
  WriteLevelNames(scheme_.impactLevels, bands_->m_arImpactShort, bands_->m_arImpactFull);
  WriteLevelNames(scheme_.probabilityLevels, bands_->m_arProbShort, bands_->m_arProbFull);
}

// Column 0 is a narrow blank strip and column 1 the type's name, so level n sits in column n + 1.
// With 5 bands that makes 7 columns; the zero band gets none.
void CRiskRegisterWizardPage2::FillImpactTypeGrid() {
  const int bands = scheme_.impactLevels.GetCount();
  const int rows = static_cast<int>(scheme_.impactTypes.size()) + 1;
  impactTypes_.SetSize(0, 0);
  impactTypes_.SetSize(rows, bands + 2);
  impactTypes_.SetFixedRowCount(1);
  impactTypes_.SetItemText(0, 1, "Impact Types");
  for (int level = 1; level <= bands; ++level) impactTypes_.SetItemText(0, level + 1, scheme_.impactLevels.fullNames[level]);
  for (int row = 1; row < rows; ++row) {
    const CRiskScore& impactType = scheme_.impactTypes[static_cast<std::size_t>(row - 1)];
    impactTypes_.SetReadOnly(row, 0, true);
    impactTypes_.SetItemText(row, 1, impactType.name);
    impactTypes_.SetItemData(row, 1, row - 1);
    for (int level = 1; level <= bands; ++level) impactTypes_.SetItemText(row, level + 1, ImpactBandText(impactType, level));
    // Column 2 is level 1: the lowest band of these two types is shown but cannot be edited.
    if (impactType.type == RiskScoreType::Cost || impactType.type == RiskScoreType::Schedule)
      impactTypes_.SetReadOnly(row, 2, true);
  }
  impactTypes_.SetColumnWidth(0, 10);
}

void CRiskRegisterWizardPage2::FillProbabilityGrid() {
  const int bands = scheme_.probabilityLevels.GetCount();
  probability_.SetSize(0, 0);
  probability_.SetSize(2, bands + 2);
  probability_.SetFixedRowCount(1);
  probability_.SetItemText(1, 1, "Probability");
  probability_.SetReadOnly(1, 0, true);
  probability_.SetReadOnly(1, 1, true);
  for (int level = 1; level <= bands; ++level) {
    probability_.SetItemText(0, level + 1, scheme_.probabilityLevels.fullNames[level]);
    probability_.SetItemText(1, level + 1, ProbabilityBandText(scheme_, level));
  }
  // The lowest probability band is likewise display only.
  probability_.SetReadOnly(1, 2, true);
  probability_.SetColumnWidth(0, 10);
}

// Returning false refuses the edit. Column 1 renames the type; later columns set a band, so column
// 4 changes level 3.
bool CRiskRegisterWizardPage2::OnImpactTypeEdit(int row, int column, const std::string& text) {
  if (text == kDeleteRowText) return false;
  if (row < 1 || row > static_cast<int>(scheme_.impactTypes.size()) || column < 1) return false;
  CRiskScore& impactType = scheme_.impactTypes[static_cast<std::size_t>(row - 1)];
  if (column == 1) {
    impactType.name = text;
    return true;
  }
  SetImpactBandFromText(impactType, column - 1, text);
  return true;
}

// Row 1 is the only row with values. An edit in column 3 sets the threshold of level 2.
bool CRiskRegisterWizardPage2::OnProbabilityEdit(int row, int column, const std::string& text) {
  if (text == kDeleteRowText || row != 1 || column < 2) return false;
  scheme_.probability.SetThresholdValue(column - 1, ProbabilityFromBandText(scheme_.probability.GetDocument(), text));
  return true;
}

void CRiskRegisterWizardPage2::AddImpactType() {
  scheme_.AddImpactType(LoadResString(kStrNewImpactType), RiskScoreType::User);
  WriteBands();
  FillImpactTypeGrid();
}

bool CRiskRegisterWizardPage2::DeleteImpactType(IPrompt& prompt) {
  // A refusal returns before anything is refilled, which tells the window that it need not redraw.
  if (!DeleteImpactTypeAtRow(scheme_, impactTypes_.FocusCell(), prompt)) return false;
  WriteBands();
  FillImpactTypeGrid();
  return true;
}

}  // namespace quel
