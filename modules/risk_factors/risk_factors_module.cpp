/*
 * Runs the risk factor commands and feeds the program's analysis events to one analysis object. A
 * command word goes through RunCommand to its method, which makes its own helpers for that call
 * and shows its window through Ui, while context_ carries factor lists and flags from one command
 * to the next. Once the listener is started, the before event prepares the analysis, an iteration
 * event applies it and reports new problems, and the after event finishes it. That order matters:
 * the later events do nothing until a before event has created the analysis.
 */
#include "modules/risk_factors/risk_factors_module.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "modules/risk_factors/assign/assign_risk_dialog.h"
#include "modules/risk_factors/driving_risks.h"
#include "modules/risk_factors/editor/risk_factor_editor.h"
#include "modules/risk_factors/editor/silent_grid_host.h"
#include "modules/risk_factors/quel_grid_cells.h"
#include "modules/risk_factors/host_plan.h"
#include "modules/risk_factors/module_settings.h"
#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/options_form.h"
#include "modules/risk_factors/risk_factor_analysis.h"
#include "modules/risk_factors/risk_factors_listener.h"
#include "modules/risk_factors/risk_factors_xml.h"
#include "platform/automation/ipc/create_object.h"

namespace quel::riskfactors {

namespace {

constexpr std::int32_t kRequiredMajor = 8;
constexpr std::int32_t kRequiredMinor = 0;
constexpr std::int32_t kRequiredBuild = 100;

}  // namespace

// The command table's lambdas capture this object's address, so the module has to stay where it
// was constructed for as long as the table can be called.
clsRiskFactorsModule::clsRiskFactorsModule(Ref<Dispatch> application)
    : ModuleClass(kModuleProgId, "_clsRiskFactorsModule", "{2D7A9C14-8B3E-4F60-A5D1-7E9B0C4F2A38}",
                  {{"LaunchEdit", [this] { RunCommand("edit"); }},
                   {"LaunchAssign", [this] { RunCommand("assign"); }},
                   {"LaunchShow", [this] { RunCommand("show"); }},
                   {"LaunchSave", [this] { RunCommand("save"); }},
                   {"LaunchLoad", [this] { RunCommand("load"); }},
                   {"LaunchOptions", [this] { RunCommand("options"); }},
                   {"LaunchStartQuellarion", [this] { LaunchStartQuellarion(); }},
                   {"LaunchStopQuellarion", [this] { LaunchStopQuellarion(); }}}),
      application_(std::move(application)) {}

// The listener holds a plain pointer to this object as its handlers, so it must be disconnected
// before the object goes away.
clsRiskFactorsModule::~clsRiskFactorsModule() { LaunchStopQuellarion(); }

Dispatch& clsRiskFactorsModule::Application() { return ProgramApplication(application_); }

// Windows given through SetUi win over everything else. Otherwise the program's visibility is
// asked again on each call, so the answer can change between two commands. Both alternatives are
// made once and kept in members, which keeps a returned reference usable after a later switch.
RiskFactorsUi& clsRiskFactorsModule::Ui() {
  if (ui_) return *ui_;
  // The module's windows only while the program shows its own: a script
  // driving a program without a window gets the headless answers.
  const InvokeResult visible = CallMember(Application(), "Visible", InvokeKind::PropertyGet);
  if (Succeeded(visible.hr) && visible.value.BoolValue()) {
    if (!windows_) windows_ = std::make_shared<ProgramRiskFactorsUi>();
    return *windows_;
  }
  if (!headless_) headless_ = std::make_shared<HeadlessRiskFactorsUi>();
  return *headless_;
}

void clsRiskFactorsModule::RunCommand(const std::string& command) {
  std::string word = command;
  // An empty word lets the user choose, and a cancelled choice runs nothing. A word that matches
  // none of the names below is ignored and leaves lastCommand_ as it was.
  if (word.empty() && !Ui().ChooseCommand(word)) return;
  const std::string lower = MakeLower(word);
  if (lower == "edit")
    EditCommand();
  else if (lower == "assign")
    AssignCommand();
  else if (lower == "show")
    ShowCommand();
  else if (lower == "save")
    SaveCommand();
  else if (lower == "load")
    LoadCommand();
  else if (lower == "options")
    OptionsCommand();
}

// The first part that differs decides. With 8.0.100 required, 8.1.5 passes on its minor number
// although its build is lower, 8.0.99 fails on its build, and 8.0.100 itself passes.
bool MeetsHostVersion(const HostVersion& host, std::int32_t major, std::int32_t minor, std::int32_t build) {
  if (host.product != 1) return false;
  if (host.major != major) return host.major > major;
  if (host.minor != minor) return host.minor > minor;
  return host.build >= build;
}

std::string HostVersionMessage(std::int32_t major, std::int32_t minor, std::int32_t build) {
  return "This functionality requires Varendel Risk Analysis version " + std::to_string(major) + "." +
         std::to_string(minor) + "." + std::to_string(build) +
         " or later.\r\n\r\nPlease upgrade to the latest version or contact your administrator.";
}

bool clsRiskFactorsModule::RequireHostVersion(std::int32_t major, std::int32_t minor, std::int32_t build,
                                              bool showMessage) {
  Dispatch& application = Application();
  HostVersion host;
  host.product = GetLong(application, "VersionProduct");
  // For another product the parts stay 0 and are not asked for, because MeetsHostVersion refuses
  // on the product alone.
  if (host.product == 1) {
    host.major = GetLong(application, "VersionMajor");
    host.minor = GetLong(application, "VersionMinor");
    host.build = GetLong(application, "VersionBuild");
  }
  const bool met = MeetsHostVersion(host, major, minor, build);
  if (!met && showMessage) Ui().Message(HostVersionMessage(major, minor, build), "Risk Factors", MessageButtons::Ok);
  return met;
}

void clsRiskFactorsModule::EditCommand() {
  // The word is recorded before the version check, so LastCommand names a refused command too.
  lastCommand_ = "edit";
  if (!RequireHostVersion(kRequiredMajor, kRequiredMinor, kRequiredBuild, true)) return;
  showRiskFactorEditor_ = true;
  HostPlan host(GetObjectValue(Application(), "ActivePlan"));
  ModuleSettings settings(Application());
  RiskFactorsUi& ui = Ui();
  PlanRiskFactors store(context_, host, ui);
  RiskFactorEditor editor({ui, host, settings, store, context_, true});
  ui.ShowWindow(editor);
}

// Makes sure the plan has a factor list before the dialog opens, loading the default file when the
// plan has none and the option allows it. A refused version skips the dialog but still reaches the
// time analysis at the end, while the early returns leave without it.
void clsRiskFactorsModule::AssignCommand() {
  lastCommand_ = "assign";
  const Ref<Dispatch> plan = GetObjectValue(Application(), "ActivePlan");
  HostPlan host(plan);
  if (RequireHostVersion(kRequiredMajor, kRequiredMinor, kRequiredBuild, true)) {
    if (host.TaskCount() == 0) {
      Ui().Message("There are no tasks to assign risks to.", "Risk Factors", MessageButtons::Ok);
      return;
    }
    if (host.GetCustomData(kRiskFactorsData).empty()) {
      ModuleSettings settings(Application());
      if (settings.GetOptionSetting() != "1") {
        Ui().Message("No Risk Factors have been loaded into the Plan.", "Risk Factors", MessageButtons::Ok);
        return;
      }
      // The editor's hidden load: the default file's factors become the
      // plan's list as the editor would store them.
      showRiskFactorEditor_ = false;
      SilentGridHost gridHost;
      QuelGrid grid(gridHost);
      PlanRiskFactors store(context_, host, Ui());
      RiskFactorEditor hidden({Ui(), host, settings, store, context_, false});
      hidden.Attach(grid);
      if (!hidden.Activate()) return;
      QuelGridCells cells(grid);
      // The grid must be filled by Activate before this reads its cells. The store then sets the
      // two results tested next: the validation flag and the plan's list of factors.
      store.StoreRiskFactorsFromGrid(cells);
      if (context_.GridValidationFailed) return;
      if (context_.PlanRiskFactors.empty()) {
        Ui().Message("No Risk Factors have been loaded into the Plan.", "Risk Factors", MessageButtons::Ok);
        return;
      }
    }
    ModuleSettings settings(Application());
    RiskFactorsUi& ui = Ui();
    PlanRiskFactors store(context_, host, ui);
    // "AssignView" picks the dialog: "1" (the default) this one; the
    // alternative of "2" is not part of the module, and no other value shows one.
    if (settings.GetAssignView() == "1") {
      AssignRiskDialog dialog({ui, host, settings, store, context_});
      ui.ShowWindow(dialog);
    }
  }
  host.TimeAnalyse();
}

void clsRiskFactorsModule::ShowCommand() {
  lastCommand_ = "show";
  const Ref<Dispatch> plan = GetObjectValue(Application(), "ActivePlan");
  // The question is put only when the analysis file is not valid, since the && stops at a valid
  // one. An answer other than Yes ends the command.
  if (!CallMethod(*GetObjectValue(*plan, "RiskAnalysis"), "RskFileIsValid").BoolValue() &&
      Ui().Message("The risk analysis is out of date.  To update the risk analysis you need to run it again.\r\n\r\n"
                   "Do you wish to continue anyway?",
                   "Risk Factors", MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  // The sensitivities the last analysis stored in the plan.
  HostPlan host(plan);
  RiskFactorList list = ReadRiskFactorList(host.GetCustomData(kRiskFactorsData));
  // Identifiers follow the position in the list, counted from 1, so the factor at index 0 becomes
  // "1" whatever identifier was read.
  for (std::size_t i = 0; i < list.factors.size(); ++i) list.factors[i].strID = std::to_string(i + 1);
  // This copy has to come before the move in the next statement, which takes the factors out of
  // the list.
  context_.AnalysisRiskFactors = list.factors;
  context_.PlanRiskFactors = std::move(list.factors);
  std::int32_t showTop = 10;
  const std::string stored = CallMethod(*plan, "GetCustomSetting", {Variant::Text(kRiskFactorsData), Variant::Text("Options"),
                                                               Variant::Text("ShowTopRisks"), Variant::Text("10")})
                                 .TextValue();
  double number = 0;
  // The limit keeps the conversion within range: text that is not a number, or one of 32768 or
  // more in size, leaves the 10 in place. Under the default rounding mode halves go to the even
  // neighbour, so 2.5 gives 2 and 3.5 gives 4.
  if (ReadPercentText(stored, number) && std::fabs(number) < 32768) showTop = static_cast<std::int32_t>(std::nearbyint(number));
  const std::string folder = ModuleSettings(Application()).ExePath();
  RiskFactorsUi& ui = Ui();
  DrivingRisksChart chart(context_.AnalysisRiskFactors, showTop, GetText(*GetObjectValue(*plan, "Information"), "Title"),
                          [&] { ShowHelpTopic(ui, folder, "Analysing_the_effect_of_Risk_Factors.html"); });
  ui.ShowWindow(chart);
}

void clsRiskFactorsModule::SaveCommand() {
  lastCommand_ = "save";
  if (!RequireHostVersion(kRequiredMajor, kRequiredMinor, kRequiredBuild, true)) return;
  HostPlan host(GetObjectValue(Application(), "ActivePlan"));
  PlanRiskFactors plan(context_, host, Ui());
  // The factors are loaded from the plan first, so the file is written from the plan's present
  // data and not from what an earlier command left in context_.
  plan.LoadPlanRiskFactors();
  plan.SaveRiskFactorsFile();
}

void clsRiskFactorsModule::LoadCommand() {
  lastCommand_ = "load";
  if (!RequireHostVersion(kRequiredMajor, kRequiredMinor, kRequiredBuild, true)) return;
  HostPlan host(GetObjectValue(Application(), "ActivePlan"));
  PlanRiskFactors plan(context_, host, Ui());
  plan.LoadRiskFactorsFile();
}

void clsRiskFactorsModule::OptionsCommand() {
  lastCommand_ = "options";
  if (!RequireHostVersion(kRequiredMajor, kRequiredMinor, kRequiredBuild, true)) return;
  ModuleSettings settings(Application());
  OptionsForm form;
  form.Open(settings);
  RiskFactorsUi& ui = Ui();
  const std::string folder = settings.ExePath();
  const OptionsActions actions{[&] { form.Browse(ui, folder); }, [&] { form.Help(ui, folder); }};
  // The form's values reach the settings only when ShowOptions returns true; otherwise they are
  // dropped with the form.
  if (ui.ShowOptions(form, actions)) form.Store(settings);
}

// A second start while listening does nothing, so events are not heard twice. When no separate
// Application object can be created, the module's own one is used as the event source. The
// listener is kept only if it could attach, which is what IsListening reports.
void clsRiskFactorsModule::LaunchStartQuellarion() {
  if (listener_) return;
  Ref<Dispatch> own;
  std::string problem;
  if (Failed(CreateObject("Quellarion8.Application", own, &problem)) || !own) own = Ref<Dispatch>(&Application());
  auto listener = MakeRef<RiskFactorsListener>(this);
  if (listener->StartQuellarion(own)) listener_ = listener;
}

void clsRiskFactorsModule::LaunchStopQuellarion() {
  if (!listener_) return;
  // The count is saved before the listener is released, so EventsHeard continues over restarts: 3
  // events from a stopped listener and 2 from the present one give 5.
  heardByStopped_ += listener_->EventsHeard();
  listener_->StopQuellarion();
  listener_ = nullptr;
}

// The analysis object is created at the first run and reused by later ones, while the count of
// reported problems starts again at 0. Automation failures are caught here so that they do not
// travel back through the event call into the program.
void clsRiskFactorsModule::BeforeRiskAnalysis(const Ref<Dispatch>& plan) {
  try {
    if (!analysis_) analysis_ = std::make_unique<RiskFactorAnalysis>(context_, Application());
    problemsReported_ = 0;
    if (analysis_->IsRiskFactorPlan(plan, ModuleSettings(Application()).GetShowIterations()))
      analysis_->PrepareRiskFactorAnalysis();
  } catch (const AutomationFailure&) {
    // A plan the module cannot read runs without its factors.
  }
}

// Iterations are also wanted when the factors are off but problems are still unreported, because
// AfterRiskIteration is where they are passed on. After that report the answer becomes false for
// such a run.
bool clsRiskFactorsModule::ActsOnIterationsOf(Dispatch& plan) {
  // The run's plan object is the one its start event named.
  return analysis_ && analysis_->AnalysedPlan() == &plan &&
         (analysis_->RiskFactorsOn() || problemsReported_ < analysis_->Problems().size());
}

void clsRiskFactorsModule::AfterRiskIteration(const Ref<Dispatch>& plan) {
  // Another plan's run (or a copy a worker schedules) is none of the module's.
  if (!analysis_ || analysis_->AnalysedPlan() != plan.Get()) return;
  if (!analysis_->RiskFactorsOn()) {
    // The preparation's problems reach the run's list, which the run
    // empties after its start.
    if (analysis_ && problemsReported_ < analysis_->Problems().size()) ReportAnalysisProblems(plan);
    return;
  }
  analysis_->ApplyRiskFactorsToIteration();
  // Applying the factors may have added problems, so the list is compared with the reported count
  // again after each iteration.
  if (problemsReported_ < analysis_->Problems().size()) ReportAnalysisProblems(plan);
}

void clsRiskFactorsModule::AfterRiskAnalysis(const Ref<Dispatch>&) {
  // Prepared is tested here, not RiskFactorsOn, so a run whose preparation took place is finished
  // whatever the on state is by then.
  if (!analysis_ || !analysis_->Prepared()) return;
  try {
    analysis_->FinishRiskFactorAnalysis();
  } catch (const AutomationFailure&) {
  }
}

// The index moves on after each successful call, so a later call sends only what is new: with 1 of
// 3 problems reported, it sends the second and third.
void clsRiskFactorsModule::ReportAnalysisProblems(const Ref<Dispatch>& plan) {
  const std::vector<std::string>& problems = analysis_->Problems();
  try {
    const Ref<Dispatch> risk = GetObjectValue(*plan, "RiskAnalysis");
    for (; problemsReported_ < problems.size(); ++problemsReported_)
      CallMethod(*risk, "AddRunError", {Variant::Text(problems[problemsReported_])});
  } catch (const AutomationFailure&) {
    // After a failure the rest count as reported. Otherwise each further iteration would try
    // again, and ActsOnIterationsOf would keep asking for iterations just for them.
    problemsReported_ = problems.size();
  }
}

int clsRiskFactorsModule::EventsHeard() const {
  return heardByStopped_ + (listener_ ? listener_->EventsHeard() : 0);
}

}  // namespace quel::riskfactors
