#pragma once
// One run of the schedule check over a saved plan: the ten checks of every
// task to check, the findings in a report XML document, the check user
// fields and bookmarks of the tasks concerned, and the HTML report made
// from the document by the program's "Others/ScheduleChecker.xsl".
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/schedule_check/schedule_check_options.h"
#include "document/schedule_check/schedule_check_progress.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xsl_parameter.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class CTask;
struct CLink;

inline constexpr const char* kScheduleCheckStyleSheet = "ScheduleChecker.xsl";
inline constexpr const char* kScheduleCheckSheetFile = "Schedule Check.sheet";
inline constexpr const char* kScheduleCheckSheetTab = "Schedule Check";
inline constexpr const char* kScheduleRationaleFile = "DefaultScheduleRationale.xml";
inline constexpr const char* kScheduleCheckReportSuffix = "-ScheduleCheckReport.html";
inline constexpr int kScheduleCheckFieldCount = 11;
// Decimals of the three-point values and the skew ratio in the report.
inline constexpr int kShapeDecimals = 2;

// What a run needs of the windows around the plan; an empty member stands
// for a plan without windows.
struct ScheduleCheckHost {
  // The active view's filtered task list, in display order.
  std::function<std::vector<int>()> viewTasks;
  // True when the active plan window has a sheet tab of exactly that name.
  std::function<bool(const std::string& name)> hasSheetTab;
  // Shows the progress; null: nothing is shown.
  std::shared_ptr<IScheduleCheckProgressView> progressView;
  // The per-user application data folder, where the user's copy of the
  // rationale file lies.
  std::filesystem::path appDataFolder;
};

// The program's copy of the rationale file (the configured Others folder).
std::filesystem::path ScheduleRationaleDefaultPath(const ApplicationContext& context);

class CScheduleCheck {
 public:
  // Reads the options (the first 25 keys) from the context's profile.
  explicit CScheduleCheck(CBrenmoDoc* document, ScheduleCheckHost host = {});
  ~CScheduleCheck();
  CScheduleCheck(const CScheduleCheck&) = delete;
  CScheduleCheck& operator=(const CScheduleCheck&) = delete;

  // The whole run; false when the user cancelled, else true (also when the
  // transformation failed).
  bool Run();

  // The steps of a run.
  void Prepare();
  // The preparation pass over every plan task; false on Cancel.
  bool PreparePlan();
  // The check pass; false on Cancel.
  bool CheckPlan();
  void ProduceReport();
  void WriteReportFrame();
  void CheckTask(CTask& task);
  void WritePlanSummary();
  std::vector<xslParameterStruct> AddStyleSheetParameters();
  void CreateCheckUserFields();
  void OpenCheckSheet();

  // The ten checks.
  void CheckConstraints(CTask& task);
  void CheckOutOfSequence(CTask& task);
  void CheckNegativeLags(CTask& task);
  void CheckPositiveFSLags(CTask& task);
  void CheckStartToFinishLinks(CTask& task);
  void CheckSummaryLinks(CTask& task);
  void CheckOpenEnded(CTask& task);
  void CheckLongLags(CTask& task);
  void CheckCalendarLags(CTask& task);
  void CheckDurationShape(CTask& task);

  std::string GetLinkText(const CLink& link) const;
  bool IsLinkProgressed(const CTask& predecessor, const CLink& successorEntry) const;
  static std::string GetConstraintTypeName(int type);
  static std::string GetDistributionTypeName(int type);
  std::string GetOpenEndedOptionsText() const;
  std::string FormatCostValue(double value) const;
  // Field 0..10 of the check user-field table; found or made once a run.
  void SetCheckUserField(CTask& task, int field, const std::string& text);
  void SetTaskBookmark(CTask& task, bool on);
  // The check user-field names in table order.
  static const std::array<std::string, kScheduleCheckFieldCount>& CheckFieldNames();
  // The text of the rationale of check number 1..10; empty without one.
  std::string GetRationaleText(int number) const;

  ScheduleCheckOptions& Options() { return options_; }
  ScheduleCheckProgress& Progress() { return progress_; }
  const CXmlDocumentWrapper& Report() const { return report_; }
  const std::string& BookmarkList() const { return bookmarks_; }
  std::filesystem::path ReportPath() const;
  int WarningCount() const { return warnings_; }

 private:
  // The plan's successor or predecessor entries of the task.
  const CLink* Successors(const CTask& task, int& count) const;
  const CLink* Predecessors(const CTask& task, int& count) const;
  CTask* TaskAt(int index);
  CXmlNodeWrapper Section(int check);
  CXmlNodeWrapper AddTaskElement(CXmlNodeWrapper& parent, const CTask& task, const char* name);
  // Sets the finding flag and counts the warning.
  void Found();
  void AddLinkItem(int check, const CTask& from, const CTask& to, const CLink& link, bool withLink);
  // The item of a successor entry of the task and its "(ID)... (Link)..." text.
  void ReportSuccessorEntry(int check, CTask& task, const CLink& link, bool withLink);
  void CountTaskProgress(const CTask& task);
  void CountTaskType(const CTask& task);
  void AddTaskCosts(const CTask& task);
  std::string CalendarText(const CTask& task) const;

  CBrenmoDoc* document_;
  ScheduleCheckHost host_;
  ScheduleCheckOptions options_;
  CXmlDocumentWrapper report_;
  CXmlNodeWrapper root_;
  std::array<CXmlNodeWrapper, 10> sections_;
  CXmlDocumentWrapper rationale_;
  bool rationaleLoaded_ = false;
  ScheduleCheckProgress progress_;
  std::vector<int> tasksToCheck_;
  int completed_ = 0;
  int inProgress_ = 0;
  int notStarted_ = 0;
  std::array<int, 5> typeCounts_{};  // normal, summary, milestone, hammock, monitor
  double budgetCost_ = 0.0;
  double remainingCost_ = 0.0;
  double earnedCost_ = 0.0;
  double actualCost_ = 0.0;
  double totalCost_ = 0.0;
  int warnings_ = 0;
  bool found_ = false;
  std::string bookmarks_;
  std::string separator_ = ";";
  std::array<int, kScheduleCheckFieldCount> fieldIds_;
  std::vector<std::string> calendarNames_;
  bool calendarsRead_ = false;
};

}  // namespace quel
