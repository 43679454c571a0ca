#pragma once
// The progress wizard (`frmWizard`) as a page machine: the introduction,
// the status date page, one question page per finding of the examination,
// and the finished page. The window is a view that shows a page modally
// and ends that display; the examination waits inside each question.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "companions/msp_addin/progress_wizard/progress_questions.h"
#include "companions/msp_addin/progress_wizard/progress_report.h"
#include "platform/automation/dispatch.h"

namespace quel {

class IPrompt;
class ShellPort;

inline constexpr int kWizardIntroductionPage = 0;
inline constexpr int kWizardStatusDatePage = 1;
inline constexpr int kWizardFinishedPage = 12;

// The task grid above a question: headers with widths in percent, one row.
struct WizardTaskGrid {
  std::vector<std::pair<std::string, int>> columns;
  std::vector<std::string> row;
};

// A working-time calculation the host refused: the task is passed over.
struct WorkingTimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class IProgressWizardView {
 public:
  virtual ~IProgressWizardView() = default;
  // Shows the window on its current page until `EndDisplay`.
  virtual void ShowModal() = 0;
  virtual void EndDisplay() = 0;
  // The wizard's state changed: page, texts, grid, buttons.
  virtual void Refresh() = 0;
};

class frmWizard {
 public:
  frmWizard(Ref<Dispatch> application, IPrompt& prompt, ShellPort& shell);
  void SetView(IProgressWizardView* view) { view_ = view; }
  // The user's date and number forms (the environment's unless set).
  void SetLocale(UserLocale locale);

  // `projectFilePath` is the file the wizard reopens on Cancel and names its
  // report after. `unattended` (the checks dialog's "without user input")
  // does the whole run here: no page shows, every question takes its
  // default option, the report is written and the project option restored.
  void MyInitialise(Ref<Dispatch> project, std::string projectFilePath, bool unattended = false);

  // The navigation buttons, the calendar, the options, the report button.
  void Next();
  void Cancel();
  // False when the user chose to stay.
  bool Finish();
  void PickStatusDate(int year, int month, int day);
  void ChooseOption(int index);
  void DisplayChanges();

  int CurrentStep() const { return currentStep_; }
  bool StopRequested() const { return stopRequested_; }
  bool NextEnabled() const { return nextEnabled_; }
  bool FinishEnabled() const { return finishEnabled_; }
  bool Closed() const { return closed_; }
  const std::string& StatusDateText() const { return statusDateText_; }
  const std::string& FinishBeforeText() const { return finishBeforeText_; }
  const std::string& FinishAfterText() const { return finishAfterText_; }
  const std::string& FinishChangeText() const { return finishChangeText_; }
  const std::string& ReportPathText() const { return reportPathText_; }
  // The question on show (pages 2 to 11), its chosen option and the grid.
  const ProgressQuestion* Question() const { return question_; }
  int ChosenOption() const { return chosenOption_; }
  const WizardTaskGrid& TaskGrid() const { return grid_; }
  bool GridVisible() const { return gridVisible_; }
  // The status date's calendar day, or none.
  std::optional<double> StatusDate();
  const ProgressReport& Report() const { return report_; }

  // The examination and its arithmetic.
  void ExamineTasks();
  void ExamineTask(Dispatch& task, long row);
  double CompleteThroughDate(Dispatch& task);
  bool RemainderAlreadyMoved(Dispatch& task);
  void CorrectTask(Dispatch& task, int code);

 private:
  void ShowStatusDatePage();
  void ShowFinishedPage();
  void RunUnattended();
  void Close();
  void Display();
  double WorkingMinutesBetween(double from, double to, Dispatch& task);
  double AddWorkingMinutes(double date, double minutes, Dispatch& task);
  double StatusDateLessWorkingMinutes(Dispatch& task, double minutes);
  void ShowTaskDetails(TaskGridLayout layout, Dispatch& task);
  void Refresh();
  double MinutesPerDay();

  Ref<Dispatch> application_;
  IPrompt& prompt_;
  ShellPort& shell_;
  IProgressWizardView* view_ = nullptr;
  Ref<Dispatch> project_;
  std::string projectFilePath_;
  UserLocale locale_ = UserLocale::FromEnvironment();
  ProgressReport report_;
  int currentStep_ = 0;
  bool stopRequested_ = false;
  bool taskIsSplit_ = false;
  double adjustedStatusDate_ = 0;
  long splitPartIndex_ = 0;
  Variant finishBefore_;
  bool savedProjectOption_ = true;
  bool nextEnabled_ = true;
  bool finishEnabled_ = false;
  bool closed_ = false;
  bool gridVisible_ = false;
  const ProgressQuestion* question_ = nullptr;
  int chosenOption_ = -1;
  WizardTaskGrid grid_;
  std::string statusDateText_;
  std::string finishBeforeText_;
  std::string finishAfterText_;
  std::string finishChangeText_;
  std::string reportPathText_;
};

}  // namespace quel
