#pragma once
// Planning units: the accuracy the main program imports a project's
// durations at (whole days, hours or quarter hours). `frmPlanningUnits`
// lists every plain task whose remaining duration is not a whole number of
// the chosen unit, with the rounded value, in the companion grid; OK sets
// the selected rows' remaining durations to those values, stores the
// choice as the project option `QuellarionUnit` and writes
// "<project> - Planning Units Report.txt" beside the project.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "companions/msp_addin/planning_units/planning_units_report.h"
#include "core/text/user_locale.h"
#include "platform/automation/dispatch.h"

namespace quel {

class IAddinHost;
class IPrompt;
class QuelGrid;

enum class PlanningUnitOption { None, Day, Hour, QuarterHour };

struct PlanningUnit {
  // The option value stored in the project.
  const char* value;
  const char* currentHeader;
  const char* changeHeader;
  // What the report calls its values.
  const char* reportWord;
  // The host's duration format a changed remaining duration is written in
  // (7 days, 5 hours, 3 minutes).
  int durationFormat;
};

// The option a stored value selects: empty or "Day" days, "Hour", "15 Minute";
// anything else none.
PlanningUnitOption PlanningUnitOptionOf(std::string_view value);
const PlanningUnit& PlanningUnitOf(PlanningUnitOption option);

// Whole units a remaining duration rounds to: 1 for anything between 0 and
// one unit, else ratio + 0.0001 rounded half to even (an exact half rounds up).
long ProposedPlanningUnits(double ratio);

inline constexpr std::int32_t kPlanningRowSelected = 0xCCCCCC;
inline constexpr std::int32_t kPlanningRowUnselected = 0xFFFFFF;

class frmPlanningUnits {
 public:
  // `grid` is the dialog's QuelGridPlanningUnits (a headless one when
  // unattended); `setGridVisible` hides the grid's window while it fills.
  frmPlanningUnits(QuelGrid& grid, IAddinHost& host, IPrompt& prompt, UserLocale locale = UserLocale(),
                   std::function<void(bool)> setGridVisible = {});

  // Keeps the project, starts the report, sets up the grid and selects the
  // project's stored option; unattended it also applies every row.
  void MyInitialise(Ref<Dispatch> application, Ref<Dispatch> project, const std::string& projectPath,
                    bool unattended);
  void SelectOption(PlanningUnitOption option);
  PlanningUnitOption Option() const { return option_; }
  void cmdSelectAll_Click() { MarkAllRows(true); }
  void cmdDeselectAll_Click() { MarkAllRows(false); }
  // The grid's cell text changed: a check box's row takes its colour.
  void TextChange(std::int16_t row, std::int16_t col);
  // OK's work: false, with the error shown and the project unchanged, when
  // the report cannot be written.
  bool ApplyPlanningUnits();
  // Set once applied unattended: the dialog has nothing left to show.
  bool Unloaded() const { return unloaded_; }
  const PlanningUnitsReport& Report() const { return report_; }

 private:
  void SetUpUnitsGrid();
  void ClearUnitsGrid();
  void CountUnitRows();
  void FillUnitsGrid();
  void MarkAllRows(bool selected);
  // Whether the task is listed for the unit; `remaining` is its remaining
  // duration in minutes when it reads.
  bool IsListed(Dispatch* task, double unitMinutes, std::optional<double>& remaining) const;
  double UnitMinutes() const;
  Ref<Dispatch> FindTaskById(long id) const;

  QuelGrid& grid_;
  IAddinHost& host_;
  IPrompt& prompt_;
  UserLocale locale_;
  std::function<void(bool)> setGridVisible_;
  Ref<Dispatch> application_;
  Ref<Dispatch> project_;
  PlanningUnitOption option_ = PlanningUnitOption::None;
  PlanningUnitsReport report_;
  // Each listed row's remaining minutes (none when they did not read).
  std::vector<std::optional<double>> rowMinutes_;
  bool unloaded_ = false;
};

struct PlanningUnitsPorts {
  IAddinHost& host;
  IPrompt& prompt;
  // Shows the dialog modally over the form; not called unattended.
  std::function<void(Ref<Dispatch> application, Ref<Dispatch> project, const std::string& projectPath)> show;
  // How the unattended run writes numbers into its report.
  UserLocale locale = UserLocale();
};

// The command: the active project checked (saved, not read-only), then the
// dialog, or unattended its work without a window.
void ShowPlanningUnits(PlanningUnitsPorts& ports, Ref<Dispatch> application, Ref<Dispatch> project, bool unattended);

}  // namespace quel
