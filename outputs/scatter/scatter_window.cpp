/*
 * Opens the scatter plot's model, loads its data and saves its settings. The constructor checks
 * the results and reads the settings; when it fails, settings_ stays null, so the window may be
 * used further only if IsFailed() is false. Initialise then builds the axes, look and lines, and
 * LoadPlotData fills the channels from the two readers, fits the axes and sets the highlighters;
 * it can be repeated for new item choices. On closing, the settings and the plot's current look
 * are written as one text for the plan and, on request, the default file.
 */
#include "outputs/scatter/scatter_window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/print/page_setup.h"
#include "model/records/plan_records.h"
#include "platform/files/atomic_file.h"
#include "platform/plot/plot_look.h"
#include "platform/value_archive.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/common/save_changes_question.h"
#include "outputs/scatter/scatter_plan.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

// The plan's tasks and resources for the settings' item checks.
class ScatterRecordsCheck final : public IScatterItemCheck {
 public:
  // Holds only a reference, so the check must not outlive the plan's records; LoadSettings uses it
  // for a single read.
  explicit ScatterRecordsCheck(const PlanRecords& records) : records_(records) {}
  bool HasTask(std::string_view id) const override {
    int index = -1;
    return records_.FindTaskIndexById(id, index);
  }
  bool HasResource(std::string_view id) const override {
    for (int r = 0; r < records_.GetResourceCount(); ++r)
      if (EqualsNoCase(records_.GetResource(r)->ID, id)) return true;
    return false;
  }

 private:
  const PlanRecords& records_;
};

// Token of the type list by result type: the list names tasks' values
// first, then resources, IRR and NPV.
int ScatterTypeToken(int type) {
  // The task values fall to the default, where type 3 gives token 2, the same index
  // FillScatterValueList computes for its names.
  switch (type) {
    case kResultResources: return 5;
    case kResultIrr: return 6;
    case kResultNpv: return 7;
    default: return type - 1;
  }
}

LOGFONT ScatterLabelFont() { return TextToLogFont(kHistogramDefaultFontText); }

}  // namespace

// Each axis has its own reader because a reader answers for the item it loaded last: with a shared
// one, loading Y would replace the values and deterministic point of X.
CScatterPlotDlg::CScatterPlotDlg(IScatterPlan& plan, const TextMeasurer& measurer)
    : plan_(plan),
      xFile_(std::make_unique<CRiskFile>(&plan.ResultsPlan())),
      yFile_(std::make_unique<CRiskFile>(&plan.ResultsPlan())),
      grid_(measurer) {
  if (!CheckResults()) {
    failed_ = true;
    return;
  }
  LoadSettings(plan_.StoredSettings());
}

// Defined here because the header only forward-declares the classes its unique_ptr members hold,
// and deleting them needs the complete types.
CScatterPlotDlg::~CScatterPlotDlg() = default;

// Asking the X reader is enough, as both readers are built on the same results plan. Current
// results pass without a prompt, stale ones pass when the answer is Yes, and any other status
// shows its text and refuses.
bool CScatterPlotDlg::CheckResults() {
  switch (xFile_->CheckStatus()) {
    case CRiskFile::kStatusCurrent:
      return true;
    case CRiskFile::kStatusStale: {
      PromptRequest request;
      request.text = LoadResString(kStrPlanChanged);
      request.buttons = PromptButtons::YesNo;
      request.icon = PromptIcon::Question;
      request.defaultResult = PromptResult::Yes;
      return plan_.Prompt().Ask(request).result == PromptResult::Yes;
    }
    default: {
      PromptRequest request;
      request.text = xFile_->GetStatusText();
      request.icon = PromptIcon::Warning;
      plan_.Prompt().Ask(request);
      return false;
    }
  }
}

void CScatterPlotDlg::LoadSettings(std::string_view text) {
  const ScatterRecordsCheck check(plan_.ResultsPlan().GetRecords());
  ScatterSettingsDocument document = ReadScatterSettings(text, plan_.DefaultSettingsFile(), plan_.PlanFile(), check);
  settings_ = std::make_unique<CScatterPlotSettings>(std::move(document.record));
  // The look text is only kept for now: ConfigurePlot replaces the whole plot, so a look applied
  // here would be lost.
  plotProperties_ = std::move(document.plotProperties);
}

// The order matters. ConfigurePlot starts a new plot, so the stored look must come after it to
// override the defaults, and the lines must exist before LoadPlotData sets the highlighters.
void CScatterPlotDlg::Initialise() {
  iterations_ = xFile_->GetIterationCount();
  ConfigurePlot();
  if (!plotProperties_.empty()) {
    // A look text that is not ours leaves the built-in look.
    std::string error;
    LoadPlotLook(plotProperties_, plot_.Look(), error);
  }
  CreateHighlighterLines();
  LoadPlotData();
  // The lock edit shows the stored lock as a whole number, and what it
  // shows becomes the lock.
  OnLockValueChange(LockValueText());
}

void CScatterPlotDlg::ConfigurePlot() {
  plot_ = PlotModel();
  PlotLook& look = plot_.Look();
  look.legendShown = true;
  look.gridColour = MakeRgb(0xC0, 0xC0, 0xC0);
  // On each side the main axis is added before its percentage axis; AxisLabel recognises the main
  // axes by these positions.
  plot_.AddXAxis(kScatterXAxis);
  plot_.AddXAxis(kScatterXPercentAxis);
  plot_.AddYAxis(kScatterYAxis);
  plot_.AddYAxis(kScatterYPercentAxis);
  for (const std::string_view name : {kScatterXPercentAxis, kScatterYPercentAxis}) {
    PlotAxis& axis = *plot_.FindAxis(name);
    axis.title = name == kScatterXPercentAxis ? "X perc" : "Y perc";
    axis.ownLabelsOnly = true;
  }
  plot_.FindAxis(kScatterXAxis)->title.clear();
  plot_.FindAxis(kScatterYAxis)->title.clear();
  // The callback captures `this`, which stays valid because the plot is a member and the window
  // can be neither copied nor assigned.
  plot_.SetLabelCallback([this](std::size_t axis, double value, std::string& text) { AxisLabel(axis, value, text); });
}

void CScatterPlotDlg::CreateHighlighterLines() {
  plot_.Limits().clear();
  // X comes first so that the lines land at kScatterXLine (0) and kScatterYLine (1); clearing the
  // limits beforehand keeps those indexes right.
  for (const std::string_view axis : {kScatterXAxis, kScatterYAxis}) {
    PlotLimit line;
    line.name = axis == kScatterXAxis ? "XLine" : "YLine";
    line.axis = axis;
    line.draggable = true;
    line.colour = MakeRgb(0, 0, 255);
    line.width = 2;
    plot_.AddLimit(std::move(line));
  }
}

// Runs on every data load, so the old annotations are cleared first; otherwise four more labels
// would pile up each time and the ScatterCorner indexes would still point at the old ones.
void CScatterPlotDlg::AddQuadrantLabels() {
  plot_.Annotations().clear();
  // Lower left, upper right, upper left, lower right; the left labels are
  // aligned to their left, the right ones to their right, so that each stays
  // inside the data area.
  constexpr struct {
    ColourRef colour;
    unsigned alignment;
  } kCorners[4] = {{kScatterGreen, kTextLeft | kTextBottom},
                   {kScatterRed, kTextRight | kTextTop},
                   {kScatterBlack, kTextLeft | kTextTop},
                   {kScatterBlack, kTextRight | kTextBottom}};
  // The order of kCorners has to follow ScatterCorner, since a label is addressed by its index.
  // Green and red are also the colours of the "Inside" and "Outside" legend entries.
  for (const auto& corner : kCorners) {
    PlotAnnotation label;
    label.kind = PlotAnnotationKind::text;
    label.reference = PlotReference::percent;
    label.colour = corner.colour;
    label.alignment = corner.alignment;
    label.font = ScatterLabelFont();
    plot_.AddAnnotation(std::move(label));
  }
  PlaceQuadrantLabels();
}

// Picks the load call by result type; `task` is used only for duration to cost and `resource` only
// for resource values. An unknown type or a failed load gives an empty vector, which leaves the
// plot without points.
std::vector<double> CScatterPlotDlg::LoadItem(CRiskFile& reader, int type, const std::string& task,
                                              const std::string& resource) {
  bool loaded = false;
  if (type == kResultResources)
    loaded = reader.LoadResourceDistribution(resource);
  else if (type == kResultNpv || type == kResultIrr)
    loaded = reader.LoadNpvDistribution(type == kResultIrr);
  else if (type >= kResultDuration && type <= kResultCost)
    loaded = reader.LoadTaskDistribution(type, task);
  if (!loaded) return {};
  return reader.GetIterationValues();
}

void CScatterPlotDlg::LoadPlotData() {
  using K = CScatterPlotSettings;
  const CScatterPlotSettings& s = *settings_;
  xValues_ = LoadItem(*xFile_, s.GetInt(K::kXType), s.GetValue(K::kXTask), s.GetValue(K::kXRes));
  yValues_ = LoadItem(*yFile_, s.GetInt(K::kYType), s.GetValue(K::kYTask), s.GetValue(K::kYRes));

  AddQuadrantLabels();
  plot_.RemoveAllChannels();
  PlotChannel& points =
      plot_.Channels()[plot_.AddChannel(kScatterPointsChannel, PlotChannelKind::markers, kScatterXAxis, kScatterYAxis)];
  points.inLegend = false;
  points.markersShown = true;
  points.markerSize = 2;
  // Only the iterations both items hold are plotted; point i is iteration i.
  const std::size_t n = PointCount();
  points.SetPoints(std::span<const double>(xValues_).first(n), std::span<const double>(yValues_).first(n));
  // The deterministic values come from the readers, so this has to follow both LoadItem calls.
  if (s.GetBool(K::kShowDeterministicPoint)) {
    PlotChannel& deterministic = plot_.Channels()[plot_.AddChannel(
        kScatterDeterministicChannel, PlotChannelKind::markers, kScatterXAxis, kScatterYAxis)];
    deterministic.title = LoadResString(kStrDeterministicPoint);
    deterministic.markersShown = true;
    deterministic.markerShape = PlotMarkerShape::diamond;
    deterministic.markerSize = 6;
    deterministic.colour = kScatterYellow;
    deterministic.AddPoint(XDeterministic(), YDeterministic(), kScatterYellow, kScatterBlack);
  }
  // These two channels get no points. They only put the quadrant colours in the legend, from which
  // the points channel is left out.
  for (const auto& [name, text, colour] :
       {std::tuple{"Inside", kStrInsideBothLimits, kScatterGreen}, std::tuple{"Outside", kStrOutsideBothLimits, kScatterRed}}) {
    PlotChannel& legend =
        plot_.Channels()[plot_.AddChannel(name, PlotChannelKind::markers, kScatterXAxis, kScatterYAxis)];
    legend.title = LoadResString(text);
    legend.markersShown = true;
    legend.colour = colour;
  }

  plot_.SetTitle(plan_.ResultsPlan().GetPlanTitle());
  plot_.FindAxis(kScatterXAxis)->title = GetAxisTitle(s.GetInt(K::kXType), s.GetValue(K::kXTask), s.GetValue(K::kXRes));
  plot_.FindAxis(kScatterYAxis)->title = GetAxisTitle(s.GetInt(K::kYType), s.GetValue(K::kYTask), s.GetValue(K::kYRes));
  plot_.FitAxisToData(kScatterXAxis);
  plot_.FitAxisToData(kScatterYAxis);
  // A value stands at the same place on the main and the percentage axis.
  for (const auto& [main, percent] :
       {std::pair{kScatterXAxis, kScatterXPercentAxis}, std::pair{kScatterYAxis, kScatterYPercentAxis}}) {
    // The range is copied after the fit, or it would be out of date. If the main axis starts at
    // 100 with a span of 50, the percentage axis does too, and 125 lies in the middle of both.
    const PlotAxis& from = *plot_.FindAxis(main);
    plot_.FindAxis(percent)->SetRange(from.min, from.span);
  }
  // The lines are set again by percentage, not by value, so after a change of item they keep their
  // shares while their values follow the new data.
  SetHighlighters(xPercent_, yPercent_);
  // The tables are built from the lock's share for the data just loaded, so a reload with the lock
  // on has to build them again.
  if (s.GetBool(K::kLockXYPerc)) BuildLockTables(s.GetDouble(K::kLockXYPercVal));
}

double CScatterPlotDlg::XDeterministic() const { return xFile_->GetDeterministicValue(); }
double CScatterPlotDlg::YDeterministic() const { return yFile_->GetDeterministicValue(); }

// Resources are matched without regard to case, and one the plan lacks is titled by its bare id.
// NPV and IRR are titled as entire plan values even when a task id is given. A task that is not
// found keeps its id with an empty description, as in "A10 - : Cost".
std::string CScatterPlotDlg::GetAxisTitle(int type, std::string_view taskId, std::string_view resourceId) const {
  const std::string name = GetHashToken(LoadResString(kStrScatterTypeNames), ScatterTypeToken(type));
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  if (type == kResultResources) {
    for (int r = 0; r < records.GetResourceCount(); ++r) {
      const CResource& resource = *records.GetResource(r);
      if (EqualsNoCase(resource.ID, resourceId)) return Format("%s - %s", resource.ID, resource.Description);
    }
    return std::string(resourceId);
  }
  if (taskId.empty() || type == kResultNpv || type == kResultIrr)
    return Format(LoadResString(kStrEntirePlanValue), name);
  const CTask* task = records.FindTaskById(taskId);
  return Format("%s - %s: %s", std::string(taskId), task != nullptr ? task->Description : std::string(), name);
}

void CScatterPlotDlg::AxisLabel(std::size_t axis, double value, std::string& text) const {
  using K = CScatterPlotSettings;
  // Main axes: index 0 of the x axes and the first y axis.
  const std::size_t xCount = plot_.XAxes().size();
  // Indexes run through the x axes first, then the y axes. With two of each, 0 is the main x axis
  // and 2 the main y axis, while 1 and 3, the percentage axes, leave `text` untouched.
  if (axis == 0)
    text = xFile_->FormatValue(value, settings_->GetInt(K::kXType));
  else if (axis == xCount)
    text = yFile_->FormatValue(value, settings_->GetInt(K::kYType));
}

std::string CScatterPlotDlg::PointHint(std::size_t point, std::string_view own) const {
  return Format(LoadResString(kStrIterationHint), static_cast<int>(point), std::string(own));
}

// The look is taken from the plot as it is now, not from plotProperties_, which holds the text
// read at the start.
std::string CScatterPlotDlg::BuildSettingsXml() const {
  return WriteScatterSettings(*settings_, SavePlotLook(plot_.Look()));
}

// With no change counted, the window closes without a question. Yes saves and No discards; any
// other answer returns false.
bool CScatterPlotDlg::OnClose(bool useAsDefault, bool maximised) {
  if (settings_->m_bChanged == 0) return true;
  switch (AskToSaveChanges(plan_.Prompt(), kStrSaveScatterPlotChanges)) {
    case PromptResult::Yes:
      SaveAndClose(useAsDefault, maximised);
      return true;
    case PromptResult::No:
      return true;
    default:
      return false;
  }
}

void CScatterPlotDlg::SaveAndClose(bool useAsDefault, bool maximised) {
  // Set before the document is built, so that the stored text already holds the window state.
  settings_->SetBool(CScatterPlotSettings::kDialogMaximised, maximised, true);
  const std::string text = BuildSettingsXml();
  plan_.StoreSettings(text);
  if (!useAsDefault) return;
  // A default that cannot be written is skipped; the plan keeps its copy.
  const std::filesystem::path file = plan_.DefaultSettingsFile();
  std::error_code ignored;
  // The error_code overload does not throw, so a folder that cannot be created simply leads on to
  // the write attempt, whose outcome is not reported either.
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::string error;
  WriteFileAtomically(file, text, error);
}

}  // namespace quel
