/*
 * Keeps a plain copy of one risk's fields in Values and moves it both ways: ShowRisk fills Values
 * from the risk, StoreForm writes them back, recalculates the scores and refreshes the risk's grid
 * row. The handlers for single fields go through StoreForm, so Values must already hold what the
 * controls show when one is called. ShowRisk starts by resetting Values, which is why a change is
 * stored first and shown afterwards. Build must run once the scheme is known, since the
 * manageability names and the impact grids depend on it.
 */
#include "register/qualitative/risk_data_form.h"

#include <algorithm>
#include <set>

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "platform/grid/grid_cell_model.h"
#include "register/qualitative/grid_risks.h"
#include "register/qualitative_risk.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// Falls back to the short name when a level has no full one. The level goes through
// CheckedRiskLevel before it is used as an index.
std::string LevelName(const CRiskLevel& levels, int level) {
  const int checked = CheckedRiskLevel(level);
  return levels.fullNames[checked].empty() ? levels.shortNames[checked] : levels.fullNames[checked];
}

// A blank or invalid date becomes an empty text, which StoreDate in turn takes as "no change".
// Both must be given the same finish flag for the same date.
std::string DateText(const CBrenmoDoc& document, const CAnyDate& date, bool finish) {
  return date.IsBlank() || !date.IsValid() ? std::string() : document.FormatDate(date.GetPlanTime(), finish);
}

// An empty text changes nothing and one that is no date keeps the old date.
void StoreDate(const CBrenmoDoc& document, const std::string& text, CAnyDate& date, bool finish) {
  int time = 0;
  if (!text.empty() && document.ParseDate(text, time, finish)) date.SetPlanTime(time, finish, document.GetDates());
}

}  // namespace

CRiskRegisterDataForm::CRiskRegisterDataForm(CRiskRegisterDlg& owner, CGridRisks& grid)
    : register_(owner), grid_(grid), m_gridPre(owner, false), m_gridPost(owner, true) {
  // The hook stores before it shows, as ShowRisk would discard typed text not yet stored. It
  // captures this object and the address of a member grid, which holds only because the form
  // cannot be copied.
  for (CGridImpact* impacts : {&m_gridPre, &m_gridPost})
    impacts->SetChangedHook([this, impacts] {
      StoreForm();
      ShowRisk(impacts->m_pRisk);
    });
  // The names follow the status values without a gap, so the name of a status stands at that
  // status minus kRiskProposed.
  for (int status = kRiskProposed; status <= kRiskDeleted; ++status)
    statusNames_.push_back(CQualitativeRisk::StatusToDisplayText(status));
  // The order is that of Values.type: 0 for a threat, 1 for an opportunity.
  typeNames_ = {LoadResString(kStrThreat), LoadResString(kStrOpportunity)};
}

void CRiskRegisterDataForm::Build() {
  m_gridPre.Build();
  m_gridPost.Build();
  manageabilityNames_.clear();
  const CRiskLevel& levels = register_.m_PID.manageabilityLevels;
  // Level 0 is listed besides the counted levels, so an entry's index is its level: a count of 5
  // gives six names, 0 to 5. The list must be ready before ShowRisk below, which checks the risk's
  // level against its size.
  for (int level = 0; level <= levels.GetCount(); ++level) manageabilityNames_.push_back(levels.shortNames[level]);
  RefreshOwnerList();
  ShowRisk(m_pRisk);
}

bool CRiskRegisterDataForm::ProximityShown() const { return register_.m_PID.proximityLevels.GetCount() > 0; }

// The set holds lower-case texts and the list the spelling met first: "Finance" followed by
// "FINANCE" leaves only "Finance". Risks without an owner add nothing.
void CRiskRegisterDataForm::RefreshOwnerList() {
  owners_.clear();
  std::set<std::string> seen;
  for (const auto& risk : register_.m_listRisks)
    if (!risk->Owner.empty() && seen.insert(MakeLower(risk->Owner)).second) owners_.push_back(risk->Owner);
  std::sort(owners_.begin(), owners_.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
}

// Needs a risk, and scores already recalculated. A negative score is shown as 0, while its colour
// is still looked up by the negative value.
void CRiskRegisterDataForm::ShowScores() {
  const CRiskPID& scheme = register_.m_PID;
  Values.preScore = std::to_string(m_pRisk->PreMitigation.Score < 0 ? 0 : m_pRisk->PreMitigation.Score);
  Values.postScore = std::to_string(m_pRisk->PostMitigation.Score < 0 ? 0 : m_pRisk->PostMitigation.Score);
  Values.preScoreColour = scheme.GetToleranceColour(m_pRisk->PreMitigation.Score);
  Values.postScoreColour = scheme.GetToleranceColour(m_pRisk->PostMitigation.Score);
  Values.preOverall = LevelName(scheme.impactLevels, m_pRisk->PreMitigation.ImpactGridPos);
  Values.postOverall = LevelName(scheme.impactLevels, m_pRisk->PostMitigation.ImpactGridPos);
  Values.quantifiable = m_pRisk->Quantifiable;
  Values.quantified = m_pRisk->Quantified;
}

// A null risk is allowed: it empties both grids' pointers and leaves Values at their defaults with
// everything disabled. A closed risk locks the fields but keeps its status list open unless it is
// deleted, so that another status can still be chosen.
void CRiskRegisterDataForm::ShowRisk(CQualitativeRisk* risk) {
  m_pRisk = risk;
  m_gridPre.ShowRisk(risk);
  m_gridPost.ShowRisk(risk);
  Values = RiskDataFormValues{};
  editingEnabled_ = risk != nullptr && !risk->IsClosed();
  statusEnabled_ = risk != nullptr && risk->Status != kRiskDeleted;
  if (risk == nullptr) return;
  const CRiskPID& scheme = register_.m_PID;
  CBrenmoDoc& document = *register_.m_pDoc;
  // Showing a risk also updates its scores; ShowScores at the end reads them.
  risk->RecalculateScores();
  Values.id = risk->ID;
  Values.type = risk->Type == kRiskOpportunity ? 1 : 0;
  Values.title = risk->Title;
  Values.description = risk->Description;
  Values.owner = risk->Owner;
  Values.cause = risk->Cause;
  Values.effect = risk->Effect;
  Values.rbs = risk->RBS;
  Values.startDate = DateText(document, risk->StartDate, false);
  Values.endDate = DateText(document, risk->EndDate, true);
  Values.exposure = document.FormatCost(risk->Exposure);
  Values.status = risk->Status >= kRiskProposed && risk->Status <= kRiskDeleted ? risk->Status : -1;
  const int manageability = CheckedRiskLevel(risk->Manageability);
  // A level the scheme has no name for shows as no selection. StoreForm skips -1, here and for the
  // status, so the risk keeps its stored value.
  Values.manageability = manageability < static_cast<int>(manageabilityNames_.size()) ? manageability : -1;
  Values.manageabilityColour = scheme.manageabilityLevels.colours[manageability];
  const int proximity = CheckedRiskLevel(risk->ProximityLevel);
  Values.proximity = scheme.proximityLevels.shortNames[proximity];
  Values.proximityColour = scheme.proximityLevels.colours[proximity];
  ShowScores();
}

// Writes the whole form each time, whichever field changed. The breakdown entry and the proximity
// are not written from Values; OnRbsChosen sets the former on the risk itself.
void CRiskRegisterDataForm::StoreForm() {
  register_.SetModified(true);
  if (m_pRisk == nullptr) return;
  CQualitativeRisk& risk = *m_pRisk;
  CBrenmoDoc& document = *register_.m_pDoc;
  if (!Values.id.empty()) risk.ID = Values.id;
  risk.Type = Values.type == 1 ? kRiskOpportunity : kRiskThreat;
  risk.Title = Values.title;
  risk.Description = Values.description;
  // An emptied owner box becomes the "unassigned" text, which is copied back into Values below so
  // that form and risk agree.
  risk.Owner = Values.owner.empty() ? LoadResString(kStrUnassigned) : Values.owner;
  risk.Cause = Values.cause;
  risk.Effect = Values.effect;
  StoreDate(document, Values.endDate, risk.EndDate, true);
  StoreDate(document, Values.startDate, risk.StartDate, false);
  risk.Exposure = document.ParseNumber(Values.exposure, true);
  risk.Quantifiable = Values.quantifiable;
  risk.Quantified = Values.quantified;
  if (Values.status >= kRiskProposed && Values.status <= kRiskDeleted) risk.Status = Values.status;
  if (Values.manageability >= 0) risk.Manageability = Values.manageability;
  // A risk still marked for insertion stays so; any other state becomes an update.
  if (risk.PublishState != kPublishInsert) risk.PublishState = kPublishUpdate;
  // Must precede the row refresh and ShowScores, so that neither is given old scores.
  risk.RecalculateScores();
  grid_.RefreshRisk(m_pRisk);
  Values.owner = risk.Owner;
  RefreshOwnerList();
  ShowScores();
}

// Uniqueness is tested here, as StoreForm itself asks only that the ID is not empty. On either
// path Values.id ends up equal to the risk's ID.
void CRiskRegisterDataForm::OnIdLeft() {
  if (m_pRisk == nullptr) return;
  if (!Values.id.empty() && register_.IsRiskIDUnique(Values.id))
    StoreForm();
  else
    Values.id = m_pRisk->ID;
}

void CRiskRegisterDataForm::OnStatusChosen(int status) {
  if (m_pRisk == nullptr) return;
  if (status != kRiskDeleted) {
    Values.status = status;
    StoreForm();
    // The locks depend on the status, and StoreForm does not set them.
    ShowRisk(m_pRisk);
    return;
  }
  // The grid's own deletion, with its question.
  const int row = grid_.FindRiskRow(m_pRisk);
  // Row 0 holds the group titles, so it can only mean that the risk has no row.
  if (row == 0) return;
  const GridCellPos focus = grid_.Cells().FocusCell();
  const int column = focus.IsValid() ? focus.column : 0;
  grid_.SetSelectedRows({row});
  grid_.ValidateEdit(row, column, std::string(kDeleteRowText));
  // The deletion may have been refused or may have moved the next risk up into this row; the cap
  // keeps the focus from landing below the new-risk row. The form then takes the grid's current
  // risk rather than its own pointer, which may refer to a risk that is gone.
  const int shown = std::min(row, grid_.NewRiskRow());
  grid_.OnFocusCellChanged(shown, column);
  ShowRisk(grid_.m_pCurrentRisk);
}

void CRiskRegisterDataForm::OnManageabilityChosen(int level) {
  Values.manageability = level;
  StoreForm();
  // Needed for the manageability colour, which StoreForm does not refresh.
  ShowRisk(m_pRisk);
}

// GUID and path are set on the risk together, then StoreForm marks the change and refreshes the
// row.
void CRiskRegisterDataForm::OnRbsChosen(const std::string& guid) {
  if (m_pRisk == nullptr) return;
  m_pRisk->RBSGUID = guid;
  m_pRisk->RBS = register_.GetRBSPath(guid);
  StoreForm();
  Values.rbs = m_pRisk->RBS;
}

}  // namespace quel
