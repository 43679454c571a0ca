/*
 * Ties the controls of the two tornado format dialogs to the settings records of the graph window.
 * Each dialog has one constant table, and both the control model and the looks of the controls are
 * built from it, so a row added there reaches both. The constructors hand the model pointers to
 * the window's own records, and Ok passes straight on to the model. The graph dialog goes through
 * SetScope for each load, so that its enabling rules follow the loaded controls; the layout dialog
 * has no such rules and loads its model directly.
 */
#include "outputs/tornado/tornado_format.h"

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

using T = CTornadoTabSettings;
using K = FormatControlKind;
namespace f = tornado_format;

// The fourth column is 0 for the filtering rows and 1 for the drawing rows. Edit rows carry their
// smallest and largest number, other kinds 0 and 0. An edit row with an empty label finishes the
// sentence of the check box above it: "Show top", the number, "values".
constexpr FormatTableRow kTornadoFormatRows[] = {
    {T::kShowNormal, f::kShowNormal, K::check, 0, "Normal tasks", 0, 0},
    {T::kShowSummary, f::kShowSummary, K::check, 0, "Summary tasks", 0, 0},
    {T::kShowMilestone, f::kShowMilestone, K::check, 0, "Milestone tasks", 0, 0},
    {T::kShowMonitor, f::kShowMonitor, K::check, 0, "Monitor tasks", 0, 0},
    {T::kShowHammock, f::kShowHammock, K::check, 0, "Hammock tasks", 0, 0},
    {T::kShowRiskSummary, f::kShowRiskSummary, K::check, 0, "Risk summary tasks", 0, 0},
    {T::kShowBaseTask, f::kShowBaseTask, K::check, 0, "Base tasks", 0, 0},
    {T::kShowRiskImpact, f::kShowRiskImpact, K::check, 0, "Risk impacts", 0, 0},
    {T::kShowTopNumTasks, f::kShowTop, K::check, 0, "Show top", 0, 0},
    {T::kNumTasks, f::kNumTasks, K::edit, 0, "", 1, 1000, "values"},
    {T::kShowValsHigherThan, f::kIgnoreSmaller, K::check, 0, "Ignore values smaller than +/-", 0, 0},
    {T::kValTasks, f::kValTasks, K::edit, 0, "", 1, 1000, "% "},
    {T::kIgnoreNegs, f::kIgnoreNegatives, K::check, 0, "Ignore negative values", 0, 0},
    {T::kNameDescr, f::kNameDescription, K::list, 1, "Show", 0, 0},
    {T::kBarFillColor, f::kBarFillColour, K::colour, 1, "Fill Color", 0, 0},
    {T::kRiskBarsFillColor, f::kRiskBarsFillColour, K::colour, 1, "Risk Fill Color", 0, 0},
    {T::kBarFillPattern, f::kBarFillPattern, K::list, 1, "Fill style", 0, 0},
    {T::kBarBorderColor, f::kBarBorderColour, K::colour, 1, "Border Color", 0, 0},
    {T::kBorderWidth, f::kBorderWidth, K::edit, 1, "Border size", 1, 100},
    {T::kBarHeight, f::kBarHeight, K::edit, 1, "Bar height", 1, 100, "%  of row height"},
    {T::kShowYAxis, f::kShowYAxis, K::check, 1, "Show Vertical axis", 0, 0},
    {T::kShowPercText, f::kShowPercentText, K::check, 1, "Show values with", 0, 0},
    {T::kPrecision, f::kPrecision, K::edit, 1, "", 0, 10, "decimal places"},
    {T::kNormalizePerc, f::kNormalizePercent, K::check, 1, "Normalize percentages", 0, 0},
};

// The ampersand marks the letter that works as the access key.
constexpr FormatCheckRow kTornadoLayoutRows[] = {
    {CTornadoSettings::kShowHeading, 2105, "Show &Title"},
    {CTornadoSettings::kShowStats, 2066, "Show &Statistics"},
    {CTornadoSettings::kShowDefinitionInStats, 2067, "Show &Definition"},
    {CTornadoSettings::kShowAnalysisInStats, 2068, "Show &Analysis"},
    {CTornadoSettings::kShowCalculationInStats, 2069, "Show &Calculation"},
    {CTornadoSettings::kShowDisplayInStats, 2070, "Show &Display"},
    {CTornadoSettings::kShowControls, 1361, "Show &Controls"},
};

}  // namespace

// The active tab is read once here, so the dialog keeps to that tab in its texts and enabling
// rules even if the window's selection changes later.
CTornadoFormatDlg::CTornadoFormatDlg(CTornadoDlgV8& window, int initialPage)
    : window_(window), initialPage_(initialPage), activeTab_(window.Settings().SelectedTab()) {
  std::vector<FormatControl> controls = FormatControlsOf(kTornadoFormatRows);
  std::vector<CSettings*> records;
  // The records go in by tab number, so a tab's number is also its index in the model.
  for (int tab = 0; tab < kTornadoTabCount; ++tab) records.push_back(&window_.Settings().Tab(tab));
  model_ = std::make_unique<FormatControlModel>(
      std::move(controls), std::move(records),
      static_cast<std::size_t>(activeTab_ >= 0 && activeTab_ < kTornadoTabCount ? activeTab_ : 0));
  SetScope(0);
}

CTornadoFormatDlg::~CTornadoFormatDlg() = default;

std::string CTornadoFormatDlg::ThisGraphText() const {
  return Format(LoadResString(kStrApplyToThisTornado), CTornadoDlgV8::TabName(activeTab_));
}

std::vector<FormatControlLook> CTornadoFormatDlg::Looks() const {
  std::vector<FormatControlLook> looks;
  for (const FormatTableRow& row : kTornadoFormatRows) {
    FormatControlLook look = FormatLookOf(row);
    // The entries of the two lists are not in the table, so they are added here by control id.
    if (row.id == f::kBarFillPattern) {
      look.items = FillStyleNames();
      look.fillPatterns = true;
    }
    if (row.id == f::kNameDescription) SplitHashList(look.items, LoadResString(kStrTornadoNameChoices));
    looks.push_back(std::move(look));
  }
  return looks;
}

void CTornadoFormatDlg::SetScope(int scope) {
  model_->SetScope(scope);
  ApplyEnabling();
}

// The rules go by the tab that was active when the dialog opened, not by the scope.
void CTornadoFormatDlg::ApplyEnabling() {
  const bool risks = window_.IsBuiltFromRegister();
  for (const int id : {f::kShowRiskSummary, f::kShowBaseTask, f::kShowRiskImpact, f::kRiskBarsFillColour})
    model_->State(id).enabled = risks;
  // This has to follow the loop above. In the other order a plan built from the register would get
  // its risk summary, base task and risk impact boxes enabled again on the risk tabs. The risk
  // fill colour is not in this list, so it stays enabled there.
  if (activeTab_ == kTornadoRiskDurationTab || activeTab_ == kTornadoRiskCostTab)
    for (const int id : {f::kShowNormal, f::kShowSummary, f::kShowMilestone, f::kShowMonitor, f::kShowHammock,
                         f::kShowRiskSummary, f::kShowBaseTask, f::kShowRiskImpact})
      model_->State(id).enabled = false;
}

// The layout belongs to the window as a whole, so the model gets a single record and starts at
// index 0.
CTornadoFormatLayoutDlg::CTornadoFormatLayoutDlg(CTornadoDlgV8& window) {
  model_ = std::make_unique<FormatControlModel>(FormatControlsOf(kTornadoLayoutRows),
                                                std::vector<CSettings*>{&window.Settings().Window()}, 0);
  model_->LoadControls();
}

CTornadoFormatLayoutDlg::~CTornadoFormatLayoutDlg() = default;

std::vector<FormatControlLook> CTornadoFormatLayoutDlg::Looks() const {
  return FormatLooksOf(kTornadoLayoutRows);
}

}  // namespace quel
