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
PlanGraphWrapper<Window, GraphPlan>::~PlanGraphWrapper() = default;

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
    window_.reset();
    graphPlan_.reset();
    Fail(kErrorGraphPlanClosed, LoadResString(kStrAutomationPlanNotValid));
    return nullptr;
  }
  if (window_ != nullptr) return window_.get();
  std::string problem;
  if (!plan->CheckRiskResults(problem)) {
    Fail(kErrorGraphNoResults, problem);
    return nullptr;
  }
  auto graphPlan = std::make_unique<GraphPlan>(*plan);
  auto window = std::make_unique<Window>(*graphPlan, GraphTextMeasurer(plan->Context().Pictures()));
  if (window->IsFailed() || !OpenWindow(*window)) {
    Fail(kErrorGraphNoResults, problem);
    return nullptr;
  }
  graphPlan_ = std::move(graphPlan);
  window_ = std::move(window);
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
  Window* window = EnsureWindow();
  if (window == nullptr) return false;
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
