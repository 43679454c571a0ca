#include "automation/graphs/histogram_wrapper.h"

#include <utility>

#include "automation/graphs/graph_picture_files.h"
#include "core/app/picture_port.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "document/string_ids.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/graph_picture.h"
#include "outputs/distribution_graph/document_distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "platform/drawing/text_measurer.h"
#include "platform/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/risk_results_types.h"

namespace quel {
namespace {

constexpr int kErrorPlanClosed = 6880;
// The printed page a picture's body is laid out on, in 0.1 mm.
constexpr int kA4ShortSide = 2100;
constexpr int kA4LongSide = 2970;

const TextMeasurer& GraphMeasurer(CBrenmoDoc& plan) {
  static const FixedTextMeasurer fixed;
  PicturePort* pictures = plan.Context().Pictures();
  return pictures != nullptr ? pictures->Measurer() : fixed;
}

}  // namespace

CHistogramWrapper::CHistogramWrapper(PlanDocumentRef document) : document_(std::move(document)) {}

CHistogramWrapper::~CHistogramWrapper() = default;

bool CHistogramWrapper::Fail(int number, std::string text) {
  errorNumber_ = number;
  errorText_ = std::move(text);
  return false;
}

CHistogramDlg* CHistogramWrapper::EnsureWindow() {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) {
    window_.reset();
    graphPlan_.reset();
    Fail(kErrorPlanClosed, LoadResString(kStrAutomationPlanNotValid));
    return nullptr;
  }
  if (window_ != nullptr) return window_.get();
  std::string problem;
  if (!plan->CheckRiskResults(problem)) {
    Fail(kErrorGraphNoResults, problem);
    return nullptr;
  }
  auto graphPlan = std::make_unique<DocumentDistributionGraphPlan>(*plan);
  auto window = std::make_unique<CHistogramDlg>(*graphPlan, GraphMeasurer(*plan));
  if (window->IsFailed() || !window->Initialise()) {
    Fail(kErrorGraphNoResults, problem);
    return nullptr;
  }
  graphPlan_ = std::move(graphPlan);
  window_ = std::move(window);
  return window_.get();
}

CHistogramDlg* CHistogramWrapper::GetGraphWindow() { return EnsureWindow(); }

bool CHistogramWrapper::SelectViewType(int resultType, const std::string& name) {
  if (resultType < 0 || resultType >= kResultTypeCount)
    return Fail(kErrorGraphValueOutOfRange, LoadResString(kStrAutomationValueOutOfRange));
  errorNumber_ = 0;
  CHistogramDlg* window = EnsureWindow();
  if (window == nullptr) return false;
  CBrenmoDoc& plan = *document_.Get();
  std::string item;
  if (resultType == kResultResources) {
    int resource = -1;
    if (!plan.FindResourceIndexById(name, resource))
      return Fail(kErrorGraphResourceNotFound, LoadResString(kStrResourceNameNotFound));
    item = plan.GetResource(resource)->ID;
  } else if (resultType <= kResultCost && !name.empty()) {
    int task = -1;
    if (!plan.FindTaskIndexById(name, task))
      return Fail(kErrorGraphTaskNotFound, LoadResString(kStrAutomationTaskNameNotFound));
    item = name;
  }
  window->ShowItem(resultType, item);
  return true;
}

bool CHistogramWrapper::GetSnapShot(std::string& xml) {
  CHistogramDlg* window = EnsureWindow();
  return window != nullptr && window->GetSnapshotXml(xml);
}

bool CHistogramWrapper::GetSettings(std::string& xml) {
  CHistogramDlg* window = EnsureWindow();
  if (window == nullptr) return false;
  xml = window->Settings().BuildSettingsXml();
  return true;
}

bool CHistogramWrapper::SetSettings(const std::string& text) {
  CHistogramDlg* window = EnsureWindow();
  if (window == nullptr) return false;
  if (!text.empty()) {
    // The loader takes a broken text for the built-in defaults; a script's
    // mistyped text must not wipe the graph's look.
    CXmlDocumentWrapper document;
    if (!document.LoadXml(text) || document.GetRoot().GetBaseName() != "HistogramSettings") return false;
  }
  window->Settings().LoadSettings(text, graphPlan_->DefaultSettingsFile());
  window->RefreshGraph();
  return true;
}

bool CHistogramWrapper::SaveScaledPictureAs(const std::string& name, int format, double factor, bool withTable) {
  return SavePicture(name, format, factor, 0, 0, withTable);
}

bool CHistogramWrapper::SavePictureAs(const std::string& name, int format, int width, int height,
                                      bool withTable) {
  return SavePicture(name, format, 0.0, width, height, withTable);
}

bool CHistogramWrapper::SavePicture(const std::string& name, int format, double factor, int width, int height,
                                    bool withTable) {
  CHistogramDlg* window = EnsureWindow();
  if (window == nullptr) return false;
  const CPageSetup& setup = window->PageSetup();
  const bool portrait = setup.orientation == CPageSetup::kPortrait;
  const CanvasRect body = GraphPictureBodyOf(setup, portrait ? kA4ShortSide : kA4LongSide,
                                             portrait ? kA4LongSide : kA4ShortSide);
  const GraphBodyPaint paint = [window, withTable](ChartCanvas& canvas, const CanvasRect& area) {
    window->RenderGraphAndStatistics(canvas, area, withTable);
  };
  std::string error;
  if (!SaveGraphPictureFile(document_.Get()->Context().Pictures(), name, format, body, {factor, width, height}, paint,
                            error))
    return Fail(kErrorGraphPictureNotWritten, std::move(error));
  return true;
}

}  // namespace quel
