// The resources grid's edit validation: the entry row and every field code.
#include <string>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "document/resources/resource_grid.h"
#include "document/resources/resource_grid_texts.h"
#include "document/resources/sub_resource_grid.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/sub_resource_profiles.h"
#include "model/string_ids.h"
#include "risk/risk.h"

namespace quel {

namespace {

// Only an explicit Yes gives true; any other outcome counts as No, so a caller may discard data on
// true alone.
bool AskGridYesNo(ApplicationContext& context, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::No;
  return context.Prompt().Ask(request).result == PromptResult::Yes;
}

// 123 for a character resource IDs may not hold, 31 for an ID in use, 0 when
// the ID may be given.
int CheckNewResourceId(const CBrenmoDoc& document, const std::string& id) {
  // The character test comes before the lookup, so an ID that fails both reports 123. Creation and
  // renaming both pass through here.
  if (!CBrenmoDoc::IsValidResourceId(id)) return 123;
  int existing = -1;
  if (document.FindResourceIndexById(id, existing)) return 31;
  return 0;
}

// Releases every sub-resource entry's risk or profile and empties the list.
void ReleaseSubResources(CBrenmoDoc& document, int resource) {
  // Entries go from the end, so the indexes of those still to be removed stay valid. The record is
  // fetched again after each removal, and the loop ends because the list gets shorter each time.
  const CResource* record = document.GetRecords().TryGetResource(resource);
  while (record != nullptr && !record->SubResources.empty()) {
    RemoveSubResourceEntry(document, resource, record->SubResourceCount() - 1);
    record = document.GetResource(resource);
  }
}

}  // namespace

// Returns true only when the edit was taken and the cell rewritten. Text typed in the entry row
// first creates a resource, then goes through EditField like any other edit; the new resource
// stays even if EditField then refuses the text.
bool CGridResources::ValidateEdit(int row, int column, const std::string& typed) {
  // The grid passes the cell's own text, which a new row may move.
  const std::string text = typed;
  if (row <= 0 || row >= cells_.RowCount() || FieldOf(column) < 0) return false;
  // Tested before the entry row is handled, so the delete text is never taken as input for a new
  // resource.
  if (text == kDeleteRowText) {
    // The entry row alone has nothing to delete; anywhere else the
    // selection goes (the grid keeps the texts of the rows that stay).
    if (IsEntryRow(row) && SelectedRows().size() <= 1) return false;
    PressDelete();
    return false;
  }
  if (IsEntryRow(row)) {
    if (text.empty()) return false;
    if (!CreateResourceFromEntryRow(row, column, text)) return false;
  }
  // Looked up only now, because a former entry row has a resource index only once the creation
  // above has set it.
  const int resource = ResourceOfRow(row);
  if (document_.GetRecords().TryGetResource(resource) == nullptr) return false;
  // EditField works on a copy and turns it into the stored value's own text: "d" typed as the cost
  // uncertainty comes back as "Distribution".
  std::string shown = text;
  if (!EditField(row, FieldOf(column), resource, shown)) return false;
  cells_.SetItemText(row, column, shown);
  Refresh();
  return true;
}

// Only text typed in the ID column becomes the ID; otherwise an ID is generated and EditField
// stores the text afterwards. For the ID column EditField then finds the ID unchanged and leaves
// the record alone.
bool CGridResources::CreateResourceFromEntryRow(int row, int column, const std::string& text) {
  std::string id;
  if (FieldOf(column) == kResFieldId) {
    id = MakeUpper(text);
  } else {
    int index = -1;
    // Takes the first free number: with 1 and 2 in use, the new resource gets 3. The loop has no
    // upper limit, so the format string must contain the number.
    for (int n = 1;; ++n) {
      id = Format(LoadResString(kStrNewResourceId), n);
      if (!document_.FindResourceIndexById(id, index)) break;
    }
  }
  if (const int error = CheckNewResourceId(document_, id); error != 0) {
    ShowEditError(document_.Context(), error, true);
    return false;
  }
  CResource record;
  record.ID = id;
  record.Description = LoadResString(kStrNewResourceDescription);
  record.DefaultLoading = kLoadingNormal;
  record.Level = true;
  record.SupplyType = kSupplyInfinite;
  record.IsSystemAssignable = true;
  record.Number = document_.GetRecords().MakeResourceNumber();
  if (!document_.AppendResource(record)) return false;
  // Relies on AppendResource putting the new record last.
  const int index = document_.GetRecords().GetResourceCount() - 1;
  // Cost edits write to the first sub-resource entry, so in this view a new resource starts with
  // one for _LABOR, amount 0. If the plan has no such resource, the list stays empty.
  if (view_ == kResourceAdvancedView) {
    const int labour = document_.FindResourceById("_LABOR");
    if (labour >= 0) document_.AddSubResource(index, labour, 0.0, kSubResourceConstant);
  }
  // The entry row itself becomes the resource's row, and a fresh entry row follows only while the
  // count is below the limit.
  cells_.SetItemData(row, 0, index);
  if (document_.GetRecords().GetResourceCount() < kMaxResourcesWithEntryRow) AddEntryRow();
  FillRow(row, index);
  remembered_ = index;
  return true;
}

// True means `text` is to be shown, false that the cell stays as it was. Several fields return
// true for input they can't match: the record is unchanged and `text` goes back to the stored
// value. The resource must exist, as the record is used without a null test; ValidateEdit checks
// this first.
bool CGridResources::EditField(int row, int field, int resource, std::string& text) {
  ApplicationContext& context = document_.Context();
  CResource* record = document_.GetResource(resource);
  const bool typed = IsTypedResource(document_, *record);
  switch (field) {
    case kResFieldId: {
      if (text.empty()) return false;
      text = MakeUpper(text);
      // An unchanged ID must skip the check, because the lookup would find this very resource and
      // report 31.
      if (text != record->ID) {
        if (const int error = CheckNewResourceId(document_, text); error != 0) {
          ShowEditError(context, error, true);
          return false;
        }
        record->ID = text;
        document_.SetModifiedAndUpdate(false, true, true, nullptr, kHintResources);
      }
      return true;
    }
    case kResFieldDescription:
      record->Description = text;
      return true;
    case kResFieldCalendar: {
      if (text.empty()) return false;
      const std::string none = LoadResString(kStrNoCalendar);
      const std::vector<std::string> names = document_.GetCalendarNames();
      // Any leading part of a name is enough, with case respected, and the first match wins: with
      // "Day shift" before "Day off", "Day" picks the former. The text for no calendar is tried
      // first. Without a match the old calendar stays.
      if (none.compare(0, text.size(), text) == 0) {
        record->Calendar = -1;
      } else {
        for (std::size_t c = 0; c < names.size(); ++c) {
          if (names[c].compare(0, text.size(), text) == 0) {
            record->Calendar = static_cast<int>(c);
            break;
          }
        }
      }
      text = ResourceFieldText(document_, *record, field);
      return true;
    }
    case kResFieldLoading: {
      if (text.empty()) return false;
      const int loading = HashTokenByFirstLetter(LoadResString(kStrLoadingNames), MakeUpper(text), true);
      if (loading >= 0) record->DefaultLoading = loading;
      text = ResourceFieldText(document_, *record, field);
      return true;
    }
    case kResFieldCost: {
      // The amount lives in the first sub-resource entry, which only a typed resource is sure to
      // have.
      if (!typed) return false;
      CSubResourceEntry& entry = record->SubResources.front();
      entry.Amount = document_.ParseNumber(text, true);
      // A code of 0 or more is the index of the entry's risk. With the link setting on, its most
      // likely value follows the typed cost.
      if (document_.Settings().risk.m_bLinkMLtoSubRes && entry.Code >= 0) {
        if (CRisk* risk = document_.GetRisk(entry.Code)) risk->SetMostLikelyText(text, false);
      }
      // A profiled entry also keeps its amount per period, so the value at index 0 is set along
      // with it.
      if (IsProfiledSubResourceCode(entry.Code)) document_.SetSubResourceProfileValue(entry, 0, entry.Amount);
      text = ResourceFieldText(document_, *record, field);
      return true;
    }
    case kResFieldSupply: {
      if (text.empty()) return false;
      const std::string upper = MakeUpper(text);
      const std::string kinds = LoadResString(kStrSupplyKinds);
      // Kind 0 is infinite and 1 profiled; everything else, including -1, means constant. So
      // "250", if no kind starts with "2", gives -1 and is parsed as the amount.
      const int kind = HashTokenByFirstLetter(kinds, upper, true);
      if (kind == 1) {
        // A first supply point is made from the present amount at the plan's start, but only if
        // there is none, so choosing profiled again keeps the existing points.
        if (record->Supplies.empty())
          CBrenmoDoc::AddResourceSupplyPoint(*record, record->SupplyAmount, document_.PlanInfo().StartDate);
        record->SupplyType = kSupplyProfiled;
      } else {
        if (record->SupplyType == kSupplyProfiled) {
          // Leaving profiled supply clears its points, so this is asked before anything changes;
          // No leaves record and cell as they were.
          if (!AskGridYesNo(context, LoadResString(kStrProfiledSupplyLost))) return false;
          record = document_.GetResource(resource);
          record->Supplies.clear();
        }
        if (kind == 0) {
          record->SupplyType = kSupplyInfinite;
        } else {
          record->SupplyType = kSupplyConstant;
          // Typing the full name of the constant kind instead of a number gives an amount of 1.
          record->SupplyAmount = upper == MakeUpper(GetHashToken(kinds, 2)) ? 1.0 : document_.ParseNumber(text, true);
        }
      }
      text = ResourceFieldText(document_, *record, field);
      return true;
    }
    case kResFieldLevel:
    case kResFieldIsType:
    case kResFieldCanAssign: {
      const std::string lower = MakeLower(text);
      // Only the first letter counts, against that of the localised Yes, so "y" and "yes" both
      // switch on. Empty or other text switches off.
      const bool on = !lower.empty() && lower.front() == MakeLower(LoadResString(kStrYes)).front();
      if (field == kResFieldLevel) record->Level = on;
      if (field == kResFieldIsType) record->IsSystemType = on;
      if (field == kResFieldCanAssign) record->IsSystemAssignable = on;
      text = ResourceFieldText(document_, *record, field);
      return true;
    }
    case kResFieldType: {
      const std::string current = MakeUpper(ResourceFieldText(document_, *record, field));
      const std::string wanted = MakeUpper(text);
      // Retyping the same type in another case must stop here, before the entries and their risks
      // are released.
      if (current == wanted) return false;
      const std::string team = LoadResString(kStrTeamType);
      // Read before the list is emptied, so the cost survives a change of type: an amount of 40
      // moves to the new type's entry.
      const double amount = typed && current != team ? record->SubResources.front().Amount : 0.0;
      ReleaseRisk();
      ReleaseSubResources(document_, resource);
      if (wanted != team) {
        for (int r = 0; r < document_.GetRecords().GetResourceCount(); ++r) {
          const CResource* type = document_.GetResource(r);
          // Types are recognised by description, not by ID, and the first match in plan order is
          // used.
          if (type->IsSystemType && MakeUpper(type->Description) == wanted) {
            document_.AddSubResource(resource, r, amount, kSubResourceConstant);
            break;
          }
        }
      }
      // The entries were replaced through the document, so the record is fetched anew instead of
      // using `record`.
      text = ResourceFieldText(document_, *document_.GetResource(resource), field);
      return true;
    }
    // Shows UnitCost, which can't be typed here.
    case kResFieldCalculatedCost:
      return false;
    case kResFieldCostUncertainty: {
      if (text.empty()) return false;
      const int kind = HashTokenByFirstLetter(LoadResString(kStrCostUncertaintyKinds), MakeUpper(text), true);
      if (!typed || kind < 0) {
        text = ResourceFieldText(document_, *record, field);
        return true;
      }
      // Kinds follow the order CostUncertaintyText uses: 0 none, 1 escalating, 2 distribution.
      if (kind == 0) {
        if (record->SubResources.front().Code >= 0) {
          ReleaseRisk();
          document_.DeleteRisk(record->SubResources.front().Code);
        }
        // Fetched again after the risk may have been deleted; a profile is then removed by the
        // entry's present code.
        CSubResourceEntry& entry = document_.GetResource(resource)->SubResources.front();
        if (IsProfiledSubResourceCode(entry.Code)) document_.RemoveSubResourceProfile(entry);
      } else if (kind == 1) {
        // An escalation needs at least two periods to change between.
        if (document_.GetProfiles().GetPeriodCount() <= 1) {
          ShowDocumentMessage(context, LoadResString(kStrNoEscalationDates));
          return false;
        }
        CSubResourceEntry& entry = record->SubResources.front();
        if (!IsProfiledSubResourceCode(entry.Code)) {
          // An escalation replaces a distribution, which goes.
          if (entry.Code >= 0) ReleaseRisk();
          document_.AddSubResourceProfile(entry);
        }
      } else {
        const int code = record->SubResources.front().Code;
        // A risk that is only switched off is switched on again, which keeps its values; a new one
        // is made only when the entry has none.
        if (code >= 0 && document_.GetRisk(code) != nullptr) {
          document_.GetRisk(code)->m_bRiskOn = 1;
        } else {
          document_.AddQuickResourceRisk(resource, 0);
          UpdatePanels(row);
        }
      }
      text = ResourceFieldText(document_, *document_.GetResource(resource), field);
      return true;
    }
    case kResFieldUnit: {
      const std::string trimmed = Trim(text, " ");
      // Splits at the first plus: "m+k" gives unit "m" and prefix "k", and "m+k+x" gives "m" and
      // "k+x". Without a plus the whole text is the unit and the prefix is cleared.
      const std::size_t plus = trimmed.find('+');
      record->UnitOfMeasure = trimmed.substr(0, plus);
      record->PrefixDescriptor = plus == std::string::npos ? std::string() : trimmed.substr(plus + 1);
      text = ResourceFieldText(document_, *record, field);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace quel
