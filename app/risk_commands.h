#pragma once
// The plan's risk run commands in the program: Run Risk Analysis (F10),
// Test Run, Risk Analysis Options, Risk Percentiles, Risk Warnings (also
// without a plan, for new plans) and the quick risks, as handlers of the
// plan's command table; and the program's side
// of a run (IRiskRunHost): the progress window, the wait cursor, the status
// bar, the error windows the plan keeps until its next run, and the events
// of the run.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/risk/risk_run_host.h"

class QWidget;

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;
class CRiskCancelDlg;
class CViewBase;
class CRiskErrors;
class CommandTarget;
struct RiskRunDialogValues;
struct DocumentCommandHandlers;

inline constexpr int kRunRiskAnalysisCommand = 33215;
inline constexpr int kRiskTestRunCommand = 33285;
inline constexpr int kRiskWarningsCommand = 33267;
inline constexpr int kRiskOptionsCommand = 35963;
inline constexpr int kRiskPercentilesCommand = 35975;
inline constexpr int kRiskSummaryCommand = 33209;
inline constexpr int kRiskCorrelationCommand = 33211;
inline constexpr int kDurationQuickRiskCommand = 33130;
inline constexpr int kPercentageLagsQuickRiskCommand = 33268;
inline constexpr int kResourceQuickRiskCommand = 33269;
inline constexpr int kTemplatedQuickRiskCommand = 33627;
inline constexpr int kTemplatedQuickRiskMenuCommand = 35986;
inline constexpr int kQuickRiskFromTemplateCommand = 35957;
// The toolbar drop-down's templates (one more id than the menu holds).
inline constexpr int kQuickRiskTemplateFirstCommand = 1227;
inline constexpr int kQuickRiskTemplateLastCommand = 1277;

class RiskCommands final : public IRiskRunHost {
 public:
  explicit RiskCommands(CBrenmoApp& app);
  ~RiskCommands() override;
  RiskCommands(const RiskCommands&) = delete;
  RiskCommands& operator=(const RiskCommands&) = delete;

  // The plan's risk commands, with the states the table gives no rule for.
  void AddCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan);
  // What answers while no plan window is active: Risk Warnings sets the
  // warnings of new plans.
  void RegisterWithoutPlan(CommandTarget& target);

  void OnRunRiskAnalysis(CBrenmoDoc& plan);
  void OnRiskTestRun(CBrenmoDoc& plan);
  void OnRiskWarnings(CBrenmoDoc& plan);
  // Without a plan: the warnings of new plans, kept in the profile.
  void OnRiskWarningsForNewPlans();
  void OnRiskPercentiles(CBrenmoDoc& plan);
  // Risk Summary (Details tab) and Correlation (Correlation tab).
  void OnRiskSummary(CBrenmoDoc& plan, bool onCorrelation);
  // Duration Quick Risk on the plan's active view (its filter and
  // selection); after OK the views are updated as rescheduled.
  void OnQuickRisk(CBrenmoDoc& plan);
  // The templated page on the plan's template (empty path), or on a
  // template file; after OK the views are updated as rescheduled.
  void OpenTemplatedQuickRisk(CBrenmoDoc& plan, const std::string& templatePath);
  // The template chosen in the selector of template files.
  void OnQuickRiskFromTemplate(CBrenmoDoc& plan);
  // A pick in the toolbar's list of templates; nothing for an id it lacks.
  void OnQuickRiskTemplateRange(CBrenmoDoc& plan, int id);
  // The resource and percentage-lag quick risks over a view's tasks (the
  // plan's own commands pass none: all tasks only). After OK the views are
  // updated; a lag change is reported as changed plan data first.
  void QuickResourceRisk(CBrenmoDoc& plan, CViewBase* view);
  void QuickLagRisk(CBrenmoDoc& plan, CViewBase* view);
  // True when the options dialog ended with OK.
  bool OnRiskOptions(CBrenmoDoc& plan, QWidget* parent);
  // The error windows the plan keeps (hidden or shown).
  std::vector<CRiskErrors*> ErrorWindows(const CBrenmoDoc& plan) const;
  // Runs the plan's analysis with its stored options, this object as its
  // run host (the progress window); true when it completed.
  bool RunWithPlanOptions(CBrenmoDoc& plan);
  // The same for a script: the iterations run without stopping after each.
  bool RunForScript(CBrenmoDoc& plan);
  // A script's writing of risk results into every task's field, with the
  // plan's progress window and the main window disabled while it runs.
  void WriteResultsForScript(CBrenmoDoc& plan, const std::function<void()>& work);
  // The progress window of the runs; made on first use.
  CRiskCancelDlg& ProgressWindow();

  // ---- IRiskRunHost ------------------------------------------------------
  void BeforeRiskAnalysis(CBrenmoDoc& plan) override;
  void AfterRiskIteration(CBrenmoDoc& plan, int iterationNumber) override;
  void AfterTimeAnalysis(CBrenmoDoc& plan) override;
  IRiskProgressHost* GetProgressHost() override;
  void ShowWaitCursor(bool show) override;
  void ShowStatusText(const std::string& text) override;
  void ShowPlanFinishAndCosts(CBrenmoDoc& plan) override;
  void CloseRiskErrorWindows(CBrenmoDoc& plan) override;
  void ShowInputErrors(CBrenmoDoc& plan, const std::vector<std::string>& texts) override;
  void ShowRunErrors(CBrenmoDoc& plan, const std::vector<std::string>& texts) override;

 private:
  void ShowErrors(CBrenmoDoc& plan, const std::vector<std::string>& texts);
  bool RunWithValues(CBrenmoDoc& plan, const RiskRunDialogValues& values);
  QWidget* MainWindow() const;
  // The status bar shows the active plan: a run of another plan leaves it.
  bool ShowsInStatusBar(const CBrenmoDoc& plan) const;
  // Runs the work with this object as the plan's run host and with a
  // percentile host of the plan (a run may fill the percentile fields).
  template <typename Work>
  void WithRunHost(CBrenmoDoc& plan, Work work);
  template <typename Work>
  void WithPercentileHost(CBrenmoDoc& plan, Work work);

  CBrenmoApp& app_;
  std::unique_ptr<CRiskCancelDlg> progressWindow_;
  std::map<const CBrenmoDoc*, std::vector<std::unique_ptr<CRiskErrors>>> errorWindows_;
  int waitCursors_ = 0;
  // The plan whose run this object hosts; none between runs.
  CBrenmoDoc* runningPlan_ = nullptr;
};

}  // namespace quel
