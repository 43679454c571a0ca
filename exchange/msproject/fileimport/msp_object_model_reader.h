#pragma once
// CImportMSP_API: reads the project Microsoft Project (here its stand-in
// over Project XML) has open into the file import's plan through the object
// model: the project tree with its inserted projects, the project settings,
// the base calendars, the resources and the tasks. Items that cannot be
// taken over become entries of the XML import log; an automation error
// ends the import with a message naming the error log.
//
// The projects of a tree are read top project first, then the inserted
// projects in the order they are met, depth first, so calendars and
// resources are numbered the same on every run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

class CBrenmoDoc;
class CImportXmlLogFile;
class CXmlNodeWrapper;
class CMSPAutomation;
class CMSPFileImport;
class CTask;
class MspStagedProgress;
struct MspFileImportMappings;

// Log categories of the reader: even kinds are section issues and
// summaries, odd kinds issues of one item.
enum MspLogCategory : int {
  kMspLogProjects = 0,
  kMspLogCalendars = 2,
  kMspLogCalendar = 3,
  kMspLogResources = 4,
  kMspLogResource = 5,
  kMspLogTasks = 6,
  kMspLogTask = 7,
  kMspLogAssignments = 8,
  kMspLogAssignment = 9,
  kMspLogLinks = 10,
  kMspLogLink = 11,
};

// Items of the progress definition.
inline constexpr std::string_view kMspTasksStage = "Tasks";
inline constexpr std::string_view kMspLinksStage = "Links";

inline constexpr int kMspMaxCalendars = 1000;
inline constexpr int kMspMaxResources = 10000;
inline constexpr int kMspMaxTasks = 160000;

class CImportMSP_API {
 public:
  CImportMSP_API() = default;
  CImportMSP_API(const CImportMSP_API&) = delete;
  CImportMSP_API& operator=(const CImportMSP_API&) = delete;

  // Reads the whole project into the file import's plan; false after the
  // failure was shown (or, for a failed analysis, after its own message).
  bool ImportProject_Data(CMSPFileImport& fileImport, CImportXmlLogFile* log);

  bool AnalyzeSubProjects();
  bool CollectSubProjects(Dispatch& subProjects);

  void ImportCalendars();
  bool ImportCalendar(const std::string& projectName, Dispatch& calendar, bool silent);
  // The exceptions of the project's database copy in the work folder;
  // false when the copy is missing.
  bool ImportCalendarExceptionsFromDatabase(const std::string& projectName);
  void ImportResources();
  bool ImportResource(const std::string& projectName, Dispatch& resource, bool& foundFixedCost);
  bool ImportTasks();
  bool ImportTask(Dispatch& task);
  Ref<Dispatch> FirstTask();
  Ref<Dispatch> NextTask();

  // msp_task_risks.cpp: the steps of one task's risk inputs and
  // assignments (the plan task by index), and the texts applied once every
  // task exists.
  bool StoreUniqueId(Dispatch& task, const std::string& name, std::int32_t uniqueId);
  void SetDurationRisk(Dispatch& task, int index);
  void SetDurationFunction(Dispatch& task, int index);
  void SetExistenceRisk(Dispatch& task, int index);
  void SetCostRisk(Dispatch& task, int index);
  void SetCostFunction(Dispatch& task, int index);
  void ImportAssignments(Dispatch& task, int index);
  bool ImportAssignment(int index, Dispatch& assignment, const std::string& projectName);
  void ApplyBranchTexts();
  void ApplyCorrelationTexts();
  // msp_link_reader.cpp.
  void ImportLinks();
  bool ImportLink(Dispatch& dependency, std::int32_t predecessor, int predecessorIndex,
                  const std::string& predecessorName, std::int32_t successor, int successorIndex,
                  const std::string& successorName);
  // "%f" of a cost as the distribution text writes it, with the point.
  static std::string FormatSixDecimals(double value);

  // Names and keys.
  std::string QualifyName(const std::string& name, const std::string& projectName) const;
  // The text between the last "\" or "/" (or the start) and the last "."
  // of a path; the whole text when no "." follows the folder.
  static std::string ProjectNameFromPath(std::string_view path);
  std::string TaskKey(Dispatch& task);
  static std::string FormatTaskKey(const std::string& name, int start, int finish, int duration,
                                   const std::string& projectName);

  // The progress definition; tests give one that does not parse.
  std::string progressDefinition;

  CBrenmoDoc* m_pDoc = nullptr;
  CMSPAutomation* m_pAutomation = nullptr;
  Ref<Dispatch> m_project;
  MspStagedProgress* m_pProgress = nullptr;
  CImportXmlLogFile* m_pLog = nullptr;
  std::filesystem::path m_workFolder;
  bool m_bSubProjectsSaved = false;
  bool m_bAnalysed = false;
  std::string m_mainProjectName;
  std::string m_subProjectPath;
  std::string m_costDistributionName;
  // Calendar UIDs repeat between the projects of a tree: keyed by project
  // name and UID.
  std::map<std::pair<std::string, std::int32_t>, int> m_calendarByUid;
  std::map<std::string, int> m_calendarByName;
  std::map<int, int> m_costPerUseResource;
  // The projects of the tree in reading order.
  std::vector<std::pair<std::string, Ref<Dispatch>>> m_projects;
  std::map<std::string, std::int32_t> m_taskByKey;
  std::map<std::string, int> m_projectNames;
  std::map<std::int32_t, std::string> m_correlationTexts;
  std::map<std::int32_t, std::string> m_branchTexts;
  // By (successor, predecessor) unique IDs.
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> m_lagTexts;
  bool m_bAbort = false;
  std::string m_errorText;
  MspFileImportMappings* m_pMappings = nullptr;
  CMSPFileImport* m_pFileImport = nullptr;
  int m_nextTaskIndex = 1;
  Ref<Dispatch> m_taskEnum;
  int m_expectedLinks = 0;
  int m_linksAdded = 0;
  int m_assignmentsAdded = 0;
  int m_tasksAdded = 0;
  int m_resourcesAdded = 0;
  int m_calendarsAdded = 0;
  int m_subTaskCount = 0;
  int m_subResourceCount = 0;
  int m_subCalendarCount = 0;
  bool m_bDuplicateProject = false;
  std::vector<std::string> m_duplicateProjects;
  int m_fieldImportedEarlyStart = -1;
  int m_fieldImportedLateStart = -1;
  int m_fieldImportedStart = -1;
  int m_fieldImportedEarlyFinish = -1;
  int m_fieldImportedLateFinish = -1;
  int m_fieldImportedFinish = -1;
  int m_fieldMspId = -1;
  int m_fieldTaskOrder = -1;
  int m_fieldProjectName = -1;

 private:
  Ref<Dispatch> ProjectOf(const std::string& name) const;
  bool LoadProgressDefinition();
  void SetUpTimeBase();
  void ReadProjectSettings();
  void CopyProjectsToDatabase();
  void ImportCalendarExceptions(Dispatch& calendar, int planCalendar);
  void ReadChosenCustomFields(Dispatch& task, CTask& record);
  // With only the resource costs imported: the task's cost less its fixed
  // cost as an assignment of the plan's cost resource.
  void ImportResourceCostOnly(Dispatch& task, int index);
  // A distribution text of the mapped field into the plan field.
  void SetDistributionText(Dispatch& task, int index, long field, int planField);
  void ApplyDeferredTexts(const std::map<std::int32_t, std::string>& texts, long mapped, int planField);
  // Adds the code to the user field's list unless it holds it (a flag
  // field's list is left alone once it holds two).
  void AddCodeValueOnce(int fieldId, const std::string& value, bool flag);
  void AddLog(int category, std::string_view text, std::string_view id, std::string_view description) const;
  bool FailWith(const std::string& text);
  void ShowNotice(const std::string& text);
  void CloseNotice();

  bool noticeShown_ = false;
};

// The text of resource 2763, the progress definition of the import: six
// items, Projects, Calendars, Resources, Tasks, Links and Building Summary
// Structure.
// Sets the Count of the progress definition's item of that name.
void SetMspProgressCount(CXmlNodeWrapper& root, std::string_view item, int count);
std::string_view MspImportProgressDefinition();

}  // namespace quel
