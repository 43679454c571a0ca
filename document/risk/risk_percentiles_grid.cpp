/*
 * Edits a private copy of the percentile entries through a grid and puts the result back into the
 * plan. Grid row r shows entry r - 1, row 0 is the header and the last row is blank. Edits reach
 * entries_ through the validate hook, and where other cells depend on them the rows are filled
 * again from entries_. The plan itself is changed by the free functions, which replace its
 * percentile table, store the after-run option or delete orphaned fields.
 */
#include "document/risk/risk_percentiles_grid.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/colour_ref.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "platform/dont_tell_me.h"

namespace quel {

namespace {

constexpr std::string_view kOrphanedFieldsKey = "RiskPercentileTaskField";
constexpr int kCustomBarChoices = 3;

constexpr ColourRef kHeaderColour = MakeRgb(122, 170, 250);

constexpr int kMeasures[] = {kPercentileDuration, kPercentileStart, kPercentileFinish, kPercentileFloat,
                             kPercentileCost};

bool HasBar(int measure) { return measure == kPercentileStart || measure == kPercentileFinish; }

std::string NoYesText(int flag) { return GetHashToken(LoadResString(kStrNoYes), flag != 0 ? 1 : 0); }

// The position of a name is the value kept in customBar, so the order of the parts in the string
// resource is part of what a stored entry means.
std::vector<std::string> CustomBarNames() {
  const std::string names = LoadResString(kStrCustomBars);
  std::vector<std::string> choices;
  for (int i = 0; i < kCustomBarChoices; ++i) choices.push_back(GetHashToken(names, i));
  return choices;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "P" and a digit, then anything, then the name of a measure with a date or
// duration field; Cost fields are left alone.
bool LooksLikePercentileField(std::string_view name) {
  // The length is tested before name[1] is read. "Phase Start" begins with P but fails at the h,
  // while "P80 Start" goes on to the name test, which is case-sensitive.
  if (name.size() < 2 || name[0] != 'P' || !IsDigit(name[1])) return false;
  // Counts through the measures from Duration to Float, so their constants have to stay
  // consecutive, with Cost outside that range.
  for (int measure = kPercentileDuration; measure <= kPercentileFloat; ++measure) {
    if (name.ends_with(GetPercentileMeasureName(measure))) return true;
  }
  return false;
}

}  // namespace

CRiskOptionsPercentilesGrid::CRiskOptionsPercentilesGrid(CBrenmoDoc& plan) : plan_(plan) {
  // The hook holds this, so the object must stay at its address for as long as cells_ can call it.
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  FillRows();
}

void CRiskOptionsPercentilesGrid::SetEntries(std::vector<CRiskPercentileEntry> entries) {
  if (entries.size() > static_cast<std::size_t>(kCapacity)) entries.resize(kCapacity);
  entries_ = std::move(entries);
  FillRows();
}

void CRiskOptionsPercentilesGrid::FillRows() {
  // Read before the resize and clamped afterwards: three entries make five rows, and if one entry
  // goes while the focus is on blank row 4, the focus lands on row 3, the new blank row.
  const GridCellPos focus = cells_.FocusCell();
  // The header, the entries and the blank last row.
  cells_.SetSize(EntryCount() + 2, kColumns);
  FillHeader();
  for (int entry = 0; entry < EntryCount(); ++entry) FillRow(entry);
  FillBlankRow();
  // Set on cells_ directly, since this class's SetFocusCell would also attach an editor to the
  // cell.
  if (focus.IsValid()) cells_.SetFocusCell({std::min(focus.row, cells_.RowCount() - 1), focus.column});
}

void CRiskOptionsPercentilesGrid::FillHeader() {
  const std::string titles = LoadResString(kStrPercentileColumnTitles);
  for (int column = 0; column < kColumns; ++column) {
    cells_.SetItemText(0, column, GetHashToken(titles, column));
    cells_.SetReadOnly(0, column, true);
    cells_.Cell(0, column)->background = kHeaderColour;
  }
}

void CRiskOptionsPercentilesGrid::FillBlankRow() {
  const int row = cells_.RowCount() - 1;
  // Only the Type can be chosen: it starts a new entry.
  for (int column = kPercentile; column < kColumns; ++column) cells_.SetReadOnly(row, column, true);
}

void CRiskOptionsPercentilesGrid::FillRow(int entry) {
  if (entry < 0 || entry >= EntryCount()) return;
  const CRiskPercentileEntry& e = entries_[static_cast<std::size_t>(entry)];
  const int row = entry + 1;
  cells_.SetItemText(row, kType, GetPercentileMeasureName(e.kind));
  cells_.SetItemText(row, kPercentile, plan_.FormatNumber(e.percentile, PlanNumberFormat::kStylePlain, 0));
  cells_.SetItemText(row, kTaskField, e.GetFieldName());
  cells_.SetItemText(row, kDistributionHighlighter, NoYesText(e.distributionHighlighter));
  cells_.SetItemText(row, kPcfHighlighter, NoYesText(e.pcfHighlighter));
  cells_.SetItemText(row, kAddColumn, NoYesText(e.column));
  // A stored value outside 0 to 2 is clamped for display only: 7 shows the third name and stays 7
  // in the entry.
  cells_.SetItemText(row, kCustomBar, GetHashToken(LoadResString(kStrCustomBars), std::clamp(e.customBar, 0, 2)));
  SetRowCellStates(row);
}

// Opens the cells from Type to Custom Bar and then locks what the measure does not use, so locks
// from an earlier measure do not linger. A Cost row ends up with Task Field, Custom Bar and Bar
// Colour locked; a Start row with Task Field and the PCF highlighter.
void CRiskOptionsPercentilesGrid::SetRowCellStates(int row) {
  if (row < 1 || row > EntryCount()) return;
  const int measure = entries_[static_cast<std::size_t>(row - 1)].kind;
  for (int column = kType; column <= kCustomBar; ++column) cells_.SetReadOnly(row, column, false);
  GridCell* colour = cells_.Cell(row, kBarColour);
  if (HasBar(measure)) {
    colour->readOnly = false;
    colour->background = static_cast<ColourRef>(entries_[static_cast<std::size_t>(row - 1)].colour);
  } else {
    cells_.SetReadOnly(row, kCustomBar, true);
    colour->readOnly = true;
    // Only the cell loses its colour. The entry keeps it, so changing the Type back to Start or
    // Finish shows the same colour again.
    colour->background.reset();
  }
  if (measure != kPercentileCost) cells_.SetReadOnly(row, kPcfHighlighter, true);
  cells_.SetReadOnly(row, kTaskField, true);
}

void CRiskOptionsPercentilesGrid::SetFocusCell(int row, int column) {
  if (cells_.FocusCell() != GridCellPos{row, column}) cells_.SetFocusCell({row, column});
  if (row < 1 || !cells_.IsCellEditable(row, column)) return;
  std::vector<std::string> choices;
  switch (column) {
    case kType:
      for (int measure : kMeasures) choices.push_back(GetPercentileMeasureName(measure));
      break;
    case kDistributionHighlighter:
    case kPcfHighlighter:
    case kAddColumn:
      choices = {LoadResString(kStrNo), LoadResString(kStrYes)};
      break;
    case kCustomBar:
      choices = CustomBarNames();
      break;
    case kBarColour:
      cells_.SetCellClass(row, column, "CGridCellColour");
      return;
    default:
      return;
  }
  cells_.SetCellClass(row, column, "CGridCellCombo");
  cells_.SetChoices(row, column, std::move(choices));
}

// Rows up to EntryCount() + 1 are let in because the blank row accepts a Type. Accepted values go
// straight into entries_; a refusal leaves the entries as they were.
bool CRiskOptionsPercentilesGrid::ValidateEdit(int row, int column, const std::string& text) {
  if (row < 1 || row > EntryCount() + 1 || text == LoadResString(kStrDeleteRow)) return false;
  const auto entry = static_cast<std::size_t>(row - 1);
  if (column == kType) {
    const int measure = ParsePercentileMeasureName(text);
    if (measure == 0) return false;
    if (row > EntryCount()) {
      if (EntryCount() >= kCapacity) {
        ShowDocumentMessage(plan_.Context(), Format(LoadResString(kStrTableFull), kCapacity));
        return false;
      }
      // A new entry starts at the defaults.
      entries_.emplace_back();
    }
    // Valid for the blank row as well: with three entries it is row 4, so entry is 3, and the
    // append above has just made index 3 exist.
    entries_[entry].kind = measure;
    FillRows();
    return true;
  }
  if (row > EntryCount()) return false;
  CRiskPercentileEntry& e = entries_[entry];
  switch (column) {
    case kPercentile: {
      double value = 0.0;
      // A text that is no number is refused as a value out of range is: it
      // must not turn silently into 0.
      if (!plan_.GetNumberFormat().TryParseNumber(text, value) || value < 0.0 || value > 100.0) {
        ShowDocumentMessage(plan_.Context(), LoadResString(kStrPercentileRange));
        return false;
      }
      e.percentile = value;
      FillRow(static_cast<int>(entry));
      return true;
    }
    case kDistributionHighlighter:
      e.distributionHighlighter = EqualsNoCase(text, LoadResString(kStrYes)) ? 1 : 0;
      return true;
    case kPcfHighlighter:
      e.pcfHighlighter = EqualsNoCase(text, LoadResString(kStrYes)) ? 1 : 0;
      return true;
    case kAddColumn:
      e.column = EqualsNoCase(text, LoadResString(kStrYes)) ? 1 : 0;
      return true;
    case kCustomBar: {
      const std::vector<std::string> names = CustomBarNames();
      for (int i = 0; i < kCustomBarChoices; ++i) {
        if (EqualsNoCase(text, names[static_cast<std::size_t>(i)])) e.customBar = i;
      }
      return true;
    }
    case kBarColour:
      // The colour is taken from the cell's background and not from the text; a cell without a
      // background leaves the entry's colour alone.
      if (const GridCell* cell = cells_.Cell(row, column); cell != nullptr && cell->background)
        e.colour = static_cast<int>(*cell->background);
      return true;
    default:
      return true;
  }
}

// The row number returned is the same, but it now shows the following entry, or the blank row if
// the last entry was deleted.
int CRiskOptionsPercentilesGrid::DeleteEntry(int row) {
  if (row < 1 || row > EntryCount()) return row;
  entries_.erase(entries_.begin() + (row - 1));
  FillRows();
  return row;
}

int CRiskOptionsPercentilesGrid::MoveUp(int row) {
  // Row 2 is the first that can move, because row 1 has only the header above it. The blank row is
  // refused too.
  if (row < 2 || row > EntryCount()) return row;
  std::swap(entries_[static_cast<std::size_t>(row - 2)], entries_[static_cast<std::size_t>(row - 1)]);
  FillRows();
  return row - 1;
}

int CRiskOptionsPercentilesGrid::MoveDown(int row) {
  if (row < 1 || row > EntryCount() - 1) return row;
  std::swap(entries_[static_cast<std::size_t>(row - 1)], entries_[static_cast<std::size_t>(row)]);
  FillRows();
  return row + 1;
}

std::vector<int> FindOrphanedPercentileFields(const CTaskFields& fields,
                                              const std::vector<CRiskPercentileEntry>& entries, std::string& names) {
  std::vector<int> ids;
  names.clear();
  // Starting past the built-in fields keeps them from being offered for deletion. Ids are
  // collected in ascending order, which the deletion from the back depends on.
  for (int id = kBuiltInFieldCount; id < fields.GetCount(); ++id) {
    const std::string& name = fields.GetField(id).LongName;
    if (!LooksLikePercentileField(name)) continue;
    const bool named = std::any_of(entries.begin(), entries.end(),
                                   [&name](const CRiskPercentileEntry& e) { return EqualsNoCase(e.GetFieldName(), name); });
    if (named) continue;
    if (!names.empty()) names += ',';
    names += name;
    ids.push_back(id);
  }
  return ids;
}

int OfferOrphanedPercentileFieldDeletion(CBrenmoDoc& plan, const std::vector<CRiskPercentileEntry>& entries) {
  std::string names;
  const std::vector<int> ids = FindOrphanedPercentileFields(plan.GetTaskFields(), entries, names);
  if (ids.empty()) return 0;
  PromptRequest request;
  request.text = Format(LoadResString(kStrOrphanedFields), names);
  request.caption = LoadResString(kStrOrphanedFieldsCaption);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  // Without a user nothing is deleted.
  request.defaultResult = PromptResult::No;
  request.dontTellMeKey = std::string(kOrphanedFieldsKey);
  if (AskWithDontTellMe(plan.Context(), request).result != PromptResult::Yes) return 0;
  CTaskFields& fields = plan.GetTaskFields();
  // Highest id first, so that the ids still to delete stay valid.
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    // Task values are keyed by the field's Guid, so it is copied and the values are erased before
    // RemoveField takes the field away.
    const std::string guid = fields.GetField(*id).Guid;
    for (int t = 0; t < plan.GetTaskCount(); ++t) {
      if (CTask* task = plan.GetTask(t)) task->UserFieldValues.erase(guid);
    }
    fields.RemoveField(*id);
  }
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return static_cast<int>(ids.size());
}

RiskPercentilesValues LoadRiskPercentilesValues(const CBrenmoDoc& plan) {
  RiskPercentilesValues values;
  values.entries = plan.RiskPercentiles().entries;
  values.sheetName = plan.RiskPercentiles().groupName;
  values.calculateAfterRun = plan.Settings().risk.m_bCreateRiskWindowAfterAnalysis;
  return values;
}

namespace {

// True when the plan's entries or sheet changed.
bool ReplaceEntries(CBrenmoDoc& plan, const RiskPercentilesValues& values) {
  RiskPercentileTable& table = plan.RiskPercentiles();
  std::vector<CRiskPercentileEntry> entries = values.entries;
  if (entries.size() > static_cast<std::size_t>(RiskPercentileTable::kCapacity))
    entries.resize(RiskPercentileTable::kCapacity);
  // Compared after cutting to the capacity and before the table is overwritten, so a list that is
  // too long is judged by what is really stored.
  const bool changed = table.entries != entries || table.groupName != values.sheetName;
  table.entries = std::move(entries);
  table.groupName = values.sheetName;
  return changed;
}

}  // namespace

void StoreRiskPercentilesCommand(CBrenmoDoc& plan, const RiskPercentilesValues& values) {
  ReplaceEntries(plan, values);
  plan.Settings().risk.m_bCreateRiskWindowAfterAnalysis = values.calculateAfterRun;
  // Needs the new entries in the table, so it follows ReplaceEntries, and it comes before the
  // calculation, which fills these fields.
  plan.EnsurePercentileFields();
  plan.SetModifiedAndUpdate(true, true, true, nullptr, 0);
  if (values.calculateNowPressed) plan.CalculateRiskPercentiles();
}

void StoreRiskPercentileEntries(CBrenmoDoc& plan, const RiskPercentilesValues& values) {
  // The after-run flag is not stored here; ApplyRiskOptions writes it from the options dialog's
  // own copy.
  if (ReplaceEntries(plan, values)) plan.SetModifiedAndUpdate(true, true, false, nullptr, 0);
}

}  // namespace quel
