// The tornado graph's control panel and View menu as the settings records
// say, the user's changes written back, and the entry points through which
// other parts of the program choose the tornado type and the task kinds.
#include <algorithm>

#include "core/dates/number_conversion.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"

namespace quel {
namespace {

constexpr int kControlsRiskMode = 1;
constexpr int kControlsDurationTab = 0;
// The task-kind boxes stand for the first eight keys of a tab record.
constexpr int kKindBoxes = 8;
// Boxes from this number on can be used only for a plan built from the register.
constexpr int kPlainKindBoxes = 5;

// Tornado type by tab, and the tab of each type.
constexpr int kTypeOfTab[kTornadoTabCount] = {2, 4, 3, 1, 0, 5, 6};
// The two tables are inverses and must be changed together: type 4 is on tab 1, and tab 1 gives
// type 4 back.
constexpr int kTabOfType[kTornadoTabCount] = {4, 3, 0, 2, 1, 5, 6};

}  // namespace

TornadoControls CTornadoDlgV8::Controls() const {
  using Key = CTornadoTabSettings::Key;
  const CTornadoTabSettings& tab = Tab();
  const CTornadoSettings& window = settings_->Window();
  TornadoControls controls;
  controls.riskMode = window.GetInt(CTornadoSettings::kTornadoMode) == kControlsRiskMode;
  for (int box = 0; box < kKindBoxes; ++box) {
    // The box number is used directly as the settings key, so the boxes must keep the order of the
    // first eight keys.
    controls.kindChecked[static_cast<std::size_t>(box)] = tab.GetBool(box);
    controls.kindEnabled[static_cast<std::size_t>(box)] =
        !controls.riskMode && (box < kPlainKindBoxes || builtFromRegister_);
  }
  controls.showTop = tab.GetBool(Key::kShowTopNumTasks);
  controls.threshold = tab.GetBool(Key::kShowValsHigherThan);
  controls.ignoreNegatives = tab.GetBool(Key::kIgnoreNegs);
  controls.numTasks = tab.GetValue(Key::kNumTasks);
  controls.valTasks = tab.GetValue(Key::kValTasks);
  controls.risksEnabled = builtFromRegister_;
  controls.panelShown = window.GetBool(CTornadoSettings::kShowControls);
  return controls;
}

// Entries 0 and 1 are the two modes and entry tab + 2 is each tab, so tab 0 is entry 2. A tab can
// be chosen only while its own mode is on.
TornadoViewMenu CTornadoDlgV8::ViewMenu() const {
  const bool riskMode = settings_->Window().GetInt(CTornadoSettings::kTornadoMode) == kControlsRiskMode;
  const int selected = SelectedTab();
  TornadoViewMenu menu;
  menu.checked[0] = !riskMode;
  menu.checked[1] = riskMode;
  menu.enabled[0] = true;
  menu.enabled[1] = builtFromRegister_;
  for (int tab = 0; tab < kTornadoTabCount; ++tab) {
    const bool riskTab = tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab;
    menu.checked[static_cast<std::size_t>(tab + 2)] = selected == tab;
    menu.enabled[static_cast<std::size_t>(tab + 2)] = riskTab == riskMode;
  }
  return menu;
}

// Switches between standard and risk mode, moving to a matching tab: cost goes to risk cost and
// back, and the other standard tabs go to risk duration. The standard tab is remembered on the way
// in so that it can be restored on the way out.
void CTornadoDlgV8::OnModeRadio(bool risks) {
  if (ignoreTabChange_) return;
  if (risks && !builtFromRegister_) return;
  CTornadoSettings& window = settings_->Window();
  const int selected = SelectedTab();
  if (risks) {
    window.SetInt(CTornadoSettings::kTornadoMode, kControlsRiskMode, false);
    window.SetInt(CTornadoSettings::kLastSelectedTabInStandardMode, selected, false);
    window.SetInt(CTornadoSettings::kSelectedTab,
                  selected == kTornadoCostTab ? kTornadoRiskCostTab : kTornadoRiskDurationTab, false);
  } else {
    const int last = window.GetInt(CTornadoSettings::kLastSelectedTabInStandardMode);
    window.SetInt(CTornadoSettings::kTornadoMode, 0, false);
    // Risk cost leads back to cost. Otherwise the remembered tab returns, except when it is the
    // cost tab, because the user has since moved to risk duration, or when it is no standard tab,
    // such as a risk tab remembered by choosing risks again in risk mode. Those cases fall back to
    // tab 0.
    const int tab = selected == kTornadoRiskCostTab ? kTornadoCostTab
                    : last == kTornadoCostTab || last < 0 || last >= kTornadoRiskDurationTab ? kControlsDurationTab
                                                                                              : last;
    window.SetInt(CTornadoSettings::kSelectedTab, tab, false);
  }
  // While the flag is set, handlers here that the tab activation may trigger return at once. The
  // settings are therefore not written a second time, and the chart is redrawn once, by the
  // Refresh below.
  ignoreTabChange_ = true;
  if (host_ != nullptr) host_->ActivateTab(SelectedTab());
  ignoreTabChange_ = false;
  Refresh();
}

void CTornadoDlgV8::SetTaskKindShown(int box, bool shown) {
  if (box < 0 || box >= kKindBoxes || ignoreTabChange_) return;
  settings_->CurrentTab().SetBool(box, shown, false);
  Refresh();
}

void CTornadoDlgV8::SetSwitch(TornadoSwitch which, bool on) {
  if (ignoreTabChange_) return;
  using Key = CTornadoTabSettings::Key;
  // Any value other than the first two switches the negatives filter.
  const int key = which == TornadoSwitch::showTop     ? Key::kShowTopNumTasks
                  : which == TornadoSwitch::threshold ? Key::kShowValsHigherThan
                                                      : Key::kIgnoreNegs;
  settings_->CurrentTab().SetBool(key, on, false);
  Refresh();
}

void CTornadoDlgV8::SetNumTasksText(const std::string& text) {
  // Also ignored during initialisation, so that filling the edit does not overwrite the stored
  // count. A negative number is stored as it is; BookmarkVisibleTasks treats it as 0 when reading
  // it.
  if (ignoreTabChange_ || initialising_) return;
  settings_->CurrentTab().SetInt(CTornadoTabSettings::kNumTasks, ParseIntPrefix(text), false);
  Refresh();
}

void CTornadoDlgV8::SetValTasksText(const std::string& text) {
  if (ignoreTabChange_ || initialising_) return;
  settings_->CurrentTab().SetInt(CTornadoTabSettings::kValTasks, ParseIntPrefix(text), false);
  Refresh();
}

void CTornadoDlgV8::OnSplitterReleased(int chartWidth, int gridWidth) {
  const int total = std::max(0, chartWidth) + std::max(0, gridWidth);
  // Negative widths count as 0, and two zero widths give a share of 0 instead of a division by
  // zero. Widths 750 and 250 give 0.25 and keep the statistics on; 995 and 5 give 0.005, below the
  // limit, and switch them off.
  gridShare_ = total > 0 ? static_cast<double>(std::max(0, gridWidth)) / total : 0.0;
  settings_->Window().SetBool(CTornadoSettings::kShowStats, gridShare_ >= 0.01, false);
}

// The font is stored even when automatic is on, but LabelFont uses it only when automatic is off.
void CTornadoDlgV8::SetGraphFont(bool automatic, const LOGFONT& font) {
  CTornadoSettings& window = settings_->Window();
  window.SetBool(CTornadoSettings::kAutoPlotFont, automatic, false);
  window.SetFont(CTornadoSettings::kPlotFont, font, false);
  Refresh();
}

CRiskStatFormatState CTornadoDlgV8::StatisticsFormat() const {
  return StatisticsFormatOf(settings_->Window());
}

void CTornadoDlgV8::SetStatisticsFormat(const CRiskStatFormatState& format) {
  CTornadoSettings& window = settings_->Window();
  window.SetBool(CTornadoSettings::kAutoPlotFont, format.autoPlotFont, false);
  window.SetFont(CTornadoSettings::kPlotFont, format.plotFont, false);
  // Comes last because it also refreshes, which brings in the plot font set above with a single
  // redraw.
  SetStatisticsFont(format.autoGridFont, format.gridFont);
}

void CTornadoDlgV8::SetStatisticsFont(bool automatic, const LOGFONT& font) {
  CTornadoSettings& window = settings_->Window();
  window.SetBool(CTornadoSettings::kAutoGridFont, automatic, false);
  window.SetFont(CTornadoSettings::kGridFont, font, false);
  Refresh();
}

// An unknown type selects tab 0. Tab and mode are written together, since Controls and ViewMenu
// read the mode and not the tab to decide what is enabled. With refresh false only the settings
// change, and the chart stays as it is until the next Refresh.
int CTornadoDlgV8::SetTornadoType(int type, bool refresh) {
  const int tab = type >= 0 && type < kTornadoTabCount ? kTabOfType[type] : kControlsDurationTab;
  const bool riskTab = tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab;
  CTornadoSettings& window = settings_->Window();
  window.SetInt(CTornadoSettings::kSelectedTab, tab, false);
  window.SetInt(CTornadoSettings::kTornadoMode, riskTab ? kControlsRiskMode : 0, false);
  if (refresh) {
    ignoreTabChange_ = true;
    if (host_ != nullptr) host_->ActivateTab(tab);
    ignoreTabChange_ = false;
    Refresh();
  }
  return 1;
}

int CTornadoDlgV8::GetTornadoType() const {
  const int tab = SelectedTab();
  // A tab outside the table reports type 2, the type of tab 0.
  return tab >= 0 && tab < kTornadoTabCount ? kTypeOfTab[tab] : 2;
}

// Types 0 to 5 are settings keys themselves, 6 and 7 are mapped by name, and others give -1, which
// callers must check before using it as a key.
int CTornadoDlgV8::TaskTypeKey(int taskType) {
  switch (taskType) {
    case 0: case 1: case 2: case 3: case 4: case 5: return taskType;
    case 6: return CTornadoTabSettings::kShowRiskImpact;
    case 7: return CTornadoTabSettings::kShowBaseTask;
    default: return -1;
  }
}

// Returns 1 when the setting was written and 0 when it was refused: on a risk tab, for an unknown
// type, or for a kind that needs a plan built from the register.
int CTornadoDlgV8::SetShowTaskType(int taskType, bool show) {
  const int tab = SelectedTab();
  if (tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab) return 0;
  const int key = TaskTypeKey(taskType);
  if (key < 0 || (key >= kPlainKindBoxes && !builtFromRegister_)) return 0;
  settings_->CurrentTab().SetBool(key, show, false);
  ignoreTabChange_ = true;
  if (host_ != nullptr) host_->ActivateTab(tab);
  ignoreTabChange_ = false;
  Refresh();
  return 1;
}

// A result of 0 means either switched off or an unknown type.
int CTornadoDlgV8::GetShowTaskType(int taskType) const {
  const int key = TaskTypeKey(taskType);
  return key < 0 ? 0 : (Tab().GetBool(key) ? 1 : 0);
}

}  // namespace quel
