/*
 * Finds imported tasks whose dates disagree with the data date or with Microsoft Project's own
 * schedule, and lets the user choose a remedy. Each of the three checks has a List that collects
 * the tasks and an Apply that carries out one option and logs it; one dialog runner serves them
 * all. The lines carry task indexes, so tasks must not be added, removed or reordered between List
 * and Apply. The checks run in sequence, each seeing the changes of the one before.
 */
#include "exchange/msproject/msp_sanity_checks.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/string_ids.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// Checks 1 and 3 open their log section with the first line, check 2 with the second.
constexpr std::string_view kMspSeparator61 = "-------------------------------------------------------------";
constexpr std::string_view kMspSeparator60 = "------------------------------------------------------------";

// An imported Microsoft Project date of the task: the date field's value,
// else its text read as a date; 0 when there is none or it does not read.
int MspImportedDate(const CBrenmoDoc& plan, const CTask& task, unsigned int nameId, bool finish) {
  const std::string name = LoadResString(nameId);
  // The name must be the one ImportTasks gave the user field; the text is tried only when the date
  // value is 0.
  int date = plan.GetTaskUserDateByName(task, name);
  if (date != 0) return date;
  const std::string text = plan.GetTaskUserFieldTextByName(task, name);
  if (text.empty() || !plan.ParseDate(text, date, finish)) return 0;
  return date;
}

std::string MspTaskName(const CTask& task) { return Format("%s - %s", task.ID, task.Description); }

std::string MspFlaggedDate(const CBrenmoDoc& plan, int date, std::string_view letters) {
  return "  " + plan.FormatDate(date, false) + std::string(letters);
}

// Ignores case and keeps tasks with equal texts in plan order. Apply works through the list in
// this order too, so it also sets the order of the log.
void SortMspLines(MspSanityList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const MspSanityLine& a, const MspSanityLine& b) { return CompareNoCase(a.text, b.text) < 0; });
}

// Each section opens with the separator, the heading and the chosen option, even if no task is
// changed afterwards.
void StartMspLog(std::vector<std::string>& log, std::string_view separator, unsigned int heading, unsigned int option) {
  log.emplace_back(separator);
  log.push_back(LoadResString(heading));
  log.push_back(LoadResString(option));
}

int MspDataDate(const CBrenmoDoc& plan) { return plan.PlanInfo().TimeNow; }

}  // namespace

// Lists tasks with an actual date on or after the data date. With a data date of 100, an actual
// start of 100 is listed and one of 99 is not.
MspSanityList MspSanityCheck1::List(const CBrenmoDoc& plan) {
  MspSanityList list;
  const int dataDate = MspDataDate(plan);
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    const bool start = task.ActualStart != 0 && task.ActualStart >= dataDate;
    const bool finish = task.ActualFinish != 0 && task.ActualFinish >= dataDate;
    if (!start && !finish) continue;
    std::string text = MspTaskName(task);
    if (start) text += MspFlaggedDate(plan, task.ActualStart, "AS");
    if (finish) text += MspFlaggedDate(plan, task.ActualFinish, "AF");
    list.push_back({std::move(text), t});
  }
  SortMspLines(list);
  return list;
}

void MspSanityCheck1::Apply(CBrenmoDoc& plan, const MspSanityList& list, int option, std::vector<std::string>& log) {
  static constexpr std::array kOptions{kStrMspSanity1Option1, kStrMspSanity1Option2, kStrMspSanity1Option3};
  // The clamp keeps the lookup inside the three option texts.
  StartMspLog(log, kMspSeparator61, kStrMspSanity1Heading, kOptions[static_cast<std::size_t>(std::clamp(option, 0, 2))]);
  int dataDate = MspDataDate(plan);
  // Holds the message of the latest actual date found so far, for the option that moves the data
  // date; only the last one is logged.
  std::string pending;
  for (const MspSanityLine& line : list) {
    CTask& task = *plan.GetTask(line.task);
    const auto date = [&](int value) { return plan.FormatDate(value, false); };
    if (option == 0) {
      // The day before the data date is the latest that passes the check: with a data date of 100,
      // an actual start of 103 becomes 99.
      const int before = dataDate - 1;
      if (task.ActualStart != 0 && task.ActualStart >= dataDate) {
        // Logged before the assignment, because the message shows the old date as well as the new
        // one.
        log.push_back(Format(LoadResString(kStrMspAsAdjusted), task.ID, task.Description, date(task.ActualStart), date(before)));
        task.ActualStart = before;
      }
      if (task.ActualFinish != 0 && task.ActualFinish >= dataDate) {
        log.push_back(Format(LoadResString(kStrMspAfAdjusted), task.ID, task.Description, date(task.ActualFinish), date(before)));
        task.ActualFinish = before;
      }
    } else if (option == 1) {
      if (task.ActualStart != 0 && task.ActualStart >= dataDate) {
        log.push_back(Format(LoadResString(kStrMspAsRemoved), task.ID, task.Description, date(task.ActualStart)));
        // 0 stands for no actual date, so the task counts as not started again.
        task.ActualStart = 0;
      }
      if (task.ActualFinish != 0 && task.ActualFinish >= dataDate) {
        log.push_back(Format(LoadResString(kStrMspAfRemoved), task.ID, task.Description, date(task.ActualFinish)));
        task.ActualFinish = 0;
      }
    } else {
      if (task.ActualStart != 0 && task.ActualStart >= dataDate) {
        pending = Format(LoadResString(kStrMspLatestAs), task.ID, task.Description, date(task.ActualStart));
        // The local data date moves to one day after the actual and later dates are compared with
        // it. From 100, a start of 103 moves it to 104, a finish of 103 then changes nothing, and
        // a finish of 107 moves it to 108.
        dataDate = task.ActualStart + 1;
      }
      if (task.ActualFinish != 0 && task.ActualFinish >= dataDate) {
        pending = Format(LoadResString(kStrMspLatestAf), task.ID, task.Description, date(task.ActualFinish));
        dataDate = task.ActualFinish + 1;
      }
    }
  }
  if (option == 2) {
    // The plan's own data date is changed once, after the loop, when it lies after each listed
    // actual date.
    SetPlanDataDate(plan, dataDate);
    log.push_back(pending);
    log.push_back(Format(LoadResString(kStrMspDataDateAdjusted), plan.FormatDate(dataDate, false)));
  }
}

// Lists tasks that should have started or finished by the data date, judged by the imported late
// dates, but have no such actual date.
MspSanityList MspSanityCheck2::List(const CBrenmoDoc& plan) {
  MspSanityList list;
  const int dataDate = MspDataDate(plan);
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    const int lateStart = MspImportedDate(plan, task, kStrImportedLateStart, false);
    // A task without an imported late start is left out, whatever its late finish says.
    if (lateStart == 0) continue;
    const int lateFinish = MspImportedDate(plan, task, kStrImportedLateFinish, true);
    const bool start = task.ActualStart == 0 && lateStart < dataDate;
    // With a data date of 100, a late finish of 95 and no actual finish list the task; a late
    // finish of 100 does not.
    const bool finish = task.ActualFinish == 0 && lateFinish != 0 && lateFinish < dataDate;
    if (!start && !finish) continue;
    std::string text = MspTaskName(task);
    if (lateStart < dataDate) text += MspFlaggedDate(plan, lateStart, "AS");
    if (lateFinish != 0 && lateFinish < dataDate) text += MspFlaggedDate(plan, lateFinish, "AF");
    list.push_back({std::move(text), t});
  }
  SortMspLines(list);
  return list;
}

void MspSanityCheck2::Apply(CBrenmoDoc& plan, const MspSanityList& list, int option, std::vector<std::string>& log) {
  StartMspLog(log, kMspSeparator60, kStrMspSanity2Heading, option == 0 ? kStrMspSanity2Option1 : kStrMspSanity2Option2);
  // The other option keeps the plan as it is; only the choice is logged.
  if (option != 0) return;
  const int dataDate = MspDataDate(plan);
  for (const MspSanityLine& line : list) {
    CTask& task = *plan.GetTask(line.task);
    // A date of 0 is no date: it neither sets an actual nor ends the task.
    const int earlyStart = MspImportedDate(plan, task, kStrImportedEarlyStart, false);
    const int earlyFinish = MspImportedDate(plan, task, kStrImportedEarlyFinish, true);
    // The tasks were listed by their late dates, but the actuals are taken from the early dates.
    // Only dates before the data date are used, so the result passes check 1.
    if (earlyStart != 0 && earlyStart < dataDate) {
      task.ActualStart = earlyStart;
      log.push_back(Format(LoadResString(kStrMspAsSet), task.ID, task.Description, plan.FormatDate(earlyStart, false)));
    }
    if (earlyFinish != 0 && earlyFinish < dataDate) {
      task.ActualFinish = earlyFinish;
      // A finished task has no work left, so the remaining duration goes with the actual finish.
      task.RemainingDuration = 0;
      log.push_back(Format(LoadResString(kStrMspAfSet), task.ID, task.Description, plan.FormatDate(earlyFinish, false)));
    }
    // A finish without a start would leave the task half recorded, so the start takes the finish
    // date.
    if (task.ActualFinish != 0 && task.ActualStart == 0) task.ActualStart = task.ActualFinish;
  }
}

// Takes a plan it can change because it recalculates the schedule. The early finish compared below
// must reflect the repairs and whatever the first two dialogs changed.
MspSanityList MspSanityCheck3::List(CBrenmoDoc& plan) {
  plan.SetStatusText(LoadResString(kStrAnalyzingPlan));
  // Link ends are brought up to date before the analysis that follows the links.
  plan.UpdateTaskLinkEnds(-1);
  plan.RunTimeAnalysis(1, 1);
  MspSanityList list;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    // Only normal tasks in progress are compared, those started but not finished.
    if (task.TaskType != kTaskNormal || task.ActualStart == 0 || task.ActualFinish != 0) continue;
    // Without a Microsoft Project finish there is nothing to compare with.
    const int earlyFinish = MspImportedDate(plan, task, kStrImportedEarlyFinish, true);
    // The two finishes must be equal; a difference of one day in either direction lists the task.
    if (earlyFinish == 0 || task.EarlyFinish == earlyFinish) continue;
    list.push_back({Format(LoadResString(kStrMspRemainingLine), task.ID, task.Description,
                           plan.FormatDuration(task.RemainingDuration, false)),
                    t});
  }
  SortMspLines(list);
  return list;
}

void MspSanityCheck3::Apply(CBrenmoDoc& plan, const MspSanityList& list, int option, std::vector<std::string>& log) {
  StartMspLog(log, kMspSeparator61, kStrMspSanity3Heading, option == 0 ? kStrMspSanity3Option1 : kStrMspSanity3Option2);
  const int dataDate = MspDataDate(plan);
  for (const MspSanityLine& line : list) {
    CTask& task = *plan.GetTask(line.task);
    // Formatted before any change, since both log messages show the old duration.
    const std::string before = plan.FormatDuration(task.RemainingDuration, false);
    if (option != 0) {
      log.push_back(Format(LoadResString(kStrMspRdurKept), task.ID, task.Description, before));
      continue;
    }
    const int earlyFinish = MspImportedDate(plan, task, kStrImportedEarlyFinish, true);
    // The new remaining duration is the task's working time from the data date to the imported
    // early finish. That date is not 0 here, because List left such tasks out. The schedule is not
    // calculated again in this method, so EarlyFinish still has its earlier value afterwards.
    const int remaining = plan.CountTaskWorkingSubUnits(task, dataDate, earlyFinish, true);
    log.push_back(Format(LoadResString(kStrMspRdurAdjusted), task.ID, task.Description, before,
                         plan.FormatDuration(remaining, false)));
    task.RemainingDuration = remaining;
  }
}

// Builds the prompt with two groups: the options to choose from and the affected tasks.
ChoicePromptRequest MakeMspSanityRequest(int dialogId, const MspSanityList& list) {
  const unsigned int texts = dialogId == kMspSanityDialog1   ? kStrMspSanity1Texts
                             : dialogId == kMspSanityDialog2 ? kStrMspSanity2Texts
                                                             : kStrMspSanity3Texts;
  StringArray tokens;
  // One resource string holds the question and its options, split at the # sign: Question#A#B
  // gives the text Question with options A and B.
  SplitTokens(tokens, LoadResString(texts), U'#');
  ChoicePromptRequest request;
  request.dialogId = dialogId;
  request.caption = LoadResString(kStrMspSanityCaption);
  request.text = tokens.empty() ? std::string() : tokens.front();
  ChoiceGroup options;
  // Skips the question. With no tokens at all nothing is skipped, as stepping past the end would
  // be undefined.
  options.options.assign(tokens.begin() + (tokens.empty() ? 0 : 1), tokens.end());
  // Nothing is preselected, so pressing OK without choosing is caught by the dialog runner and
  // does not apply an option by accident.
  options.selected = -1;
  ChoiceGroup lines;
  lines.label = LoadResString(kStrMspSanityIntro);
  for (const MspSanityLine& line : list) lines.options.push_back(line.text);
  lines.selected = -1;
  // The task lines are for reading only and cannot be selected.
  lines.enabled = false;
  // The runner finds the options, and the user's selection, at index kMspSanityOptionGroup, so the
  // order of the groups must agree with that constant.
  request.groups = {std::move(options), std::move(lines)};
  // Without a user nothing is changed.
  request.defaultResult = kChoicePromptCancel;
  return request;
}

namespace {

template <typename Check>
void RunMspSanityDialog(ApplicationContext& context, CBrenmoDoc& plan, int dialogId, std::vector<std::string>& log) {
  const MspSanityList list = Check::List(plan);
  // No affected tasks means no dialog and no log entry for this check.
  if (list.empty()) return;
  const ChoicePromptRequest request = MakeMspSanityRequest(dialogId, list);
  const int options = static_cast<int>(request.groups[kMspSanityOptionGroup].options.size());
  // Asks at most three times: an OK without a valid option shows a message and asks again, and
  // after the third the check ends without changing anything.
  for (int asked = 0;; ++asked) {
    const ChoicePromptAnswer answer = AskChoiceThroughContext(context, request);
    // Cancelling skips only this check; the next one still runs.
    if (answer.result != kChoicePromptOk) return;
    // An answer without selections counts as no choice.
    const int option = answer.selections.empty() ? -1 : answer.selections[kMspSanityOptionGroup];
    if (option >= 0 && option < options) {
      Check::Apply(plan, list, option, log);
      return;
    }
    ShowDocumentMessage(context, LoadResString(kStrSelectAnOption));
    // A prompt that keeps answering without an option would never end.
    if (asked >= 2) return;
  }
}

}  // namespace

// The order matters: check 1 can move the data date that checks 2 and 3 compare with, and check 2
// can set actual dates that decide which tasks check 3 looks at.
void RunMspSanityDialogs(ApplicationContext& context, CBrenmoDoc& plan, std::vector<std::string>& log) {
  RunMspSanityDialog<MspSanityCheck1>(context, plan, kMspSanityDialog1, log);
  RunMspSanityDialog<MspSanityCheck2>(context, plan, kMspSanityDialog2, log);
  RunMspSanityDialog<MspSanityCheck3>(context, plan, kMspSanityDialog3, log);
}

}  // namespace quel
