#include "exchange/enterprise/dialogs/vantry_mappings_model.h"

#include <algorithm>
#include <charconv>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/vantry_import_lines.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/enterprise/writeback/result_codes.h"
#include "exchange/string_ids.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/files/atomic_file.h"
#include "platform/profile/profile.h"

namespace quel::enterprise {
namespace {

// The calculated-value field is no field a user maps.
constexpr int kCalculatedValueField = 41;
constexpr std::string_view kTaskDefaultsName = "JavaVantryTaskMappings";
constexpr std::string_view kProjectDefaultsName = "JavaVantryProjMappings";

void SortChoices(std::vector<MappingChoice>& choices) {
  std::stable_sort(choices.begin(), choices.end(),
                   [](const MappingChoice& a, const MappingChoice& b) { return CompareNoCase(a.text, b.text) < 0; });
}

std::string MappingLine(const std::string& name, const std::string& title) {
  return name + "\t-->              " + title;
}

// A list of the mapping file: the count must match the entries, so a file
// cut short is told from a complete one.
bool ReadFileMappingList(std::string_view line, std::vector<std::string>& entries) {
  entries = SplitMappingList(line);
  const std::size_t hash = line.find('#');
  const std::string_view count = line.substr(0, hash);
  std::size_t number = 0;
  const auto [end, rc] = std::from_chars(count.data(), count.data() + count.size(), number);
  if (rc != std::errc() || end != count.data() + count.size() || number != entries.size()) return false;
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), '#')) == number;
}

}  // namespace

std::string JoinMappingList(const std::vector<std::string>& entries) {
  std::string text = std::to_string(entries.size());
  for (const std::string& entry : entries) text += "#" + entry;
  return text;
}

VantryMappingsModel::VantryMappingsModel(Profile& profile, std::string database, std::vector<std::string> taskMappings,
                                         std::vector<std::string> projectMappings, bool multipleProjects,
                                         CBrenmoDoc& plan)
    : profile_(profile),
      database_(std::move(database)),
      section_(GlobalFieldsSectionOf(database_)),
      taskMappings_(std::move(taskMappings)),
      projectMappings_(std::move(projectMappings)),
      multipleProjects_(multipleProjects),
      plan_(plan) {}

std::string VantryMappingsModel::Load() {
  const ImportMappingSettings settings(profile_, database_);
  activityEntries_.clear();
  for (const FieldEntry& entry : settings.FieldEntries(kActivityFieldPrefix))
    activityEntries_.push_back(FormatFieldEntry(entry));
  if (activityEntries_.empty()) return Format(LoadResString(kStrVantryNoWriteBackFields), database_);
  const CTaskFields& fields = plan_.GetTaskFields();
  for (int id = 0; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    if (id != kCalculatedValueField && field.OfferColumn) planFields_.push_back({field.LongName, id});
  }
  SortChoices(planFields_);
  for (std::size_t i = 0; i < activityEntries_.size(); ++i)
    activityChoices_.push_back({EntryToken(activityEntries_[i], 2), static_cast<int>(i)});
  SortChoices(activityChoices_);
  if (!multipleProjects_) {
    for (const FieldEntry& entry : settings.FieldEntries(kProjectFieldPrefix)) {
      int objectId = 0;
      std::from_chars(entry.objectId.data(), entry.objectId.data() + entry.objectId.size(), objectId);
      projectFields_.push_back({entry.title, objectId});
    }
    SortChoices(projectFields_);
    for (int code = 0; code < GetResultCodeCount(); ++code) resultCodes_.push_back({GetResultCodeText(code), code});
    SortChoices(resultCodes_);
  }
  RebuildLines();
  return {};
}

std::string VantryMappingsModel::TaskLine(const std::string& entry) const {
  CTaskFields& fields = plan_.GetTaskFields();
  CFieldName reference;
  reference.FromText(EntryToken(entry, 0));
  // A user field is found by its name again after renumbering; a field
  // that is gone shows the fallback definition's name.
  const int id = reference.Resolve(fields);
  return MappingLine(fields.GetField(id).LongName, EntryToken(entry, 3));
}

std::string VantryMappingsModel::ProjectFieldTitle(const std::string& objectId) const {
  const std::optional<FieldEntry> entry =
      ImportMappingSettings(profile_, database_).FindFieldEntry(std::string(kProjectFieldPrefix) + objectId);
  return entry ? entry->title : std::string();
}

std::string VantryMappingsModel::ProjectLine(const std::string& entry) const {
  int code = -1;
  const std::string codeText = EntryToken(entry, 0);
  std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
  return MappingLine(GetResultCodeText(code), ProjectFieldTitle(EntryToken(entry, 1)));
}

void VantryMappingsModel::RebuildLines() {
  taskLines_.clear();
  for (const std::string& entry : taskMappings_) taskLines_.push_back(TaskLine(entry));
  projectLines_.clear();
  if (multipleProjects_) {
    projectLines_.push_back(LoadResString(kStrVantryMultipleProjectUpdates));
    return;
  }
  for (const std::string& entry : projectMappings_) projectLines_.push_back(ProjectLine(entry));
}

void VantryMappingsModel::AddTaskMapping(int fieldId, int activityField) {
  if (activityField < 0 || static_cast<std::size_t>(activityField) >= activityEntries_.size()) return;
  CTaskFields& fields = plan_.GetTaskFields();
  if (fieldId < 0 || fieldId >= fields.GetCount()) return;
  const std::string entry = EscapeEntryToken(CFieldName(fields, fieldId).ToText(fields)) + "|" +
                            activityEntries_[static_cast<std::size_t>(activityField)];
  taskMappings_.push_back(entry);
  taskLines_.push_back(TaskLine(entry));
}

void VantryMappingsModel::AddProjectMapping(int code, int projectFieldObjectId) {
  if (multipleProjects_ || code < 0 || code >= GetResultCodeCount()) return;
  const std::string entry = std::to_string(code) + "|" + std::to_string(projectFieldObjectId);
  projectMappings_.push_back(entry);
  projectLines_.push_back(ProjectLine(entry));
}

namespace {

int RemoveMappingRow(std::vector<std::string>& entries, std::vector<std::string>& lines, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) return -1;
  entries.erase(entries.begin() + row);
  lines.erase(lines.begin() + row);
  return row - 1;
}

}  // namespace

int VantryMappingsModel::RemoveTaskMapping(int row) { return RemoveMappingRow(taskMappings_, taskLines_, row); }

int VantryMappingsModel::RemoveProjectMapping(int row) {
  if (multipleProjects_) return -1;
  return RemoveMappingRow(projectMappings_, projectLines_, row);
}

void VantryMappingsModel::SaveDefaults(bool applyToNewPlans) {
  if (!applyToNewPlans) return;
  profile_.WriteProfileString(section_, kTaskDefaultsName, JoinMappingList(taskMappings_));
  profile_.WriteProfileString(section_, kProjectDefaultsName, JoinMappingList(projectMappings_));
}

bool VantryMappingsModel::SaveMappingFile(const std::filesystem::path& path) const {
  std::string error;
  return WriteFileAtomically(path, JoinMappingList(taskMappings_) + "\n" + JoinMappingList(projectMappings_) + "\n",
                             error);
}

bool VantryMappingsModel::LoadMappingFile(const std::filesystem::path& path) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) return false;
  // Two lines, each ended: anything less was cut short.
  if (bytes.empty() || bytes.back() != '\n') return false;
  bytes.pop_back();
  const std::size_t newline = bytes.find('\n');
  if (newline == std::string::npos) return false;
  std::string_view tasksLine(bytes.data(), newline);
  std::string_view projectLine(bytes.data() + newline + 1, bytes.size() - newline - 1);
  for (std::string_view* line : {&tasksLine, &projectLine})
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
  std::vector<std::string> tasks;
  std::vector<std::string> project;
  if (!ReadFileMappingList(tasksLine, tasks) || !ReadFileMappingList(projectLine, project)) return false;
  taskMappings_ = std::move(tasks);
  projectMappings_ = std::move(project);
  RebuildLines();
  return true;
}

}  // namespace quel::enterprise
