/*
 * Copies the plan's general data, dates, discounting settings and user values into an edit record
 * for the dialog, and writes such a record back on OK. LoadPlanInformation and
 * CommitPlanInformation work as a pair: what the first converts for display, such as the rate in
 * percent, the second converts back. CommitPlanInformation checks the dates before its first write
 * and then stores the rest in one pass. RunPlanDialogFollowUps is a separate step for the caller
 * once the dialog has ended.
 */
#include "document/plan_services/plan_information.h"

#include <cmath>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_shell.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_settings.h"
#include "document/plan_settings_profile.h"
#include "document/string_ids.h"
#include "platform/profile/profile.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

// The plan user values in the order of their comments: 30 texts, 15
// integers, 15 numbers, 30 yes/no values, then 15 pairs of start and finish
// dates.
std::vector<std::pair<int, int>> PlanUserFieldOrder() {
  // Each pair is a kind and an index. The yes/no values have kind 5 but come before the dates, and
  // the dates alternate: (3, 0), (4, 0), (3, 1), (4, 1) and so on.
  std::vector<std::pair<int, int>> order;
  for (int i = 0; i < PlanUserValues::kTextCount; ++i) order.emplace_back(0, i);
  for (int i = 0; i < PlanUserValues::kIntegerCount; ++i) order.emplace_back(1, i);
  for (int i = 0; i < PlanUserValues::kDecimalCount; ++i) order.emplace_back(2, i);
  for (int i = 0; i < PlanUserValues::kFlagCount; ++i) order.emplace_back(5, i);
  for (int i = 0; i < kPlanUserDateCount / 2; ++i) {
    order.emplace_back(3, i);
    order.emplace_back(4, i);
  }
  return order;
}

// The text a value shows in the grid.
std::string UserFieldText(const CBrenmoDoc& plan, int kind, int index) {
  if (kind == 5) return LoadResString(plan.GetPlanUserFlag(index) != 0 ? kStrYes : kStrNo);
  return plan.GetPlanUserFieldText(kind, index);
}

void StoreUserField(CBrenmoDoc& plan, const PlanUserFieldRow& row) {
  plan.SetPlanUserComment(row.kind, row.index, row.comment);
  // A value left as it showed stays as it is stored: reading its text back
  // could round a number or lose a date the plan's axis does not hold.
  if (row.value == UserFieldText(plan, row.kind, row.index)) return;
  // Any text other than the loaded word for yes stores 0.
  if (row.kind == 5)
    plan.SetPlanUserFlag(row.value == LoadResString(kStrYes) ? 1 : 0, row.index);
  else
    plan.SetPlanUserFieldFromText(row.value, row.kind, row.index);
}

}  // namespace

PlanInformationTab PlanInformationTabForLetter(char letter) {
  switch (letter) {
    case 'f': return PlanInformationTab::PlanUserFields;
    case 'd':
    case 'u': return PlanInformationTab::CashFlow;
    case 's': return PlanInformationTab::Statistics;
    default: return PlanInformationTab::General;
  }
}

PlanInformationEdit LoadPlanInformation(CBrenmoDoc& plan) {
  PlanInformationEdit edit;
  const PlanInformation& info = plan.PlanInfo();
  edit.startDate = info.StartDate;
  edit.dataDate = info.TimeNow;
  edit.calculatedFinishText = plan.FormatDate(plan.GetTimeAnalysis().GetPlanFinish(), true);
  edit.title = info.Title;
  edit.subTitle1 = info.SubTitle1;
  edit.subTitle2 = info.SubTitle2;
  edit.planner = info.Planner;
  edit.company = info.Company;
  edit.manager = info.Manager;
  edit.notes = info.Notes;
  edit.showNotesOnOpen = info.ShowNotesOnOpen;
  const PlanFileValues& file = plan.GetFileCompanion().values;
  edit.password = file.password;
  edit.readOnlyPermission = file.readOnlyPermission != 0;
  // An empty password leaves the option locked, and so does a plan that may not be saved.
  edit.readOnlyEnabled = !file.password.empty() && plan.IsSavePermitted();
  edit.cashFlow = LoadNpvPageSettings(plan);
  for (const auto& [kind, index] : PlanUserFieldOrder()) {
    PlanUserFieldRow row{kind, index, {}, {}};
    // StoreUserField later compares the row with the text from this same function to see whether
    // the value was edited, so both must format alike.
    row.value = UserFieldText(plan, kind, index);
    plan.GetPlanUserComment(kind, index, row.comment);
    edit.userFields.push_back(std::move(row));
  }
  return edit;
}

PlanInformationResult CommitPlanInformation(CBrenmoDoc& plan, const PlanInformationEdit& edit) {
  PlanInformationResult result;
  // A result other than kDataDateAccepted is also the id of the message text, so it is loaded and
  // returned as it stands.
  const int check = CheckDataDate(plan, edit.startDate, edit.dataDate);
  if (check != kDataDateAccepted) {
    ShowDocumentMessage(plan.Context(), LoadResString(static_cast<unsigned int>(check)));
    result.message = check;
    result.tab = PlanInformationTab::Dates;
    return result;
  }
  PlanInformation& info = plan.PlanInfo();
  info.StartDate = edit.startDate;
  SetPlanDataDate(plan, edit.dataDate);

  info.Planner = edit.planner;
  info.Company = edit.company;
  info.Manager = edit.manager;
  info.Notes = edit.notes;
  info.ShowNotesOnOpen = edit.showNotesOnOpen;
  PlanFileValues& file = plan.GetFileCompanion().values;
  file.password = edit.password;
  file.readOnlyPermission = edit.readOnlyPermission ? 1 : 0;

  const NpvPageSettings& cashFlow = edit.cashFlow;
  PlanSettings& settings = plan.Settings();
  settings.npv.DiscountRate = cashFlow.ratePercent / 100.0;
  settings.npv.DiscountPeriod = cashFlow.periodKind;
  settings.npv.Direction = cashFlow.direction;
  settings.risk.m_bNPVDiscountFirstPeriod = cashFlow.discountFirstPeriod;
  // The stored date is the starting value. StartDate already holds the edited start here, so the
  // limit below works with the new date: with a start of 100, a discount start of 80 becomes 100
  // and one of 120 stays.
  int discountStart = info.DCFStartDate;
  plan.ParseDate(cashFlow.discountStartText, discountStart, false);
  info.DCFStartDate = discountStart < info.StartDate ? info.StartDate : discountStart;
  if (edit.useAsDefault) {
    // Without a profile the defaults are skipped and the plan is still stored. The profile takes
    // whole numbers, so 7.25 % is cut to 72. The 1e-9 makes up for binary rounding: 0.29 * 100
    // gives 28.999999999999996, and ten times that would be cut to 289 instead of 290.
    if (Profile* profile = plan.Context().GetProfile(); profile != nullptr) {
      // The rate x 1000 is the percentage x 10: reading it so keeps 7.5 % at 75.
      profile->WriteProfileInt(kNpvSection, "DiscountRate",
                               static_cast<int>(std::floor(cashFlow.ratePercent * 10.0 + 1e-9)));
      profile->WriteProfileInt(kNpvSection, "DiscountPeriod", cashFlow.periodKind);
      profile->WriteProfileInt(kNpvSection, "Direction", cashFlow.direction);
    }
  }

  for (const PlanUserFieldRow& row : edit.userFields) StoreUserField(plan, row);

  info.Title = edit.title;
  info.SubTitle1 = edit.subTitle1;
  info.SubTitle2 = edit.subTitle2;
  // Comes after the last write, so whatever refreshes here sees the complete new data.
  plan.SetModifiedAndUpdate(true, true, true, nullptr, 0);
  result.committed = true;
  return result;
}

// The analysis runs before the views refresh, so they can show its dates. The undo list is cleared
// last, which also drops any record the earlier steps leave.
void RunPlanDialogFollowUps(CBrenmoDoc& plan) {
  plan.OnPlanDataChanged(1, plan.Context().IsTimeAnalysisSuspended());
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 1);
  if (IPlanDocumentShell* shell = plan.GetDocumentShell(); shell != nullptr) shell->UpdateTaskBox();
  plan.ClearUndoList();
}

}  // namespace quel
