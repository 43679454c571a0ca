/*
 * Drives the two formatting dialogs of the distribution graph from tables that tie a settings key
 * to a control, so adding an ordinary setting means adding a row. A FormatControlModel carries the
 * values between the tab records and the controls; the dialog steps in through two hooks, one for
 * loading and one for reading, for controls whose text is not simply the stored value. The hooks
 * share the bar width lists, which each load refills and the later read relies on. Setting a scope
 * must therefore come before reading the controls, and the axis end rules run after it on the
 * loaded states.
 */
#include "outputs/distribution_graph/histogram_format.h"

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "core/dates/number_conversion.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "risk/results/risk_results_types.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

using T = CHistogramTabSettings;
using K = FormatControlKind;
namespace f = hist_format;

// Keys, controls, kinds, pages, texts and ranges of "Format Graph".
constexpr FormatTableRow kHistFormatRows[] = {
    {T::kShowHistogram, f::kShowHistogram, K::check, 0, "Display histogram bars", 0, 0},
    {T::kShowCumulativeCurve, f::kShowCumulative, K::check, 0, "Display cumulative frequency", 0, 0},
    {T::kReverseCumulativeCurve, f::kReverseCumulative, K::check, 0, "Show Cumulative Curve in Reverse", 0, 0},
    {T::kCumulativeCurveLineWidth, f::kCurveLineWidth, K::edit, 0, "Line thickness", 1, 30},
    {T::kCumulativeCurveColor, f::kCurveColour, K::colour, 0, "Line color", 0, 0},
    {T::kBarFillColor, f::kBarFillColour, K::colour, 0, "Fill Color", 0, 0},
    {T::kBarFillStyle, f::kBarFillStyle, K::list, 0, "Fill style", 0, 0},
    {T::kBarBorderColor, f::kBarBorderColour, K::colour, 0, "Border Color", 0, 0},
    {T::kBarBorderWidth, f::kBarBorderWidth, K::edit, 0, "Border thickness", 1, 30},
    {T::kBarGapSize, f::kBarGap, K::edit, 0, "Bar gap", 0, 100, "%  of width"},
    {T::kAllAxesColor, f::kAxisColour, K::colour, 1, "Axis Color", 0, 0},
    {T::kShowVARValues, f::kShowVarValues, K::check, 1, "Display values on axis", 0, 0},
    {T::kVARIncrement, f::kVarIncrement, K::edit, 1, "Show in increments of", 1, 100},
    {T::kShowVARCaption, f::kShowVarCaption, K::check, 1, "Display caption:", 0, 0},
    {T::kVARCaption, f::kVarCaption, K::edit, 1, "", 0, 0},
    {T::kShowVALValues, f::kShowValValues, K::check, 1, "Display values on axis as", 0, 0},
    {T::kVALDispType, f::kValDisplayType, K::list, 1, "", 0, 0},
    {T::kVALUserDefinedIncrement, f::kValUserDefined, K::check, 1, "Use this increment value", 0, 0},
    {T::kVALUserIncrement, f::kValUserIncrement, K::edit, 1, "", 1, 1000},
    {T::kShowVALCaption, f::kShowValCaption, K::check, 1, "Display caption:", 0, 0},
    {T::kVALCaption, f::kValCaption, K::edit, 1, "", 0, 0},
    {T::kBarWidth, f::kBarWidth, K::list, 1, "Bar Width:", 0, 0},
    {T::kHAAutoStart, f::kStartAtSwitch, K::check, 1, "Start at:", 0, 0},
    {T::kHAStart, f::kStartAt, K::edit, 1, "", 0, 0},
    {T::kHAAutoFinish, f::kFinishAtSwitch, K::check, 1, "Finish at:", 0, 0},
    {T::kHAFinish, f::kFinishAt, K::edit, 1, "", 0, 0},
    {T::kShowHACaption, f::kShowHaCaption, K::check, 1, "Caption:", 0, 0},
    {T::kHACaption, f::kHaCaption, K::edit, 1, "", 0, 0},
};

// "Format Layout": every control a check box.
constexpr FormatCheckRow kHistLayoutRows[] = {
    {CHistogramSettings::kShowHeader, 2105, "Show &Title"},
    {CHistogramSettings::kShowFooter, 2106, "Show &Footer"},
    {CHistogramSettings::kShowTree, 2146, "Show &Task Tree"},
    {CHistogramSettings::kShowControls, 1361, "Show &Controls"},
    {CHistogramSettings::kShowStats, 2066, "Show &Statistics"},
    {CHistogramSettings::kShowData, 2081, "Show &Data"},
    {CHistogramSettings::kShowSimulations, 2067, "Show S&imulation method"},
    {CHistogramSettings::kShowIters, 2068, "Show &Iterations"},
    {CHistogramSettings::kShowConverg, 2069, "Show &Convergence"},
    {CHistogramSettings::kShowMin, 2070, "Show Mi&nimum"},
    {CHistogramSettings::kShowMax, 2071, "Show Ma&ximum"},
    {CHistogramSettings::kShowMean, 2072, "Show &Mean"},
    {CHistogramSettings::kShowMedian, 2073, "Show M&edian"},
    {CHistogramSettings::kShowMode, 2074, "Show M&ode"},
    {CHistogramSettings::kShowMaxHits, 2075, "Show Max &Hits"},
    {CHistogramSettings::kShowStdDev, 2076, "Show &Standard Deviation"},
    {CHistogramSettings::kShowVariance, 2077, "Show &Variance"},
    {CHistogramSettings::kShowSkewness, 2078, "Show Ske&wness"},
    {CHistogramSettings::kShowKurtosis, 2079, "Show &Kurtosis"},
    {CHistogramSettings::kShowBarWidth, 2082, "Show &Bar Width"},
    {CHistogramSettings::kShowHighLighters, 2080, "Show &Highlighters"},
};

}  // namespace

// The window is held by reference and must outlive the dialog. The dialog cannot be copied or
// moved, since it has a reference member, a unique_ptr and a declared destructor, so the pointer
// captured by the hooks below stays valid for as long as the model exists.
CHistFormatDlg::CHistFormatDlg(CHistogramDlg& window, int initialPage) : window_(window), initialPage_(initialPage) {
  std::vector<FormatControl> controls = FormatControlsOf(kHistFormatRows);
  std::vector<CSettings*> records;
  // The records go in by tab number, so an index into this vector is also the tab's index. The
  // loop order has to stay that way, because the current tab is passed to the model as such an
  // index.
  for (int tab = 0; tab < kHistogramTabCount; ++tab) records.push_back(&window_.Settings().Tab(tab));
  // A selection outside 0 to kHistogramTabCount - 1 falls back to the first tab. The check comes
  // before the cast, since a negative number turned into size_t would become a huge index.
  const int current = window_.SelectedPlotTab();
  model_ = std::make_unique<FormatControlModel>(
      std::move(controls), std::move(records),
      static_cast<std::size_t>(current >= 0 && current < kHistogramTabCount ? current : 0));
  FormatControlModel::Special special;
  special.load = [this](const FormatControl& control, const std::optional<std::string>& text, bool all,
                        FormatControlState& state) { return LoadSpecial(control, text, all, state); };
  special.read = [this](const FormatControl& control, const FormatControlState& state, bool all) {
    return ReadSpecial(control, state, all);
  };
  // The hooks are installed before the first SetScope, so that the bar width list and the date
  // texts already go through them when the controls are first filled.
  model_->SetSpecial(std::move(special));
  SetScope(0);
}

CHistFormatDlg::~CHistFormatDlg() = default;

std::string CHistFormatDlg::ThisGraphText() const {
  return Format(LoadResString(kStrApplyToThisGraph), HistogramTabName(window_.SelectedPlotTab()));
}

// Starts from the table row and adds the list choices the table cannot hold. The bar width choices
// are those of the last load, so looks fetched before a change of scope show the old list and have
// to be fetched again.
std::vector<FormatControlLook> CHistFormatDlg::Looks() const {
  std::vector<FormatControlLook> looks;
  for (const FormatTableRow& row : kHistFormatRows) {
    FormatControlLook look = FormatLookOf(row);
    if (row.id == f::kBarFillStyle) {
      look.items = FillStyleNames();
      look.fillPatterns = true;
    }
    // The choices are kept in one resource string, which is split here into the separate list
    // items.
    if (row.id == f::kValDisplayType) SplitHashList(look.items, LoadResString(kStrHitsOrPercentage));
    if (row.id == f::kBarWidth) look.items = barWidthItems_;
    looks.push_back(std::move(look));
  }
  return looks;
}

bool CHistFormatDlg::DateTab() const { return IsDateResultType(window_.GetResultType()); }

// The order matters: the model is given its scope first, and then both axis end rules look at the
// switches and edits of that scope. Run the other way round, they would enable and fill edits
// according to the previous scope.
void CHistFormatDlg::SetScope(int scope) {
  model_->SetScope(scope);
  OnStartAtClicked();
  OnFinishAtClicked();
}

// Returns true when it has set the state itself and false when it has not touched it. The stored
// text may be absent, and each branch has its own answer to that.
bool CHistFormatDlg::LoadSpecial(const FormatControl& control, const std::optional<std::string>& text, bool all,
                                 FormatControlState& state) {
  if (control.id == f::kBarWidth) {
    // Both vectors are rebuilt together and stay parallel: entry i of the data belongs to entry i
    // of the texts. ReadSpecial depends on this when it looks up the selected index.
    barWidthItems_.clear();
    barWidthData_.clear();
    if (all) {
      barWidthItems_ = {LoadResString(kStrAutomatic), LoadResString(kStrKeepCurrentValues)};
      // With all tabs in scope the data is only a marker: -1 stands for the automatic width and 0
      // for leaving each tab as it is. ReadSpecial tests for -1.
      barWidthData_ = {-1, 0};
      // A missing text, or a width other than the automatic one, selects entry 1, so pressing OK
      // without touching the list does not overwrite the widths of the tabs.
      state.selected = text && ParseDoublePrefix(*text) == kAutomaticBarWidth ? 0 : 1;
      return true;
    }
    // The window refills its list first, so the items and the selected index copied below come
    // from the same fill.
    window_.FillBarWidthList();
    const HistogramBarWidthList& list = window_.BarWidthList();
    for (const HistogramBarWidthItem& item : list.items) {
      barWidthItems_.push_back(item.text);
      barWidthData_.push_back(item.data);
    }
    state.selected = list.selected;
    return true;
  }
  // Only the single-tab scope turns stored numbers into dates. With all tabs in scope, or on a tab
  // without dates, this returns false and the text is not converted here.
  if ((control.id == f::kStartAt || control.id == f::kFinishAt) && !all && DateTab()) {
    // Dates are stored as whole numbers, and 0 means no date. A missing text or "0" thus gives an
    // empty edit, which AxisEndRule may then fill if the switch is set.
    const int date = text ? ParseIntPrefix(*text) : 0;
    state.text = date != 0 ? window_.Plan().ResultsPlan().FormatDate(date, control.id == f::kFinishAt) : std::string();
    return true;
  }
  return false;
}

// The counterpart of LoadSpecial: it gives the text to store, kIndeterminate for a value that must
// not be written, or nullopt for a control it does not handle.
std::optional<std::string> CHistFormatDlg::ReadSpecial(const FormatControl& control, const FormatControlState& state,
                                                       bool all) const {
  if (control.id == f::kBarWidth) {
    // Guards the lookup below against an empty list or no selection; the stored width is then left
    // alone.
    if (state.selected < 0 || static_cast<std::size_t>(state.selected) >= barWidthData_.size())
      return std::string(kIndeterminate);
    const int data = barWidthData_[static_cast<std::size_t>(state.selected)];
    if (all) return data == -1 ? std::string("-1") : std::string(kIndeterminate);
    const bool amounts = !IsTimeResultType(window_.GetResultType());
    // The index is applied to the window's own list, not to the copy. Both agree because
    // LoadSpecial copied the items in order, so the window's list must not be refilled with other
    // items while the dialog is open.
    return Format("%f", BarWidthOfItem(window_.BarWidthList(), state.selected, amounts));
  }
  if ((control.id == f::kStartAt || control.id == f::kFinishAt) && DateTab()) {
    if (state.text.empty() && all) return std::string(kIndeterminate);
    // A text that is no date of the plan starts the axis at the data.
    int date = 0;
    // The last argument is true for the finish edit, the same flag LoadSpecial gives to
    // FormatDate. The two calls have to agree, or a date would change merely by being loaded and
    // stored again.
    if (!window_.Plan().ParseDate(state.text, date, control.id == f::kFinishAt)) date = 0;
    return std::to_string(date);
  }
  return std::nullopt;
}

// Links one switch with its edit. Any state but unticked counts as set, and the text of a disabled
// edit is kept, so ticking the switch again brings back what was there.
void CHistFormatDlg::AxisEndRule(int switchId, int editId, bool minimum) {
  const bool set = model_->State(switchId).check != CheckState::unticked;
  FormatControlState& edit = model_->State(editId);
  edit.enabled = set;
  // A text already present is never replaced. The minimum or maximum is only a first proposal for
  // an empty edit.
  if (!set || !edit.text.empty()) return;
  CRiskFile& results = window_.Results();
  edit.text = results.FormatValue(minimum ? results.GetMinimum() : results.GetMaximum());
}

void CHistFormatDlg::OnStartAtClicked() { AxisEndRule(f::kStartAtSwitch, f::kStartAt, true); }

void CHistFormatDlg::OnFinishAtClicked() { AxisEndRule(f::kFinishAtSwitch, f::kFinishAt, false); }

void CHistFormatDlg::Ok() { model_->Ok(); }

CHistFormatLayoutDlg::CHistFormatLayoutDlg(CHistogramDlg& window) {
  // This dialog has a single record, the window's own settings, so the current index is 0. No
  // hooks are needed, as every row is a plain check box.
  model_ = std::make_unique<FormatControlModel>(FormatControlsOf(kHistLayoutRows),
                                                std::vector<CSettings*>{&window.GetSettings()}, 0);
  model_->LoadControls();
}

CHistFormatLayoutDlg::~CHistFormatLayoutDlg() = default;

// Only the look of the footer's box changes here. Its control stays in the model, so it is loaded
// and handled by Ok like the others.
std::vector<FormatControlLook> CHistFormatLayoutDlg::Looks() const {
  std::vector<FormatControlLook> looks = FormatLooksOf(kHistLayoutRows);
  // The footer's box is kept but not shown.
  for (FormatControlLook& look : looks)
    if (look.id == 2106) look.page = -1;
  return looks;
}

}  // namespace quel
