/*
 * Keeps at most one graph window for a plan and writes pictures of it to files. Both public save
 * calls end in SavePicture, which asks EnsureWindow for a graph that matches the plan's current
 * risk results and then paints it. EnsureWindow reuses the window at hand or builds a new one,
 * calling the derived wrapper's OpenWindow and TakeOver on the way. A refusal is stored through
 * Fail and reaches the caller as false or null.
 */
#pragma once
// The members of PlanGraphWrapper, for the wrappers' own sources.
#include <utility>

#include "automation/graphs/graph_picture_files.h"
#include "automation/graphs/plan_graph_wrapper.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"

namespace quel {

template <typename Window, typename GraphPlan>
PlanGraphWrapper<Window, GraphPlan>::PlanGraphWrapper(PlanDocumentRef document) : document_(std::move(document)) {}

template <typename Window, typename GraphPlan>
PlanGraphWrapper<Window, GraphPlan>::~PlanGraphWrapper() {
  DropGraph();
}

template <typename Window, typename GraphPlan>
void PlanGraphWrapper<Window, GraphPlan>::DropGraph() {
  // The graph reads its plan: it goes first.
  if (window_ != nullptr) --liveGraphs_;
  window_.reset();
  graphPlan_.reset();
}

// Always returns false, so a caller can record the error and leave in one statement.
template <typename Window, typename GraphPlan>
bool PlanGraphWrapper<Window, GraphPlan>::Fail(int number, std::string text) {
  errorNumber_ = number;
  errorText_ = std::move(text);
  return false;
}

template <typename Window, typename GraphPlan>
Window* PlanGraphWrapper<Window, GraphPlan>::EnsureWindow() {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) {
    DropGraph();
    Fail(kErrorGraphPlanClosed, LoadResString(kStrAutomationPlanNotValid));
    return nullptr;
  }
  // The stamp is taken before the graph is built. If the file changes during the build, the next
  // call sees a different stamp and builds again.
  const FileStamp results = StampOfFile(plan->GetRiskFilePath());
  // While a risk run is going on, an existing graph is kept even if the file has already changed.
  if (window_ != nullptr && (results == results_ || plan->IsRiskRunning())) return window_.get();
  // None yet, or a new run replaced the results the graph reads.
  std::string problem;
  if (!plan->CheckRiskResults(problem)) {
    DropGraph();
    Fail(kErrorGraphNoResults, problem);
    return nullptr;
  }
  auto graphPlan = std::make_unique<GraphPlan>(*plan);
  auto window = std::make_unique<Window>(*graphPlan, GraphTextMeasurer(plan->Context().Pictures()));
  if (window->IsFailed() || !OpenWindow(*window)) {
    DropGraph();
    Fail(kErrorGraphNoResults, problem);
    return nullptr;
  }
  // The old window must still be alive here, because TakeOver copies from it; only then does
  // DropGraph release it. The new window's reference to its plan survives the moves below, since
  // moving a unique_ptr leaves the object where it is.
  if (window_ != nullptr) TakeOver(*window_, *window);
  DropGraph();
  graphPlan_ = std::move(graphPlan);
  window_ = std::move(window);
  results_ = results;
  ++liveGraphs_;
  return window_.get();
}

template <typename Window, typename GraphPlan>
bool PlanGraphWrapper<Window, GraphPlan>::SaveScaledPictureAs(const std::string& name, int format, double factor,
                                                              bool withTable) {
  return SavePicture(name, format, factor, 0, 0, withTable);
}

template <typename Window, typename GraphPlan>
bool PlanGraphWrapper<Window, GraphPlan>::SavePictureAs(const std::string& name, int format, int width, int height,
                                                        bool withTable) {
  return SavePicture(name, format, 0.0, width, height, withTable);
}

template <typename Window, typename GraphPlan>
bool PlanGraphWrapper<Window, GraphPlan>::SavePicture(const std::string& name, int format, double factor, int width,
                                                      int height, bool withTable) {
  // The plan is checked before the format, so a closed plan is reported even when the format is
  // wrong too.
  Window* window = EnsureWindow();
  if (window == nullptr) return false;
  if (!IsImageFormat(format)) return Fail(kErrorGraphValueOutOfRange, LoadResString(kStrAutomationValueOutOfRange));
  const GraphBodyPaint paint = [window, withTable](ChartCanvas& canvas, const CanvasRect& area) {
    window->RenderGraphAndStatistics(canvas, area, withTable);
  };
  std::string error;
  if (!SaveGraphPageFile(document_.Get()->Context().Pictures(), window->PageSetup(), name, format,
                         {factor, width, height}, paint, error))
    return Fail(kErrorGraphPictureNotWritten, std::move(error));
  return true;
}

}  // namespace quel
