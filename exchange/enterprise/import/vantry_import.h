#pragma once
// One import of enterprise projects into one new plan, through the bridge:
// the plan and its progress window, the bridge and its version, login,
// the projects, the import settings, the projects' data dates, the import
// steps in their fixed order, time analysis, save, and at the end the
// warnings file offered to the planner. One object serves one import: made
// on the command's stack, Import run once, destroyed.
//
// The two generations of the bridge interface are one importer with a
// version switch (ImporterVersion): the older one reads code assignments
// and user fields with the activities and refuses a changed interface
// version.
#include <any>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/dialogs/import_settings_choice.h"
#include "exchange/enterprise/import/activity_links/activity_link_state.h"
#include "exchange/enterprise/import/activity_links/risk_input_rules.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/answers/answers_ahead.h"
#include "exchange/enterprise/import/bridge_version_check.h"
#include "exchange/enterprise/import/import_folders.h"
#include "exchange/enterprise/import/import_log.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "platform/automation/variant.h"
#include "exchange/framework/import_host.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
class ApplicationContext;
class CBrenmoDoc;
class CTask;
class CXmlNodeWrapper;
class IProgressWindow;
struct XmlCapture;
enum DefaultCostResource : int;
}  // namespace quel

namespace quel::enterprise {

class AnswerReadAhead;

class AnswerRecord;
class AnswerRecords;
struct ActivityFields;

// Thrown by ReportBridgeFailure and AbortImport once the failure has been
// shown and the plan closed; only Import catches it.
struct ImportAbandoned {};

// Credentials a start from outside handed over ("Direct" mode): the
// password lives in memory only.
struct HandedOverLogin {
  std::string user;
  std::string password;
  std::string database;
};

// The enterprise connection the plan keeps in memory for the write-back.
struct PlanEnterpriseConnection {
  std::string user;
  std::string password;
  std::string databaseId;
  std::string databaseName;
  std::string udfSection;
  std::string url;
  bool remote = false;
  int batchSize = 1024;
};

class VantryLoginModel;
class ProjectSelectionModel;
class CVantryImportUDFMappings;

// The dialogs of the import, shown by the user interface: each runs its
// model modally and answers true for OK. Without them the import asks its
// questions as plain prompt requests.
struct VantryDialogHooks {
  std::function<bool(VantryLoginModel&)> login;
  std::function<bool(ProjectSelectionModel&)> projects;
  // "Varendel Import Settings", already started; true for OK.
  std::function<bool(CVantryImportUDFMappings&)> settings;
};

struct VantryImportSetup {
  ApplicationContext& context;
  IImportHost& host;
  std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow;
  std::filesystem::path programFolder;
  // The warnings file (the bridge logs into it too).
  std::filesystem::path warningsFile;
  ImportFolders folders;
  std::optional<HandedOverLogin> handedOver;
  // Tests: the file the plan is saved to instead of File Save.
  std::optional<std::filesystem::path> saveAsTarget;
  VantryDialogHooks dialogs{};
};

// "UDFTypeObjectId = 12 OR UDFTypeObjectId = 40 " for the UDF types; only
// whole-number ids are taken; empty for none.
std::string BuildUdfTypeCondition(const std::set<std::string>& objectIds);
// "(ProjectObjectId = 4521 OR ProjectObjectId = 4522 ) AND (<condition>)".
std::string BuildUdfValuesWhereClause(const std::vector<int>& projectObjectIds, const std::string& typeCondition);
// "ActivityCodeTypeObjectId = 12 OR ActivityCodeTypeObjectId = 15 " for the
// chosen code types; only whole-number ids are taken; empty for none.
std::string BuildCodeAssignmentWhereClause(const std::map<std::string, std::string>& codeTypes);

class CVantryJImport {
 public:
  CVantryJImport(ImporterVersion version, VantryImportSetup setup);
  // Writes the warnings file, offers it, closes it and the progress window.
  ~CVantryJImport();
  CVantryJImport(const CVantryJImport&) = delete;
  CVantryJImport& operator=(const CVantryJImport&) = delete;

  // 1 when the import ran to its end; 0 when cancelled or abandoned (the
  // cause has been shown).
  int Import();

  // ---- Services of the steps ----
  void LogProgress(int position, std::string_view format, std::string_view argument = {}, bool flag = false,
                   bool addToLog = true);
  // A starting line: at the next bar position, which then moves on.
  void LogStart(unsigned int stringId, std::string_view argument = {});
  // A finished line: the bar stays.
  void LogDone(unsigned int stringId, std::string_view argument = {});
  // A timed line: the current date and time, then the text.
  void LogTimed(bool start, unsigned int stringId, std::string_view argument);
  void LogTimedText(bool start, std::string_view text, std::string_view argument = {});
  // Shows the failure (with the bridge error's details when asked), logs
  // "Failed to Import Project...", closes the plan and throws ImportAbandoned.
  [[noreturn]] void ReportBridgeFailure(const BridgeError& error, const std::string& text, bool details);
  [[noreturn]] void AbortImport(const std::string& text);
  // Ends the bridge's connection; errors are ignored. A disconnection sent
  // ahead is awaited here.
  void DisconnectBridge();
  // Sends the disconnection without waiting for the bridge to end the
  // session: the plan is saved meanwhile, and DisconnectBridge awaits it.
  void SendDisconnection();
  // The answer document of a file the bridge wrote; a file that is not XML
  // is a failure of the call that wrote it.
  CXmlDocumentWrapper LoadAnswer(const std::filesystem::path& file, const std::string& methodText);
  // The same, with the answer's elements of the records' name read into
  // them instead of the tree (answers read in document order).
  void LoadAnswer(const std::filesystem::path& file, const std::string& methodText, AnswerRecords& records);
  CXmlDocumentWrapper LoadAnswerWith(const std::filesystem::path& file, const std::string& methodText,
                                     XmlCapture& capture);
  std::filesystem::path WorkingFileName(std::string_view prefix);
  // Sends the project steps' exports to the bridge in the order the steps
  // read them, so the bridge writes each while the import works on the
  // answers before it: first the resources and roles (when imported), every
  // project's WBS and activities, then,
  // once the last project's activities are read, the code assignments,
  // user fields, relationships and assignments (the calendars its tasks
  // will ask for go before them).
  void SendAnswersAhead();
  void SendLaterAnswersAhead();
  // The file a step's export writes: the one of the call sent ahead for
  // `key`, else a new working file named with `prefix`.
  std::filesystem::path AnswerFileFor(std::string_view key, std::string_view prefix);
  // Waits for the call sent ahead for `key`: false when none was, and the
  // step makes its call itself; a failed call throws its BridgeError.
  bool TakeAnswerAhead(std::string_view key, Variant* value = nullptr) {
    return answersAhead_ && answersAhead_->Take(key, value);
  }
  // The records of the answer sent ahead for `key`, read while the import
  // worked on the steps before when they could be; else read from `file`
  // into `own` now. The bridge's answer of the call has been taken.
  // `workResult`, when given, points at what the reading's work gave, or
  // stays null when the records were read now.
  const AnswerRecords& ReadAnswerSentAhead(std::string_view key, const std::filesystem::path& file,
                                           const std::string& methodText, AnswerRecords& own,
                                           const std::any** workResult = nullptr);
  // Sends the calendar queries the activities' tasks will make (each
  // calendar not known yet once, in the order the tasks name them) ahead.
  // `fields` as ImportActivities takes them.
  void SendCalendarsAhead(const AnswerRecords& activities, const std::vector<const ActivityFields*>* fields);
  // Sends the rate queries of the resources the assignments will create
  // (version 6) ahead, in the order the assignments name them.
  void SendResourceRatesAhead(const AnswerRecords& assignments);

  // A child's text, re-decoded with the database's code page ("CodePage").
  std::string ReadChildText(const CXmlNodeWrapper& node, std::string_view pattern) const;
  std::string ReadChildText(const AnswerRecord& record, std::string_view pattern) const;
  std::string DecodedChildText(std::string text) const;

  // ---- Calendars: looked up by enterprise ObjectId, each fetched once ----
  // The plan calendar of the ObjectId; -1 for no calendar; 0 (the plan's
  // first) for one the database does not give.
  int FindCalendarIndex(int objectId);
  // The same for a calendar fetched already (or known to be absent); none
  // when the ObjectId's calendar still has to be fetched.
  std::optional<int> KnownCalendarIndex(int objectId) const;
  bool ImportCalendarById(int objectId);
  // The key of a calendar's query sent ahead, and the query's condition.
  static std::string CalendarQueryKey(int objectId);
  static std::string CalendarWhereClause(int objectId);
  void CreateCalendars(const std::vector<AnswerRecord>& calendars);
  void ReadCalendarDetails(int calendar, const AnswerRecord& element);

  // ---- The project step ----
  // `codeTypes`: code type ObjectId -> name, of the chosen code types.
  int ImportProjectRecord(int planningUnit, const std::map<std::string, std::string>& codeTypes);
  // "ResourceCosts" 2: also Non-Labor, Labor and Materials besides Expenses.
  void AddDefaultCostResources(int resourceCosts);
  // The chosen code types of the settings: the global ones and those of
  // the imported projects.
  std::map<std::string, std::string> SelectedCodeTypes() const;
  // The full codes and descriptions of one code type in display order.
  int ReadActivityCodes(const std::string& codeTypeObjectId, std::vector<std::string>& codes,
                        std::vector<std::string>& descriptions);

  // ---- The project structure ----
  int ImportWbs(const std::string& projectObjectId, const std::string& id, const std::string& name,
                const std::string& sequence);
  // The first task from `start` on whose Comment is the text (case counts);
  // false with the task count when there is none.
  bool FindTaskByComment(int start, const std::string& text, int& index);
  // Once every project is in: the outline levels again, the imported dates
  // rolled up to the summaries, and summaries left without children gone.
  void FinishProjectStructures();

  // ---- Activities ----
  // `fields`: each activity's fields read ahead, in the records' order;
  // null to read them here.
  int ImportActivities(const std::string& projectObjectId, const AnswerRecords& activities,
                       const std::string& projectId, const std::vector<const ActivityFields*>* fields = nullptr);
  // The child as a plan time: start sense 1 for starts, 0 for finishes.
  int ReadChildPlanTime(const AnswerRecord& node, std::string_view pattern, int startSense) const;
  // The date as a plan time; 0 for none.
  int PlanTimeOf(const OleDateTime& date, int startSense) const;
  // "%s days" in day plans, else "%s hours".
  std::string FormatHoursAsDuration(double hours, int decimals) const;
  // The task whose ExternalUnique is the activity ObjectId; -1 when none.
  int FindTaskIndex(int objectId);
  std::string GetTaskIdText(int task) const;
  // Task ID -> the activity's "DurationType", for the cost steps.
  const std::unordered_map<std::string, int>& ActivityDurationTypes() const { return activityDurationTypes_; }
  // WBS-summary activities left out: ObjectId -> their WBS element and project.
  const std::unordered_map<int, std::string>& WbsSummaryWbsIds() const { return wbsSummaryWbsIds_; }

  // ---- Code assignments ----
  // Version 6: the chosen code types' values of one project's activities.
  int ImportActivityCodeAssignments(const std::string& projectObjectId);
  // A "Code" child of an activity: its chosen type's name and value (empty
  // for a value the code import did not read); false for a type not chosen.
  bool LookupCodeAssignment(const AnswerRecord& code, std::string& typeName, std::string& value) const;
  // False only for a value known to belong to another code type.
  bool ValueIsOfCodeType(const std::string& valueObjectId, const std::string& typeObjectId) const;
  // The chosen code type of that name; empty when none is.
  std::string CodeTypeObjectIdNamed(const std::string& typeName) const;

  // ---- User-defined fields ----
  // The field entry a mapping key ("ActivityField<id>") names.
  std::optional<FieldEntry> FieldEntryOf(std::string_view key) const;
  // The UDFs the mappings name and the settings chose: their type ObjectIds,
  // or (older interface) their enterprise field names.
  std::set<std::string> RequestedUdfs(bool objectIds) const;
  std::string BuildUdfWhereClause() const;
  // The plan user field a mapping key names; a constant's display text.
  std::string GetMappedFieldName(std::string_view key) const;
  // One value: the newer interface's record or a "UDF" element of an
  // activity; out the field's name and type (0: no value).
  std::string ReadUdfValueRecord(const AnswerRecord& element, bool valueRecord, std::string& name,
                                 int& fieldType) const;
  // Older interface: the mapped UDF's value inside the activity element.
  std::string ReadMappedUdfValue(std::string_view key, const AnswerRecord& activity) const;
  // Older interface: the fields the activities query asks for besides its own.
  Variant BuildAdditionalFields();
  // Version 6: the values of every imported activity in one query.
  int ImportUdfValues();

  // ---- Resources, roles and their assignments ----
  // Fetch the whole resource and role lists ("ResourceCosts" 1 only).
  bool LoadResources();
  bool LoadRoles();
  // The plan resource of an enterprise resource or role, made on first
  // request; -1 when there is none ("WARNING - Resource not found" /
  // "WARNING - Role not found" unless the ObjectId is absent).
  int FindResourceIndex(int objectId);
  bool ImportResourceById(int objectId);
  int FindRoleResourceIndex(int objectId, const std::string& roleId, const std::string& roleName, double costPerUnit);
  // The index of the resource made for the role; -1 when the plan refused it.
  int ImportRoleById(int objectId, const std::string& roleId, const std::string& roleName);
  void ImportResourceAssignments(const std::string& projectObjectId);

  // ---- The projects' risks as the plan's risk register ----
  bool ImportProjectRisks();

  // A finished line kept in the log as it stands (no placeholders read).
  void LogWarningLine(const std::string& text, bool flag);
  // ---- Activity costs and risk inputs (activity_links/) ----
  // The loading (2 Normal, 3 Spread) of a cost category's cost on the task
  // with that ID: 0 labor, 1 nonlabor, 2 materials, 3 expenses.
  int GetCostDurationKind(const std::string& taskId, int category) const;
  // The cost step of the task just appended from the activity (`read`: its
  // fields read with the expense figures): its cost user fields and cost
  // assignments. Out: the Amount of each category's assignment that was
  // built (none where none was).
  void ImportActivityCosts(const AnswerRecord& activity, const ActivityFields& read, int task, int remainingDuration,
                           std::array<std::optional<double>, 4>& builtAmounts);
  // Both: the cost step of the task just appended; version 4 also its
  // risk inputs around it.
  void ImportActivityCostStep(const AnswerRecord& activity, const ActivityFields& read, int task);
  // Whether the cost step reads the activities' expense figures.
  bool ReadsExpenseCosts() const { return resourceCosts_ == 1 || resourceCosts_ == 2; }
  // Version 6: the mapped user fields of every task as its risk inputs.
  void ApplyMappedRiskInputs();
  // Version 4: the same rules for the task just appended from the activity,
  // the duration and existence inputs before its cost step, the cost
  // functions after it.
  void ApplyActivityTaskRiskInputs(const AnswerRecord& activity, int task);
  void ApplyActivityCostRiskInputs(const AnswerRecord& activity, int task, int remainingDuration,
                                   const std::array<std::optional<double>, 4>& builtAmounts);
  // The waiting branch and correlation texts into their plan fields, in
  // task order; a refused text is logged with the application's last error.
  void ApplyPendingBranches();
  void ApplyPendingCorrelations();
  void LogWithLastError(const std::string& message);
  const ActivityLinkState& LinkState() const { return linkState_; }

  // ---- Relationships (activity_links/) ----
  // The project's relationships as plan links; false after a reported
  // bridge failure.
  bool ImportRelationships(const std::string& projectObjectId);
  // The outside activities the project's relationships name, none asked
  // for before, sent to the bridge ahead: it reads them while the links go in.
  void SendExternalActivitiesAhead(const std::string& projectObjectId);
  // Relationships from outside activities become start-on-or-after
  // constraints of their successors.
  void ResolveExternalPredecessors();
  // The "Lag changed" pair: both hours as durations, with the fewest
  // decimals from 2 to 9 at which they differ.
  std::pair<std::string, std::string> FormatDifferingDurations(double read, double kept) const;

  // Entries of CostResourceIndexes.
  static constexpr std::size_t kExpensesSlot = 0;
  static constexpr std::size_t kNonLaborSlot = 1;
  static constexpr std::size_t kLaborSlot = 2;
  static constexpr std::size_t kMaterialsSlot = 3;
  const std::array<int, 4>& CostResourceIndexes() const { return costResourceIndexes_; }
  int DefaultCalendarIndex() const { return defaultCalendarIndex_; }
  const std::unordered_map<std::string, std::string>& ActivityCodeValues() const { return activityCodeValues_; }

  CBrenmoDoc* NewPlan() const { return newPlan_; }
  const ImportLog& Log() const { return log_; }
  const PlanEnterpriseConnection& Connection() const { return connection_; }
  const std::vector<int>& ProjectObjectIds() const { return projectObjectIds_; }
  // What "Varendel Import Settings" chose for this import.
  const ImportSettingsChoice& SettingsChoice() const { return settings_; }
  double ApiVersion() const { return apiVersion_; }

 private:
  bool CreateBridge();
  bool CheckBridgeVersion();
  std::string ServerUrl();
  bool Login(const std::string& url);
  bool SelectProjects();
  bool ChooseSettings();
  bool ReconcileProjectDataDates();
  void ImportProjects();
  void ImportSchedulingOptions();
  int LagCalendarCode(int enterpriseValue, std::string& name) const;
  void ImportProjectStructures();
  int AddProjectSummaryTask(const std::string& objectId, const std::string& id, const std::string& name,
                            const std::string& sequence);
  int AddWbsTask(const AnswerRecord& element, const std::string& parentId);
  void FillSummaryTask(CTask& task, const std::string& objectId, const std::string& name, const std::string& projectId,
                       const std::string& sequence);
  struct ActivityDates {
    int earlyStart = 0;
    int lateStart = 0;
    int earlyFinish = 0;
    int lateFinish = 0;
  };
  bool IsTaskIdTaken(const std::string& id);
  std::string UniqueActivityId(const std::string& wanted);
  void ReadActivityDurations(const ActivityFields& activity, CTask& task);
  ActivityDates ReadActivityDates(const ActivityFields& activity, CTask& task);
  void ReadActivityUdfChildren(const AnswerRecord& activity, CTask& task);
  void ReadActivityCodeChildren(const AnswerRecord& activity, CTask& task);
  void PlaceActivitiesUnderWbs(const std::vector<std::pair<int, std::pair<std::string, std::string>>>& placements);
  // The text of a mapping value ("DurMin", ...) for the task being treated.
  using MappedTextOf = std::function<std::string(std::string_view mappingName)>;
  void ApplyTaskRiskRules(int task, const MappedTextOf& text);
  // The settings' risk mappings, read on first use (after the settings).
  const RiskMappingChoices& RiskChoices() const;
  // `builtAmounts`: version 4's amounts of this task's cost step; null in
  // version 6, which looks at the task's assignments instead.
  void ApplyCostRiskRules(int task, const MappedTextOf& text, int divisor,
                          const std::array<std::optional<double>, 4>* builtAmounts);
  int ReadMappedDuration(const CTask& task, const std::string& text);
  // Version 4: the text of a mapping value on the activity element.
  std::string MappedActivityText(std::string_view mappingName, const AnswerRecord& activity) const;
  void ApplyPendingTexts(std::map<int, std::string>& pending, int fieldId, unsigned int refusedString);
  void CheckLevelOfEffortTasks();
  bool LoadResourceAnswer(bool roles);
  // The resources' and roles' exports, sent ahead when they are imported.
  void SendResourceAnswersAhead(AnswersAhead& ahead);
  // The ID, or "ID-1", "ID-2" ... when a plan resource has it (3041 told).
  std::string UniqueResourceId(const std::string& wanted);
  // Appends a new resource on the plan's default calendar; its index, -1
  // when the plan refuses it.
  int AppendImportedResource(const std::string& id, const std::string& description, int loading);
  // The resource's one cost entry: `amount` per unit of the cost resource.
  void SetResourceCost(int resource, DefaultCostResource costResource, double amount);
  // The task an assignment of the activity lands on; -1 for none.
  int FindAssignmentTask(int activityObjectId);
  void RunMultipleDataDatesCheck();
  void MoveFutureActualDates();
  void FinishImport();
  void DropPlan();
  void WriteWarningsFile();
  void OfferWarnings();

  ImporterVersion version_;
  VantryImportSetup setup_;
  CBrenmoDoc* newPlan_ = nullptr;
  std::unique_ptr<IProgressWindow> progress_;
  int progressPosition_ = 0;
  ImportLog log_;
  std::optional<BridgeClient> bridge_;
  // Asks the planner about bridge calls that keep the import waiting.
  std::optional<BridgeClient::PendingCallScope> bridgeWatch_;
  // The exports sent ahead; gone before the bridge goes.
  std::optional<AnswersAhead> answersAhead_;
  // The answers sent ahead that are read on the way, by key.
  std::map<std::string, std::unique_ptr<AnswerReadAhead>, std::less<>> answersReadAhead_;
  bool connected_ = false;
  double apiVersion_ = 0.0;
  PlanEnterpriseConnection connection_;
  CXmlDocumentWrapper selectedProjects_;
  std::vector<int> projectObjectIds_;
  std::vector<std::string> projectIds_;
  OleDateTime earliestProjectStart_;
  OleDateTime planDataDate_;
  int planningUnit_ = 0;
  double hoursPerDay_ = 8.0;
  bool importWbs_ = true;
  bool durationsInDays_ = true;
  bool prefixTaskIds_ = false;
  ImportSettingsChoice settings_;
  mutable std::optional<RiskMappingChoices> riskChoices_;
  int workingFileCount_ = 0;
  int resourceCosts_ = 0;
  int codePage_ = 0;

  // Calendars: the enterprise ObjectId of each plan calendar (none for the
  // plan's own), the ObjectId of "<No Calendar>", the ObjectIds no plan
  // calendar could be made for, and the last answer.
  std::vector<std::optional<int>> calendarObjectIds_;
  int noCalendarObjectId_ = -1;
  std::unordered_set<int> unplacedCalendars_;
  std::string defaultCalendarName_ = "IMPORTED CALENDAR";
  int defaultCalendarIndex_ = -1;
  std::string projectName_;
  std::unordered_map<std::string, std::string> activityCodeValues_;
  // The code type each code value belongs to: an assignment naming a value
  // of another type's tree is passed over.
  std::unordered_map<std::string, std::string> activityCodeTypeOfValue_;
  std::array<int, 4> costResourceIndexes_{-1, -1, -1, -1};
  // Comment -> first task holding it, for the tasks up to indexedComments_.
  std::unordered_map<std::string, int> taskOfComment_;
  int indexedComments_ = 0;
  // ExternalUnique -> first task holding it, for the tasks up to indexedExternalUniques_.
  std::unordered_map<int, int> taskOfExternalUnique_;
  int indexedExternalUniques_ = 0;
  std::unordered_map<std::string, int> activityDurationTypes_;
  std::unordered_map<int, std::string> wbsSummaryWbsIds_;
  std::unordered_map<int, std::string> wbsSummaryProjectIds_;

  // The resource and role answers, their elements by ObjectId, and the plan
  // resources made of them by ObjectId. Resources are read as light
  // records; a role's place in its parents is read from the tree.
  std::unique_ptr<AnswerRecords> resourceAnswer_;
  CXmlDocumentWrapper roleAnswer_;
  std::unordered_map<int, AnswerRecord> resourceElements_;
  std::unordered_map<int, CXmlNodeWrapper> roleElements_;
  std::unordered_map<int, int> resourceOfObjectId_;
  std::unordered_map<int, int> roleResourceOfObjectId_;
  ActivityLinkState linkState_;
};

}  // namespace quel::enterprise
