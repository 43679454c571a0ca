#pragma once
// The engine half of the Plan Information dialog: what its five pages show
// when it opens (LoadPlanInformation), the page the caller's letter opens
// on, and OK (CommitPlanInformation): the data date checks first, then
// everything of the General, Dates, Plan User Fields and Cash Flow pages
// into the plan at once. Nothing reaches the plan when a check fails.
#include <string>
#include <vector>

#include "document/plan_services/npv_page.h"

namespace quel {

class CBrenmoDoc;

// The pages in tab order.
enum class PlanInformationTab { General = 0, Dates = 1, PlanUserFields = 2, CashFlow = 3, Statistics = 4 };

// 'p' General, 'f' Plan User Fields, 'd' and 'u' Cash Flow, 's' Statistics,
// any other letter General.
PlanInformationTab PlanInformationTabForLetter(char letter);

// One row of the Plan User Fields grid: the value's kind and index (0 text,
// 1 integer, 2 number, 3 start date, 4 finish date, 5 yes/no) and the
// grid's texts.
struct PlanUserFieldRow {
  int kind = 0;
  int index = 0;
  std::string value;
  std::string comment;
};

struct PlanInformationEdit {
  // Dates page.
  int startDate = 0;
  int dataDate = 0;
  std::string calculatedFinishText;
  // General page.
  std::string title, subTitle1, subTitle2, planner, company, manager, password, notes;
  bool showNotesOnOpen = false;
  bool readOnlyPermission = false;
  // "Allow others to read only" may be changed: a password that was verified.
  bool readOnlyEnabled = false;
  // Cash Flow page, and its "Use as default for all new plans".
  NpvPageSettings cashFlow;
  bool useAsDefault = false;
  // Plan User Fields page: one row per value, in the order of their comments.
  std::vector<PlanUserFieldRow> userFields;
};

PlanInformationEdit LoadPlanInformation(CBrenmoDoc& plan);

struct PlanInformationResult {
  bool committed = false;
  // When not committed: the message shown (6282 or 6290) and the page to
  // show, whose data date takes the focus.
  int message = 0;
  PlanInformationTab tab = PlanInformationTab::General;
};

PlanInformationResult CommitPlanInformation(CBrenmoDoc& plan, const PlanInformationEdit& edit);

// What the plan's commands run after the Plan Information or the planning
// unit dialog ended with OK: the time analysis with warnings, every view
// refreshed, the task box, and the undo list cleared.
void RunPlanDialogFollowUps(CBrenmoDoc& plan);

}  // namespace quel
