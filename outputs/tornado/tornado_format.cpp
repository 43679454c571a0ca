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

struct TornadoFormatRow {
  int key;
  int id;
  K kind;
  int page;
  const char* text;
  int minimum;
  int maximum;
  const char* suffix = "";
};

constexpr TornadoFormatRow kTornadoFormatRows[] = {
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

struct TornadoLayoutRow {
  int key;
  int id;
  const char* text;
};

constexpr TornadoLayoutRow kTornadoLayoutRows[] = {
    {CTornadoSettings::kShowHeading, 2105, "Show &Title"},
    {CTornadoSettings::kShowStats, 2066, "Show &Statistics"},
    {CTornadoSettings::kShowDefinitionInStats, 2067, "Show &Definition"},
    {CTornadoSettings::kShowAnalysisInStats, 2068, "Show &Analysis"},
    {CTornadoSettings::kShowCalculationInStats, 2069, "Show &Calculation"},
    {CTornadoSettings::kShowDisplayInStats, 2070, "Show &Display"},
    {CTornadoSettings::kShowControls, 1361, "Show &Controls"},
};

constexpr const char* kTornadoFillStyles[8] = {"Solid",         "Empty",        "Horizontal lines", "Vertical lines",
                                               "Falling lines", "Rising lines", "Cross-hatch",      "Diagonal cross-hatch"};

}  // namespace

CTornadoFormatDlg::CTornadoFormatDlg(CTornadoDlgV8& window, int initialPage)
    : window_(window), initialPage_(initialPage), activeTab_(window.Settings().SelectedTab()) {
  std::vector<FormatControl> controls;
  for (const TornadoFormatRow& row : kTornadoFormatRows) controls.push_back({row.key, row.id, row.kind});
  std::vector<CSettings*> records;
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
  for (const TornadoFormatRow& row : kTornadoFormatRows) {
    FormatControlLook look{row.id, row.page, row.text, row.minimum, row.maximum, {}, row.suffix};
    if (row.id == f::kBarFillPattern) look.items.assign(std::begin(kTornadoFillStyles), std::end(kTornadoFillStyles));
    if (row.id == f::kNameDescription) SplitHashList(look.items, LoadResString(kStrTornadoNameChoices));
    looks.push_back(std::move(look));
  }
  return looks;
}

void CTornadoFormatDlg::SetScope(int scope) {
  model_->SetScope(scope);
  ApplyEnabling();
}

void CTornadoFormatDlg::ApplyEnabling() {
  const bool risks = window_.IsBuiltFromRegister();
  for (const int id : {f::kShowRiskSummary, f::kShowBaseTask, f::kShowRiskImpact, f::kRiskBarsFillColour})
    model_->State(id).enabled = risks;
  if (activeTab_ == kTornadoRiskDurationTab || activeTab_ == kTornadoRiskCostTab)
    for (const int id : {f::kShowNormal, f::kShowSummary, f::kShowMilestone, f::kShowMonitor, f::kShowHammock,
                         f::kShowRiskSummary, f::kShowBaseTask, f::kShowRiskImpact})
      model_->State(id).enabled = false;
}

CTornadoFormatLayoutDlg::CTornadoFormatLayoutDlg(CTornadoDlgV8& window) {
  std::vector<FormatControl> controls;
  for (const TornadoLayoutRow& row : kTornadoLayoutRows) controls.push_back({row.key, row.id, K::check});
  model_ = std::make_unique<FormatControlModel>(std::move(controls),
                                                std::vector<CSettings*>{&window.Settings().Window()}, 0);
  model_->LoadControls();
}

CTornadoFormatLayoutDlg::~CTornadoFormatLayoutDlg() = default;

std::vector<FormatControlLook> CTornadoFormatLayoutDlg::Looks() const {
  std::vector<FormatControlLook> looks;
  for (const TornadoLayoutRow& row : kTornadoLayoutRows) looks.push_back({row.id, 0, row.text, 0, 0, {}, {}});
  return looks;
}

}  // namespace quel
