/*
 * Holds the mappings as item texts, a source and the index of a target definition split by '|',
 * each with a display line at the same index of a second vector. Load fills the definition tables
 * before the plan's stored mappings, because an item is accepted only when its index lies within
 * them. For storage a list becomes one text, "count#item#item", in the plan, the profile and the
 * mapping files alike. The store methods act only after a successful Load, so a failed one cannot
 * wipe the plan's mappings.
 */
#include "exchange/projectserver/writeback/msps_update_model.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text/code_conversions.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "exchange/string_ids.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/files/atomic_file.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

// Load leaves this field id out of the choices even when its OfferColumn is set.
constexpr int kMspsCalculatedValueField = 41;

// The leading number of a text, as the C library's text-to-long reads it; 0
// for text that does not start with one.
long MspsLeadingNumber(std::string_view text) {
  // from_chars does not skip blanks itself. It stops at the first character that is no digit, so
  // "12#" gives 12.
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  long value = 0;
  std::from_chars(text.data() + at, text.data() + text.size(), value);
  return value;
}

// Field `index` of an item split at '|'.
std::string MspsItemField(std::string_view item, std::size_t index) {
  for (std::size_t field = 0;; ++field) {
    const std::size_t bar = item.find('|');
    // For the last field find gives npos, and substr then takes the rest. "304|12" has "12" as
    // field 1 and an empty text as field 2.
    if (field == index) return std::string(item.substr(0, bar));
    if (bar == std::string_view::npos) return {};
    item.remove_prefix(bar + 1);
  }
}

// Columns 0 to 3 fill the members of MspsDefinition in their declared order, so the two orders
// must stay the same. A column the row lacks becomes an empty text.
std::vector<MspsDefinition> MspsDefinitionsOf(const std::vector<std::string>& rows) {
  std::vector<MspsDefinition> definitions;
  for (const std::string& row : rows)
    definitions.push_back({MspsItemField(row, 0), MspsItemField(row, 1), MspsItemField(row, 2), MspsItemField(row, 3)});
  return definitions;
}

// The definition an item's second field names; null when it lies outside.
const MspsDefinition* MspsDefinitionOf(const std::vector<MspsDefinition>& definitions, const std::string& item) {
  const long index = MspsLeadingNumber(MspsItemField(item, 1));
  if (index < 0 || static_cast<std::size_t>(index) >= definitions.size()) return nullptr;
  // Points into the vector, so it holds only until the tables are loaded again.
  return &definitions[static_cast<std::size_t>(index)];
}

}  // namespace

// Parses the text twice, once per section. A definition's position in its table is what mapping
// items store, so moving or inserting rows in the data map changes what saved mappings point to.
void ParseMspsDataMap(std::string_view text, std::vector<MspsDefinition>& taskDefs,
                      std::vector<MspsDefinition>& projectDefs) {
  taskDefs = MspsDefinitionsOf(ParseMspDataMap(text, kMspServerDataMapFields));
  projectDefs = MspsDefinitionsOf(ParseMspDataMap(text, kMspServerDataMapFields, "<start-project>", "<end-project>"));
}

// Two items give "2#a|0#b|3", and an empty list gives "0".
std::string MspsMappingsText(const std::vector<std::string>& items) {
  std::string text = std::to_string(items.size());
  for (const std::string& item : items) text += "#" + item;
  return text;
}

// Undoes MspsMappingsText. The loop adds at least one field, so front() exists even for an empty
// text, which counts as 0 items. The smaller of the count and the items present decides:
// "3#a|0#b|1" gives two items, "1#a|0#b|1" gives one.
std::vector<std::string> MspsMappingItems(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t hash = text.find('#', start);
    fields.push_back(text.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
    if (hash == std::string::npos) break;
    start = hash + 1;
  }
  const long count = MspsLeadingNumber(fields.front());
  std::vector<std::string> items;
  for (long i = 1; i <= count && static_cast<std::size_t>(i) < fields.size(); ++i)
    items.push_back(fields[static_cast<std::size_t>(i)]);
  return items;
}

MspsUpdateModel::MspsUpdateModel(CBrenmoDoc& plan) : plan_(plan) {}

bool MspsUpdateModel::Load() {
  ApplicationContext& context = plan_.Context();
  taskDefs_.clear();
  projectDefs_.clear();
  planFields_.clear();
  const CTaskFields& fields = plan_.GetTaskFields();
  // A field's id is its position here, and it is kept beside the name so that a choice leads back
  // to the field.
  for (int id = 0; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    if (id != kMspsCalculatedValueField && field.OfferColumn) planFields_.emplace_back(field.LongName, id);
  }
  const std::filesystem::path file = context.m_strProgramFolder / kMspServerDataMapFileName;
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(file, bytes, error)) {
    ShowDocumentMessage(context, Format(LoadResString(kStrMspDataMapMissing), file.string()));
    return loaded_ = false;
  }
  ParseMspsDataMap(bytes, taskDefs_, projectDefs_);
  // Only the task section is required; an empty project section still counts as loaded.
  if (taskDefs_.empty()) {
    ShowDocumentMessage(context, Format(LoadResString(kStrMspDataMapEmpty), file.string()));
    return loaded_ = false;
  }
  // Must follow the parsing: against empty tables every stored item would be set aside as skipped.
  LoadTaskMappings(GetMspServerTaskMappings(plan_));
  LoadProjectMappings(GetMspServerProjectMappings(plan_));
  return loaded_ = true;
}

// Uses the definition without a null test, so the item's index must have been checked, as
// AddTaskMappingItem does before calling.
std::string MspsUpdateModel::TaskLine(const std::string& item) const {
  CTaskFields& fields = plan_.GetTaskFields();
  CFieldName reference;
  reference.FromText(MspsItemField(item, 0));
  const int id = reference.Resolve(fields);
  return Format("%s\t->            %s", fields.GetField(id).LongName, MspsDefinitionOf(taskDefs_, item)->name);
}

std::string MspsUpdateModel::ProjectLine(const std::string& item) const {
  return Format("%s\t->            %s", GetResultFieldName(static_cast<int>(MspsLeadingNumber(MspsItemField(item, 0)))),
                MspsDefinitionOf(projectDefs_, item)->name);
}

void MspsUpdateModel::AddTaskMapping(int fieldId, int definition) {
  CTaskFields& fields = plan_.GetTaskFields();
  // The field goes in as the text form of CFieldName, not as its bare id, and TaskLine resolves it
  // again.
  AddTaskMappingItem(Format("%s|%d", CFieldName(fields, fieldId).ToText(fields), definition));
}

void MspsUpdateModel::AddProjectMapping(int resultField, int definition) {
  AddProjectMappingItem(Format("%d|%d", resultField, definition));
}

// An item whose index lies outside the table goes to skipped_ and gets no row. Duplicates are not
// looked for. The line is made before the item is added, so a throw in TaskLine leaves both
// vectors equally long.
void MspsUpdateModel::AddTaskMappingItem(const std::string& item) {
  if (MspsDefinitionOf(taskDefs_, item) == nullptr) {
    skipped_.push_back(item);
    return;
  }
  taskLines_.push_back(TaskLine(item));
  taskItems_.push_back(item);
}

void MspsUpdateModel::AddProjectMappingItem(const std::string& item) {
  if (MspsDefinitionOf(projectDefs_, item) == nullptr) {
    skipped_.push_back(item);
    return;
  }
  projectLines_.push_back(ProjectLine(item));
  projectItems_.push_back(item);
}

namespace {

// Removes the item and its line together to keep the vectors in step, and returns the row to
// select. Of three rows, removing row 1 returns 1, now the former row 2, while removing row 2
// returns -1. A row out of range removes nothing.
int MspsRemoveRow(std::vector<std::string>& items, std::vector<std::string>& lines, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= items.size()) return -1;
  items.erase(items.begin() + row);
  lines.erase(lines.begin() + row);
  return static_cast<std::size_t>(row) < items.size() ? row : -1;
}

}  // namespace

int MspsUpdateModel::RemoveTaskMapping(int row) { return MspsRemoveRow(taskItems_, taskLines_, row); }

int MspsUpdateModel::RemoveProjectMapping(int row) { return MspsRemoveRow(projectItems_, projectLines_, row); }

// Replaces the list rather than adding to it; an empty text leaves no mappings.
void MspsUpdateModel::LoadTaskMappings(const std::string& text) {
  taskItems_.clear();
  taskLines_.clear();
  for (const std::string& item : MspsMappingItems(text)) AddTaskMappingItem(item);
}

void MspsUpdateModel::LoadProjectMappings(const std::string& text) {
  projectItems_.clear();
  projectLines_.clear();
  for (const std::string& item : MspsMappingItems(text)) AddProjectMappingItem(item);
}

bool MspsUpdateModel::SaveMappingFile(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << GetTaskMappingsText() << '\n' << GetProjectMappingsText();
  // A write error may show only when the buffer goes out, so the stream is flushed before its
  // state is returned.
  return static_cast<bool>(out.flush());
}

bool MspsUpdateModel::LoadMappingFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string tasks;
  std::string project;
  std::getline(in, tasks);
  // A file with a single line leaves this text empty, which clears the project mappings.
  std::getline(in, project);
  // Binary mode keeps the '\r' of Windows line ends, which would otherwise stay on the last item
  // and be stored with it.
  for (std::string* line : {&tasks, &project})
    if (!line->empty() && line->back() == '\r') line->pop_back();
  LoadTaskMappings(tasks);
  LoadProjectMappings(project);
  return true;
}

// Stores the task half alone, as Update Now needs before its run; the project's text waits for
// StoreMappings.
void MspsUpdateModel::StoreTaskMappings() {
  if (loaded_) SetMspServerTaskMappings(plan_, GetTaskMappingsText());
}

void MspsUpdateModel::StoreMappings(bool applyToNewPlans) {
  // Without the data map nothing was loaded: the plan's texts stay.
  if (!loaded_) return;
  const std::string tasks = GetTaskMappingsText();
  const std::string project = GetProjectMappingsText();
  SetMspServerTaskMappings(plan_, tasks);
  SetMspServerProjectMappings(plan_, project);
  if (!applyToNewPlans) return;
  // Without a profile only the plan gets the mappings.
  if (Profile* profile = plan_.Context().GetProfile()) {
    profile->WriteProfileString(kMspServerSection, "MappingsTasks", tasks);
    profile->WriteProfileString(kMspServerSection, "MappingsProj", project);
  }
}

}  // namespace quel
