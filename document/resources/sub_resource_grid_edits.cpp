// The sub-resource grid's edit validation: adding, replacing and removing
// members, their amounts and their cost uncertainty.
#include <string>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/resources/rates_grid.h"
#include "document/resources/resource_grid.h"
#include "document/resources/resource_grid_texts.h"
#include "document/resources/sub_resource_grid.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/sub_resource_profiles.h"
#include "risk/risk.h"

namespace quel {

namespace {

// Checks finished edits and writes the accepted ones straight into the plan's records.
// ValidateEdit sends text on the entry row to AddMember and text on a member row to the handler of
// its column, with the delete text in column 0 going to RemoveMember. The handlers find their
// entry through the row's member number, so record and item data must change together. A change
// that may delete a risk first makes the panel release it, and the dialog's refresh runs after the
// records are updated.
constexpr int kEditErrorResourceLoop = 33;
constexpr int kEditErrorTooManySubResources = 35;
constexpr int kCostNone = 0;
constexpr int kCostEscalating = 1;
constexpr int kCostDistribution = 2;

}  // namespace

bool CGridSubRes::ValidateEdit(int row, int column, const std::string& typed) {
  // The grid passes the cell's own text, which a rebuilt grid may move.
  const std::string text = typed;
  if (text.empty() || row <= 0 || row >= cells_.RowCount()) return false;
  if (RowMember(row) < 0) {
    // Delete on the entry row has nothing to remove and names no one.
    if (text == kDeleteRowText) return false;
    return AddMember(row, text);
  }
  if (resource_ < 0) return false;
  // A row whose member is no longer in the list has nothing to write to, so the edit is accepted
  // without a change. Past this point the column handlers may rely on GetRowEntry being non-null.
  if (GetRowEntry(row) == nullptr) return true;
  if (column == 0) {
    if (text == kDeleteRowText) {
      RemoveMember(row);
      return true;
    }
    const int member = CheckedMember(row, text);
    if (member < 0) return false;
    // Only the member changes; the entry keeps its amount and cost uncertainty. The item data must
    // follow before Refresh runs, because until then the row still holds the old number and
    // GetRowEntry would not find the entry.
    GetRowEntry(row)->Resource = member;
    cells_.SetItemData(row, 0, member);
    Refresh();
    return true;
  }
  if (column == 1) return EditAmount(row, text);
  if (column == 2 && view_ != kResourceAdvancedView) return EditCostUncertainty(row, text);
  return true;
}

// Resolves the text first, then tests for a loop, then for a duplicate, and stops at the first
// refusal so that one message is shown. Nothing is written here, which leaves the records
// untouched on -1.
int CGridSubRes::CheckedMember(int row, const std::string& text) {
  ApplicationContext& context = document_.Context();
  const int member = FindResourceByText(document_, text);
  if (member < 0) {
    ShowDocumentMessage(context, LoadResString(kStrInvalidResourceId));
    return -1;
  }
  if (CreatesLoop(member)) {
    ShowEditError(context, kEditErrorResourceLoop, true);
    return -1;
  }
  if (IsAlreadyAssigned(row, member)) {
    ShowDocumentMessage(context, LoadResString(kStrResourceAlreadyAssigned));
    return -1;
  }
  return member;
}

bool CGridSubRes::AddMember(int row, const std::string& text) {
  const CResource* record = document_.GetRecords().TryGetResource(resource_);
  if (record == nullptr) return false;
  // The limit is tested before the text is looked up: with 249 entries one more is taken, with 250
  // the edit is refused.
  if (record->SubResourceCount() >= kMaxSubResources) {
    ShowEditError(document_.Context(), kEditErrorTooManySubResources, true);
    return false;
  }
  const int member = CheckedMember(row, text);
  if (member < 0) return false;
  document_.AddSubResource(resource_, member, 1.0, kSubResourceConstant);
  // Relies on the new entry being the last in the list. The entry row itself becomes the member
  // row, so a fresh entry row is added below it afterwards.
  FillRow(row, document_.GetResource(resource_)->SubResources.back());
  Refresh();
  AddEntryRow();
  return true;
}

bool CGridSubRes::EditAmount(int row, const std::string& text) {
  CSubResourceEntry* entry = GetRowEntry(row);
  // Delete reads as no number: 0.
  entry->Amount = text == kDeleteRowText ? 0.0 : document_.ParseNumber(text, true);
  cells_.SetItemText(row, 1, document_.FormatDecimalTrimmed(entry->Amount));
  if (IsProfiledSubResourceCode(entry->Code)) {
    // For a profiled entry FillRow shows the amount of period 0 from the profile, so the new
    // amount has to be stored there too or the old one would come back at the next fill.
    document_.SetSubResourceProfileValue(*entry, 0, entry->Amount);
    if (rates_ != nullptr) rates_->Fill(resource_, EntryIndexOfRow(row));
  }
  Refresh();
  return true;
}

bool CGridSubRes::EditCostUncertainty(int row, const std::string& text) {
  // The first letter decides, and the text is upper-cased first, so "e" picks the same kind as the
  // whole word would.
  const int kind = HashTokenByFirstLetter(LoadResString(kStrCostUncertaintyKinds), MakeUpper(text), true);
  const int index = EntryIndexOfRow(row);
  CSubResourceEntry* entry = GetRowEntry(row);
  if (kind == kCostNone) {
    if (entry->Code >= 0) {
      ReleasePanelRisk();
      document_.DeleteRisk(entry->Code);
    } else if (IsProfiledSubResourceCode(entry->Code)) {
      document_.RemoveSubResourceProfile(*entry);
    }
  } else if (kind == kCostEscalating) {
    // An escalation needs at least two periods; with 0 or 1 the edit is refused before the entry
    // is touched.
    if (document_.GetProfiles().GetPeriodCount() <= 1) {
      ShowDocumentMessage(document_.Context(), LoadResString(kStrNoEscalationDates));
      return false;
    }
    if (!IsProfiledSubResourceCode(entry->Code)) {
      // An escalation replaces a distribution, which goes.
      if (entry->Code >= 0) ReleasePanelRisk();
      document_.AddSubResourceProfile(*entry);
    }
  } else if (kind == kCostDistribution) {
    CRisk* risk = entry->Code >= 0 ? document_.GetRisk(entry->Code) : nullptr;
    if (risk != nullptr) {
      // An existing distribution is switched on again and keeps its settings; a new one is made
      // only when the entry has none.
      risk->m_bRiskOn = 1;
    } else {
      document_.AddQuickResourceRisk(resource_, index);
    }
  }
  // The entry is looked up afresh after the calls above. Text that matches no kind changes no
  // record, and this puts the stored kind back in the cell.
  if (const CSubResourceEntry* shown = GetRowEntry(row)) FillRow(row, *shown);
  Refresh();
  return true;
}

void CGridSubRes::RemoveMember(int row) {
  // The position is taken first, while the row still leads to its entry. Fill then rebuilds the
  // rows, and ShowCostPanels(0) uses the header row, which has no entry, to hide both panels.
  const int index = EntryIndexOfRow(row);
  ReleasePanelRisk();
  if (rates_ != nullptr && rates_->ShownResource() == resource_) rates_->SetShown(false);
  RemoveSubResourceEntry(document_, resource_, index);
  Refresh();
  Fill(resource_);
  if (view_ != kResourceAdvancedView) ShowCostPanels(0);
}

}  // namespace quel
