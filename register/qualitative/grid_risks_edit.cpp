/*
 * Carries what the user types, ticks or drags in the risk grid into the risk, the register and the
 * page. ValidateEdit sorts typed text into a deletion, a refusal or a value. A value goes through
 * ApplyEdit into the risk, and the row is then filled again from the risk, so the cell shows what
 * was stored rather than what was typed. Text in the empty last row creates a risk first and
 * continues on the same path. Ticks and column widths have shorter paths of their own, and a flag
 * keeps widths set by the program apart from widths set by the user.
 */
#include <algorithm>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "register/qualitative/grid_risks.h"
#include "register/qualitative/risk_grid_cells.h"
#include "register/qualitative_risk.h"
#include "register/risk_action.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// The impact type of a column: the one its title names, else the one at
// its place in the scheme.
const CRiskScore* ImpactTypeOfColumn(const CRiskPID& scheme, int offset, const std::string& title) {
  // The title is tried before the place, so a column keeps its impact type even if the scheme
  // holds its types in another order.
  if (const CRiskScore* named = scheme.FindImpactType(title)) return named;
  // The pointer leads into scheme.impactTypes and is good only while that vector is unchanged. An
  // offset outside it gives null, and the edit is then dropped.
  return offset >= 0 && offset < static_cast<int>(scheme.impactTypes.size()) ? &scheme.impactTypes[static_cast<std::size_t>(offset)]
                                                                              : nullptr;
}

}  // namespace

void CGridRisks::Changed() { register_.SetModified(true); }

bool CGridRisks::ValidateEdit(int row, int column, const std::string& typed) {
  namespace c = risk_column;
  // The hook's text lives in the cell, which a new row may move.
  const std::string text = typed;
  const int id = ColumnId(column);
  CQualitativeRisk* risk = GetRowRisk(row);
  Changed();
  // Two inputs mean deletion: the delete text in whatever column, and in the status column a text
  // that reads as the deleted status.
  const bool deleting = text == kDeleteRowText ||
                        (id == c::kStatus && CQualitativeRisk::StatusFromDisplayText(text) == kRiskDeleted);
  // The empty row has nothing to delete, and blank text in it must not create a risk. From here on
  // a null risk means that one is to be created.
  if (risk == nullptr && (text == kDeleteRowText || text.empty())) return false;
  if (deleting && risk != nullptr) {
    // This may remove rows, so the row number and the risk have to be checked again afterwards.
    // The risk is then compared as a pointer and not read.
    DeleteSelected(*risk, row);
    // A row that stays shows its deleted risk as it now is.
    return id == c::kStatus && GetRowRisk(row) == risk && cells_.GetItemText(row, column) == text;
  }
  if (id == c::kId) {
    // An ID can be neither blank nor one the register already finds. Both checks come before a
    // risk is created, so a refused ID adds no row.
    if (text.empty()) return false;
    if (register_.FindRisk(text) != nullptr) {
      ShowDocumentMessage(register_.m_pDoc->Context(), LoadResString(kStrRiskIdExists), PromptButtons::Ok,
                          PromptIcon::Warning);
      return false;
    }
  }
  std::string value = text;
  // Clearing the owner stores the unassigned text, and the cell gets it at once. This concerns
  // listed risks, because blank text in the empty row has already returned.
  if (id == c::kOwner && value.empty()) {
    value = LoadResString(kStrUnassigned);
    cells_.SetItemText(row, column, value);
  }
  const bool created = risk == nullptr;
  if (created) {
    // An ID typed in the empty row is handed to AddRisk; text typed in another column creates the
    // risk with an empty ID argument.
    const std::string newId = id == c::kId ? value : std::string();
    risk = &register_.AddRisk(newId);
    AddRiskRow(*risk);
    m_pCurrentRisk = risk;
    register_.SetActiveRisk(risk);
  }
  ApplyEdit(*risk, id, value, cells_.GetItemText(kRiskGridTitleRow, column));
  RefreshRisk(risk);
  if (page_ != nullptr) page_->ShowRiskInPages(risk);
  if (created) {
    if (page_ != nullptr) page_->GridChanged();
    // When the focus came to this row it had no risk, so no choices were offered. Running the
    // focus step again offers them and makes the new risk the current one.
    OnFocusCellChanged(row, column);
  } else if (risk == m_pCurrentRisk) {
    // The edit may have changed the ID or title that the status line shows.
    ShowSelectedRisk();
  }
  return true;
}

void CGridRisks::AddRiskRow(CQualitativeRisk& risk) {
  // The empty row becomes the risk's row and a fresh one is added below. With 5 rows the empty row
  // is 4; after growing to 6, row 4 holds the risk and row 5 is cleared as the new empty row, so
  // the caller's row number still fits.
  const int row = NewRiskRow();
  cells_.SetRowCount(cells_.RowCount() + 1);
  FillRow(&risk, row);
  ClearRiskRow(cells_, NewRiskRow(), register_.m_Options);
}

void CGridRisks::DeleteSelected(CQualitativeRisk& risk, int row) {
  std::vector<int> rows;
  // Rows without a risk and repeated rows are left out, so that no risk is deleted twice.
  for (const int selected : selectedRows_)
    if (GetRowRisk(selected) != nullptr && std::find(rows.begin(), rows.end(), selected) == rows.end()) rows.push_back(selected);
  // With fewer than two usable rows the edited row counts, not the selection, and DeleteRisk may
  // decline, which leaves the grid as it was. From two rows on, one question covers them all.
  if (rows.size() < 2) {
    rows.assign(1, row);
    if (!register_.DeleteRisk(risk, true, true, false)) return;
  } else {
    const PromptResult answer = ShowDocumentMessage(register_.m_pDoc->Context(), LoadResString(kStrDeleteSelectedRisks),
                                                    PromptButtons::YesNo, PromptIcon::Question, PromptResult::Yes)
                                    .result;
    if (answer != PromptResult::Yes) return;
    for (const int selected : rows) register_.DeleteRisk(*GetRowRisk(selected), false, false, false);
  }
  selectedRows_.clear();
  if (!register_.AreDeletedShown()) {
    // Rows are removed from the bottom up, because a removal shifts the rows below it. Removing
    // row 3 before row 5 would turn row 5 into row 4, and the wrong row would go next.
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      if (GetRowRisk(*it) == m_pCurrentRisk) m_pCurrentRisk = nullptr;
      cells_.DeleteRow(*it);
    }
  }
  for (int refill = kRiskGridFirstRiskRow; refill < NewRiskRow(); ++refill) FillRow(GetRowRisk(refill), refill);
  if (page_ != nullptr) page_->GridChanged();
}

// Changes no cell, so the caller has to fill the row again. An id without a case here changes
// nothing but the publish state.
void CGridRisks::ApplyEdit(CQualitativeRisk& risk, int id, const std::string& text, const std::string& title) {
  namespace c = risk_column;
  CRiskPID& scheme = register_.m_PID;
  CBrenmoDoc& document = *register_.m_pDoc;
  // A risk waiting to be inserted stays so, since an update would lose the fact that it is new.
  if (risk.PublishState != kPublishInsert) risk.PublishState = kPublishUpdate;
  // The offset is the column's distance from the first impact id: kPostImpactFirst + 2 gives
  // offset 2, the third type of the scheme when the title names none. Post-mitigation levels also
  // go to the governing action, if there is one, so that the two agree.
  const auto impact = [&](RiskAssessment& assessment, int offset, bool alsoAction) {
    const CRiskScore* type = ImpactTypeOfColumn(scheme, offset, title);
    if (type == nullptr) return;
    const int level = scheme.FindImpactLevel(type->name, text);
    assessment.ImpactLevels[type->name] = level;
    if (alsoAction)
      if (CRiskMitigationAction* action = risk.GetGoverningAction()) action->Impacts[type->name] = level;
  };
  const auto date = [&](CAnyDate& target, bool finish) {
    int time = 0;
    // Blank text or text that does not parse leaves the stored date as it is.
    if (!text.empty() && document.ParseDate(text, time, finish)) target.SetPlanTime(time, finish, document.GetDates());
  };
  if (IsPreImpactColumn(id)) return impact(risk.PreMitigation, id - c::kPreImpactFirst, false);
  if (IsPostImpactColumn(id)) return impact(risk.PostMitigation, id - c::kPostImpactFirst, true);
  if (IsUserFieldColumn(id)) {
    const std::size_t index = static_cast<std::size_t>(id - c::kUserFirst);
    UserFieldDefinitions& fields = register_.m_listUserFields;
    // The place in the list is trusted only if the field there still bears the column's title;
    // otherwise the field is looked up by that title.
    CUserField* field = index < fields.size() && fields[index].Name == title ? &fields[index] : register_.FindUserField(title);
    if (field == nullptr) return;
    std::string stored = text;
    // A code field accepts only its listed values, compared without case; other text is stored as
    // empty.
    if (field->Type == kUserFieldCodeType &&
        std::none_of(field->ListValues.begin(), field->ListValues.end(),
                     [&](const std::string& code) { return EqualsNoCase(code, text); }))
      stored.clear();
    CRiskUserField value(field, std::string());
    value.SetValueFromText(stored, document);
    risk.UserFieldValues.insert_or_assign(field->ID, value);
    return;
  }
  switch (id) {
    case c::kId: risk.ID = text; break;
    case c::kType: {
      const std::string opportunity = LoadResString(kStrOpportunity);
      // The first character decides, without case: if the resource text begins with O, then "o"
      // and "Opp" both give an opportunity. Blank and all other text gives a threat.
      risk.Type = !text.empty() && !opportunity.empty() && EqualsNoCase(text.substr(0, 1), opportunity.substr(0, 1))
                      ? kRiskOpportunity
                      : kRiskThreat;
      break;
    }
    case c::kTitle: risk.Title = text; break;
    case c::kPreProbability: risk.PreMitigation.ProbabilityLevel = scheme.FindProbabilityLevelFromText(text); break;
    case c::kResponse:
      risk.SetResponseFromText(text, true, true);
      risk.RecalculateScores();
      break;
    case c::kResponseTitle: risk.ResponseTitle = text; break;
    case c::kTotalCost: risk.ResponseTotalCost = document.ParseNumber(text, true); break;
    case c::kPostProbability:
      risk.PostMitigation.ProbabilityLevel = scheme.FindProbabilityLevelFromText(text);
      if (CRiskMitigationAction* action = risk.GetGoverningAction())
        action->Probability = risk.PostMitigation.ProbabilityLevel;
      break;
    case c::kStatus: risk.Status = CQualitativeRisk::StatusFromDisplayText(text); break;
    case c::kOwner: risk.Owner = text; break;
    case c::kCause: risk.Cause = text; break;
    case c::kDescription: risk.Description = text; break;
    case c::kEffect: risk.Effect = text; break;
    case c::kRbs:
      risk.RBSGUID = register_.FindRBSGuidByPath(text);
      // The path is read back from the GUID found, not taken from the typed text, so that both
      // fields name the same entry.
      risk.RBS = register_.GetRBSPath(risk.RBSGUID);
      break;
    case c::kStartDate:
      date(risk.StartDate, false);
      risk.UpdateProximityLevel();
      break;
    case c::kEndDate: date(risk.EndDate, true); break;
    case c::kExposure: risk.Exposure = document.ParseNumber(text, true); break;
    // For the two tick columns, non-empty text means ticked.
    case c::kShowInQuantitative: risk.Quantifiable = !text.empty(); break;
    case c::kQuantified: risk.Quantified = !text.empty(); break;
    case c::kManageability: risk.Manageability = scheme.FindManageabilityLevel(text); break;
    default: break;
  }
}

void CGridRisks::OnCheckChanged(int row, int column, bool checked) {
  CQualitativeRisk* risk = GetRowRisk(row);
  if (risk == nullptr) return;
  const int id = ColumnId(column);
  if (id == risk_column::kShowInQuantitative) risk->Quantifiable = checked;
  if (id == risk_column::kQuantified) {
    risk->Quantified = checked;
    // Ticking this column can change what other cells of the row show, so the row is filled again.
    FillRow(risk, row);
  }
  risk->TakeSnapshot();
  Changed();
  if (page_ != nullptr) page_->ShowRiskInPages(risk);
}

void CGridRisks::OnColumnWidth(int column, int width) {
  if (building_ || page_ == nullptr) return;
  page_->StoreColumnWidth(ColumnId(column), width);
  Changed();
}

void CGridRisks::ApplyStoredWidth(int column, int width) {
  if (column < 0 || column >= cells_.ColumnCount()) return;
  // While the flag is set, OnColumnWidth returns early, so a width notice raised by this call
  // neither stores the width nor marks the register as modified. The width is then stored directly
  // below.
  building_ = true;
  cells_.SetColumnWidth(column, width);
  building_ = false;
  if (page_ != nullptr) page_->StoreColumnWidth(ColumnId(column), width);
}

}  // namespace quel
