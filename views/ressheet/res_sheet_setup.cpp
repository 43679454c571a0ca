/*
 * Edits a private copy of a resource sheet's settings and writes the edited members to a target
 * through Apply. Column methods take line numbers from 0: a line below columnCount is a column,
 * and the line equal to it is the empty one that ChooseField turns into a new column. The resource
 * methods keep displayList as the one record of what is shown and work out the available and
 * displayed lists from it on each call.
 */
#include "views/ressheet/res_sheet_setup.h"

#include <algorithm>
#include <charconv>

#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kNumberFieldType = 3;
constexpr int kMaximumWidthLength = 3;

// Tabs on both sides make a search match whole IDs only: "R1" is sought as tab, R1, tab, so it is
// not found in a list holding just "R10".
std::string Framed(std::string_view text) { return "\t" + std::string(text) + "\t"; }

bool IsFieldOf(const CTaskFields& fields, int id) { return id >= 0 && id < fields.GetCount(); }

}  // namespace

ResSheetSetup::ResSheetSetup(const CBrenmoDoc& document, const ResSheetSettings& settings)
    : document_(document), settings_(settings) {}

// Members not named here, such as the fonts and the fixed area's width, keep the target's values.
// The whole column array is copied, with the slots beyond columnCount.
void ResSheetSetup::Apply(ResSheetSettings& settings) const {
  settings.showLines = settings_.showLines;
  settings.calculateMode = settings_.calculateMode;
  settings.accumulateCode = settings_.accumulateCode;
  settings.valueKind = settings_.valueKind;
  settings.columnCount = settings_.columnCount;
  settings.columns = settings_.columns;
  settings.timescaleWidth = settings_.timescaleWidth;
  settings.decimalPlaces = settings_.decimalPlaces;
  settings.hideZeros = settings_.hideZeros;
  settings.displayList = settings_.displayList;
}

std::vector<int> ResSheetSetup::SheetFieldIds() const {
  std::vector<int> ids;
  const CTaskFields& fields = document_.GetTaskFields();
  for (int id = 0; id < fields.GetCount(); ++id)
    if (fields.GetField(id).OfferResourceSheet) ids.push_back(id);
  return ids;
}

std::string ResSheetSetup::FieldName(int fieldId) const {
  const CTaskFields& fields = document_.GetTaskFields();
  return IsFieldOf(fields, fieldId) ? fields.GetField(fieldId).LongName : std::string();
}

std::vector<std::string> ResSheetSetup::ColumnLines() const {
  std::vector<std::string> lines;
  for (int line = 0; line < settings_.columnCount; ++line)
    lines.push_back(std::to_string(line + 1) + "\t" + FieldName(ColumnField(line)));
  // With two columns this gives three lines, the empty one at index 2, where IsAppendLine looks;
  // with seven columns there is none.
  if (settings_.columnCount < ResSheetSettings::kMaxColumns) lines.emplace_back();
  return lines;
}

ColumnDef* ResSheetSetup::Column(int line) {
  if (line < 0 || line >= settings_.columnCount) return nullptr;
  return &settings_.columns[static_cast<std::size_t>(line)];
}

int ResSheetSetup::ColumnField(int line) const {
  if (line < 0 || line >= settings_.columnCount) return -1;
  const int id = settings_.columns[static_cast<std::size_t>(line)].m_field.GetFieldId();
  return IsFieldOf(document_.GetTaskFields(), id) ? id : -1;
}

ColumnDef ResSheetSetup::FieldColumn(int fieldId) const {
  ColumnDef column;
  column.SetFieldId(document_.GetTaskFields(), fieldId);
  if (const CTaskFields& fields = document_.GetTaskFields(); IsFieldOf(fields, fieldId)) {
    const CTaskField& field = fields.GetField(fieldId);
    column.m_strHeading1 = field.Heading1;
    column.m_strHeading2 = field.Heading2;
    column.m_nWidth = field.DefaultWidth;
    column.m_chJustify = field.Type == kNumberFieldType ? u'r' : u'l';
  }
  return column;
}

void ResSheetSetup::ChooseField(int line, int fieldId) {
  // The count grows first because Column refuses a line at or past columnCount; with seven columns
  // the append line changes nothing.
  if (IsAppendLine(line) && settings_.columnCount < ResSheetSettings::kMaxColumns) ++settings_.columnCount;
  ColumnDef* column = Column(line);
  if (column == nullptr) return;
  const ColumnDef chosen = FieldColumn(fieldId);
  // Only these members are replaced. Others, such as the decimals, keep what the slot held, also
  // when it has just come into use.
  column->m_field = chosen.m_field;
  column->m_strFormula.clear();
  column->m_strHeading1 = chosen.m_strHeading1;
  column->m_strHeading2 = chosen.m_strHeading2;
  column->m_nWidth = chosen.m_nWidth;
  column->m_chJustify = chosen.m_chJustify;
}

unsigned int ResSheetSetup::InsertColumn(int line) {
  if (settings_.columnCount >= ResSheetSettings::kMaxColumns) return kStrTooManySheetColumns;
  line = std::clamp(line, 0, settings_.columnCount);
  auto& columns = settings_.columns;
  std::move_backward(columns.begin() + line, columns.begin() + settings_.columnCount,
                     columns.begin() + settings_.columnCount + 1);
  ColumnDef spacer = FieldColumn(ColumnDef::kSpacerField);
  spacer.m_chJustify = u'l';
  columns[static_cast<std::size_t>(line)] = spacer;
  ++settings_.columnCount;
  return 0;
}

unsigned int ResSheetSetup::DeleteColumn(int line) {
  if (settings_.columnCount <= 1) return kStrNoSheetColumnLeft;
  line = std::clamp(line, 0, settings_.columnCount - 1);
  auto& columns = settings_.columns;
  std::move(columns.begin() + line + 1, columns.begin() + settings_.columnCount, columns.begin() + line);
  --settings_.columnCount;
  return 0;
}

void ResSheetSetup::SetHeadings(int line, std::string top, std::string bottom) {
  if (ColumnDef* column = Column(line)) {
    column->m_strHeading1 = std::move(top);
    column->m_strHeading2 = std::move(bottom);
  }
}

void ResSheetSetup::SetAlignment(int line, char16_t letter) {
  ColumnDef* column = Column(line);
  if (column != nullptr && (letter == u'l' || letter == u'c' || letter == u'r')) column->m_chJustify = letter;
}

bool ResSheetSetup::SetWidthText(int line, std::string_view text) {
  ColumnDef* column = Column(line);
  if (column == nullptr) return false;
  if (text.empty() || text.size() > kMaximumWidthLength) return false;
  int width = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  // from_chars takes no leading blank or plus sign and may stop early, so the whole text must have
  // been read: "7" and "007" give 7, while "7a", "-1" and "100" are refused.
  if (error != std::errc() || end != text.data() + text.size() || width < 0 || width > kMaximumWidth) return false;
  column->m_nWidth = width;
  return true;
}

std::vector<int> ResSheetSetup::AvailableResources() const {
  std::vector<int> available;
  const std::string list = Framed(settings_.displayList);
  const PlanRecords& records = document_.GetRecords();
  for (int i = 0; i < records.GetResourceCount(); ++i)
    if (list.find(Framed(records.GetResource(i)->ID)) == std::string::npos) available.push_back(i);
  return available;
}

std::vector<int> ResSheetSetup::DisplayedResources() const {
  std::vector<int> shown;
  if (settings_.displayList.empty()) return shown;
  StringArray ids;
  SplitTokens(ids, settings_.displayList, U'\t');
  const PlanRecords& records = document_.GetRecords();
  // Walking the IDs on the outside gives the list's order. An ID without a resource is left out,
  // and the first resource wins if several share an ID.
  for (const std::string& id : ids) {
    for (int i = 0; i < records.GetResourceCount(); ++i) {
      if (records.GetResource(i)->ID != id) continue;
      shown.push_back(i);
      break;
    }
  }
  return shown;
}

std::vector<std::string> ResSheetSetup::AvailableLines() const {
  std::vector<std::string> lines;
  for (const int i : AvailableResources()) {
    const CResource& resource = *document_.GetRecords().GetResource(i);
    lines.push_back(resource.ID + "\t" + resource.Description);
  }
  return lines;
}

std::vector<std::string> ResSheetSetup::DisplayedLines() const {
  std::vector<std::string> lines;
  for (const int i : DisplayedResources()) {
    const CResource& resource = *document_.GetRecords().GetResource(i);
    // The number counts the lines made so far, so it has no gaps and is one more than the line
    // index Remove expects.
    lines.push_back(std::to_string(lines.size() + 1) + "\t" + resource.ID + "\t" + resource.Description);
  }
  return lines;
}

void ResSheetSetup::Add(int resource) {
  // Turns away an index out of range, such as -1, and a resource whose ID is already listed.
  const std::vector<int> available = AvailableResources();
  if (std::find(available.begin(), available.end(), resource) == available.end()) return;
  if (!settings_.displayList.empty()) settings_.displayList += '\t';
  settings_.displayList += document_.GetRecords().GetResource(resource)->ID;
}

void ResSheetSetup::AddAll() {
  // The range is computed once, before the first Add alters the list. Add checks again, so of two
  // resources with the same ID only the first goes in.
  for (const int resource : AvailableResources()) Add(resource);
}

void ResSheetSetup::Remove(int displayedLine) {
  const std::vector<int> shown = DisplayedResources();
  // The list is built anew from the resources found, so an ID without a resource in the document
  // drops out as well.
  std::string list;
  for (std::size_t line = 0; line < shown.size(); ++line) {
    if (static_cast<int>(line) == displayedLine) continue;
    if (!list.empty()) list += '\t';
    list += document_.GetRecords().GetResource(shown[line])->ID;
  }
  settings_.displayList = list;
}

void ResSheetSetup::RemoveAll() { settings_.displayList.clear(); }

}  // namespace quel
