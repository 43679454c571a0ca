/*
 * Holds the date chosen in the dialog and moves the plan's data date to it on OK. Until then edits
 * change only chosenDate_; OnOk parses the text, checks the date, may run the progress update and
 * sets the plan's date last. SetProgressUpdate has to be called before OnOk for undo records to be
 * kept.
 */
#include "document/plan_services/data_date/set_data_date.h"

#include <utility>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_services/data_date/progress_update.h"
#include "document/plan_settings.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

constexpr std::string_view kAutoProgressSection = "AutoProgressUpdate";
constexpr std::string_view kAutoProgressKey = "AutoProgress";

}  // namespace

CTimeNow::CTimeNow(CBrenmoDoc& plan)
    : plan_(plan), chosenDate_(plan.PlanInfo().TimeNow), today_(TodayAsPlanTime(plan)) {
  if (const Profile* profile = plan.Context().GetProfile(); profile != nullptr)
    useAutoProgress_ = profile->GetProfileInt(kAutoProgressSection, kAutoProgressKey, 1) != 0;
}

std::string CTimeNow::GetDateText() const { return plan_.FormatDate(chosenDate_, false); }

void CTimeNow::SetToToday() {
  if (today_ != 0) chosenDate_ = today_;
}

bool CTimeNow::LeaveDateEdit(std::string_view text) {
  // Parsed into a copy, so a text that fails or yields 0 leaves the chosen date alone.
  int date = chosenDate_;
  if (!plan_.ParseDate(text, date, false) || date == 0) return false;
  chosenDate_ = date;
  return true;
}

bool CTimeNow::OnOk(std::string_view text) {
  lastMessage_ = 0;
  if (!LeaveDateEdit(text)) return false;
  const int check = CheckDataDate(plan_, plan_.PlanInfo().StartDate, chosenDate_);
  if (check != kDataDateAccepted) {
    lastMessage_ = check;
    ShowDocumentMessage(plan_.Context(), LoadResString(static_cast<unsigned int>(check)));
    return false;
  }
  // Stored before the progress update is asked, because CProgressUpdate reads the same key for its
  // opening action; the choice also outlives a Cancel there.
  if (Profile* profile = plan_.Context().GetProfile(); profile != nullptr)
    profile->WriteProfileInt(kAutoProgressSection, kAutoProgressKey, useAutoProgress_ ? 1 : 0);
  if (useAutoProgress_ && !AskProgressUpdate()) return false;
  // Comes last, as the update's log prints TimeNow as the previous data date.
  SetPlanDataDate(plan_, chosenDate_);
  return true;
}

void CTimeNow::SetProgressUpdate(CUndoTimeNow* undo, ProgressUpdateDialog dialog) {
  undo_ = undo;
  progressDialog_ = std::move(dialog);
}

bool CTimeNow::AskProgressUpdate() {
  CProgressUpdate update(plan_, chosenDate_, undo_);
  // Nothing overtaken: the update ends at once with OK.
  if (update.IsEmpty()) return true;
  // The supplied dialog must call OnOk on the update itself; only the choice request path calls it
  // here.
  if (progressDialog_) return progressDialog_(update);
  ChoicePromptRequest request;
  request.dialogId = kProgressUpdateDialogId;
  request.caption = "Auto Progress";
  request.text = plan_.FormatDate(chosenDate_, false);
  request.defaultResult = kChoicePromptOk;
  if (AskChoiceThroughContext(plan_.Context(), request).result != kChoicePromptOk) return false;
  return update.OnOk();
}

}  // namespace quel
