/*
 * Changes a link by removing it and adding it again with one value altered. Each setter edits a
 * copy of link_ and passes it to Recreate, which swaps the entries and puts the old one back if
 * the new one is not accepted. AfterChange then marks the plan modified, updates the two tasks'
 * link ends and has the plan recalculated. Failures return false, with the reason in errorNumber_
 * and errorText_.
 */
#include "automation/binding/link_wrapper.h"

#include "automation/binding/ghost_task.h"
#include "automation/binding/task_wrapper.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kLinkValueOutOfRange = 5001;
constexpr int kLargestLinkCategory = 255;

// Passes on all the link's values, so a restored link gets back its lag form, calendar, category
// and ignore flag, not just its kind.
bool AddLinkOf(CBrenmoDoc& plan, int predecessor, int successor, const CLink& link) {
  return plan.AddLink(predecessor, successor, link.Lag, link.Kind, false, link.LagType, link.LagPercent,
                      link.LagCalendar, link.Category, link.Ignore);
}

}  // namespace

bool CLinkWrapper::Refuse(int number, unsigned int stringId) {
  errorNumber_ = number;
  errorText_ = LoadResString(stringId);
  return false;
}

bool CLinkWrapper::Recreate(int ownTask, const CLink& changed) {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return Refuse(kErrorLinkNotValid, kStrAutomationLinkNotValid);
  const int predecessor = Predecessor(ownTask, link_.Task);
  const int successor = Successor(ownTask, link_.Task);
  const CLink old = link_;
  // The entry is looked up by its old lag and kind, so the values before the change must be given
  // here, and it goes before the new one is added.
  plan->RemoveLink(predecessor, successor, old.Lag, old.Kind);
  if (!AddLinkOf(*plan, predecessor, successor, changed)) {
    // The old link goes back as it was; the plan did not change.
    AddLinkOf(*plan, predecessor, successor, old);
    plan->UpdatePercentLags(predecessor, false);
    return Refuse(kErrorTaskLinkNotAdded, kStrAutomationLinkNotAdded);
  }
  // Replaced only once the new link is in the plan; after a refusal link_ still describes the
  // entry that was put back.
  link_ = changed;
  plan->UpdatePercentLags(predecessor, false);
  // False here does not mean the link kept its old value: an analysis problem is reported after
  // the new link is in place.
  return AfterChange(predecessor, successor) == 0;
}

int CLinkWrapper::AfterChange(int firstTask, int secondTask) {
  // Only the number is cleared. The text may be left from an earlier refusal and counts only while
  // the number is not 0.
  errorNumber_ = 0;
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) {
    Refuse(kErrorLinkNotValid, kStrAutomationLinkNotValid);
    return errorNumber_;
  }
  plan->SetModifiedAndUpdate(true, true, false, nullptr, 0);
  // A task's link ends come from its own link entries: only the link's two
  // tasks can have new ones (the whole plan's made every write linear).
  plan->UpdateTaskLinkEnds(firstTask);
  plan->UpdateTaskLinkEnds(secondTask);
  if (plan->OnPlanDataChanged(0, plan->Context().IsTimeAnalysisSuspended()) > 0)
    Refuse(kErrorLinkAnalysisProblem, kStrAutomationProblemAnalyzingPlan);
  return errorNumber_;
}

bool CLinkWrapper::SetLinkCategory(int ownTask, int category) {
  // Tested before the value is narrowed to one byte, where 256 would turn into 0.
  if (category < 0 || category > kLargestLinkCategory)
    return Refuse(kLinkValueOutOfRange, kStrAutomationValueOutOfRange);
  CLink changed = link_;
  changed.Category = static_cast<std::uint8_t>(category);
  return Recreate(ownTask, changed);
}

bool CLinkWrapper::SetLagType(int ownTask, int lagType) {
  if (lagType != kLagAsValue && lagType != kLagAsPercent)
    return Refuse(kLinkValueOutOfRange, kStrAutomationValueOutOfRange);
  // The same type keeps the lag and the entry as they are, yet the plan is still marked modified
  // and recalculated.
  if (lagType == link_.LagType) return AfterChange(ownTask, link_.Task) == 0;
  // Neither the old value nor the old percentage means anything in the
  // other form.
  CLink changed = link_;
  changed.LagType = static_cast<std::uint8_t>(lagType);
  changed.Lag = 0;
  changed.LagPercent = 0.0;
  return Recreate(ownTask, changed);
}

bool CLinkWrapper::SetLag(int ownTask, int lag) {
  CLink changed = link_;
  changed.Lag = lag;
  // Setting a lag also switches the link to the value form and drops the percentage, so the new
  // record carries one form only; SetLagPercent does the reverse.
  changed.LagType = kLagAsValue;
  changed.LagPercent = 0.0;
  return Recreate(ownTask, changed);
}

bool CLinkWrapper::SetLagPercent(int ownTask, double percent) {
  CLink changed = link_;
  changed.Lag = 0;
  changed.LagType = kLagAsPercent;
  changed.LagPercent = percent;
  return Recreate(ownTask, changed);
}

bool CLinkWrapper::SetLinkType(int ownTask, int type) {
  // A range test, so it relies on the link type constants being consecutive, from start-to-start
  // up to finish-to-finish.
  if (type < kLinkStartToStart || type > kLinkFinishToFinish)
    return Refuse(kLinkValueOutOfRange, kStrAutomationValueOutOfRange);
  CLink changed = link_;
  changed.Kind = type;
  return Recreate(ownTask, changed);
}

bool CLinkWrapper::SetIgnore(int ownTask, std::int16_t flag) {
  CLink changed = link_;
  changed.Ignore = flag;
  return Recreate(ownTask, changed);
}

bool CLinkWrapper::SetCalendar(int ownTask, const std::string& text) {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return Refuse(kErrorLinkNotValid, kStrAutomationLinkNotValid);
  // The text is turned into a code and back again; only an exact round trip is accepted.
  const int code = plan->LagCalendarFromText(text);
  // Only the text the plan itself writes for the code: other letter cases
  // and unknown names are refused.
  if (plan->LagCalendarToText(code) != text) return Refuse(kErrorLinkCalendarMissing, kStrAutomationCalendarMissing);
  CLink changed = link_;
  changed.LagCalendar = code;
  return Recreate(ownTask, changed);
}

std::string CLinkWrapper::GetCalendar() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->LagCalendarToText(link_.LagCalendar) : std::string();
}

bool CLinkWrapper::Delete(int ownTask, int otherTask) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return Refuse(kErrorLinkNotValid, kStrAutomationLinkNotValid);
  // The other task comes from the caller, but lag and kind come from link_, so the wrapper must
  // hold the current record when this is called.
  plan->RemoveLink(Predecessor(ownTask, otherTask), Successor(ownTask, otherTask), link_.Lag, link_.Kind);
  return AfterChange(ownTask, otherTask) == 0;
}

}  // namespace quel
