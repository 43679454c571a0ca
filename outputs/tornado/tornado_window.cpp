/*
 * Drives the tornado window from opening to saving: it checks that risk results can be used, loads
 * the settings, follows tab changes and decides which tasks or risks become bars. The constructor
 * must succeed before anything that reads the settings is called; Initialise then shows the stored
 * tab and draws once. Each change of tab, size or formatting ends in Refresh, with flags that hold
 * back calls arriving while the window is being set up or a tab is being put back. GatherBars
 * turns the selected tab and its filter into the bar list, recalculating stale sensitivity figures
 * first. Edits stay in the settings object until SaveAndClose writes them to the plan.
 */
#include "outputs/tornado/tornado_window.h"

#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/print/page_setup.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "platform/files/atomic_file.h"
#include "platform/plot/plot_look.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/save_changes_question.h"
#include "outputs/string_ids.h"
#include "outputs/tornado/tornado_plan.h"
#include "outputs/tornado/tornado_settings.h"

namespace quel {
namespace {

// Indexed by tab number. The ids don't run in tab order, so a name can't be worked out by adding
// the tab to the first id.
constexpr unsigned int kStrTabNames[kTornadoTabCount] = {7308, 7315, 7314, 7313, 7312, 7316, 7317};

constexpr std::string_view kBuiltPlanSection = "RR2";
constexpr std::string_view kBuiltPlanSource = "SourcePlan";
constexpr std::string_view kTornadoSection = "Tornado";
constexpr std::string_view kSensitivitySection = "Sensitivity";
constexpr std::string_view kRiskTaskTypeField = "RiskTaskType";
constexpr std::string_view kRiskFirstEventField = "RiskFirstEvent";
constexpr std::string_view kRiskIdField = "RiskID";
// These three values are compared exactly with the text of a task's type field, so case and
// spelling matter.
constexpr std::string_view kRealTask = "RealTask";
constexpr std::string_view kRiskImpact = "RiskImpact";
constexpr std::string_view kBaseTask = "BaseTask";

constexpr int kTaskMode = 0;
constexpr int kRiskMode = 1;
constexpr int kCriticalityTab = 2;
[[maybe_unused]] constexpr int kCrucialityTab = 3;  // the tab no code asks for by name
constexpr int kSsiTab = 4;
// A value of the state's durationTaskSet, matching the third entry of kTaskSets in the statistics
// panel.
constexpr int kChildTasksOnly = 2;
constexpr int kMeasuredAtFinish = 2;

}  // namespace

std::string CTornadoDlgV8::TabName(int tab) {
  if (tab < 0 || tab >= kTornadoTabCount) return {};
  return LoadResString(kStrTabNames[tab]);
}

// When the results are refused, failed_ is set and settings_ is never created, so callers have to
// test for failure before using any method that reads the settings.
CTornadoDlgV8::CTornadoDlgV8(ITornadoPlan& plan, const TextMeasurer& measurer)
    : plan_(plan), measurer_(measurer), grid_(measurer) {
  if (!CheckResults()) {
    failed_ = true;
    return;
  }
  plan_.MarkSensitivityTasks();
  // Must be known before ReadSettings, which looks for the built plan's own defaults only when
  // this is true.
  builtFromRegister_ = !plan_.BuiltPlanValue(kBuiltPlanSection, kBuiltPlanSource).empty();
  ReadSettings();
}

CTornadoDlgV8::~CTornadoDlgV8() = default;

// Returns whether the window may open. Current results pass, stale ones are left to the user, and
// any other status shows its own text as a warning and refuses.
bool CTornadoDlgV8::CheckResults() {
  CRiskFile results(&plan_.ResultsPlan());
  switch (results.CheckStatus()) {
    case CRiskFile::kStatusCurrent:
    case CRiskFile::kStatusNoIterations:
      // Results without iterations are met by the figures' own question
      // when the bars are gathered.
      return true;
    case CRiskFile::kStatusStale:
      return AskYesNo(kStrPlanChanged);
    default: {
      PromptRequest request;
      request.text = results.GetStatusText();
      request.icon = PromptIcon::Warning;
      plan_.Prompt().Ask(request);
      return false;
    }
  }
}

bool CTornadoDlgV8::AskYesNo(unsigned int text) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::Yes;
  // Anything but an explicit Yes counts as No, including a prompt that is dismissed.
  return plan_.Prompt().Ask(request).result == PromptResult::Yes;
}

void CTornadoDlgV8::ReadSettings() {
  std::unique_ptr<TornadoBuiltPlanDefaults> built;
  if (builtFromRegister_) {
    built = std::make_unique<TornadoBuiltPlanDefaults>();
    // A missing entry takes the fallback and any nonzero number switches the flag on. The string
    // is kept in a local because the chosen view may point into it while it is parsed.
    const auto flag = [this](std::string_view key, std::string_view fallback) {
      std::string text = plan_.BuiltPlanValue(kTornadoSection, key);
      return ParseIntPrefix(text.empty() ? fallback : text) != 0;
    };
    built->showRiskSummary = flag("m_bShowRiskSummaryTasks", "1");
    built->showBaseTask = flag("m_bShowBaseTasks", "0");
    built->showRiskImpact = flag("m_bShowRiskImpacts", "0");
    const std::string colour = plan_.BuiltPlanValue(kTornadoSection, "m_rgbRiskBars");
    // The default 128 is 0x000080. The mask keeps the low 24 bits, so a parsed -1 becomes 0xFFFFFF
    // instead of carrying bits outside the colour.
    built->riskBarsFillColour = static_cast<ColourRef>(ParseIntPrefix(colour.empty() ? "128" : colour)) & 0xFFFFFFu;
  }
  // The pointer is null for a plan not built from the register, and is good only until this
  // function returns, because built is a local.
  settings_ = std::make_unique<TornadoSettings>(nullptr, built.get());
  if (!settings_->Read(plan_.StoredSettings(), plan_.DefaultSettingsFile())) {
    // The stored text is left as it is: only a save replaces it.
    PromptRequest request;
    request.text = LoadResString(kStrSettingsUnreadable);
    request.icon = PromptIcon::Warning;
    plan_.Prompt().Ask(request);
  }
}

int CTornadoDlgV8::SelectedTab() const { return settings_->SelectedTab(); }

const CTornadoTabSettings& CTornadoDlgV8::Tab() const { return settings_->CurrentTab(); }

// While initialising_ is set, OnTabChanged and SetPlotSize don't redraw, so activating the tab or
// laying out the window can't draw a half-prepared chart. The single Refresh near the end covers
// them all.
void CTornadoDlgV8::Initialise() {
  initialising_ = true;
  CTornadoSettings& window = settings_->Window();
  // Valid tabs are 0 to 6, so a stored 7 or -1 opens tab 0.
  const int stored = window.GetInt(CTornadoSettings::kSelectedTab);
  // Not silent: a tab put right counts as a change the close box asks about.
  window.SetInt(CTornadoSettings::kSelectedTab, stored < 0 || stored >= kTornadoTabCount ? 0 : stored, false);
  if (host_ != nullptr) host_->ActivateTab(SelectedTab());
  SetUpChart();
  // Loaded after SetUpChart so that the saved look is applied last. A failed load is not reported,
  // and the window still opens.
  if (!settings_->PlotProperties().empty()) {
    std::string error;
    LoadPlotLook(settings_->PlotProperties(), plot_.Look(), error);
  }
  Refresh();
  initialising_ = false;
}

void CTornadoDlgV8::OnTabChanged(int tab) {
  if (initialising_ || ignoreTabChange_ || tab < 0 || tab >= kTornadoTabCount) return;
  CTornadoSettings& window = settings_->Window();
  const bool riskTab = tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab;
  if (riskTab && !builtFromRegister_) {
    // Risk mode is offered only for a plan built from the risk register.
    ignoreTabChange_ = true;
    // Nothing has been stored yet, so SelectedTab() still names the previous tab. The flag around
    // the call stops the host's own change notice from coming back in here.
    if (host_ != nullptr) host_->ActivateTab(SelectedTab());
    ignoreTabChange_ = false;
    return;
  }
  // A risk tab leaves this value alone: going from tab 3 to tab 5 keeps 3 as the standard tab to
  // come back to.
  if (!riskTab) window.SetInt(CTornadoSettings::kLastSelectedTabInStandardMode, tab, false);
  // Mode and tab are stored together and before the redraw, since GatherBars picks the kind of
  // candidate from the mode and their values from the tab.
  window.SetInt(CTornadoSettings::kTornadoMode, riskTab ? kRiskMode : kTaskMode, false);
  window.SetInt(CTornadoSettings::kSelectedTab, tab, false);
  Refresh();
}

// Returns whether the window may close. No closes without storing, so the plan keeps its earlier
// text; an answer other than Yes or No keeps the window open.
bool CTornadoDlgV8::OnClose(bool useAsDefault, bool maximised) {
  if (!settings_->IsChanged()) return true;
  switch (AskToSaveChanges(plan_.Prompt(), kStrSaveTornadoGraphChanges)) {
    case PromptResult::Yes:
      SaveAndClose(useAsDefault, maximised);
      return true;
    case PromptResult::No:
      return true;
    default:
      return false;
  }
}

void CTornadoDlgV8::SaveAndClose(bool useAsDefault, bool maximised) {
  // OnClose tests for changes before this is stored, so maximising the window doesn't by itself
  // bring up the question. This and the plot look must be set before Write, or the saved text
  // would lack them.
  settings_->Window().SetBool(CTornadoSettings::kMaximiseDialog, maximised, false);
  settings_->SetPlotProperties(SavePlotLook(plot_.Look()));
  const std::string text = settings_->Write();
  plan_.StoreSettings(text);
  if (useAsDefault) {
    // A default that cannot be written is skipped; the plan keeps its copy.
    const std::filesystem::path file = plan_.DefaultSettingsFile();
    // The error code form doesn't throw for file system errors. If the folder can't be made, the
    // write below fails as well and its message is dropped.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::string error;
    WriteFileAtomically(file, text, error);
  }
  // Cleared once the text is stored, so a later OnClose returns at once without asking.
  settings_->ClearChanged();
}

void CTornadoDlgV8::ResetFormatting() {
  settings_->ResetFormatting();
  SetUpChart();
  Refresh();
}

void CTornadoDlgV8::SetPlotSize(int width, int height) {
  // An unchanged size costs no redraw. A new size is kept even when the redraw is skipped, so the
  // Refresh in Initialise already works with it.
  if (plotBounds_.Width() == width && plotBounds_.Height() == height) return;
  plotBounds_ = CanvasRect{0, 0, width, height};
  // The value axis room, labels, bar thickness and buttons are in pixels.
  if (!failed_ && !initialising_) Refresh();
}

// ---- The bar list -------------------------------------------------------------

TornadoFilter CTornadoDlgV8::Filter() const {
  using Key = CTornadoTabSettings::Key;
  const CTornadoTabSettings& tab = Tab();
  TornadoFilter filter;
  filter.ignoreNegatives = tab.GetBool(Key::kIgnoreNegs);
  filter.threshold = tab.GetBool(Key::kShowValsHigherThan);
  filter.thresholdPercent = tab.GetInt(Key::kValTasks);
  filter.topOnly = tab.GetBool(Key::kShowTopNumTasks);
  filter.topCount = tab.GetInt(Key::kNumTasks);
  filter.normalise = tab.GetBool(Key::kNormalizePerc);
  return filter;
}

// Rebuilds the bar list in four steps: clear the old figures, bring stale sensitivity values up to
// date, collect candidates, then select and label. Recalculation has to come before collection,
// because the candidates copy their values from the tasks.
void CTornadoDlgV8::GatherBars() {
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  bars_.clear();
  riskBars_.clear();
  candidates_.clear();
  total_ = 0;
  shownBars_ = 0;
  maxValue_ = 0;
  minValue_ = 0;
  if (records.GetTaskCount() == 0) return;

  // Only a failed recalculation of the task figures turns this false below.
  sensitivityValid_ = true;
  const int mode = settings_->Window().GetInt(CTornadoSettings::kTornadoMode);
  const int tab = SelectedTab();
  bool taskCurrent = true;
  bool riskCurrent = true;
  // These two tabs don't depend on the correlation run, so only the task marks are refreshed and
  // both "current" flags stay true.
  if (tab == kCriticalityTab || tab == kSsiTab) {
    plan_.MarkSensitivityTasks();
  } else if (tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab) {
    const std::string_view key = tab == kTornadoRiskDurationTab ? "RiskDurSensitivityUTD" : "RiskCostSensitivityUTD";
    riskCurrent = ParseIntPrefix(plan_.BuiltPlanValue(kSensitivitySection, key)) != 0;
  } else {
    const TornadoSensitivityState state = plan_.SensitivityState();
    taskCurrent = tab == kTornadoCostTab ? state.costCurrent : state.durationCurrent;
  }
  if (mode == kRiskMode && !riskCurrent) {
    plan_.EnsureSensitivityCalculated(true);
  } else if (!taskCurrent) {
    sensitivityValid_ = plan_.EnsureSensitivityCalculated(false);
  }

  const TornadoFilter filter = Filter();
  candidates_.reserve(static_cast<std::size_t>(records.GetTaskCount()));
  if (mode == kTaskMode)
    GatherTaskCandidates(candidates_, filter);
  else if (mode == kRiskMode)
    GatherRiskCandidates(candidates_, filter);

  // The loop below takes the first selection.kept entries of candidates_, so this call must leave
  // the bars to draw at the front.
  const TornadoSelection selection = SelectTornadoBars(candidates_, filter);
  total_ = selection.total;
  shownBars_ = selection.shown;
  maxValue_ = selection.maxValue;
  minValue_ = selection.minValue;
  // Labels are made for the kept bars only.
  const int riskTypeField = plan_.FindTaskTextField(kRiskTaskTypeField);
  const int riskIdField = mode == kRiskMode ? plan_.FindTaskTextField(kRiskIdField) : -1;
  bars_.reserve(static_cast<std::size_t>(selection.kept));
  for (int i = 0; i < selection.kept; ++i) {
    const TornadoCandidate& candidate = candidates_[static_cast<std::size_t>(i)];
    const CTask& task = *records.GetTask(candidate.task);
    // bars_ and riskBars_ are filled in step: the same index in both describes one bar.
    bars_.push_back(TornadoBar{candidate.task, BarLabel(task, riskIdField), candidate.value});
    riskBars_.push_back(IsRiskBar(task, riskTypeField));
  }
}

void CTornadoDlgV8::GatherTaskCandidates(std::vector<TornadoCandidate>& passing, const TornadoFilter& filter) {
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  const int tab = SelectedTab();
  // The target of the figures gets no bar, unless the duration is measured
  // at the target's finish over all its tasks.
  int target = -1;
  if (tab != kCriticalityTab && tab != kSsiTab) {
    const TornadoSensitivityState state = plan_.SensitivityState();
    if (tab == kTornadoCostTab) {
      if (!state.costTarget.empty()) records.FindTaskIndexById(state.costTarget, target);
    } else if (!state.durationTarget.empty() &&
               (state.durationTaskSet == kChildTasksOnly || state.durationMeasured != kMeasuredAtFinish)) {
      // With task set 0 measured at the finish (2), the target isn't looked up and can have a bar.
      // Set 2 measured at the finish, or set 0 measured at 1, leaves it out.
      records.FindTaskIndexById(state.durationTarget, target);
    }
  }
  // Every tab but the cost tab goes by the duration mark; tasks without the matching mark are
  // skipped.
  const int mark = tab == kTornadoCostTab ? kTornadoCostMark : kTornadoDurationMark;
  const int fieldId = Tab().FieldId;
  // For an ordinary plan -1 makes IsTaskKindShown go by the task type alone.
  const int riskTypeField = builtFromRegister_ ? plan_.FindTaskTextField(kRiskTaskTypeField) : -1;
  const int count = records.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    if (t == target || !plan_.SensitivityMark(t, mark)) continue;
    const CTask& task = *records.GetTask(t);
    const double value = TaskValue(task, fieldId);
    if (!PassesTornadoFilter(filter, value) || !IsTaskKindShown(task, riskTypeField)) continue;
    passing.push_back({t, value});
  }
}

void CTornadoDlgV8::GatherRiskCandidates(std::vector<TornadoCandidate>& passing, const TornadoFilter& filter) {
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  const int tab = SelectedTab();
  const int riskTypeField = plan_.FindTaskTextField(kRiskTaskTypeField);
  const int firstEventField = plan_.FindTaskTextField(kRiskFirstEventField);
  // Risk values live in text fields found by name. A field the plan lacks gives every event the
  // value 0.0, and the filter decides whether such bars stay.
  const int valueField = tab == kTornadoRiskDurationTab ? plan_.FindTaskTextField("RiskDurationSens")
                         : tab == kTornadoRiskCostTab   ? plan_.FindTaskTextField("RiskCostSens")
                                                        : -1;
  // The first-event field is compared with the resource text for yes, so the two must be in the
  // same language.
  const std::string yes = LoadResString(kStrYes);
  const int count = records.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    const CTask& task = *records.GetTask(t);
    // One bar per risk event: only its first impact task counts.
    if (riskTypeField < 0 || plan_.TaskFieldText(task, riskTypeField) != kRiskImpact) continue;
    if (firstEventField < 0 || plan_.TaskFieldText(task, firstEventField) != yes) continue;
    const double value = tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab
                             ? (valueField < 0 ? 0.0 : plan_.ParseNumber(plan_.TaskFieldText(task, valueField)))
                             : TaskValue(task, Tab().FieldId);
    if (PassesTornadoFilter(filter, value)) passing.push_back({t, value});
  }
}

// A field not listed here, such as the -1 of the risk tabs, gives 0.0.
double CTornadoDlgV8::TaskValue(const CTask& task, int fieldId) const {
  switch (fieldId) {
    case task_field::kDurationSensitivity: return task.DurationSensitivity;
    case task_field::kCostSensitivity: return task.CostSensitivity;
    case task_field::kCriticalityIndex: return task.CriticalityIndex;
    case task_field::kDurationCruciality: return task.DurationCruciality;
    case task_field::kScheduleSensitivityIndex: return task.ScheduleSensitivityIndex;
    default: return 0.0;
  }
}

// In a plan built from the register, the register's kind wins over the task type: a risk impact
// that is also a normal task follows the risk impact switch. A task with none of the three kinds
// falls through to its type.
bool CTornadoDlgV8::IsTaskKindShown(const CTask& task, int riskTaskTypeField) const {
  using Key = CTornadoTabSettings::Key;
  const CTornadoTabSettings& tab = Tab();
  if (builtFromRegister_ && riskTaskTypeField >= 0) {
    const std::string kind = plan_.TaskFieldText(task, riskTaskTypeField);
    // Tasks marked as real answer to the risk summary switch, not to the one for normal tasks.
    if (kind == kRealTask) return tab.GetBool(Key::kShowRiskSummary);
    if (kind == kRiskImpact) return tab.GetBool(Key::kShowRiskImpact);
    if (kind == kBaseTask) return tab.GetBool(Key::kShowBaseTask);
  }
  switch (task.TaskType) {
    case kTaskNormal: return tab.GetBool(Key::kShowNormal);
    case kTaskSummary: return tab.GetBool(Key::kShowSummary);
    case kTaskStartMilestone:
    case kTaskFinishMilestone: return tab.GetBool(Key::kShowMilestone);
    case kTaskMonitor: return tab.GetBool(Key::kShowMonitor);
    case kTaskHammock: return tab.GetBool(Key::kShowHammock);
    default: return false;
  }
}

// Risk mode makes every bar a risk bar; in task mode only risk impacts count, and none do when the
// type field is missing.
bool CTornadoDlgV8::IsRiskBar(const CTask& task, int riskTaskTypeField) const {
  if (settings_->Window().GetInt(CTornadoSettings::kTornadoMode) == kRiskMode) return true;
  return riskTaskTypeField >= 0 && plan_.TaskFieldText(task, riskTaskTypeField) == kRiskImpact;
}

std::string CTornadoDlgV8::BarLabel(const CTask& task, int riskIdField) const {
  const bool riskMode = settings_->Window().GetInt(CTornadoSettings::kTornadoMode) == kRiskMode;
  // In risk mode the id comes from the risk's own field, and without that field it is empty, so
  // style 0 then gives " - " and the description.
  const std::string id = riskMode ? (riskIdField < 0 ? std::string() : plan_.TaskFieldText(task, riskIdField)) : task.ID;
  switch (Tab().GetInt(CTornadoTabSettings::kNameDescr)) {
    case 0: return id + " - " + task.Description;
    case 1: return task.Description;
    case 2: return id;
    default: return {};
  }
}

}  // namespace quel
