/*
 * Walks the user through the tasks of a project whose progress disagrees with the status date and
 * applies the chosen corrections. The examination is an ordinary nested loop over rows and
 * questions that blocks inside the view's modal display; the buttons merely change state and end
 * that display, after which the loop reads the chosen option and the stop flag. MyInitialise must
 * come first, as it sets the project, switches automatic calculation off and starts the report. A
 * run that reaches the last row writes the report and shows the finished page, while Finish or
 * Cancel during a question leaves the loop early.
 */
#include "companions/msp_addin/progress_wizard/progress_wizard.h"

#include <utility>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "companions/common/tool_box.h"
#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/progress_wizard/cls_tasks.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/schedule_checker/schedule_report.h"
#include "core/app/shell_port.h"
#include "core/dates/ole_date_time.h"
#include "core/prompt.h"

namespace quel {
namespace {

constexpr std::string_view kWizardTitle = "Progress Wizard";

// Unlike the report's date text, this converts nothing: a text value is passed on as it is, and a
// value that is neither date nor text reads "NA".
std::string WizardDateText(const Variant& value, const UserLocale& locale) {
  if (value.Deref().BaseType() == VT_DATE) return GeneralDateText(value.Deref().RealValue(), locale);
  return value.Deref().BaseType() == VT_BSTR ? value.Deref().TextValue() : std::string("NA");
}

long RoundedMinutes(double minutes) { return RoundedToInt(minutes).value_or(0); }

}  // namespace

frmWizard::frmWizard(Ref<Dispatch> application, IPrompt& prompt, ShellPort& shell)
    : application_(std::move(application)), prompt_(prompt), shell_(shell), report_(locale_) {}

// Replaces the report object, so a header and path already started would be lost; set the locale
// before MyInitialise.
void frmWizard::SetLocale(UserLocale locale) {
  locale_ = std::move(locale);
  report_ = ProgressReport(locale_);
}

std::optional<double> frmWizard::StatusDate() { return project_ ? MspDate(*project_, "StatusDate") : std::nullopt; }

// Project durations are in minutes: 8 hours per day give 480. Needs a project, so it must not be
// called once Cancel has dropped it.
double frmWizard::MinutesPerDay() { return MspNumber(*project_, "HoursPerDay") * 60.0; }

void frmWizard::Refresh() {
  if (view_) view_->Refresh();
}

void frmWizard::Display() {
  Refresh();
  if (view_) view_->ShowModal();
}

void frmWizard::MyInitialise(Ref<Dispatch> project, std::string projectFilePath, bool unattended) {
  project_ = std::move(project);
  projectFilePath_ = std::move(projectFilePath);
  // Read before the next line switches it off, because this is the value Finish and the unattended
  // run put back. With calculation off, Project does not recalculate the schedule after each
  // single correction.
  savedProjectOption_ = MspBool(*project_, "AutoCalculate");
  MspPut(*project_, "AutoCalculate", Variant::Bool(false));
  report_.StartProgressReport(projectFilePath_, MspText(*project_, "Name"));
  // Taken before any correction, as the finished page subtracts it from the finish date at the
  // end.
  finishBefore_ = MspGet(*project_, "ProjectFinish");
  finishBeforeText_ = WizardDateText(finishBefore_, locale_);
  finishEnabled_ = false;
  nextEnabled_ = true;
  currentStep_ = kWizardIntroductionPage;
  Refresh();
  // Has to stay last: the run uses the project, report and finish date set above.
  if (unattended) RunUnattended();
}

void frmWizard::RunUnattended() {
  // Without a view every display returns at once, so each question keeps
  // the default option it opened with.
  IProgressWizardView* const view = std::exchange(view_, nullptr);
  // Without a status date there is nothing to compare progress with, and no
  // one to pick one: the project stays as it was.
  if (StatusDate()) ExamineTasks();
  MspPut(*project_, "AutoCalculate", Variant::Bool(savedProjectOption_));
  closed_ = true;
  view_ = view;
}

// The earlier display is ended before the page is shown again, since Display blocks in the view's
// modal loop until the next EndDisplay.
void frmWizard::ShowStatusDatePage() {
  if (view_) view_->EndDisplay();
  finishEnabled_ = true;
  const std::optional<double> date = StatusDate();
  statusDateText_ = date ? GeneralDateText(*date, locale_) : "NA";
  currentStep_ = kWizardStatusDatePage;
  Display();
}

// On a question page this only ends the modal display; ExamineTask, waiting in Display, then
// carries on with the chosen option. On the finished page it does nothing.
void frmWizard::Next() {
  if (!project_) return;
  if (currentStep_ == kWizardIntroductionPage) {
    ShowStatusDatePage();
  } else if (currentStep_ == kWizardStatusDatePage) {
    if (!StatusDate()) {
      ShowAddinMessage(prompt_, "No status date has been set.  Please set one.", PromptIcon::Warning);
      ShowStatusDatePage();
      return;
    }
    ExamineTasks();
  } else if (currentStep_ >= 2 && currentStep_ <= 11) {
    if (view_) view_->EndDisplay();
  }
}

// The day is joined with the project's default finish time, so 2024, 3, 5 becomes "2024-03-05"
// followed by that time. The argument is passed by name, which leaves the other summary fields out
// of the call.
void frmWizard::PickStatusDate(int year, int month, int day) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
  CallArguments call;
  call.named.emplace_back("StatusDate", Variant::Text(std::string(date) + " " + MspText(*project_, "DefaultFinishTime")));
  const InvokeResult set = application_->InvokeByName("ProjectSummaryInfo", InvokeKind::Method, call);
  if (Failed(set.hr)) throw std::runtime_error(set.error ? set.error->description : "The status date was refused.");
  // Read back from the project, so the page shows the date it accepted and not the one that was
  // asked for.
  const std::optional<double> now = StatusDate();
  statusDateText_ = now ? GeneralDateText(*now, locale_) : "NA";
  MspCall(*application_, "GridlinesEdit", {Variant::I4(12), Variant::I4(1), Variant::I4(1)});
  MspCall(*application_, "CalculateAll");
  Refresh();
}

// Records the choice only; the task is corrected after Next ends the display. An index that
// matches none of the question's options leads to no correction.
void frmWizard::ChooseOption(int index) {
  chosenOption_ = index;
  nextEnabled_ = true;
  Refresh();
}

void frmWizard::Close() {
  closed_ = true;
  if (view_) view_->EndDisplay();
}

bool frmWizard::Finish() {
  if (!project_) {
    Close();
    return true;
  }
  MspPut(*project_, "AutoCalculate", Variant::Bool(savedProjectOption_));
  if (currentStep_ != kWizardFinishedPage) {
    const PromptResult answer = ShowAddinMessage(
        prompt_, "The Progress Wizard has not examined all the project tasks.\r\n\r\nAre you sure you wish to finish the wizard?",
        PromptIcon::Question, PromptButtons::YesNo, std::string(kWizardTitle));
    if (answer != PromptResult::Yes) return false;
    // Must be set before Close ends the display: the waiting ExamineTask tests it as soon as
    // Display returns and so leaves the task on show uncorrected.
    stopRequested_ = true;
    currentStep_ = kWizardFinishedPage;
  }
  Close();
  return true;
}

void frmWizard::Cancel() {
  stopRequested_ = true;
  // The project as its file holds it: nothing the wizard did is kept.
  try {
    MspCall(*application_, "FileClose", {Variant::I4(0)});
    if (!MspCall(*application_, "FileOpen", {Variant::Text(projectFilePath_)}).BoolValue())
      throw std::runtime_error("The file '" + projectFilePath_ + "' could not be opened again.");
  } catch (const std::exception& error) {
    ShowAddinMessage(prompt_, error.what(), PromptIcon::Information);
  }
  // The reference belongs to the document that was closed. Without it StatusDate gives none, Next
  // does nothing and Finish merely closes.
  project_ = nullptr;
  Close();
}

void frmWizard::DisplayChanges() {
  if (!reportPathText_.empty()) shell_.OpenDocument(reportPathText_);
}

void frmWizard::ExamineTasks() {
  if (view_) view_->EndDisplay();
  long count = 0;
  try {
    count = MspCollectionCount(*MspObjectOf(*project_, "Tasks"));
  } catch (const std::exception&) {
    // A task list that cannot be counted is treated as empty, and the run goes straight to the
    // finished page.
    count = 0;
  }
  for (long row = 1; row <= count; ++row) {
    Ref<Dispatch> task;
    try {
      // Tasks are reached through the rows of the active view: the row is selected and the active
      // cell asked for its task. A row that gives no task is skipped below.
      MspCall(*application_, "SelectTaskField", {Variant::I4(static_cast<std::int32_t>(row)), Variant(), Variant::Bool(false)});
      task = MspObjectOf(*MspObjectOf(*application_, "ActiveCell"), "Task");
    } catch (const std::exception&) {
      task = nullptr;
    }
    // Reset for each row, so a skip test that fails halfway does not leave the previous task's
    // answer behind.
    taskIsSplit_ = false;
    try {
      if (!task || MspBool(*task, "Summary") || MspBool(*task, "ExternalTask")) continue;
      if (RemainderAlreadyMoved(*task) || MspBool(*task, "IsSubproject")) continue;
      const Ref<Dispatch> parts = MspObjectOf(*task, "SplitParts");
      taskIsSplit_ = parts && MspCollectionCount(*parts) >= 2;
    } catch (const std::exception&) {
      // A failing skip test skips nothing.
    }
    try {
      ExamineTask(*task, row);
    } catch (const WorkingTimeError& error) {
      // The report says why the task was passed over.
      report_.AddErrorLine(*task, error.what());
    } catch (const std::exception&) {
      // That task's examination ends; the next row follows.
    }
    // After Cancel the project is gone, and ShowFinishedPage would dereference it; leaving here
    // avoids that.
    if (stopRequested_) return;
  }
  ShowFinishedPage();
}

// Puts the questions to one task in their listed order. Task values and status date are read anew
// for each question, because the correction made for one can change the outcome of the next test.
void frmWizard::ExamineTask(Dispatch& task, long row) {
  stopRequested_ = false;
  nextEnabled_ = true;
  for (const ProgressQuestion& question : ProgressQuestions()) {
    const std::optional<double> sd = StatusDate();
    if (!sd) return;
    ProgressTaskValues values;
    values.milestone = MspBool(task, "Milestone");
    values.percentComplete = MspNumber(task, "PercentComplete");
    values.start = MspDate(task, "Start");
    values.finish = MspDate(task, "Finish");
    values.actualStart = MspDate(task, "ActualStart");
    values.actualFinish = MspDate(task, "ActualFinish");
    // These three are callables, so their working-time calls to the host are made only when a test
    // invokes them. The last also stores the adjusted status date in a member as it compares.
    values.completeThroughBeforeStatusDate = [&] { return CompleteThroughDate(task) < *sd; };
    values.completeThroughAfterStatusDate = [&] { return CompleteThroughDate(task) > *sd; };
    values.adjustedStatusDateDiffers = [&] {
      adjustedStatusDate_ = MspWorkingDayAtOrBefore(*application_, *sd);
      return adjustedStatusDate_ != CompleteThroughDate(task);
    };
    if (!ProgressTestHolds(question.test, values, *sd)) continue;
    question_ = &question;
    currentStep_ = question.page;
    chosenOption_ = question.defaultIndex;
    MspCall(*application_, "SelectTaskRow", {Variant::I4(static_cast<std::int32_t>(row)), Variant::Bool(false)});
    ShowTaskDetails(question.layout, task);
    // Blocks until Next, Finish or Cancel ends the display. Without a view it returns at once, and
    // the default option set above is the one applied.
    Display();
    if (stopRequested_) return;
    for (const ProgressOption& option : question.options)
      if (option.index == chosenOption_) {
        CorrectTask(task, option.code);
        break;
      }
  }
}

void frmWizard::ShowTaskDetails(TaskGridLayout layout, Dispatch& task) {
  const double minutesPerDay = MinutesPerDay();
  // Falls back to a day of 480 minutes when the project gives no positive day length, so 960
  // minutes then show as 2 days.
  const auto days = [&](std::string_view member) {
    return NumberText(MspNumber(task, member) / (minutesPerDay > 0 ? minutesPerDay : 480.0), locale_) +
           " Days";
  };
  grid_ = {};
  // The first three cells are common to the layouts; each case appends the rest in the order of
  // its columns, whose widths add up to 100.
  grid_.row = {std::to_string(MspLong(task, "ID")), MspText(task, "Name"), WizardDateText(MspGet(task, "ActualStart"), locale_)};
  switch (layout) {
    case TaskGridLayout::A:
      grid_.columns = {{"ID", 7}, {"Name", 53}, {"Actual Start", 20}, {"Actual Finish", 20}};
      grid_.row.push_back(WizardDateText(MspGet(task, "ActualFinish"), locale_));
      break;
    case TaskGridLayout::B:
      grid_.columns = {{"ID", 7}, {"Name", 38}, {"Actual Start", 20}, {"Actual Finish", 20}, {"Duration", 15}};
      grid_.row.push_back(WizardDateText(MspGet(task, "ActualFinish"), locale_));
      grid_.row.push_back(days("Duration"));
      break;
    case TaskGridLayout::C:
      grid_.columns = {{"ID", 7},           {"Name", 23},          {"Actual Start", 20},
                       {"Actual Duration", 20}, {"Percent Complete", 15}, {"Remaining Duration", 15}};
      grid_.row.push_back(days("ActualDuration"));
      grid_.row.push_back(NumberText(MspNumber(task, "PercentComplete"), locale_) + " %");
      grid_.row.push_back(days("RemainingDuration"));
      break;
  }
  gridVisible_ = true;
}

double frmWizard::WorkingMinutesBetween(double from, double to, Dispatch& task) {
  try {
    const Variant minutes = MspCall(*application_, "DateDifference",
                                    {Variant::Date(from), Variant::Date(to), Variant::Text(MspText(task, "Calendar"))});
    // The host may hand back the minutes as a double or as an integer, so the type is checked
    // before reading.
    return minutes.Deref().BaseType() == VT_R8 ? minutes.Deref().RealValue() : static_cast<double>(minutes.Deref().IntValue());
  } catch (const std::exception& error) {
    // A date of 0 would make every later test ask: the task is passed over.
    throw WorkingTimeError(error.what());
  }
}

double frmWizard::AddWorkingMinutes(double date, double minutes, Dispatch& task) {
  try {
    return MspCall(*application_, "DateAdd",
                   {Variant::Date(date), Variant::R8(minutes), Variant::Text(MspText(task, "Calendar"))})
        .Deref()
        .RealValue();
  } catch (const std::exception& error) {
    // A date of 0 would make every later test ask: the task is passed over.
    throw WorkingTimeError(error.what());
  }
}

double frmWizard::StatusDateLessWorkingMinutes(Dispatch& task, double minutes) {
  try {
    return MspCall(*application_, "DateSubtract",
                   {MspGet(*project_, "StatusDate"), Variant::R8(minutes), Variant::Text(MspText(task, "Calendar"))})
        .Deref()
        .RealValue();
  } catch (const std::exception& error) {
    // A date of 0 would make every later test ask: the task is passed over.
    throw WorkingTimeError(error.what());
  }
}

// Finds the date up to which the actual duration reaches. Take two parts of 480 minutes with a 480
// minute gap and 600 actual minutes: the sum passes 600 in part 2, 120 minutes of it lie there,
// and the point is 480 + 480 + 120 = 1080 working minutes after the start. The result is 0 without
// a start date, or when the parts together are shorter than the actual duration.
double frmWizard::CompleteThroughDate(Dispatch& task) {
  const double actual = MspNumber(task, "ActualDuration");
  const Ref<Dispatch> parts = MspObjectOf(task, "SplitParts");
  const long count = parts ? MspCollectionCount(*parts) : 0;
  const std::optional<double> start = MspDate(task, "Start");
  if (!start) return 0;
  if (count > 1) {
    long sum = 0;
    for (long index = 1; index <= count; ++index) {
      const Ref<Dispatch> part = MspItem(*parts, index);
      const std::optional<double> from = MspDate(*part, "Start");
      const std::optional<double> to = MspDate(*part, "Finish");
      if (!from || !to) continue;
      const long minutes = RoundedMinutes(WorkingMinutesBetween(*from, *to, task));
      sum += minutes;
      // With "at least", work ending exactly at the end of a part belongs to that part: 480 actual
      // minutes stay in part 1. RemainderAlreadyMoved relies on this when it compares with the
      // part's finish.
      if (static_cast<double>(sum) >= actual) {
        const double inPart = actual - static_cast<double>(sum - minutes);
        const double point = AddWorkingMinutes(*from, inPart, task);
        const long upToPoint = RoundedMinutes(WorkingMinutesBetween(*start, point, task));
        splitPartIndex_ = index;
        return AddWorkingMinutes(*start, static_cast<double>(upToPoint), task);
      }
    }
    return 0;
  }
  return AddWorkingMinutes(*start, actual, task);
}

bool frmWizard::RemainderAlreadyMoved(Dispatch& task) {
  // Called first for its side effect too: on a split task it sets splitPartIndex_, which the lines
  // below use.
  const double completeThrough = CompleteThroughDate(task);
  const std::optional<double> sd = StatusDate();
  const Ref<Dispatch> parts = MspObjectOf(task, "SplitParts");
  if (!parts || !sd || splitPartIndex_ < 1 || splitPartIndex_ + 1 > MspCollectionCount(*parts)) return false;
  const std::optional<double> endOfPart = MspDate(*MspItem(*parts, splitPartIndex_), "Finish");
  const std::optional<double> nextStart = MspDate(*MspItem(*parts, splitPartIndex_ + 1), "Start");
  // True when work stops exactly at the end of one part and the next part begins on or after the
  // status date, so the remaining work needs no further move.
  return endOfPart && nextStart && *endOfPart == completeThrough && *nextStart >= *sd;
}

void frmWizard::ShowFinishedPage() {
  gridVisible_ = false;
  question_ = nullptr;
  try {
    report_.WriteProgressReport();
    reportPathText_ = report_.ReportPath();
  } catch (const std::exception&) {
    // No file: the page shows no path, the corrections stay.
    reportPathText_.clear();
  }
  const Variant finishAfter = MspGet(*project_, "ProjectFinish");
  finishAfterText_ = WizardDateText(finishAfter, locale_);
  const bool dates = finishAfter.Deref().BaseType() == VT_DATE && finishBefore_.Deref().BaseType() == VT_DATE;
  const double change = dates ? finishAfter.Deref().RealValue() - finishBefore_.Deref().RealValue() : 0.0;
  // Date values count days, so the difference is in days, rounded to two decimals: 2.3333 becomes
  // 2.33. It stays 0 unless both finishes are real dates.
  finishChangeText_ = NumberText(std::nearbyint(change * 100.0) / 100.0, locale_);
  currentStep_ = kWizardFinishedPage;
  nextEnabled_ = false;
  finishEnabled_ = true;
  Display();
}

}  // namespace quel
