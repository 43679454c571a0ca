#pragma once
// "Varendel Mappings" (CVantryJMappingsUDFDlg) without its window: the task
// mappings ("<plan field reference>|<activity field entry>") and project
// mappings ("<result code>|<project field ObjectId>") of a plan, the four
// sorted choice lists carrying their values, the display lines, the
// database's defaults ("JavaVantryTaskMappings", "JavaVantryProjMappings",
// "<count>#entry#entry...") and the mapping files (definition type 28,
// ".mfVantry": the two lists on two lines in the same form).
#include <filesystem>
#include <string>
#include <vector>

namespace quel {
class CBrenmoDoc;
class Profile;
}  // namespace quel

namespace quel::enterprise {

inline constexpr int kVantryMappingDefinitionType = 28;
inline constexpr int kVantryMappingsDialogId = 2549;
// The dialog's answer for "&Update Now".
inline constexpr int kVantryUpdateNow = 105;

// An item of a sorted choice list and the value it carries.
struct MappingChoice {
  std::string text;
  int value = 0;
};

// "<count>#entry#entry..."; "0" for none.
std::string JoinMappingList(const std::vector<std::string>& entries);

class VantryMappingsModel {
 public:
  VantryMappingsModel(Profile& profile, std::string database, std::vector<std::string> taskMappings,
                      std::vector<std::string> projectMappings, bool multipleProjects, CBrenmoDoc& plan);

  // The dialog's start: the choices and the lines. The text to show, or
  // empty: 8574 when the database has no activity fields (the lists then
  // stay empty and Add finds nothing to add).
  std::string Load();

  // Sorted by text (as a sorted drop-down list sorts, case aside). Plan
  // fields carry their id; activity fields their place in the section;
  // result codes their code; project fields their ObjectId.
  const std::vector<MappingChoice>& PlanFields() const { return planFields_; }
  const std::vector<MappingChoice>& ActivityFields() const { return activityChoices_; }
  const std::vector<MappingChoice>& ResultCodes() const { return resultCodes_; }
  const std::vector<MappingChoice>& ProjectFields() const { return projectFields_; }
  // False for a plan of several enterprise projects: the project part is
  // disabled and shows the one line 8575.
  bool ProjectPartEnabled() const { return !multipleProjects_; }

  const std::vector<std::string>& TaskMappings() const { return taskMappings_; }
  const std::vector<std::string>& ProjectMappings() const { return projectMappings_; }
  // "<name>\t-->              <title>" per entry.
  const std::vector<std::string>& TaskLines() const { return taskLines_; }
  const std::vector<std::string>& ProjectLines() const { return projectLines_; }

  // By the values the choices carry; an unknown value adds nothing.
  void AddTaskMapping(int fieldId, int activityField);
  void AddProjectMapping(int code, int projectFieldObjectId);
  // The row to select afterwards (the one above; -1 after the first, or
  // when nothing was removed).
  int RemoveTaskMapping(int row);
  int RemoveProjectMapping(int row);

  // OK and Update Now: with `applyToNewPlans` both lists become the
  // database's defaults.
  void SaveDefaults(bool applyToNewPlans);
  // False when the file cannot be written.
  bool SaveMappingFile(const std::filesystem::path& path) const;
  // False (7400 to show) when the file cannot be read or is cut short; the
  // lists are then as they were.
  bool LoadMappingFile(const std::filesystem::path& path);

 private:
  void RebuildLines();
  std::string TaskLine(const std::string& entry) const;
  std::string ProjectLine(const std::string& entry) const;
  std::string ProjectFieldTitle(const std::string& objectId) const;

  Profile& profile_;
  std::string database_;
  std::string section_;
  std::vector<std::string> taskMappings_;
  std::vector<std::string> projectMappings_;
  bool multipleProjects_;
  CBrenmoDoc& plan_;
  std::vector<std::string> activityEntries_;
  std::vector<MappingChoice> planFields_;
  std::vector<MappingChoice> activityChoices_;
  std::vector<MappingChoice> resultCodes_;
  std::vector<MappingChoice> projectFields_;
  std::vector<std::string> taskLines_;
  std::vector<std::string> projectLines_;
};

}  // namespace quel::enterprise
