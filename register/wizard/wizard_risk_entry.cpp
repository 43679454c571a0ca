/*
 * Holds the risks entered in step 3 and moves between them. m_nPos counts from 1: positions up to
 * the number of stored risks are edited in place, and the one after them is the new entry.
 * current_ points at the risk being edited, which is owned by newEntry_ or by m_listNewRisks.
 * Texts wait in m_texts until StoreEntry writes them to the risk, while an assessment choice
 * changes the risk at once and recalculates its score.
 */
#include "register/wizard/wizard_risk_entry.h"

#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "register/scoring/scoring_messages.h"
#include "register/string_ids.h"

namespace quel {

namespace {

constexpr ColourRef kScoreBlack = MakeRgb(0, 0, 0);
constexpr ColourRef kScoreWhite = MakeRgb(0xFF, 0xFF, 0xFF);

}  // namespace

CRiskRegisterWizardPage3::CRiskRegisterWizardPage3(const RiskRegisterContext& context, IPrompt& prompt)
    : context_(context), prompt_(prompt) {
  assessment_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return OnAssessmentEdit(row, column, std::string(text));
  });
  // Sets current_, which Score and the edit hook use without a null check.
  NewEntry();
}

// Step 2 may have changed the types or bands, so the grid is filled again. Risks stored earlier
// stay: with 2 of them the blank entry is at position 3.
void CRiskRegisterWizardPage3::OnActivate() {
  FillAssessmentGrid();
  NewEntry();
  m_nPos = StoredCount() + 1;
}

std::string CRiskRegisterWizardPage3::PositionText() const {
  return Format(LoadResString(kStrWizardRiskPosition), m_nPos, StoredCount() + 1);
}

// The flags are back, forward, remove and add. Adding is offered only on the new entry, deleting
// only on a stored one.
WizardRiskNavigation CRiskRegisterWizardPage3::Navigation() const {
  const int stored = StoredCount();
  if (stored == 0) return {false, false, false, true};
  if (m_nPos == 1) return {false, true, true, false};
  if (m_nPos <= stored) return {true, true, true, false};
  return {true, false, false, true};
}

// Writes to current_ whatever the index is; only -1 has a meaning of its own, that of adding the
// new entry. After that move current_ still points at the same risk, now owned by the list.
void CRiskRegisterWizardPage3::StoreEntry(int index) {
  CQualitativeRisk& risk = *current_;
  risk.ID = m_texts.id;
  risk.Title = m_texts.title;
  risk.Description = m_texts.title;
  if (m_texts.type == "Threat") risk.Type = kRiskThreat;
  if (m_texts.type == "Opportunity") risk.Type = kRiskOpportunity;
  risk.Status = kRiskProposed;
  risk.Cause = m_texts.cause;
  risk.Effect = m_texts.effect;
  // A stored entry is edited in place; only the new entry joins the list.
  if (index == -1 && newEntry_) m_listNewRisks.push_back(std::move(newEntry_));
}

void CRiskRegisterWizardPage3::LoadEntry(int index) {
  if (index < 0 || index >= StoredCount()) return;
  // Discards the new entry, so one that is to be kept must be stored before this call.
  newEntry_.reset();
  current_ = m_listNewRisks[static_cast<std::size_t>(index)].get();
  m_texts.id = current_->ID;
  m_texts.title = current_->Title;
  m_texts.cause = current_->Cause;
  m_texts.effect = current_->Effect;
  m_texts.type = current_->Type == kRiskOpportunity ? "Opportunity" : "Threat";
  ShowAssessment();
  current_->RecalculateScores();
}

void CRiskRegisterWizardPage3::NewEntry() {
  newEntry_ = std::make_unique<CQualitativeRisk>(context_);
  current_ = newEntry_.get();
  m_texts = WizardRiskTexts{};
  FillAssessmentGrid();
  current_->RecalculateScores();
}

// Meant for an entry not yet in the list: a stored risk would meet its own ID and be refused. The
// comparison is exact, so r1 and R1 are two IDs.
bool CRiskRegisterWizardPage3::CheckNewID(const std::string& id) {
  unsigned int refusal = 0;
  if (id.empty()) {
    refusal = kStrRiskIdBlank;
  } else {
    for (const auto& risk : m_listNewRisks)
      if (risk->ID == id) refusal = kStrRiskIdTaken;
  }
  if (refusal == 0) return true;
  AskRegisterMessage(prompt_, refusal, PromptButtons::Ok, PromptIcon::None);
  return false;
}

// With 3 stored risks, position 1 saves index 0 and loads index 1, while position 3 saves index 2
// and opens a new entry at 4. From position 4 the entry needs an accepted ID, joins the list and
// leaves a blank one at 5.
bool CRiskRegisterWizardPage3::OnForward() {
  const int stored = StoredCount();
  if (m_nPos == stored) {
    StoreEntry(m_nPos - 1);
    NewEntry();
  } else if (m_nPos < stored) {
    StoreEntry(m_nPos - 1);
    LoadEntry(m_nPos);
  } else {
    if (!CheckNewID(m_texts.id)) return false;
    StoreEntry(-1);
    NewEntry();
  }
  ++m_nPos;
  return true;
}

void CRiskRegisterWizardPage3::OnBack() {
  if (m_nPos < 2) return;
  if (m_nPos <= StoredCount()) {
    StoreEntry(m_nPos - 1);
  } else if (!m_texts.IsEmpty() && CheckNewID(m_texts.id)) {
    StoreEntry(-1);
  }
  // The list index is one less than the position, so going back from 3 loads index 1.
  LoadEntry(m_nPos - 2);
  --m_nPos;
}

bool CRiskRegisterWizardPage3::OnAddRisk() {
  if (!CheckNewID(m_texts.id)) return false;
  StoreEntry(-1);
  NewEntry();
  ++m_nPos;
  return true;
}

void CRiskRegisterWizardPage3::OnDeleteRisk() {
  const int stored = StoredCount();
  if (stored == 0 || m_nPos > stored) return;
  // current_ points at the risk erased here, so both paths below must set it again. With 3 stored,
  // deleting at position 3 steps back to 2; deleting at 1 stays there and shows the former second
  // risk.
  m_listNewRisks.erase(m_listNewRisks.begin() + (m_nPos - 1));
  if (stored == 1) {
    NewEntry();
    m_nPos = 1;
    return;
  }
  if (m_nPos == StoredCount() + 1) --m_nPos;
  LoadEntry(m_nPos - 1);
}

bool CRiskRegisterWizardPage3::OnNext() {
  // Blank texts count as nothing to store, so the step can be left without an ID.
  if (m_texts.IsEmpty()) return true;
  return OnForward();
}

// Row 0 is the probability scale and row n the impact type at index n - 1; other rows give null.
const CRiskScore* CRiskRegisterWizardPage3::RowScale(int row) const {
  if (row == 0) return &Scheme().probability;
  if (row < 1 || row > static_cast<int>(Scheme().impactTypes.size())) return nullptr;
  return &Scheme().impactTypes[static_cast<std::size_t>(row - 1)];
}

// Serves both the list of choices and the cell text, so a cell shows one of its own choices.
std::string CRiskRegisterWizardPage3::ChoiceText(int row, int level) const {
  const CRiskScore* scale = RowScale(row);
  if (scale == nullptr) return {};
  const CRiskLevel* levels = scale->GetLevels();
  if (levels == nullptr) return {};
  return levels->shortNames[CheckedRiskLevel(level)] + "     (" + scale->GetLevelDescription(level) + ")";
}

void CRiskRegisterWizardPage3::MakeLevelList(int row) {
  const CRiskScore* scale = RowScale(row);
  if (scale == nullptr) return;
  std::vector<std::string> choices;
  // Runs from the highest level down to the zero band, so 5 levels give 6 choices.
  for (int level = scale->GetLevelCount(); level >= 0; --level) choices.push_back(ChoiceText(row, level));
  assessment_.SetCellClass(row, 1, "CGridCellCombo");
  assessment_.SetChoices(row, 1, std::move(choices));
}

void CRiskRegisterWizardPage3::FillAssessmentGrid() {
  const int rows = static_cast<int>(Scheme().impactTypes.size()) + 1;
  assessment_.SetSize(0, 0);
  assessment_.SetSize(rows, 2);
  for (int row = 0; row < rows; ++row) {
    const CRiskScore* scale = RowScale(row);
    if (scale == nullptr) continue;
    assessment_.SetItemText(row, 0, scale->name);
    assessment_.SetItemData(row, 0, row);
    assessment_.SetReadOnly(row, 0, true);
    MakeLevelList(row);
    // A starting text only; ShowAssessment replaces it with the held level when a stored risk is
    // loaded.
    assessment_.SetItemText(row, 1, ChoiceText(row, scale->GetLevelCount()));
  }
}

void CRiskRegisterWizardPage3::ShowAssessment() {
  FillAssessmentGrid();
  assessment_.SetItemText(0, 1, ChoiceText(0, current_->PreMitigation.ProbabilityLevel));
  for (int row = 1; row < assessment_.RowCount(); ++row) {
    const CRiskScore* scale = RowScale(row);
    if (scale == nullptr) continue;
    const auto& levels = current_->PreMitigation.ImpactLevels;
    // Levels are kept under the impact type's name, and a type with no entry shows level 0.
    const auto held = levels.find(scale->name);
    assessment_.SetItemText(row, 1, ChoiceText(row, held != levels.end() ? held->second : 0));
  }
}

void CRiskRegisterWizardPage3::OnFocusCell(int row, int column) {
  assessment_.SetFocusCell({row, column});
  if (column == 1) MakeLevelList(row);
}

// Returning false refuses the edit. An accepted choice goes into current_ directly, which is why
// StoreEntry has no levels to copy.
bool CRiskRegisterWizardPage3::OnAssessmentEdit(int row, int column, const std::string& text) {
  if (text == kDeleteRowText || column != 1) return false;
  const CRiskScore* scale = RowScale(row);
  if (scale == nullptr) return false;
  if (row == 0)
    current_->PreMitigation.ProbabilityLevel = Scheme().FindProbabilityLevelFromText(text);
  else
    current_->PreMitigation.ImpactLevels[scale->name] = Scheme().impactLevels.FindLevelByName(text, false);
  current_->RecalculateScores();
  return true;
}

int CRiskRegisterWizardPage3::Score() const { return current_->PreMitigation.Score; }

ColourRef CRiskRegisterWizardPage3::ScoreColour() const { return Scheme().GetToleranceColour(Score()); }

// The text is black on every colour except black itself, where it turns white to stay readable.
ColourRef CRiskRegisterWizardPage3::ScoreTextColour() const {
  return ScoreColour() == kScoreBlack ? kScoreWhite : kScoreBlack;
}

}  // namespace quel
