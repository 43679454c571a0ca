/*
 * Draws the chosen graphs as GIF files and adds elements that name them to the report document.
 * WriteSummaryRiskOutputs makes one SummaryOutputWriter, whose Write handles the plan's
 * distributions, its tornadoes, the single tasks and the register tornadoes in turn. One histogram
 * window and one tornado window, made on first use, serve all pictures, so each drawing selects
 * its tab anew. Single-task tornadoes change the plan's sensitivity settings, which are put back
 * once the last task is done.
 */
#include "reports/summary/summary_report_outputs.h"

#include <memory>
#include <utility>

#include "core/app/picture_port.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/risk/sensitivity_settings.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/distribution_graph/document_distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "outputs/string_ids.h"
#include "outputs/tornado/document_tornado_plan.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"
#include "platform/drawing/canvas_types.h"
#include "platform/drawing/text_measurer.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/string_ids.h"
#include "reports/summary/risk_summary_options.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_progress.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"

namespace quel {

namespace {

// The graphs are laid out at the size the report shows them, drawn four
// times finer (texts and lines too) and written at a quarter of that, so
// that their texts keep the size the graphs give them.
constexpr double kOutputPictureScale = 0.25;
// Must stay the inverse of kOutputPictureScale: a 400 by 300 layout is drawn at 1600 by 1200, and
// 1600 times 0.25 is 400 again.
constexpr int kOutputFineness = 4;
constexpr int kOutputDrawWidth = 400;
constexpr int kOutputDrawHeight = 300;

const char* OutputFlag(bool on) { return on ? "1" : "0"; }

// Ties a switch of the histogram window to the label and the statistic number that the report uses
// for it.
struct OutputStatistic {
  int key;
  unsigned int title;
  int statistic;  // -1: the bar width
};

// The report lists the values in this order, not by statistic number: maximum hits (11) comes
// before standard deviation (5).
constexpr OutputStatistic kOutputStatistics[] = {
    {CHistogramSettings::kShowMin, kStrMinimumLabel, 0},     {CHistogramSettings::kShowMax, kStrMaximumLabel, 1},
    {CHistogramSettings::kShowMean, kStrMeanLabel, 2},       {CHistogramSettings::kShowMedian, kStrStatMedian, 3},
    {CHistogramSettings::kShowMode, kStrStatMode, 4},        {CHistogramSettings::kShowMaxHits, kStrStatMaxHits, 11},
    {CHistogramSettings::kShowStdDev, kStrStatStdDeviation, 5}, {CHistogramSettings::kShowVariance, kStrStatVariance, 6},
    {CHistogramSettings::kShowSkewness, kStrStatSkewness, 7}, {CHistogramSettings::kShowKurtosis, kStrStatKurtosis, 8},
    {CHistogramSettings::kShowBarWidth, kStrBarWidth, -1},
};

// The tornado tabs by the report's tornado type codes (0 schedule
// sensitivity index, 1 cruciality, 2 duration sensitivity, 3 criticality,
// 4 cost sensitivity, 5 and 6 the register's).
constexpr int kTornadoTabOfType[] = {4, 3, 0, 2, 1, kTornadoRiskDurationTab, kTornadoRiskCostTab};

// One plan tornado: its element name, the option that turns it on, its index into
// kTornadoTabOfType, the picture's base name and the text that defines the measure.
struct PlanTornado {
  std::string_view element;
  int option;
  int type;
  std::string_view file;
  unsigned int definition;
  bool textFirst;  // a text element of the same name holding the path comes first
};

constexpr PlanTornado kPlanTornadoes[] = {
    {"DurSen", kChkTgDurSen, 2, "dursen", kStrDefineDurationSensitivity, false},
    {"CostSen", kChkTgCost, 4, "costsens", kStrDefineCostSensitivity, true},
    {"SSI", kChkTgSsi, 0, "ssi", kStrDefineScheduleSensitivity, true},
    {"DurCruc", kChkTgCruc, 1, "durcruc", kStrDefineCruciality, false},
    {"DurCrit", kChkTgCrit, 3, "durcrit", kStrDefineCriticalityIndex, false},
};

// Keeps references to the plan and the inputs, so both must outlive it. It changes the plan while
// it works, which is why the plan is not const.
class SummaryOutputWriter {
 public:
  SummaryOutputWriter(CBrenmoDoc& plan, const SummaryReportInputs& inputs)
      : plan_(plan), inputs_(inputs), pictures_(plan.Context().Pictures()),
        measurer_(pictures_ != nullptr ? &pictures_->Measurer() : &fixedMeasurer_),
        distributionPlan_(plan), tornadoPlan_(plan) {}

  void Write(CXmlNodeWrapper& root) {
    if (inputs_.progress != nullptr) {
      // The detail bar gets its total before the first picture is drawn; each GraphDone then moves
      // it by one.
      inputs_.progress->StepOverall();
      inputs_.progress->ResetDetail(GraphCount());
    }
    // The three sections must already be in the tree, as BuildSummaryReportDocument leaves them.
    CXmlNodeWrapper distribution = root.FindNode("DistributionGraph");
    CXmlNodeWrapper tornado = root.FindNode("TornadoGraph");
    CXmlNodeWrapper singles = root.FindNode("SingleTaskGraphs");
    WriteDistributions(distribution);
    WritePlanTornadoes(tornado);
    WriteSingleTasks(singles);
    // These share the TornadoGraph section with the plan tornadoes but are drawn after the single
    // tasks, when the plan's own sensitivity settings have been stored back.
    WriteRegisterTornadoes(tornado);
  }

 private:
  bool On(int check) const { return inputs_.options.On(check); }

  // The pictures Write draws, for the progress window's lower bar.
  int GraphCount() const {
    // The conditions must mirror those of the Write methods, or the bar ends early or late. Finish
    // and cost distributions, one plan tornado and one task with three graphs make 2 + 1 + 3 = 6.
    int count = 0;
    for (int check : {kChkDgFinish, kChkDgCost, kChkDgNpv, kChkDgIrr}) count += On(check) ? 1 : 0;
    for (const PlanTornado& entry : kPlanTornadoes) count += On(entry.option) ? 1 : 0;
    // kChkRrRt is the main switch: without it the two register tornadoes are neither counted nor
    // drawn.
    if (On(kChkRrRt)) count += (On(kChkRrRtDs) ? 1 : 0) + (On(kChkRrRtCs) ? 1 : 0);
    for (const SummaryTaskRow& row : inputs_.outputTasks) {
      // WriteSingleTasks skips rows without a task as well, so their graphs must not be counted.
      if (plan_.GetRecords().FindTaskById(row.id) == nullptr) continue;
      for (bool wanted : row.graphs) count += wanted ? 1 : 0;
    }
    return count;
  }

  // One picture drawn.
  void GraphDone() {
    if (inputs_.progress != nullptr) inputs_.progress->StepDetail();
  }

  std::filesystem::path PicturePath(std::string_view name) const {
    // The extension is added as text, so a dot in a task ID survives: 1.2_cost becomes
    // 1.2_cost.gif, where replacing the extension would cut it at the dot.
    return inputs_.reportFolder / (std::string(name) + ".gif");
  }

  void SavePicture(const std::filesystem::path& file, std::function<void(ChartCanvas&)> paint) {
    // Without a picture port no file is written. The windows still work, since measurer_ then
    // points to the fixed measurer.
    if (pictures_ == nullptr) return;
    ScaledPictureRequest request;
    request.file = file;
    // The picture is 1600 by 1200 while the paint functions keep to a 400 by 300 rectangle;
    // paintScale bridges the two.
    request.width = kOutputDrawWidth * kOutputFineness;
    request.height = kOutputDrawHeight * kOutputFineness;
    request.scale = kOutputPictureScale;
    request.paintScale = kOutputFineness;
    request.paint = std::move(paint);
    pictures_->SaveScaledPicture(request);
  }

  // Makes the window at the first call. A failed window is kept and flagged, so later calls return
  // null at once without trying again; callers must check for null.
  CHistogramDlg* Histogram() {
    if (histogram_ == nullptr) {
      histogram_ = std::make_unique<CHistogramDlg>(distributionPlan_, *measurer_);
      if (!histogram_->IsFailed() && histogram_->Initialise())
        histogram_->SetPlotSize(kOutputDrawWidth, kOutputDrawHeight);
      else
        histogramFailed_ = true;
    }
    return histogramFailed_ ? nullptr : histogram_.get();
  }

  // Works like Histogram, but the window's own IsFailed is asked at each call, which also covers a
  // failure during Initialise.
  CTornadoDlgV8* Tornado() {
    if (tornado_ == nullptr) {
      tornado_ = std::make_unique<CTornadoDlgV8>(tornadoPlan_, *measurer_);
      if (!tornado_->IsFailed()) {
        tornado_->Initialise();
        tornado_->SetPlotSize(kOutputDrawWidth, kOutputDrawHeight);
      }
    }
    return tornado_->IsFailed() ? nullptr : tornado_.get();
  }

  // Selects the result type for the whole plan (empty ID) or a task and
  // draws it into the file.
  void DrawDistribution(int resultType, std::string_view taskId, const std::filesystem::path& file) {
    CHistogramDlg* graph = Histogram();
    if (graph == nullptr) return;
    const int tab = HistogramTabOfResultType(resultType);
    // -1 stands for the whole plan, and any negative index is handled the same way below.
    const int task = taskId.empty() ? -1 : plan_.GetRecords().GetTaskIndexById(taskId);
    // The whole plan is chosen before a cash-flow tab, a task after its tab.
    if (task < 0) graph->OnItemSelected(-1);
    graph->OnViewTab(tab);
    if (task >= 0) graph->OnItemSelected(task);
    // Refreshed after tab and task are both set. The window keeps this state, and AddValues reads
    // its figures from it.
    graph->RefreshGraph();
    SavePicture(file, [graph](ChartCanvas& canvas) {
      graph->PaintGraph(canvas, CanvasRect{0, 0, kOutputDrawWidth, kOutputDrawHeight});
    });
  }

  void DrawTornado(int type, const std::filesystem::path& file) {
    CTornadoDlgV8* graph = Tornado();
    if (graph == nullptr) return;
    // The report's type code is not the tab number: type 2, duration sensitivity, is tab 0, and
    // type 4, cost sensitivity, is tab 1.
    graph->OnTabChanged(kTornadoTabOfType[type]);
    graph->Refresh();
    SavePicture(file, [graph](ChartCanvas& canvas) {
      graph->PaintGraph(canvas, CanvasRect{0, 0, kOutputDrawWidth, kOutputDrawHeight});
    });
  }

  std::string BarWidthText(CHistogramDlg& graph) {
    const int type = graph.GetResultType();
    const int tab = HistogramTabOfResultType(type);
    // A result type without a tab has no stored width and passes 0.
    const double width = tab >= 0 ? graph.Settings().Tab(tab).GetDouble(CHistogramTabSettings::kBarWidth) : 0.0;
    // The width the graph drew with: an automatic width is the one it chose.
    const double drawn = graph.Results().GetBarWidth(width);
    // Resource, cost, IRR and NPV widths are formatted as values of their type. Any other width is
    // given in periods and cut to a whole number, so 2.9 reads as 2.
    if (type == kResultResources || type == kResultCost || type == kResultIrr || type == kResultNpv)
      return graph.Results().FormatValue(drawn, type);
    return GetHashToken(LoadResString(kStrBarWidthPeriods), static_cast<int>(drawn));
  }

  // Reports the figures of the distribution drawn last, so it must follow DrawDistribution for the
  // same element, with no other histogram drawing in between.
  void AddValues(CXmlNodeWrapper& parent) {
    // Appended before the window is checked, so the element is there, though empty, when the
    // histogram cannot be made.
    CXmlNodeWrapper values = parent.AppendChildElement("Values");
    CHistogramDlg* graph = Histogram();
    if (graph == nullptr) return;
    const CHistogramSettings& window = graph->GetSettings();
    for (const OutputStatistic& statistic : kOutputStatistics) {
      // The histogram window's own settings choose the values, not the report's options.
      if (!window.GetBool(statistic.key)) continue;
      std::string text;
      if (statistic.statistic < 0)
        text = BarWidthText(*graph);
      else
        graph->Results().GetStatisticText(text, statistic.statistic);
      CXmlNodeWrapper value = values.AppendChildElement("Value");
      value.SetChildText("Title", LoadResString(statistic.title));
      value.SetChildText("Value", text);
    }
  }

  void WriteDistributions(CXmlNodeWrapper& node) {
    struct PlanDistribution {
      std::string_view element;
      int option;
      int type;
      std::string_view file;
      int npv;  // -1 none, 0 NPV, 1 IRR
    };
    static constexpr PlanDistribution kDistributions[] = {
        {"Finish", kChkDgFinish, kResultFinish, "finish", -1},
        {"Cost", kChkDgCost, kResultCost, "cost", -1},
        {"NPV", kChkDgNpv, kResultNpv, "npv", 0},
        {"IRR", kChkDgIrr, kResultIrr, "irr", 1},
    };
    for (const PlanDistribution& entry : kDistributions) {
      CXmlNodeWrapper element = node.AppendChildElement(entry.element);
      element.SetChildText("Checked", OutputFlag(On(entry.option)));
      // An option that is off leaves an element holding just Checked with 0.
      if (!On(entry.option)) continue;
      const std::filesystem::path file = PicturePath(entry.file);
      DrawDistribution(entry.type, "", file);
      bool hasData = true;
      // Only NPV and IRR can turn out to have no data. They are asked for after the drawing, with
      // true passed for IRR and false for NPV.
      if (entry.npv >= 0) {
        CHistogramDlg* graph = Histogram();
        hasData = graph != nullptr && graph->Results().LoadNpvDistribution(entry.npv == 1);
      }
      // Without data the word NODATA takes the place of the path. Values and the progress step
      // follow either way, which keeps the bar in line with GraphCount.
      element.SetChildText("Source", hasData ? file.string() : std::string("NODATA"));
      AddValues(element);
      GraphDone();
    }
  }

  void WritePlanTornadoes(CXmlNodeWrapper& node) {
    for (const PlanTornado& entry : kPlanTornadoes) {
      const bool on = On(entry.option);
      const std::filesystem::path file = PicturePath(entry.file);
      // The extra text element is written only for a tornado that is on, so an unchecked one
      // leaves a single element of that name.
      if (on && entry.textFirst) node.SetChildText(entry.element, file.string());
      CXmlNodeWrapper element = node.AppendChildElement(entry.element);
      element.SetChildText("Checked", OutputFlag(on));
      if (!on) continue;
      DrawTornado(entry.type, file);
      element.SetChildText("Source", file.string());
      element.SetChildText("Def", LoadResString(entry.definition));
      GraphDone();
    }
  }

  void WriteRegisterTornadoes(CXmlNodeWrapper& node) {
    if (!On(kChkRrRt)) return;
    if (On(kChkRrRtDs)) WriteRegisterTornado(node, "DurSensRiskRegisterTornado", 5, kStrDefineDurationSensitivity);
    if (On(kChkRrRtCs))
      WriteRegisterTornado(node, "CostSensRiskRegisterTornado", 6, kStrDefineCostSensitivity);
  }

  void WriteRegisterTornado(CXmlNodeWrapper& node, std::string_view name, int type, unsigned int definition) {
    // The element's name is also the picture's base name, so renaming one renames the other.
    const std::filesystem::path file = PicturePath(name);
    DrawTornado(type, file);
    CXmlNodeWrapper element = node.AppendChildElement(name);
    element.SetChildText("Source", file.string());
    element.SetChildText("Def", LoadResString(definition));
    GraphDone();
  }

  // Points the plan's sensitivity settings at one task, has the sensitivity calculated and then
  // draws the matching tornado. The changed settings stay in the plan until WriteSingleTasks puts
  // them back.
  void DrawSingleTornado(const CTask& task, bool cost, const std::filesystem::path& file) {
    TaskSensitivitySettings settings = LoadTaskSensitivitySettings(plan_);
    // For a task type that has no settings of its own nothing is stored or recalculated, and the
    // tornado is drawn from what the plan holds at that moment.
    if (SingleTaskSensitivity(task.TaskType, task.ID, settings)) {
      StoreTaskSensitivitySettings(plan_, settings);
      plan_.EnsureSensitivityCalculated(false, 0);
    }
    DrawTornado(cost ? 4 : 2, file);
  }

  void WriteSingleTasks(CXmlNodeWrapper& node) {
    // With no rows the plan's settings and its modified flag are not touched at all.
    if (inputs_.outputTasks.empty()) return;
    // Settings and flag are both taken before the first drawing, because DrawSingleTornado
    // overwrites the settings for each task.
    const TaskSensitivitySettings saved = LoadTaskSensitivitySettings(plan_);
    const bool modified = plan_.IsModified();
    // Indexed by the graph number, so the order must match SummaryTaskGraph. The first text names
    // the element, the second ends the file name.
    static constexpr std::pair<std::string_view, std::string_view> kGraphs[] = {
        {"Finish", "finish"}, {"Cost", "cost"}, {"DurSen", "dursen"}, {"CostSen", "costsen"}};
    for (const SummaryTaskRow& row : inputs_.outputTasks) {
      const CTask* task = plan_.GetRecords().FindTaskById(row.id);
      if (task == nullptr) continue;
      // Added once the task is found, even if none of its graphs is wanted; the element then holds
      // just ID and Description.
      CXmlNodeWrapper element = node.AppendChildElement("Task");
      element.SetChildText("ID", task->ID);
      element.SetChildText("Description", task->Description);
      for (int graph = 0; graph < kSummaryGraphCount; ++graph) {
        if (!row.graphs[static_cast<std::size_t>(graph)]) continue;
        const auto& [name, kind] = kGraphs[graph];
        const std::filesystem::path file = PicturePath(SummaryPictureName(task->ID, kind));
        CXmlNodeWrapper picture = element.AppendChildElement(name);
        if (graph == kSummaryGraphFinish || graph == kSummaryGraphCost)
          DrawDistribution(graph == kSummaryGraphFinish ? kResultFinish : kResultCost, task->ID, file);
        else
          DrawSingleTornado(*task, graph == kSummaryGraphCostSen, file);
        picture.SetChildText("Source", file.string());
        // Tornado pictures get no Values, since the figures come from the histogram window.
        if (graph == kSummaryGraphFinish || graph == kSummaryGraphCost) AddValues(picture);
        GraphDone();
      }
    }
    // The single-task settings were the report's own: the plan's come back.
    if (LoadTaskSensitivitySettings(plan_) != saved) StoreTaskSensitivitySettings(plan_, saved);
    // Set back last, after the settings are restored: a plan without changes does not look edited
    // because of the report, and one with unsaved changes keeps its flag.
    plan_.SetModifiedFlag(modified);
  }

  CBrenmoDoc& plan_;
  const SummaryReportInputs& inputs_;
  // Members are initialised in declaration order, and measurer_ is chosen by looking at pictures_,
  // so pictures_ must stay above it. The windows come last and are therefore destroyed before the
  // plans and the measurer they were made with.
  PicturePort* pictures_;
  FixedTextMeasurer fixedMeasurer_;
  const TextMeasurer* measurer_;
  DocumentDistributionGraphPlan distributionPlan_;
  DocumentTornadoPlan tornadoPlan_;
  std::unique_ptr<CHistogramDlg> histogram_;
  bool histogramFailed_ = false;
  std::unique_ptr<CTornadoDlgV8> tornado_;
};

}  // namespace

// Fills in measure, scopes and task for one task type. An unlisted type returns false and leaves
// settings as they were, so the caller must check the result before storing them.
bool SingleTaskSensitivity(int taskType, const std::string& taskId, TaskSensitivitySettings& settings) {
  switch (taskType) {
    case kTaskNormal:
    case kTaskStartMilestone:
    case kTaskFinishMilestone: settings.measure = 0, settings.durationScope = 1, settings.costScope = 1; break;
    case kTaskSummary: settings.measure = 1, settings.durationScope = 2, settings.costScope = 2; break;
    case kTaskMonitor:
    case kTaskHammock: settings.measure = 1, settings.durationScope = 0, settings.costScope = 0; break;
    default: return false;
  }
  // Duration and cost both point at the same task, so one calculation can serve either tornado.
  settings.durationTask = taskId;
  settings.costTask = taskId;
  return true;
}

std::string SummaryPictureName(std::string_view taskId, std::string_view kind) {
  std::string name(taskId);
  // These characters are not allowed in Windows file names. Task A/1 with kind cost gives
  // A_1_cost; the caller adds folder and extension.
  for (char& c : name)
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  return name + "_" + std::string(kind);
}

void WriteSummaryRiskOutputs(CBrenmoDoc& plan, const SummaryReportInputs& inputs, CXmlNodeWrapper& root) {
  // Graphs of outdated results are not drawn: the sections stay empty and no picture is written.
  if (!inputs.resultsCurrent) return;
  // The writer lives for this call alone, so its histogram and tornado windows are gone on return.
  SummaryOutputWriter writer(plan, inputs);
  writer.Write(root);
}

}  // namespace quel
