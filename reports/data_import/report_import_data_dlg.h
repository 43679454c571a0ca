#pragma once
// CReportImportDataDlg: the engine half of "Import data to report", the
// distribution analyzer's choice of plans, data types and tasks to take
// distributions from. The tasks offered are those every picked plan has
// (matched by ID) plus "Entire Plan"; two lists, both in label order with
// "Entire Plan" on top, hold the tasks still to choose and the chosen ones.
// The choice is kept in the profile section "Risk Report \Import".
#include <array>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class IPrompt;
class IReportImportPlan;
class Profile;

// The profile section: "Risk Report", a blank, a backslash, "Import".
inline constexpr std::string_view kReportImportSection = "Risk Report \\Import";
inline constexpr std::string_view kReportImportNotSelectedPlans = "Not Selected Plans";
inline constexpr std::string_view kReportImportSelectedTypes = "Selected Types";
inline constexpr std::string_view kReportImportSelectedTasks = "Selected Tasks";
// The whole-plan entry as the profile stores it.
inline constexpr std::string_view kReportImportEntirePlan = "Entire Plan";

// The data types in their order on the dialog, and the code of each.
inline constexpr int kReportImportTypeCount = 7;
inline constexpr std::array<int, kReportImportTypeCount> kReportImportTypeCodes = {3, 2, 1, 5, 4, 6, 7};
inline constexpr int kReportImportIrrOrder = 5;
inline constexpr int kReportImportNpvOrder = 6;

// One row of a task list: a task of the first picked plan, or the whole
// plan (empty ID).
struct ReportImportEntry {
  std::string id;
  std::string label;  // "ID - Description", or "Entire Plan"
  bool entirePlan = false;
};

struct ReportImportPlanRow {
  IReportImportPlan* plan = nullptr;
  bool import = false;
  std::string fileName;
  std::string title;  // "<No title>" when the plan has none
  bool validResults = false;
};

class CReportImportDataDlg {
 public:
  // The open plans in the program's order; none is owned.
  CReportImportDataDlg(std::vector<IReportImportPlan*> openPlans, Profile& profile, IPrompt& prompt);

  // The plans' rows, their choice from the profile, the task lists, then
  // the types and tasks from the profile.
  void OnInitDialog();
  // After "Open Plan" opened one: the plans listed and their boxes as the
  // profile has them again; types and chosen tasks stay.
  void OnPlansChanged(std::vector<IReportImportPlan*> openPlans);

  // ---- Plans -------------------------------------------------------------
  const std::vector<ReportImportPlanRow>& PlanRows() const { return planRows_; }
  // An "Import" box: the task lists are computed again at once.
  void SetPlanImported(std::size_t row, bool import);

  // ---- Types -------------------------------------------------------------
  bool TypeChecked(int order) const;
  void SetTypeChecked(int order, bool checked);
  // IRR and NPV can be chosen: every picked plan keeps their values.
  bool NpvIrrAvailable() const { return npvIrrAvailable_; }

  // ---- Tasks -------------------------------------------------------------
  const std::vector<ReportImportEntry>& CommonTasks() const { return commonTasks_; }
  const std::vector<ReportImportEntry>& ImportTasks() const { return importTasks_; }
  // Moves the rows (indexes into the source list, any order) over.
  void MoveToImport(const std::vector<std::size_t>& rows);
  void MoveToCommon(const std::vector<std::size_t>& rows);
  void MoveAllToImport();
  void MoveAllToCommon();

  // ---- "Import Data" -----------------------------------------------------
  // Takes the choice; plans without current results are offered their
  // analyses first. False when the dialog stays open (nothing stored).
  bool OnImportData();
  // Called with false while the analyses run and with true after them.
  void SetWindowEnabler(std::function<void(bool)> enable) { enableWindow_ = std::move(enable); }

  // The results, valid after OnImportData answered true.
  const std::vector<IReportImportPlan*>& SelectedPlans() const { return selectedPlans_; }
  const std::vector<int>& DataTypes() const { return dataTypes_; }
  // Task IDs in list order; an empty ID stands for the entire plan.
  const std::vector<std::string>& SelectedTasks() const { return selectedTasks_; }

 private:
  void SetupProjectsGrid();
  void RestorePlanChoice();
  void CollectSelectedPlans();
  void FillTaskGrids();
  void RestoreTypesAndTasks();
  bool CheckRiskFiles();
  void SaveChoices();
  // Moves the rows of `from` into `to`, keeping both in label order.
  void MoveRows(std::vector<ReportImportEntry>& from, std::vector<ReportImportEntry>& to,
                const std::vector<std::size_t>& rows, bool choosing);
  void SelectChosenAndMove(const std::set<std::string, std::less<>>& ids, bool entirePlan);

  std::vector<IReportImportPlan*> openPlans_;
  Profile& profile_;
  IPrompt& prompt_;
  std::function<void(bool)> enableWindow_;
  std::vector<ReportImportPlanRow> planRows_;
  std::vector<IReportImportPlan*> selectedPlans_;
  std::array<bool, kReportImportTypeCount> types_{};
  bool npvIrrAvailable_ = true;
  std::vector<ReportImportEntry> commonTasks_;
  std::vector<ReportImportEntry> importTasks_;
  // The chosen entries: task IDs, and the whole plan.
  std::set<std::string, std::less<>> chosenTasks_;
  bool entirePlanChosen_ = false;
  std::vector<int> dataTypes_;
  std::vector<std::string> selectedTasks_;
};

}  // namespace quel
