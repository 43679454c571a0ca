#pragma once
// The import of one Microsoft Project project through its object model:
// the state its readers fill (the task map, the sub-project structure, the
// plan user fields it makes) and the conversions of Microsoft Project's
// durations, dates, times of day and weekdays into plan units.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class ClassRegistry;
class CImportXmlLogFile;
class CMSPAutomation;
class IImportHost;
class IMspNoticeBoard;
class IProgressWindow;
class MspStagedProgress;
class CTask;
class LinkBatch;
class OleDateTime;
class Variant;
struct MspFileImportMappings;

class CMSPFileImport {
 public:
  CMSPFileImport() = default;

  // msp_file_import_driver.cpp. Opens the file in a hidden Microsoft
  // Project, asks the mappings, reads the project into the new plan, lays
  // out its views and runs the final checks: nonzero when the project was
  // read. The two flags then hold the mappings' "RunScheduleCheck" and
  // "ShowImportLog". Microsoft Project is ended when this import started
  // it and no project is left open in it.
  int Import(ApplicationContext& context, CBrenmoDoc& plan, const std::string& file, CImportXmlLogFile* importLog,
             bool& runScheduleCheck, bool& showImportLog, bool fromToolbar);
  // Where Microsoft Project is found; the process's registry when null.
  ClassRegistry* classRegistry = nullptr;
  // The application around the import, which re-sorts the plan's barchart
  // in Microsoft Project's task order; null: no views to sort.
  IImportHost* host = nullptr;
  // Makes the window the read shows its stages in; none: no window.
  std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow;

  CBrenmoDoc* document = nullptr;
  std::string path;
  CMSPAutomation* automation = nullptr;
  MspFileImportMappings* mappings = nullptr;
  std::map<std::int32_t, int> taskIndexById;
  CImportXmlLogFile* log = nullptr;
  MspStagedProgress* progress = nullptr;
  IMspNoticeBoard* notices = nullptr;
  // The mappings' "CostRes" and "CostDefType".
  bool costRes = false;
  int costDefType = 0;
  // The user's list separator; this system keeps no such setting.
  char listSeparator = ',';
  // Sub project name → the master-project task that inserts it.
  std::map<std::string, std::string> subProjectParents;
  // Inserting task → the top-level tasks of its sub project.
  std::map<std::string, std::vector<std::string>> subProjectChildren;
  bool hasSubProjects = false;
  bool usesResourcePool = false;
  int costDistributionResource = -1;
  int fixedCostResource = -1;
  int outlineNumberField = -1;
  int uniqueIdField = -1;
  int projectNameField = -1;
  std::int32_t minutesPerDay = 0;

  // A Microsoft Project duration in plan units: in minutes with
  // `inMinutes`, else in tenths of minutes; elapsed durations count whole
  // 24-hour days. In day plans a positive duration is at least one day and
  // half a working day or more counts as one more.
  int DurationToPlanUnits(double duration, bool inMinutes, bool elapsed) const;
  double PlanUnitsToMinutes(int units) const;
  double MinutesToPlanUnits(double minutes) const;
  // "1.50 days", "12.00 hours" or "720 mins", by the plan's units.
  std::string FormatMinutes(double minutes) const;
  // -1 for an empty value; else the plan time of the value as a date.
  int VariantToPlanDate(const Variant& value) const;
  // The plan time of the date's day and sub-unit; 0 when it is no date.
  int DateToPlanTime(const OleDateTime& date) const;
  // -1 for an empty value or a 16-bit integer; else the value's time of
  // day in sub-units (minutes since midnight in day plans).
  int VariantToTimeOfDay(const Variant& value) const;
  // Microsoft Project's day (1 Sunday … 7 Saturday) as the plan's (0
  // Monday … 6 Sunday); any other number is Monday.
  static int MapWeekDay(int day);
  bool FindTaskIndex(std::int32_t id, int& index) const;
  void SetMinutesPerDay(double minutes);
  // Logs a category-7 task entry, the format filled with the minutes and
  // what the plan units come back as, when the two differ.
  void WarnDurationChanged(const CTask& task, std::string_view format, double minutes, int units) const;
  // Whether the text names one of the distributions, in any case.
  static bool ContainsDistributionName(std::string_view text);

  // msp_summary_structure.cpp. Every task becomes a child of the task of
  // its project whose outline number is its own without the last part, and
  // the top-level tasks of a sub project children of the task inserting it;
  // afterwards every task's ID is its comment (the ID the task reader gave)
  // and the comment is empty. The parent links go in through one link batch
  // (links that stand in the way are left, as the Project XML import leaves
  // them; the final checks break the loops they make).
  void BuildSummaryStructure();
  // The first task in plan order of that project with the outline number
  // before the last point; false for an outline number without a point.
  // The index of the tasks by project and outline number is built on the
  // first call and kept until the summary structure is built.
  bool FindParentByOutline(const std::string& projectName, const std::string& outlineNumber, int& parent);
  void BuildSubProjectStructure(LinkBatch& batch);
  // Milestone types from their links, lags on the succeeding task's
  // calendar, logic loops broken, duration risks of other than normal tasks
  // removed, imported early dates of milestones moved to their other end,
  // actual dates on or after the data date removed, and with `costRes` the
  // summary tasks' cost assignments; each change logged.
  void FinalChecks();

 private:
  int UnitsPerDay() const;
  std::string TaskFieldValue(const CTask& task, int field) const;
  // Logs 2771 naming the parent's final ID and the child's key when the
  // parent link is refused.
  void AttachToParent(LinkBatch& batch, int child, int parent, const std::string& childKey);

  std::map<std::pair<std::string, std::string>, int> parentIndex_;
  bool parentIndexBuilt_ = false;
};

}  // namespace quel
