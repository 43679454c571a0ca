/*
 * Carries out the risk commands of the plans and serves as the host that a running analysis calls
 * back. AddCommandHandlers ties handler names to methods for one plan; the dialog commands change
 * or run something only after the dialog is accepted. Analyses go through WithRunHost, which
 * registers this object with the plan and nests WithPercentileHost inside. During the run the
 * callbacks further down supply the progress window, wait cursor, status text, events and error
 * windows. The progress window, the cursor count and runningPlan_ are shared between plans, while
 * error windows are kept per plan.
 */
#include "app/risk_commands.h"

#include <QApplication>
#include <QCursor>

#include "app/automation/resident_modules.h"
#include "app/brenmo_app.h"
#include "app/distribution_graph_command.h"
#include "document/cashflow/ui/pcf_settings_dialog.h"
#include "app/graphs/cash_flow_command.h"
#include "app/graphs/sensitivity_settings_command.h"
#include "app/plan_windows.h"
#include "outputs/cashflow/ui/pcf_command.h"
#include "app/tornado_graph_command.h"
#include "app/main_frame.h"
#include "app/risk_percentile_host.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/files/file_prompt.h"
#include "document/levelling/plan_level_model.h"
#include "document/levelling/ui/plan_level_dialog.h"
#include "document/plan_settings.h"
#include "document/files/native/native_file_header.h"
#include "document/view_notification.h"
#include "document/risk/quick/ui/quick_risk_view_scope.h"
#include "document/risk/quick/ui/risk_links_dialog.h"
#include "document/risk/quick/ui/risk_quick_dialog.h"
#include "document/risk/quick/ui/risk_quick_resource_dialog.h"
#include "document/risk/quick/ui/risk_quick_template_page.h"
#include "document/definitions/definition_menus.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/risk/risk_command_rules.h"
#include "document/risk/summary/ui/risk_all_distribs_dialog.h"
#include "document/risk/risk_percentiles_grid.h"
#include "document/risk/risk_run_commands.h"
#include "document/risk/ui/risk_errors_window.h"
#include "document/risk/ui/risk_options_dialog.h"
#include "document/risk/ui/risk_percentiles_dialog.h"
#include "document/risk/ui/risk_progress_window.h"
#include "document/risk/ui/risk_run_dialog.h"
#include "document/risk/ui/risk_test_run_dialog.h"
#include "document/risk/ui/risk_warnings_dialog.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/profile/profile.h"
#include "risk/run/checks/prerun_checks_warning_list.h"
#include "risk/run/checks/risk_error_list.h"
#include "views/common/plan_workspaces.h"
#include "views/common/view_base.h"

namespace quel {

namespace {

// Compared with the answer of RiskWindowAfterRun; a value without a constant here, such as 2,
// opens no window.
constexpr int kDistributionGraphWindow = 0;
constexpr int kTornadoGraphWindow = 1;
constexpr int kProbabilisticCashFlowWindow = 3;

}  // namespace

RiskCommands::RiskCommands(CBrenmoApp& app) : app_(app) {}

// Override cursors form a stack for the whole application, so each one still counted must be taken
// off or the wait cursor would stay after this object is gone.
RiskCommands::~RiskCommands() {
  while (waitCursors_ > 0) ShowWaitCursor(false);
}

void RiskCommands::AddCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan) {
  CBrenmoDoc* doc = &plan;
  // Turns an action on a plan into a handler that ignores the command id. The plan is held as a
  // plain pointer, so the handlers must not be called after it is destroyed.
  const auto withPlan = [doc](auto action) { return [doc, action](int) { action(*doc); }; };
  handlers.Command("OnRunRiskAnalysis", withPlan([this](CBrenmoDoc& p) { OnRunRiskAnalysis(p); }));
  handlers.Command("OnRiskTestRun", withPlan([this](CBrenmoDoc& p) { OnRiskTestRun(p); }));
  handlers.Command("OnRiskWarnings", withPlan([this](CBrenmoDoc& p) { OnRiskWarnings(p); }));
  handlers.Command("OnRiskOptions", withPlan([this](CBrenmoDoc& p) { OnRiskOptions(p, MainWindow()); }));
  handlers.Command("OnRiskPercentiles", withPlan([this](CBrenmoDoc& p) { OnRiskPercentiles(p); }));
  handlers.Command("OnSensitivitySettings",
                   withPlan([this](CBrenmoDoc& p) { EditPlanSensitivitySettings(p, MainWindow()); }));
  handlers.Command("OnRiskSummary", withPlan([this](CBrenmoDoc& p) { OnRiskSummary(p, false); }));
  handlers.Command("OnRiskCorrelation", withPlan([this](CBrenmoDoc& p) { OnRiskSummary(p, true); }));
  handlers.Command("OnDurationQuickRisk", withPlan([this](CBrenmoDoc& p) { OnQuickRisk(p); }));
  for (const char* name : {"OnTemplatedQuickRiskButton", "OnTemplatedQuickRisk"})
    handlers.Command(name, withPlan([this](CBrenmoDoc& p) { OpenTemplatedQuickRisk(p, {}); }));
  handlers.Command("OnQuickRiskFromTemplate", withPlan([this](CBrenmoDoc& p) { OnQuickRiskFromTemplate(p); }));
  // Unlike the others this handler needs the id, which tells which template of the menu was
  // chosen.
  handlers.Command("OnQuickRiskTemplate", [this, doc](int id) { OnQuickRiskTemplateRange(*doc, id); });
  handlers.Command("OnResourceQuickRisk", withPlan([this](CBrenmoDoc& p) { QuickResourceRisk(p, nullptr); }));
  handlers.Command("OnPercentageLagsQuickRisk", withPlan([this](CBrenmoDoc& p) { QuickLagRisk(p, nullptr); }));
  // The percentiles stay enabled during a run; the template commands change
  // risk inputs and do not.
  handlers.updatesById[kRiskPercentilesCommand] = [](CommandState& state) { UpdateWhenNotEditingCommand(state); };
  for (const int id : {kTemplatedQuickRiskMenuCommand, kQuickRiskFromTemplateCommand, kQuickRiskTemplateFirstCommand})
    handlers.updatesById[id] = [doc](CommandState& state) { UpdateRiskInputCommand(*doc, state); };
}

// Serves the case of no open plan, where the warnings dialog edits the defaults for new plans.
void RiskCommands::RegisterWithoutPlan(CommandTarget& target) {
  target.OnCommand(kRiskWarningsCommand, [this](int) { OnRiskWarningsForNewPlans(); });
  target.OnUpdate(kRiskWarningsCommand, [](CommandState& state) { UpdateWhenNotEditingCommand(state); });
}

// Lends the plan a percentile host that lives on this stack frame, for the duration of work. The
// progress window is passed as a function, so it is created only if the host asks for it.
template <typename Work>
void RiskCommands::WithPercentileHost(CBrenmoDoc& plan, Work work) {
  PlanPercentileHost host(plan, [this]() -> CRiskCancelDlg& { return ProgressWindow(); }, MainWindow());
  // The plan must never keep a pointer to this host, however the work ends.
  struct Restore {
    CBrenmoDoc& plan;
    IRiskPercentileHost* previous;
    ~Restore() { plan.SetRiskPercentileHost(previous); }
  } restore{plan, plan.GetRiskPercentileHost()};
  // The earlier host was saved above, before this line replaces it; the other order would save the
  // temporary host and restore a dangling pointer.
  plan.SetRiskPercentileHost(&host);
  work();
}

// Makes this object the plan's run host and the plan the running one while work executes. The
// destructor of the local struct undoes both, also when work throws.
template <typename Work>
void RiskCommands::WithRunHost(CBrenmoDoc& plan, Work work) {
  struct Restore {
    CBrenmoDoc& plan;
    IRiskRunHost* previous;
    RiskCommands* self;
    CBrenmoDoc* previousPlan;
    ~Restore() {
      // A different earlier host is put back, but this object is never left behind as host: if it
      // was already set, the plan ends with null.
      plan.SetRiskRunHost(previous == self ? nullptr : previous);
      self->runningPlan_ = previousPlan;
    }
  } restore{plan, plan.GetRiskRunHost(), this, runningPlan_};
  // The resident modules join every run of the plan that asks for them
  // (risk factors a script stored after the plan opened included).
  RebindResidentModules(app_, &plan);
  plan.SetRiskRunHost(this);
  runningPlan_ = &plan;
  // Nested last, so the percentile host is withdrawn before the run host is.
  WithPercentileHost(plan, work);
}

void RiskCommands::OnRunRiskAnalysis(CBrenmoDoc& plan) {
  CRiskDlg dialog(plan, MainWindow());
  // Lets the run dialog open the options over itself, with the dialog as parent instead of the
  // main window.
  dialog.SetOptionsOpener([this](CBrenmoDoc& owner, QWidget* parent) { return OnRiskOptions(owner, parent); });
  if (dialog.exec() != QDialog::Accepted) return;
  // Stays false when the run does not complete, and then no result window opens.
  bool completed = false;
  WithRunHost(plan, [&] { completed = RunRiskAnalysisCommand(plan, dialog.Values()); });
  if (!completed) return;
  // The other windows open here once the program has them.
  const int window = RiskWindowAfterRun(plan);
  if (window == kDistributionGraphWindow)
    OpenDistributionGraph(app_, plan, MainWindow());
  else if (window == kTornadoGraphWindow)
    OpenTornadoGraph(app_, plan, MainWindow());
  else if (window == kProbabilisticCashFlowWindow)
    OpenCashFlowWindow(app_, plan, MainWindow());
}

bool RiskCommands::RunWithPlanOptions(CBrenmoDoc& plan) { return RunWithValues(plan, LoadRiskRunDialogValues(plan)); }

// Runs with the plan's stored values except for stepping, which is switched off in a local copy so
// that the plan's own choice stays as it is.
bool RiskCommands::RunForScript(CBrenmoDoc& plan) {
  RiskRunDialogValues values = LoadRiskRunDialogValues(plan);
  values.stepThrough = false;
  return RunWithValues(plan, values);
}

// Needs only the percentile host: results are written without a run, so this object is not
// registered as run host.
void RiskCommands::WriteResultsForScript(CBrenmoDoc& plan, const std::function<void()>& work) {
  WithPercentileHost(plan, work);
}

// Runs without the run dialog and returns whether the analysis completed.
bool RiskCommands::RunWithValues(CBrenmoDoc& plan, const RiskRunDialogValues& values) {
  // Run from a modal window, the progress window must belong to it to be
  // usable (its Cancel, its steps).
  CRiskCancelDlg& progress = ProgressWindow();
  QWidget* const owner = progress.parentWidget();
  QWidget* const modal = QApplication::activeModalWidget();
  // Lending is needed only for a modal window other than the progress window and its present
  // owner. Example: with a dialog modal over the main frame, owner is the main frame and modal the
  // dialog, so the progress window moves to the dialog; with no modal window nothing moves.
  const bool lend = modal != nullptr && modal != &progress && modal != owner;
  // The flags are passed along because setParent with a parent alone would turn the window into an
  // embedded child widget.
  if (lend) progress.setParent(modal, progress.windowFlags());
  bool completed = false;
  WithRunHost(plan, [&] { completed = RunRiskAnalysisCommand(plan, values); });
  // Must be given back before the modal window goes: a QWidget deletes its children, and
  // progressWindow_ would then own a deleted object.
  if (lend) progress.setParent(owner, progress.windowFlags());
  return completed;
}

void RiskCommands::OnRiskTestRun(CBrenmoDoc& plan) {
  CRiskTestRun dialog(plan.Context(), LoadRiskTestRunValues(plan), MainWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  WithRunHost(plan, [&] { RunRiskTestRunCommand(plan, dialog.Values()); });
}

// Also used as the opener inside the run dialog, hence the parent argument and the returned
// acceptance. The sub-dialogs are supplied as callbacks and open over the widget that the options
// dialog passes them.
bool RiskCommands::OnRiskOptions(CBrenmoDoc& plan, QWidget* parent) {
  CRiskOptionsDlg dialog(plan, &app_.GetProfile(), parent);
  dialog.SetPercentileSheets(PercentileSheetNames(plan));
  dialog.SetCashFlowDialog([](CBrenmoDoc& owner, QWidget* over) { return RunPcfSettingsDialog(owner, over); });
  dialog.SetSensitivityDialog([&plan](TaskSensitivitySettings& settings, QWidget* over) {
    return RunTaskSensitivityDialog(plan, settings, over);
  });
  dialog.SetLevelingDialog([](CBrenmoDoc& levelled, QWidget* over) {
    // The model lives on the stack and has to outlast the levelling dialog, which holds as the
    // call returns only with the dialog's result.
    PlanLevelModel model(levelled, false);
    return RunPlanLevelDialog(model, over);
  });
  return dialog.exec() == QDialog::Accepted;
}

void RiskCommands::OnRiskPercentiles(CBrenmoDoc& plan) {
  RiskPercentilesValues values = LoadRiskPercentilesValues(plan);
  // Set on the loaded values before the dialog is built, since the dialog receives them in its
  // constructor.
  values.showCalculateNow = true;
  CRiskOptionsPercentilesDlg dialog(plan, values, PercentileSheetNames(plan), MainWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  // Storing may calculate percentiles at once, so it runs with the percentile host in place; no
  // analysis is started and no run host is set.
  WithPercentileHost(plan, [&] { StoreRiskPercentilesCommand(plan, dialog.Values()); });
}

void RiskCommands::OnRiskSummary(CBrenmoDoc& plan, bool onCorrelation) {
  // One callback covers both directions: save selects the save prompt, otherwise the open prompt
  // is shown.
  const auto chooseFile = [this](int documentType, bool save, const std::string& name, const std::string& title) {
    CFilePrompt prompt(app_.Context(), app_.FileDialogs(), app_.TypeFolderMemory());
    return save ? prompt.PromptSave(documentType, name, title, -1).path
                : prompt.PromptOpen(documentType, name, title, -1).path;
  };
  RunRiskSummaryCommand(plan, onCorrelation, &app_.GetProfile(), chooseFile, MainWindow());
}

// The scope comes from the view that is active when the command starts. A cancelled dialog returns
// before the plan is marked and its views are updated.
void RiskCommands::OnQuickRisk(CBrenmoDoc& plan) {
  CRiskQuickDlg dialog(plan, QuickRiskScopeOfView(GetActivePlanView(plan)), false, {}, {}, MainWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintRescheduled);
}

// Differs from OnQuickRisk in the template page and the path. The path is empty when the command
// comes straight from a menu or button, and names a file when a template was picked first.
void RiskCommands::OpenTemplatedQuickRisk(CBrenmoDoc& plan, const std::string& templatePath) {
  CRiskQuickDlg dialog(plan, QuickRiskScopeOfView(GetActivePlanView(plan)), true, templatePath,
                       TemplatedQuickRiskPageFactory(), MainWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintRescheduled);
}

void RiskCommands::OnQuickRiskFromTemplate(CBrenmoDoc& plan) {
  constexpr int kQuickRiskTemplateType = 31;
  CDocFileSelectorDlg dialog(plan.Context(), kQuickRiskTemplateType, {}, MainWindow());
  // Accepting without a selected file is treated like cancelling, so the quick risk dialog does
  // not open with an empty path by accident.
  if (dialog.exec() != QDialog::Accepted || dialog.GetSelectedPath().empty()) return;
  OpenTemplatedQuickRisk(plan, dialog.GetSelectedPath().string());
}

void RiskCommands::OnQuickRiskTemplateRange(CBrenmoDoc& plan, int id) {
  const std::filesystem::path* file = plan.GetDefinitionMenus().quickRisks.FindFile(id);
  // An id without a file in the plan's quick risk menu is ignored.
  if (file == nullptr) return;
  OpenTemplatedQuickRisk(plan, file->string());
}

// Takes the view from the caller instead of the active one; the menu command passes null, so the
// scope is then made without a view.
void RiskCommands::QuickResourceRisk(CBrenmoDoc& plan, CViewBase* view) {
  CRiskQuickResDlg dialog(QuickRiskScopeOfView(view), plan, MainWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintRescheduled);
}

void RiskCommands::QuickLagRisk(CBrenmoDoc& plan, CViewBase* view) {
  CRiskLinks dialog(QuickRiskScopeOfView(view), plan, MainWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  // The plan is told of its changed data before the views are updated, so the update follows the
  // change.
  plan.OnPlanDataChanged(1, false);
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
}

void RiskCommands::OnRiskWarnings(CBrenmoDoc& plan) {
  // A reference into the plan's settings, so the assignment further down changes the plan itself.
  int& mask = plan.Settings().risk.m_nRiskWarnings;
  CRiskWarningList dialog(RiskWarningListState::ForPlan(mask), MainWindow(), &plan.Context());
  if (dialog.exec() != QDialog::Accepted) return;
  const int chosen = dialog.State().Apply(mask, &app_.GetProfile());
  // An accepted dialog with the same switches leaves the plan unmodified. With a mask of 5, for
  // instance, a result of 5 returns here and a result of 4 is stored.
  if (chosen == mask) return;
  // The switches are stored with the plan: a change must not be lost at close.
  mask = chosen;
  plan.SetModifiedAndUpdate(true, true, false, nullptr, 0);
}

void RiskCommands::OnRiskWarningsForNewPlans() {
  Profile& profile = app_.GetProfile();
  CRiskWarningList dialog(RiskWarningListState::ForNewPlans(&profile), MainWindow(), &app_.Context());
  if (dialog.exec() != QDialog::Accepted) return;
  // There is no plan mask to start from or to store into, so 0 goes in and the returned mask is
  // dropped; only the profile is passed for writing.
  dialog.State().Apply(0, &profile);
}

// The pointers remain owned by errorWindows_ and become invalid once CloseRiskErrorWindows runs
// for the plan. A plan without windows gives an empty vector, and the lookup adds no entry for it.
std::vector<CRiskErrors*> RiskCommands::ErrorWindows(const CBrenmoDoc& plan) const {
  std::vector<CRiskErrors*> windows;
  const auto found = errorWindows_.find(&plan);
  if (found == errorWindows_.end()) return windows;
  for (const auto& window : found->second) windows.push_back(window.get());
  return windows;
}

// Created on first use and then kept for later runs, so callers share one window and must not
// delete it.
CRiskCancelDlg& RiskCommands::ProgressWindow() {
  if (!progressWindow_) progressWindow_ = std::make_unique<CRiskCancelDlg>(app_.Context(), MainWindow());
  return *progressWindow_;
}

QWidget* RiskCommands::MainWindow() const { return app_.MainFrame(); }

void RiskCommands::BeforeRiskAnalysis(CBrenmoDoc& plan) { app_.Context().events.FirePlanBeforeRiskAnalysis(&plan); }

void RiskCommands::AfterRiskIteration(CBrenmoDoc& plan, int iterationNumber) {
  app_.Context().events.FirePlanAfterRiskIteration(&plan, iterationNumber);
}

void RiskCommands::AfterTimeAnalysis(CBrenmoDoc& plan) { app_.Context().events.FirePlanAfterTimeAnalysis(&plan); }

IRiskProgressHost* RiskCommands::GetProgressHost() { return &ProgressWindow(); }

// Calls may nest: two shows need two hides. A hide without a matching show is ignored, so it
// cannot remove a cursor that other code has set.
void RiskCommands::ShowWaitCursor(bool show) {
  if (show) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++waitCursors_;
  } else if (waitCursors_ > 0) {
    QApplication::restoreOverrideCursor();
    --waitCursors_;
  }
}

bool RiskCommands::ShowsInStatusBar(const CBrenmoDoc& plan) const {
  PlanWindows* windows = app_.GetPlanWindows();
  // Without plan windows there is no active plan to compare with, and the plan may then write to
  // the status bar.
  return windows == nullptr || windows->ActivePlan() == &plan;
}

void RiskCommands::ShowStatusText(const std::string& text) {
  // A run in a plan that is not the active one must not overwrite the status text of the plan in
  // front. Outside a run runningPlan_ is null and the text is shown.
  if (runningPlan_ != nullptr && !ShowsInStatusBar(*runningPlan_)) return;
  app_.SetStatusText(text);
}

void RiskCommands::ShowPlanFinishAndCosts(CBrenmoDoc& plan) {
  if (!ShowsInStatusBar(plan)) return;
  plan.ShowPlanFinishInStatusBar(true);
  plan.ShowCostsInStatusBar(true);
}

// Erasing the entry destroys the plan's error windows, since the map owns them; a plan without an
// entry is no error.
void RiskCommands::CloseRiskErrorWindows(CBrenmoDoc& plan) { errorWindows_.erase(&plan); }

void RiskCommands::ShowInputErrors(CBrenmoDoc& plan, const std::vector<std::string>& texts) { ShowErrors(plan, texts); }

void RiskCommands::ShowRunErrors(CBrenmoDoc& plan, const std::vector<std::string>& texts) { ShowErrors(plan, texts); }

void RiskCommands::ShowErrors(CBrenmoDoc& plan, const std::vector<std::string>& texts) {
  // An empty list opens no window.
  if (texts.empty()) return;
  // Captures this and is handed to the window, which therefore must not outlive this object;
  // owning the windows in errorWindows_ ties their lifetimes together.
  auto savePrompt = [this](const std::string& fileName, const std::string& title) {
    CFilePrompt prompt(app_.Context(), app_.FileDialogs(), app_.TypeFolderMemory());
    return prompt.PromptSave(kRiskErrorListDocumentType, fileName, title, -1).path;
  };
  auto window = std::make_unique<CRiskErrors>(app_.Context(), texts, savePrompt, MainWindow());
  window->show();
  // Added beside earlier windows of the plan, not in their place. The key is the plan's address,
  // so the entry has to be erased before another plan can reuse that address.
  errorWindows_[&plan].push_back(std::move(window));
}

}  // namespace quel
