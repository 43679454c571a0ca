#pragma once
// The rules of "Microsoft Project Server Mappings" (CMSPSUpdateDlg) without
// its window: the task and project definitions of the server data map
// ("MSPSdatamap.dat": the rows between "<start>" and "<end>", and between
// "<start-project>" and "<end-project>", four '|'-separated fields each:
// field number, table prefix, kind, display name), the task mappings
// ("<field reference>|<definition>") and project mappings ("<result
// field>|<definition>"), each list stored as "<count>#item#item...", the
// plan's and the profile's copies and the mapping files (two lines).
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class CBrenmoDoc;

// The mapping files' definition type ("MSP Server Mapping(s)", ".mfMSPServer").
inline constexpr int kMspsMappingDefinitionType = 27;
inline constexpr int kMspsUpdateDialogId = 2452;

// One row of the data map: field 0 the field number text, 1 the table
// prefix, 2 the kind, 3 the display name.
struct MspsDefinition {
  std::string fieldNumber;
  std::string tablePrefix;
  std::string kind;
  std::string name;
};

// The two sections of a data map text; markers compared whole and with case.
void ParseMspsDataMap(std::string_view text, std::vector<MspsDefinition>& taskDefs,
                      std::vector<MspsDefinition>& projectDefs);
// "<count>#item#item..." of the items; "0" for none.
std::string MspsMappingsText(const std::vector<std::string>& items);
// The items of a mapping text: its first field's leading number of them.
std::vector<std::string> MspsMappingItems(const std::string& text);

class MspsUpdateModel {
 public:
  explicit MspsUpdateModel(CBrenmoDoc& plan);

  // OnInitDialog: the definitions (1963 or 1964 shown when the data map
  // cannot be used, and then the plan's mappings are not loaded), the plan
  // fields, and the plan's two mapping lists. False when the data map could
  // not be used.
  bool Load();
  bool IsLoaded() const { return loaded_; }

  const std::vector<MspsDefinition>& TaskDefinitions() const { return taskDefs_; }
  const std::vector<MspsDefinition>& ProjectDefinitions() const { return projectDefs_; }
  // Plan task fields as (long name, field id); the 333 result fields are
  // GetResultFieldName's.
  const std::vector<std::pair<std::string, int>>& PlanFields() const { return planFields_; }

  void AddTaskMapping(int fieldId, int definition);
  void AddProjectMapping(int resultField, int definition);
  // Adds an item as stored; one whose definition lies outside the
  // definitions read now is passed over with a line in Skipped().
  void AddTaskMappingItem(const std::string& item);
  void AddProjectMappingItem(const std::string& item);
  // The row to select afterwards: the one that followed, -1 after the last.
  int RemoveTaskMapping(int row);
  int RemoveProjectMapping(int row);
  void LoadTaskMappings(const std::string& text);
  void LoadProjectMappings(const std::string& text);
  std::string GetTaskMappingsText() const { return MspsMappingsText(taskItems_); }
  std::string GetProjectMappingsText() const { return MspsMappingsText(projectItems_); }
  const std::vector<std::string>& TaskItems() const { return taskItems_; }
  const std::vector<std::string>& ProjectItems() const { return projectItems_; }
  // "<name>\t->            <target>" per item.
  const std::vector<std::string>& TaskLines() const { return taskLines_; }
  const std::vector<std::string>& ProjectLines() const { return projectLines_; }
  // The items passed over because their definition is gone.
  const std::vector<std::string>& Skipped() const { return skipped_; }

  // The two texts on two lines; false when the file cannot be written.
  bool SaveMappingFile(const std::filesystem::path& path) const;
  // False (lists unchanged) when the file cannot be read; a missing second
  // line empties the project mappings.
  bool LoadMappingFile(const std::filesystem::path& path);

  // OK: both texts into the plan, and with `applyToNewPlans` into the
  // profile's "MappingsTasks"/"MappingsProj" of "MSPS". Without a usable data
  // map the plan keeps its texts (nothing was loaded to store).
  void StoreMappings(bool applyToNewPlans);
  // Update Now's first step: the task text into the plan.
  void StoreTaskMappings();

  CBrenmoDoc& Plan() const { return plan_; }

 private:
  std::string TaskLine(const std::string& item) const;
  std::string ProjectLine(const std::string& item) const;

  CBrenmoDoc& plan_;
  bool loaded_ = false;
  std::vector<MspsDefinition> taskDefs_;
  std::vector<MspsDefinition> projectDefs_;
  std::vector<std::pair<std::string, int>> planFields_;
  std::vector<std::string> taskItems_;
  std::vector<std::string> projectItems_;
  std::vector<std::string> taskLines_;
  std::vector<std::string> projectLines_;
  std::vector<std::string> skipped_;
};

}  // namespace quel
