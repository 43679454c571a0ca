/*
 * Keeps a task's actual dates, interim dates, remaining duration and percent complete in step when
 * one of them is edited. A rule checks the task type, reads the text, compares a date with the
 * data date, and then changes the related members together, where 0 stands for no date. The
 * interim date rules pass a date before the data date on to the actual date rules. Remaining
 * duration is changed through one helper so that percentage lags follow, and parent dates and
 * percent complete are recomputed after the members they depend on are set.
 */
#include "document/fields/task_field_writer_progress.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/links/link_list_text_tokens.h"
#include "model/summaries/percent_complete.h"
#include "model/records/plan_records.h"
#include "platform/dont_tell_me.h"

namespace quel {

namespace {

// Edit error codes.
constexpr int kErrorOutOfPercentRange = 13;
constexpr int kErrorItemNotAllowed = 15;
constexpr int kErrorNotBeforeDataDate = 16;
constexpr int kErrorFinishBeforeStart = 19;
constexpr int kErrorTaskComplete = 20;
constexpr int kErrorMethodNotAllowed = 124;

bool IsMilestone(const CTask& task) { return IsMilestoneTaskType(task.TaskType); }

int DataDate(const TaskFieldWrite& write) { return write.document.PlanInfo().TimeNow; }

// The computer's current date and time as a plan time; past the axis when
// it lies outside it.
int Today(const TaskFieldWrite& write) {
  const OleDateTime now = OleDateTime::FromTimePoint(write.document.Context().Clock().Now(), true);
  int date = 0;
  if (!write.document.GetDates().PartsToDate(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                                            now.GetMinute(), false, date)) {
    // The largest value makes every "later than today" test false, so no such question is asked
    // when the clock lies off the axis.
    return INT_MAX;
  }
  return date;
}

PromptResult Ask(const TaskFieldWrite& write, unsigned int textNumber, PromptButtons buttons, PromptIcon icon) {
  PromptRequest request;
  request.text = LoadResString(textNumber);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = buttons;
  request.icon = icon;
  // The default is the agreeing answer of whichever button set is shown, so it has to change with
  // the buttons.
  request.defaultResult = buttons == PromptButtons::OkCancel ? PromptResult::Ok : PromptResult::Yes;
  return write.document.Context().Prompt().Ask(request).result;
}

// The remaining duration left by a whole percentage of the original one.
std::int32_t RemainingFromPercent(std::int32_t original, double percent) {
  // The fraction is dropped first, so 12.9 percent of 200 counts as 12 and leaves 176.
  const auto whole = static_cast<std::int64_t>(std::trunc(percent));
  // The 64-bit factor keeps the product from overflowing for long durations. The division rounds
  // the finished part down: 50 percent of 15 takes off 7 and leaves 8.
  return static_cast<std::int32_t>(original - whole * original / 100);
}

void RecomputePercentComplete(TaskFieldWrite& write) {
  write.document.UpdatePercentComplete(write.taskIndex);
}

void RollUpDates(TaskFieldWrite& write) { write.document.RollUpParentDates(write.taskIndex, false); }

// Sets the remaining duration; percentage lags measured on the task follow
// it, as they follow an edit of the duration itself.
void SetRemainingDuration(TaskFieldWrite& write, std::int32_t duration) {
  CTask& task = *write.task;
  // An equal value returns early, which spares the lag update when nothing it measures has
  // changed.
  if (task.RemainingDuration == duration) return;
  task.RemainingDuration = duration;
  write.document.UpdatePercentLags(write.taskIndex, write.showMessages);
}

// Reads a date of the plan's format; false (reported with showMessages)
// when the text is not a date on the axis.
bool ReadDate(const TaskFieldWrite& write, bool finish, int& date) {
  // The finish flag chooses whether the text is read in start or finish sense, so callers must
  // pass the sense of the field they store.
  return write.document.GetDates().ParseDate(write.text, write.showMessages, finish, date);
}

// Tells the user, unless they chose not to be told again, that an actual
// start is entered for them.
void WarnNoActualStart(const TaskFieldWrite& write) {
  // No answer is used: the notice never stops the write, and a silent write simply goes on without
  // it.
  if (!write.showMessages) return;
  PromptRequest request;
  request.text = LoadResString(kStrNoActualStart);
  request.caption = LoadResString(kStrApplicationTitle);
  request.icon = PromptIcon::Information;
  request.dontTellMeKey = std::string(kNoActualStartWarningKey);
  AskWithDontTellMe(write.document.Context(), request);
}

bool IsMethodAllowed(std::int32_t type, int method) {
  switch (type) {
    case kTaskNormal:
      return method == kPercentCompleteEntered || method == kPercentCompleteRemaining;
    case kTaskSummary:
      // A range test, so it relies on the numeric order of the method constants; a method added
      // between these two would be allowed for summaries at once.
      return method >= kPercentCompleteEntered && method <= kPercentCompleteChildMean;
    case kTaskStartMilestone:
    case kTaskFinishMilestone:
    case kTaskMonitor:
    case kTaskHammock:
      return method == kPercentCompleteDataDate;
    default:
      return false;
  }
}

}  // namespace

TaskFieldRuleEnd WritePercentCompleteField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  // The number then takes one of two paths. Under the entered method it is stored as typed and may
  // set the remaining duration; under the other methods it is turned into a remaining duration,
  // for normal tasks only.
  const double percent = write.document.ParseNumber(write.text, true);
  // Asked only of a task without actual dates. A yes changes the method at once, so the tests
  // below already see the entered one; a silent write keeps the task's method.
  if (task.ActualStart == 0 && task.ActualFinish == 0 && task.PercentCompleteDefinition != kPercentCompleteEntered &&
      write.showMessages) {
    if (Ask(write, kStrSetMethodToEntered, PromptButtons::YesNo, PromptIcon::Question) != PromptResult::Yes)
      return EndWrite(kTaskFieldRefused);
    task.PercentCompleteDefinition = kPercentCompleteEntered;
  }
  // A finished task takes a typed percentage only under the entered method, as the other path
  // would give it remaining work again.
  if (task.ActualFinish != 0 && task.PercentCompleteDefinition != kPercentCompleteEntered)
    return write.Refuse(kErrorTaskComplete);
  // Written as a negated range so that a value that is not a number, for which both comparisons
  // are false, is refused too.
  if (!(percent >= 0.0 && percent <= 100.0)) return write.Refuse(kErrorOutOfPercentRange);
  if (task.PercentCompleteDefinition == kPercentCompleteEntered) {
    task.EnteredPercentComplete = percent;
    // With the option on, 25 percent of an original 80 sets 60 remaining; an original duration of
    // 0 leaves the remaining one as it is.
    if (task.OriginalDuration > 0 && write.document.Settings().options.EnteredPComUpdatesRDUR)
      SetRemainingDuration(write, RemainingFromPercent(task.OriginalDuration, percent));
    RecomputePercentComplete(write);
    return GoOnAfterChange();
  }
  if (task.TaskType != kTaskNormal) return write.Refuse(kErrorItemNotAllowed);
  // Without an original duration there is nothing to take a percentage of, so an accepted number
  // of any size gives 100.
  if (task.OriginalDuration == 0) {
    task.PercentComplete = 100.0;
    return GoOnAfterChange();
  }
  // Only the duration loses the fraction: 30.5 percent of 40 leaves 28, while the members below
  // take 30.5 before the recomputation runs.
  SetRemainingDuration(write, RemainingFromPercent(task.OriginalDuration, percent));
  task.PercentComplete = percent;
  task.EnteredPercentComplete = percent;
  RecomputePercentComplete(write);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteActualStartField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (task.TaskType != kTaskNormal && task.TaskType != kTaskStartMilestone)
    return write.Refuse(kErrorItemNotAllowed);
  // Removing the start removes the finish, both interim dates and the progress as well, since none
  // of them can stand without a start.
  if (IsBlankText(write.text)) {
    if (task.ActualStart == 0) return EndWrite(0);
    task.ActualStart = 0;
    task.ActualFinish = 0;
    task.InterimActStart = 0;
    task.InterimActFinish = 0;
    task.PercentComplete = 0.0;
    task.EnteredPercentComplete = 0.0;
    RollUpDates(write);
    return GoOnAfterChange();
  }
  int date = 0;
  if (!ReadDate(write, false, date)) return EndWrite(kTaskFieldRefused);
  // Compared before the data date test, so entering the stored date again is accepted even when
  // the data date no longer lies after it.
  if (date == task.ActualStart) return EndWrite(0);
  // The data date itself is refused: an actual start has to lie strictly before it.
  if (date >= DataDate(write)) return write.Refuse(kErrorNotBeforeDataDate);
  task.ActualStart = date;
  task.InterimActStart = date;
  // An interim finish that already lies before the data date becomes the actual finish as soon as
  // the task has a start.
  if (task.InterimActFinish != 0 && task.InterimActFinish < DataDate(write)) task.ActualFinish = task.InterimActFinish;
  task.NudgeDate = 0;
  if (task.TaskType == kTaskStartMilestone) {
    task.PercentComplete = 100.0;
    // A start milestone's finish is placed one working sub-unit before its start, and the interim
    // finish copies it.
    task.ActualFinish = write.document.AddWorkingSubUnits(task, date, -1);
    task.InterimActFinish = task.ActualFinish;
  }
  RollUpDates(write);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteActualFinishField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (task.TaskType != kTaskNormal && task.TaskType != kTaskFinishMilestone)
    return write.Refuse(kErrorItemNotAllowed);
  if (IsBlankText(write.text)) {
    if (task.ActualFinish == 0) return EndWrite(0);
    task.ActualFinish = 0;
    // A milestone's start goes with its finish; a normal task stays started.
    if (IsMilestone(task)) task.ActualStart = 0;
    task.InterimActFinish = 0;
    RollUpDates(write);
    RecomputePercentComplete(write);
    return GoOnAfterChange();
  }
  int date = 0;
  if (!ReadDate(write, true, date)) return EndWrite(kTaskFieldRefused);
  if (date == task.ActualFinish) return EndWrite(0);
  if (date >= DataDate(write)) return write.Refuse(kErrorNotBeforeDataDate);
  // A normal task cannot finish without a start, so it gets the finish date as its start, after
  // the user is told.
  if (!IsMilestone(task) && task.ActualStart == 0) {
    WarnNoActualStart(write);
    task.ActualStart = date;
  }
  task.ActualFinish = date;
  // A warning only: the earlier finish is kept and the write goes on.
  if (task.ActualFinish < task.ActualStart) write.Warn(kErrorFinishBeforeStart);
  // The mirror of the start milestone: the start is placed one working sub-unit after the finish.
  if (task.TaskType == kTaskFinishMilestone) task.ActualStart = write.document.AddWorkingSubUnits(task, date, 1);
  task.InterimActFinish = task.ActualFinish;
  // Set before the percentage is recomputed, so that the recomputation sees no work left; lags
  // measured on the task follow as well.
  SetRemainingDuration(write, 0);
  task.PercentComplete = 100.0;
  task.EnteredPercentComplete = 100.0;
  RollUpDates(write);
  RecomputePercentComplete(write);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteInterimActualStartField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (task.TaskType != kTaskNormal && !IsMilestone(task)) return write.Refuse(kErrorItemNotAllowed);
  // Clears the actual dates together with the interim ones, because an interim start may have set
  // them.
  if (IsBlankText(write.text)) {
    if (task.InterimActStart == 0) return EndWrite(0);
    task.InterimActStart = 0;
    task.ActualStart = 0;
    task.InterimActFinish = 0;
    task.ActualFinish = 0;
    return GoOnAfterChange();
  }
  int date = 0;
  if (!ReadDate(write, false, date)) return EndWrite(kTaskFieldRefused);
  // Only a task that has an actual start raises the question; any answer but yes ends the write
  // before a member has changed.
  if (task.ActualStart != 0 && write.showMessages &&
      Ask(write, kStrAlreadyStarted, PromptButtons::YesNo, PromptIcon::Question) != PromptResult::Yes) {
    return EndWrite(0);
  }
  // Before the data date it is an actual start as well; that write reports
  // nothing of its own.
  if (date < DataDate(write)) write.WriteOtherField(task_field::kActualStart, write.text, false, nullptr);
  if (write.showMessages && date > Today(write) &&
      Ask(write, kStrAfterToday, PromptButtons::OkCancel, PromptIcon::Warning) != PromptResult::Ok) {
    return EndWrite(0);
  }
  // With a data date of 1000, 999 is also written as an actual start, 1000 leaves the actual start
  // alone, and 1001 clears it because the start now lies ahead.
  if (date > DataDate(write)) task.ActualStart = 0;
  task.InterimActStart = date;
  // A milestone is a single moment, so both interim dates take the same value.
  if (IsMilestone(task)) task.InterimActFinish = date;
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteInterimActualFinishField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (task.TaskType != kTaskNormal && !IsMilestone(task)) return write.Refuse(kErrorItemNotAllowed);
  // Only the finish pair is cleared; the task keeps its interim and actual start.
  if (IsBlankText(write.text)) {
    task.InterimActFinish = 0;
    task.ActualFinish = 0;
    return GoOnAfterChange();
  }
  int date = 0;
  // Read in start sense, as the reader shows it.
  if (!ReadDate(write, false, date)) return EndWrite(kTaskFieldRefused);
  if (task.ActualFinish != 0 && write.showMessages &&
      Ask(write, kStrAlreadyFinished, PromptButtons::YesNo, PromptIcon::Question) != PromptResult::Yes) {
    return EndWrite(0);
  }
  // The text is passed on rather than the date, because the actual finish rule reads it again in
  // finish sense. The result is not looked at, so the interim date is still stored if that write
  // is refused.
  if (date < DataDate(write)) write.WriteOtherField(task_field::kActualFinish, write.text, false, nullptr);
  // A missing interim start is 0 and so does not count as later than the finish.
  if (write.showMessages && task.InterimActStart > date &&
      Ask(write, kStrFinishBeforeStart, PromptButtons::OkCancel, PromptIcon::Warning) != PromptResult::Ok) {
    return EndWrite(0);
  }
  if (write.showMessages && date > Today(write) &&
      Ask(write, kStrAfterToday, PromptButtons::OkCancel, PromptIcon::Warning) != PromptResult::Ok) {
    return EndWrite(0);
  }
  if (date > DataDate(write)) task.ActualFinish = 0;
  // A milestone takes its interim start here instead of the date typed, which keeps the pair
  // equal.
  task.InterimActFinish = IsMilestone(task) ? task.InterimActStart : date;
  task.InterimRemainingDuration = 0;
  return GoOnAfterChange();
}

TaskFieldRuleEnd WritePercentCompleteMethodField(TaskFieldWrite& write) {
  StringArray methods;
  SplitHashList(methods, LoadResString(kStrPercentCompleteNames));
  int method = -1;
  // The position in the list is the method's number, so the names must stand in the order of the
  // method constants.
  for (std::size_t i = 0; i < methods.size(); ++i) {
    if (CompareNoCase(write.text, methods[i]) == 0) {
      method = static_cast<int>(i);
      break;
    }
  }
  // An unknown name leaves -1 and gets the same error as a method the task type does not allow.
  if (method < 0 || !IsMethodAllowed(write.task->TaskType, method)) return write.Refuse(kErrorMethodNotAllowed);
  write.task->PercentCompleteDefinition = method;
  // Runs after the new method is stored, since the percentage depends on it.
  RecomputePercentComplete(write);
  return GoOnAfterChange();
}

}  // namespace quel
